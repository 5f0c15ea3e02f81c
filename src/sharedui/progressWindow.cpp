#include "sharedui/progressWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWindow>

#include "platform/Colours.h"
#include "platform/Texts.h"
#include "sharedui/windowPlace.h"

namespace {

// How long the desktop may take to put the window on the screen: it does
// so within a moment, or never will.
constexpr int showWaitMs = 5000;

}  // namespace

TProgress::TProgress(QWidget* parent) : QDialog(parent) {
    setObjectName("Progress");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(292, 51);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, platform::colourFromBgr(0x00D3DFE1));
    setPalette(colours);
    setAutoFillBackground(true);
    setWindowModality(Qt::ApplicationModal);

    ProgressLabel = new QLabel(this);
    ProgressLabel->setObjectName("ProgressLabel");
    ProgressLabel->setGeometry(2, 6, 279, 15);
    ProgressLabel->setTextFormat(Qt::PlainText);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setGeometry(2, 25, 288, 17);
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
}

void TProgress::begin(const std::string& caption, int steps) {
    total = steps;
    done = 0;
    underWay.emplace();
    if (!keyboard) keyboard.emplace();
    if (!leftAlone) leftAlone.emplace();
    cancelRequested = false;
    setWindowTitle(platform::fromCp1252(caption));
    ProgressBar->setValue(0);
    if (QWidget* over = parentWidget()) placeWindowOver(this, over->frameGeometry());
    show();
    raise();
    waitUntilOnScreen();
    letWindowRespond();
}

void TProgress::waitUntilOnScreen() {
    // The toolkit makes a modal window active once the desktop has put it on
    // the screen, and hears of that only while the program handles its
    // events. A job whose first step is long would leave it to the moment
    // that step ends, when the author may have turned to another program
    // meanwhile: the window would take the keyboard from it. The author's
    // input is handled while the window comes.
    QWindow* shown = windowHandle();
    if (!shown || shown->isExposed()) return;
    QEventLoop waiting;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &waiting, [&waiting, shown = QPointer<QWindow>(shown)] {
        if (!shown || shown->isExposed()) waiting.quit();
    });
    look.start(10);
    QTimer::singleShot(showWaitMs, &waiting, &QEventLoop::quit);
    waiting.exec();
}

void TProgress::setText(const std::string& text) {
    ProgressLabel->setText(platform::fromCp1252(text));
    letWindowRespond();
}

void TProgress::step(int count) {
    if (count > 0) done += count;
    ProgressBar->setValue(progressPercent(done, total));
    letWindowRespond();
}

void TProgress::end() {
    // Where the keyboard is while the window still shows: once it has gone,
    // the desktop hands the keyboard to a window of its choosing.
    if (keyboard && isVisible()) keyboard->noteWhereTheKeyboardIs();
    hide();
    keyboard.reset();
    leftAlone.reset();
    underWay.reset();
}

void TProgress::letWindowRespond() {
    if (!isVisible()) return;
    QCoreApplication::processEvents();
    if (keyboard) keyboard->noteWhereTheKeyboardIs();
}

void TProgress::closeEvent(QCloseEvent* event) {
    // The job hides the window itself when it has stopped.
    if (underWay) {
        cancelRequested = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TProgress::reject() {
    if (underWay) {
        cancelRequested = true;
        return;
    }
    QDialog::reject();
}

ProgressAside::ProgressAside(TProgress* shown) : window(shown), wasShown(shown && shown->isVisible()) {
    if (wasShown) window->hide();
}

ProgressAside::~ProgressAside() {
    if (!wasShown || !window) return;
    window->show();
    window->raise();
}

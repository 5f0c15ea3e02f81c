#include "sharedui/progressWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include "platform/Colours.h"
#include "platform/Texts.h"
#include "sharedui/windowPlace.h"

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
    cancelRequested = false;
    setWindowTitle(platform::fromCp1252(caption));
    ProgressBar->setValue(0);
    if (QWidget* over = parentWidget()) placeWindowOver(this, over->frameGeometry());
    show();
    raise();
    letWindowRespond();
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
    hide();
    keyboard.reset();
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

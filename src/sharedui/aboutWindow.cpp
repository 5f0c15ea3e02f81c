#include "sharedui/aboutWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStackedWidget>

#include <algorithm>

#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "sharedui/windowPlace.h"

namespace {

constexpr int windowWidth = 332;
constexpr int windowHeight = 400;
constexpr int splashHeight = 390;
// The words under the picture keep this far from its sides.
constexpr int textMargin = 16;

// The built-in splash picture: a question card on a soft field, as large
// as the window so that no white shows beside it. It holds no words, so
// that it suits every language and either program.
QPixmap builtInSplash() {
    QPixmap picture(windowWidth, windowHeight);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient field(0, 0, 0, windowHeight);
    field.setColorAt(0, QColor(0xFF, 0xF7, 0xE8));
    field.setColorAt(1, QColor(0xE1, 0xDF, 0xD3));
    p.fillRect(picture.rect(), field);
    // A question card with three answer buttons, one of them ticked,
    // centred above the words.
    p.translate((windowWidth - 300) / 2.0, 0);
    p.setPen(QPen(QColor(0x10, 0x30, 0x60), 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(60, 50, 180, 220), 14, 14);
    for (int i = 0; i < 3; ++i) {
        const QRectF answer(85, 105 + i * 50, 130, 32);
        p.setBrush(i == 1 ? QColor(0xD8, 0xF2, 0xFF) : QColor(0xF5, 0xEF, 0xE6));
        p.drawRoundedRect(answer, 8, 8);
    }
    p.setBrush(QColor(0xB3, 0x54, 0x00));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(85, 72, 130, 10));
    QPainterPath tick;
    tick.moveTo(190, 170);
    tick.lineTo(203, 184);
    tick.lineTo(228, 150);
    p.setPen(QPen(QColor(0x20, 0x90, 0x30), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    return picture;
}

// A see-through layer over a page that takes the clicks.
QWidget* coverShape(QWidget* page, const char* name) {
    auto* cover = new QWidget(page);
    cover->setObjectName(name);
    cover->setCursor(Qt::PointingHandCursor);
    cover->setGeometry(0, 0, windowWidth, windowHeight);
    cover->raise();
    return cover;
}

}  // namespace

TAboutBox::TAboutBox(const AboutLook& look, QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(windowWidth, windowHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(0, 0, windowWidth, windowHeight);

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    Splash = new QLabel(TabSheet1);
    Splash->setObjectName("Splash");
    QPixmap picture = builtInSplash();
    // A picture beside the program replaces the built-in one.
    const QString logo = platform::fromStoredPath(platform::programFolder() + look.logoFile);
    QImageReader reader(logo, "jpg");
    if (const QImage own = reader.read(); !own.isNull()) picture = QPixmap::fromImage(own);
    Splash->setPixmap(picture);
    // Sized to its picture, across the middle of the window.
    Splash->setGeometry(std::max(0, (windowWidth - picture.width()) / 2), 0, picture.width(), picture.height());
    AboutVersion = new QLabel(TabSheet1);
    AboutVersion->setObjectName(look.versionLabel);
    // Within the built-in picture, and above the splash's lower edge.
    AboutVersion->setGeometry(textMargin, 318, windowWidth - 2 * textMargin, 70);
    AboutVersion->setAlignment(Qt::AlignCenter);
    AboutVersion->setWordWrap(true);
    AboutVersion->setTextFormat(Qt::PlainText);
    CoverShape1 = coverShape(TabSheet1, "CoverShape1");

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName("TabSheet2");
    Credits = new QLabel(TabSheet2);
    Credits->setObjectName("Credits");
    Credits->setGeometry(16, 16, windowWidth - 32, windowHeight - 32);
    Credits->setAlignment(Qt::AlignCenter);
    Credits->setWordWrap(true);
    Credits->setTextFormat(Qt::PlainText);
    CoverShape2 = coverShape(TabSheet2, "CoverShape2");

    PageControl1->addWidget(TabSheet1);
    PageControl1->addWidget(TabSheet2);
    PageControl1->setCurrentIndex(0);
    for (QObject* clickable : {static_cast<QObject*>(PageControl1), static_cast<QObject*>(TabSheet1),
                               static_cast<QObject*>(CoverShape1), static_cast<QObject*>(CoverShape2)})
        clickable->installEventFilter(this);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        PageControl1MouseUp();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::PageControl1MouseUp() {
    if (PageControl1->currentIndex() < PageControl1->count() - 1) {
        PageControl1->setCurrentIndex(PageControl1->currentIndex() + 1);
        return;
    }
    PageControl1->setCurrentIndex(0);
    close();
}

void TAboutBox::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    placeWindowOver(this, screen->availableGeometry());
}

void TAboutBox::showAsSplash() {
    splash = true;
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(windowWidth, splashHeight);
    centreOnScreen();
    show();
    raise();
    // Start-up keeps the event loop busy for a while: paint now.
    QCoreApplication::processEvents();
}

void TAboutBox::endSplash() {
    hide();
    splash = false;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(windowWidth, windowHeight);
}

void TAboutBox::showAsAbout() {
    if (splash) endSplash();
    PageControl1->setCurrentIndex(0);
    centreOnScreen();
    platform::dialogs().showModal(this);
}

// The About window. At start-up it stands on the screen without a frame as
// the splash; once the editor is ready it becomes the About box of the Help
// menu. A click on its first page shows the credits, a click on the credits
// closes it and turns it back to the first page.
#pragma once

#include <QDialog>

class QLabel;
class QStackedWidget;

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QStackedWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QLabel* Splash = nullptr;
    QLabel* AboutVersion = nullptr;
    QLabel* Credits = nullptr;
    QWidget* CoverShape1 = nullptr;
    QWidget* CoverShape2 = nullptr;

    // The next page, or back to the first page and closed on the last one.
    void PageControl1MouseUp();
    // Frameless, 390 high, centred on the screen; shown and painted at once.
    void showAsSplash();
    // Hidden, with its frame and full height back.
    void endSplash();
    bool isSplash() const { return splash; }
    void centreOnScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool splash = false;
};

// The one About window, made on first use.
TAboutBox* aboutBox();
// Start-up calls these two around its work.
void showSplash();
void closeSplash();
// Help > About: the About window, modally, on its first page.
void showAbout();

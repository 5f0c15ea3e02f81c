// The About window of both programs. At start-up it stands on the screen
// without a frame as the splash; once the program is ready it becomes the
// About box of the Help menu. A click on its first page shows the credits,
// a click on the credits closes it and turns it back to the first page.
#pragma once

#include <QDialog>

class QLabel;
class QStackedWidget;

// What differs between the programs' About windows.
struct AboutLook {
    // A picture beside the program that replaces the built-in one
    // ("logoE.jpg", "logoS.jpg").
    const char* logoFile;
    // The name the language file gives the label of the version text
    // ("AboutVersion", "Version").
    const char* versionLabel;
};

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(const AboutLook& look, QWidget* parent = nullptr);

    QStackedWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QLabel* Splash = nullptr;
    // The version text, under the look's label name.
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
    // Help > About: modal, framed, on its first page.
    void showAsAbout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool splash = false;
};

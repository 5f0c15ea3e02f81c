// TOKBottomDlg: the small dialog in which the author picks picture files of
// his own for the states of the selected answer button. Each row is one
// image key of the button (s1-s3 for a select button, tf1-tf7 for a
// true/false one): a state label, a file label named like the key, a choose
// button (the key and "a" or "s") and a clear button (the key and "c").
// Every choice reaches the active question window at once, which records it
// as an undo step; the dialog keeps nothing pending and has no OK or Cancel.
#pragma once

#include <QDialog>
#include <string>

class QAbstractButton;
class QStackedWidget;

// The image key a choose or clear button works on: its name less the last
// letter ("tf3s" gives "tf3", "s2c" gives "s2").
std::string imageKeyOfButton(const std::string& buttonName);

class TInspector;

class TOKBottomDlg : public QDialog {
    Q_OBJECT

public:
    // `properties` is the property window that opens the chooser; its file
    // dialog picks the pictures, for the question window it serves.
    explicit TOKBottomDlg(QWidget* owner = nullptr, TInspector* properties = nullptr);

    // The page for the button type (0 select, 1 true/false) brought to the
    // front, its file labels filled from the button's markup. Any other type
    // leaves the dialog as it is.
    void showButtonFiles(int buttonType, const std::string& buttonMarkup);

    // A picture chosen for the button's key: stored as chosen in the active
    // question window, its name shown. Cancelled: nothing changes.
    void selectFile(QAbstractButton* button);
    // The key's picture removed ("0" is no file) and its label emptied.
    void clearImage(QAbstractButton* button);

    // Pages `Select` and `TrueFalse`, without tabs.
    QStackedWidget* Pages = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setFileLabel(const std::string& key, const std::string& fileName);
    TInspector* properties = nullptr;
};

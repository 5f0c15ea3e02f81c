// New Question: the author picks a blank question or one of the templates in
// the program's Templates folder. Row 0 always stands for the blank
// question, whatever its text; the templates follow in alphabetical order.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;
class TMainForm;
class TMDIChild;

struct TemplateFile {
    std::string name;      // shown in the list: the file name without its extension
    std::string fileName;  // as found in the folder
    bool operator==(const TemplateFile&) const = default;
};

// The templates among the file names of the Templates folder: those ending
// in ".mvq" in any case, named up to their last ".", sorted without regard
// to case (names that differ only in case keep a fixed order). A template
// named like the blank row is left out.
std::vector<TemplateFile> templateList(const std::vector<std::string>& fileNames, const std::string& blankText);

// The Templates folder of the program folder, with its final "/".
std::string templateFolder();

class TTemplateDialog : public QDialog {
    Q_OBJECT

public:
    explicit TTemplateDialog(QWidget* parent = nullptr);

    QListWidget* TemplateGrid = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;
    // The text of the chosen row, or cancelMarker once the author cancelled.
    std::string choice;
    static constexpr const char* cancelMarker = "cancelcancelcancelcancelcancelcancel";

    // Lists the blank row and the templates afresh and chooses row 0.
    void fillTemplateList();
    void TemplateGridSelectCell(int column, int row);
    void CancelBtnClick();
    void OKButtonClick();

    // After the chooser closed: whether the author chose at all, and which row.
    bool cancelled() const;
    int chosenRow() const { return selectedRow; }
    // The template file of the chosen row ("" for the blank row).
    std::string chosenPath() const;

private:
    std::vector<TemplateFile> templates;
    std::string folder;
    int selectedRow = 0;
};

// The one template chooser, made on first use.
TTemplateDialog* templateDialog();

// New Question through the chooser: row 0 opens a blank question window, a
// template opens as a new untitled question (the template file is only
// read), Cancel opens nothing; nor does a template that has gone since it
// was listed. Returns the window opened, if any.
TMDIChild* newQuestionFromTemplate(TMainForm& main);

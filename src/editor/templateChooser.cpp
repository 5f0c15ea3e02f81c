/*
 * Turns the Templates folder's file names into a sorted template list and shows them in a chooser
 * whose row 0 is the blank question. Row changes update selectedRow and choice, the buttons and
 * double click close the dialog, and afterwards cancelled() and chosenPath() read what was picked.
 * chosenPath maps row n to templates[n-1] in the folder read by the last fillTemplateList, so that
 * call must come before the dialog is shown.
 */
#include "templateChooser.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/toolWindowTexts.h"
#include "platform/Colours.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

// Interface text number whose text is the blank row's caption.
constexpr int blankTextNumber = 290;

QString blankRowText() {
    return platform::fromCp1252(toolWindowText(blankTextNumber));
}

// Sets the button colour as well as the background role so flat buttons fill too; without autofill
// the palette background is not painted.
void paintBackground(QWidget* widget, std::uint32_t bgr) {
    QPalette colours = widget->palette();
    colours.setColor(widget->backgroundRole(), platform::colourFromBgr(bgr));
    colours.setColor(QPalette::Button, platform::colourFromBgr(bgr));
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

}  // namespace

std::vector<TemplateFile> templateList(const std::vector<std::string>& fileNames, const std::string& blankText) {
    std::vector<TemplateFile> list;
    for (const std::string& fileName : fileNames) {
        // The extension test ignores case, and the name stops at the last ".", so "Quiz.v2.MVQ" is
        // listed as "Quiz.v2".
        if (lowerExtension(fileName) != ".mvq") continue;
        std::string name = fileName.substr(0, fileName.rfind('.'));
        // Compared byte for byte, so only a template named exactly like the blank row is dropped.
        if (name == blankText) continue;
        list.push_back({std::move(name), fileName});
    }
    // Names are compared case-insensitively after decoding from cp1252; on a tie the file names
    // decide by byte order, so "A.mvq" sorts before "a.mvq" every time.
    std::sort(list.begin(), list.end(), [](const TemplateFile& a, const TemplateFile& b) {
        const QString nameA = platform::fromCp1252(a.name), nameB = platform::fromCp1252(b.name);
        if (const int order = nameA.compare(nameB, Qt::CaseInsensitive); order != 0) return order < 0;
        return a.fileName < b.fileName;
    });
    return list;
}

std::string templateFolder() { return platform::programFolder() + "Templates/"; }

TTemplateDialog::TTemplateDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("TemplateDialog");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(384, 350);
    paintBackground(this, 0x00D3DFE1);

    TemplateGrid = new QListWidget(this);
    TemplateGrid->setObjectName("TemplateGrid");
    TemplateGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    TemplateGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TemplateGrid->setCursor(Qt::PointingHandCursor);
    TemplateGrid->setUniformItemSizes(true);
    CancelButton = new QPushButton(this);
    CancelButton->setObjectName("CancelButton");
    OKButton = new QPushButton(this);
    OKButton->setObjectName("OKButton");
    for (QPushButton* button : {CancelButton, OKButton}) {
        button->setFixedSize(106, 25);
        button->setFlat(true);
        paintBackground(button, 0x00D8F2FF);
    }
    OKButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TemplateGrid);
    layout->addLayout(buttons);

    // Keyboard and mouse selection both reach the list through currentRowChanged; the column
    // argument is not used.
    connect(TemplateGrid, &QListWidget::currentRowChanged, this,
            [this](int row) { TemplateGridSelectCell(0, row); });
    connect(TemplateGrid, &QListWidget::itemDoubleClicked, this, &TTemplateDialog::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TTemplateDialog::CancelBtnClick);
    connect(OKButton, &QPushButton::clicked, this, &TTemplateDialog::OKButtonClick);
}

void TTemplateDialog::fillTemplateList() {
    // Kept so chosenPath joins the chosen file to the same folder the list was read from.
    folder = templateFolder();
    std::vector<std::string> fileNames;
    const QDir dir(platform::fromStoredPath(folder));
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // A name that stored texts cannot spell could not be opened by it.
        if (platform::storablePath(file.fileName())) fileNames.push_back(platform::toCp1252(file.fileName()));
    }
    const QString blank = blankRowText();
    templates = templateList(fileNames, platform::toCp1252(blank));

    // Blocks the row-change signal while the list is rebuilt, so selectedRow and choice are set by
    // hand below instead of through TemplateGridSelectCell.
    const QSignalBlocker quiet(TemplateGrid);
    TemplateGrid->clear();
    auto* blankRow = new QListWidgetItem(blank, TemplateGrid);
    blankRow->setSizeHint(QSize(0, 18));
    for (const TemplateFile& t : templates)
        (new QListWidgetItem(platform::fromCp1252(t.name), TemplateGrid))->setSizeHint(QSize(0, 18));
    TemplateGrid->setCurrentRow(0);
    selectedRow = 0;
    choice = platform::toCp1252(blank);
    // Resets the result so an Accepted from an earlier showing cannot make cancelled() false this
    // time.
    setResult(QDialog::Rejected);
}

void TTemplateDialog::TemplateGridSelectCell(int, int row) {
    // Ignores rows outside the list, such as the -1 a cleared list reports.
    if (row < 0 || row >= TemplateGrid->count()) return;
    // Moving the current row here would emit currentRowChanged and call this method again, so the
    // signal is blocked for the move.
    if (TemplateGrid->currentRow() != row) {
        const QSignalBlocker quiet(TemplateGrid);
        TemplateGrid->setCurrentRow(row);
    }
    selectedRow = row;
    choice = platform::toCp1252(TemplateGrid->item(row)->text());
}

void TTemplateDialog::CancelBtnClick() {
    // choice holds the marker instead of a row's text, which cancelled() also tests.
    choice = cancelMarker;
    reject();
}

void TTemplateDialog::OKButtonClick() { accept(); }

// Closing the dialog any way other than OK also counts as cancelled.
bool TTemplateDialog::cancelled() const { return result() != QDialog::Accepted || choice == cancelMarker; }

std::string TTemplateDialog::chosenPath() const {
    // Row 0 (blank) and any row beyond the list give ""; row 3, for example, gives folder +
    // templates[2].fileName.
    if (selectedRow < 1 || selectedRow > static_cast<int>(templates.size())) return {};
    return folder + templates[static_cast<size_t>(selectedRow - 1)].fileName;
}

TTemplateDialog* templateDialog() {
    // The QPointer empties if the dialog is deleted, and toolWindow then makes a new one.
    static QPointer<TTemplateDialog> dialog;
    return toolWindow(dialog);
}

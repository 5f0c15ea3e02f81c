/*
 * Builds and runs the dialog for a button's custom images. It has two stacked pages with one row
 * per image key, and each row holds a state label, a sunken file-name panel, a choose button and a
 * clear button. showButtonFiles picks the page from the button type and fills the names from the
 * button's markup. The choose and clear buttons write the key's setting to the question the
 * property window serves, then update the row's label. The property window opens the dialog
 * modally through ButtonCustomImagesClick.
 */
#include "editor/buttonImageChooser.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QToolButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cstdint>
#include <iterator>
#include <span>

#include "editor/ChildWin.h"
#include "editor/fileNameLabel.h"
#include "editor/inspect.h"
#include "platform/Colours.h"
#include "platform/Dialogs.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "sharedui/windowPlace.h"

namespace {

// A row of the dialog: the image key and the name of its state label (the
// language file captions the labels by these names).
struct ImageRow {
    const char* key;
    const char* stateLabel;
};

constexpr ImageRow selectRows[] = {
    {"s1", "sNornalLabel"}, {"s2", "sHighlightLabel"}, {"s3", "sSelectedLabel"}};
constexpr ImageRow trueFalseRows[] = {
    {"tf1", "tfNormalLabel"}, {"tf2", "tfTrueHLabel"},      {"tf3", "tfFalseHLabel"},    {"tf4", "tfTrueSLabel"},
    {"tf5", "tfFalesSLabel"}, {"tf6", "tfTrueFalseHLabel"}, {"tf7", "tfFalseTrueHLabel"}};

constexpr std::uint32_t formColour = 0xD3DFE1;  // blue-green-red
constexpr std::uint32_t navy = 0x800000;

}  // namespace

// Drops the final letter of a button's name: "tf3c" gives "tf3" and "s1a" gives "s1". An empty
// name gives an empty key, which avoids substr on size minus one.
std::string imageKeyOfButton(const std::string& buttonName) {
    return buttonName.empty() ? std::string() : buttonName.substr(0, buttonName.size() - 1);
}

// Both pages are built here. With a null `properties`, choosing a file does nothing and clearing
// only empties the label.
TOKBottomDlg::TOKBottomDlg(QWidget* owner, TInspector* properties) : QDialog(owner), properties(properties) {
    setObjectName("OKBottomDlg");
    setModal(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, platform::colourFromBgr(formColour));
    setPalette(look);
    setAutoFillBackground(true);
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);

    Pages = new QStackedWidget(this);
    Pages->setObjectName("PageControl");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Pages);
    // A dialog border: the size the rows need, never smaller than the design.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumSize(332, 184);

    // Every name in a row comes from its key: the label is the key itself, the panel is key +
    // "Panel", the choose button is key + chooseLetter and the clear button is key + 'c'.
    // imageKeyOfButton depends on that single trailing letter.
    const auto addPage = [this](const char* name, const ImageRow* rows, size_t count, char chooseLetter) {
        auto* page = new QWidget;
        page->setObjectName(name);
        auto* grid = new QGridLayout(page);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setVerticalSpacing(2);
        grid->setColumnMinimumWidth(1, 110);
        grid->setColumnStretch(1, 1);
        for (size_t r = 0; r < count; ++r) {
            const int row = static_cast<int>(r);
            const std::string key = rows[r].key;
            auto* state = new QLabel(page);
            state->setObjectName(rows[r].stateLabel);
            // The file's name in navy on a sunken panel.
            auto* panel = new QFrame(page);
            panel->setObjectName(QString::fromStdString(key + "Panel"));
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            auto* inPanel = new QHBoxLayout(panel);
            inPanel->setContentsMargins(3, 1, 3, 1);
            auto* file = new FileNameLabel(panel);
            file->setObjectName(QString::fromStdString(key));
            QPalette text = file->palette();
            text.setColor(QPalette::WindowText, platform::colourFromBgr(navy));
            file->setPalette(text);
            inPanel->addWidget(file);
            auto* choose = new QToolButton(page);
            choose->setObjectName(QString::fromStdString(key + chooseLetter));
            connect(choose, &QToolButton::clicked, this, [this, choose] { selectFile(choose); });
            auto* clear = new QToolButton(page);
            clear->setObjectName(QString::fromStdString(key + 'c'));
            connect(clear, &QToolButton::clicked, this, [this, clear] { clearImage(clear); });
            grid->addWidget(state, row, 0);
            grid->addWidget(panel, row, 1);
            grid->addWidget(choose, row, 2);
            grid->addWidget(clear, row, 3);
        }
        // A stretching empty row under the last one keeps the rows packed at the top.
        grid->setRowStretch(static_cast<int>(count), 1);
        Pages->addWidget(page);
    };
    // The order of the pages matters: index 0 (Select) and index 1 (TrueFalse) are the button
    // types that showButtonFiles takes.
    addPage("Select", selectRows, std::size(selectRows), 'a');
    addPage("TrueFalse", trueFalseRows, std::size(trueFalseRows), 's');
}

void TOKBottomDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog is placed after the base show, within the available area of its own screen; with
    // no screen it stays where it is.
    if (const QScreen* screen = this->screen()) placeWindowOver(this, screen->availableGeometry());
}

// A key with no matching label changes nothing.
void TOKBottomDlg::setFileLabel(const std::string& key, const std::string& fileName) {
    if (auto* label = findChild<FileNameLabel*>(QString::fromStdString(key)))
        label->setFileName(platform::fromCp1252(fileName));
}

void TOKBottomDlg::showButtonFiles(int buttonType, const std::string& buttonMarkup) {
    // Any other button type has no image page, so the current page and its labels stay as they
    // were.
    if (buttonType != 0 && buttonType != 1) return;
    Pages->setCurrentIndex(buttonType);
    const std::span<const ImageRow> rows = buttonType == 0 ? std::span<const ImageRow>(selectRows) : trueFalseRows;
    for (const ImageRow& row : rows)
        setFileLabel(row.key, inspector::fileLabel(getTag(buttonMarkup, row.key)));
}

void TOKBottomDlg::selectFile(QAbstractButton* button) {
    if (!properties) return;
    const std::string path = properties->askForMediaFile(this, false);
    // An empty path, such as after a cancelled dialog, leaves the setting and the label alone.
    if (path.empty()) return;
    const std::string key = imageKeyOfButton(button->objectName().toStdString());
    // With no served question, only the label shows the chosen file's name.
    if (TMDIChild* window = properties->servedQuestion()) window->changeSettingPath(key, path);
    setFileLabel(key, fileNameOfPath(path));
}

void TOKBottomDlg::clearImage(QAbstractButton* button) {
    const std::string key = imageKeyOfButton(button->objectName().toStdString());
    if (TMDIChild* window = properties ? properties->servedQuestion() : nullptr)
        window->changeSetting(key, std::string(noFile));
    setFileLabel(key, "");
}

// The inspector's side: the page and files of the button it shows.
void TInspector::ButtonCustomImagesClick() {
    if (!imageChooser) return;
    // The button type is read as the combo's current index, so the combo's item order must match
    // the page order.
    imageChooser->showButtonFiles(findChild<QComboBox*>("buttonType")->currentIndex(), keptMarkupOf('b'));
    platform::dialogs().showModal(imageChooser);
}

// TInspector: the editor's one property window. One page per object kind
// shows the settings of the object selected in the active question window,
// plus a page for the question's own settings. Every editing control is
// named like the markup tag it edits, so loading and committing are generic.
#pragma once

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editor/propertyPages.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QMenu;
class QAction;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TMDIChild;
class InspectorCommands;
class PropertyWindowShell;
class TOKBottomDlg;

// ---------------------------------------------------------------------------
// The rules of loading and typing, kept free of widgets so tests call them.

namespace inspector {

// How a control shows and edits its tag.
enum class Kind { number, mark, name, answer, memo, list, check, colour, file };

// Which characters a read-only box lets through, one key at a time.
enum class KeyFilter { none, integer, real, free };
KeyFilter keyFilterOf(Kind kind);
// True when the typed byte may enter a box holding `text`.
bool keyAccepted(KeyFilter filter, char typed, const std::string& text);

// The text a box shows for a stored value: stored inert text shows as typed;
// answer boxes and results memos show the empty placeholder as nothing.
std::string shownText(Kind kind, const std::string& stored);
// The file label: nothing for "0" or a missing tag, else the file name alone.
std::string fileLabel(const std::string& stored);
// A colour text shorter than 4 characters stands for the control's default.
std::string colourOrDefault(const std::string& stored, const std::string& defaultName);
// Leaving a name box, answer box or results memo: trimmed, and the empty
// placeholder when nothing is left.
std::string emptyExitValue(const std::string& text);
// The alignment button a stored mvAlignment puts down: 0 left, 1 centre,
// 2 right (any other value, a missing tag included).
int alignmentButton(const std::string& stored);

// The drag item's targets as the grid shows them: slot r holds target r.
// `targets` is the targets text as the drag item reads it (decoded), so a
// name shows as the author typed it; marks show in their short form.
struct TargetRow {
    std::string name;
    std::string mark;
};
std::array<TargetRow, 100> targetRows(const std::string& targets);

}  // namespace inspector

// Colour choices go through this, so that a test can answer them. The
// default asks with the colour dialog; an invalid colour means cancelled.
using ColourPicker = std::function<QColor(QWidget* parent, const QColor& current)>;
QColor pickColour(QWidget* parent, const QColor& current);
// Installs a picker; an empty one restores the dialog.
void setColourPicker(ColourPicker picker);

class FileDialogTexts;

class TInspector : public QWidget, public PropertyPages {
    Q_OBJECT

public:
    // `shell` is the main window, which the property window serves; it
    // outlives the property window (null: nothing is served).
    explicit TInspector(QWidget* owner = nullptr, PropertyWindowShell* shell = nullptr);
    ~TInspector() override;

    // The import dialogs' titles and filters, which the language file may set.
    FileDialogTexts* OpenPDialog = nullptr;
    FileDialogTexts* OpenSoundDialog = nullptr;
    FileDialogTexts* OpenVideoDialog = nullptr;

    // Page indexes in page order.
    enum Page { questionPage, textPage, shapePage, picturePage, fieldPage, buttonPage,
                videoPage, dragPage, alignPage, feedbackPage, resultsPage, pageCount };

    void positionInspector();
    void applyLanguageTexts();

    // Page model: the letters b d f p q s t v y name the object pages.
    void showPage(char letter) override;
    void loadPage(char letter, const std::string& markup) override;
    void clearPage(char letter) override;
    void showQuestionPage(const std::string& markup) override;
    void showTextPage(const std::string& markup) { loadPage('t', markup); }
    void showShapePage(const std::string& markup) { loadPage('s', markup); }
    void showPicturePage(const std::string& markup) { loadPage('p', markup); }
    void showFieldPage(const std::string& markup) { loadPage('f', markup); }
    void showButtonPage(const std::string& markup) { loadPage('b', markup); }
    void showVideoPage(const std::string& markup) { loadPage('v', markup); }
    void showDragPage(const std::string& markup) { loadPage('d', markup); }
    void showFeedbackPage(const std::string& markup) { loadPage('y', markup); }
    void clearQuestionPage();
    // A value the page shows while a gesture runs (left, top, width, height).
    void showValue(const std::string& editName, int value) override;
    // The feedback list, written by the question window: one row per box
    // (at most 20), the row `selectedRow` (or none, -1) selected.
    void showFeedbackList(const std::vector<FeedbackRow>& rows, int selectedRow) override;
    // The drag item picked target `slot` itself: the grid's current row
    // follows without asking the window again.
    void selectTargetRow(int slot) override;
    // The drag item made a target in a row being typed in: the row's other
    // cell shows what the target holds, silently.
    void showTargetCell(int slot, int column, const std::string& text) override;
    // The video import: the file dialog in the last video folder, the
    // chosen file handed to the selected videos of the shown window.
    void loadVideoClick() override;

    // Play mode hides every page but the results; edit mode brings them back.
    void setPlayMode(bool trying);
    // The results text of the last Mark ("" after Reset), CR LF lines.
    void showResults(const std::string& results) override;
    void Shrink1Click();
    void Grow1Click();
    // The grid boxes show the editor's grid options as they stand (once the
    // stored options have been read, and when the window is made).
    void showGridOptions();

    // Every edit ends here: an empty value, or no active question window,
    // commits nothing.
    void commitProperty(const std::string& tag, const std::string& value);
    // The window lost activation: the focused box's pending text is stored.
    void FormDeactivate();
    void storeBoxBeingTyped() override;

    // The picture or sound open dialog over `over`, starting in the last
    // folder of its kind. The chosen file's stored path, whose folder becomes
    // the last one; "" when cancelled or refused (the folder stays).
    std::string askForMediaFile(QWidget* over, bool sound) override;
    // The button page's custom images: the chooser shows the page and the
    // files of the shown button's type, modally.
    void ButtonCustomImagesClick();

    QWidget* page(Page p) const { return pages[p]; }
    std::string keptMarkupOf(char letter) const;

    PropertyWindowShell* shell = nullptr;
    // The question window the property window serves: the active one.
    TMDIChild* servedQuestion() const;
    // The button page's custom images chooser (made by the main window).
    TOKBottomDlg* imageChooser = nullptr;
    QPointer<TMDIChild> shownWindow;
    // Where the target grid, the feedback list and the new-box button send
    // their commands; empty: the active question window. Tests record here.
    std::function<InspectorCommands*()> windowCommands;
    std::array<std::string, 20> feedbackRowIds;
    // The text the focused box held when it got the focus, or when the page
    // last wrote it or it was last committed: leaving the box, or the
    // window, commits only a text that differs from it.
    std::string enteredText;

    QTabWidget* Pages = nullptr;
    QPushButton* ExpandButton = nullptr;
    // The window's popup menu: shrink to a button, grow back.
    QMenu* Popup = nullptr;
    QAction* Shrink1 = nullptr;
    QAction* Grow1 = nullptr;
    QTableWidget* DragTargetGrid = nullptr;
    QTableWidget* FeedbackList = nullptr;
    QPlainTextEdit* Results = nullptr;
    QStackedWidget* ButtonOptions = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Control;
    struct PageInfo;
    void buildPages();
    QWidget* addControl(QWidget* page, const Control& control);
    void loadControl(const Control& control, const std::string& markup);
    void emptyControl(const Control& control);
    void setPageLoaded(Page p, bool loaded);
    void clearObjectPage(char letter);
    // The feedback page's controls of one box, with their captions; the
    // list of boxes stays usable either way.
    void enableFeedbackBoxControls(bool on);
    bool windowCheck() const;
    void keepMarkup(char letter, const std::string& markup);

    // Edit handlers.
    bool boxKey(QWidget* box, const Control& control, QKeyEvent* key);
    void boxLeft(QWidget* box, const Control& control);
    static std::string textOfBox(const QWidget* box);
    // Keeps `enteredText` to what the focused box shows after the page
    // wrote it, so that leaving it compares with that.
    void boxShownAgain(QWidget* box);
    void checkClicked(QCheckBox* box, const std::string& tag);
    void listChosen(const std::string& tag, int index);
    void colourClicked(QPushButton* box, const std::string& tag);
    void addFile(const std::string& tag, bool sound);
    void textStyleClick(char code, bool down);
    void textFormat(char code, const std::string& value);
    void alignCall(int code);
    void shapePenWidthChange(int index);
    void buttonTypeChange(int index);
    void fieldRestrictionChange(int index);
    void rangeClick(bool on);
    void updateRangeOptions();
    void setRangeMode(bool on);
    void videoShowControlsClick();
    void feedbackCriteriaClick(int criteria);
    void showGridClick();
    void snapToGridClick();
    void showStyleOfButton(const std::string& markup);
    void fillTargetGrid(const std::string& markup);
    void buildTargetGrid();
    void targetCellEdited(int row, int column, const QString& text);
    void buildFeedbackList();
    // The window the grid and list commands go to, when the window check
    // passes; else null.
    InspectorCommands* activeCommands() const;

    // A control of the window by its name and class, as findChild finds it.
    // Each is looked for once: loading and clearing the pages ask for the
    // same few at every selection, and every control is made with the window.
    template <class T>
    T* named(const QString& name) const {
        NamedControl& found = namedControls[name + u'/' + QLatin1String(T::staticMetaObject.className())];
        if (!found.lookedFor || (found.control.isNull() && found.existed)) {
            found.control = findChild<T*>(name);
            found.existed = !found.control.isNull();
            found.lookedFor = true;
        }
        return static_cast<T*>(found.control.data());
    }
    struct NamedControl {
        QPointer<QObject> control;
        bool lookedFor = false;
        bool existed = false;
    };
    mutable QHash<QString, NamedControl> namedControls;

    std::array<QWidget*, pageCount> pages{};
    // Pages cleared and neither loaded nor shown since.
    std::array<bool, pageCount> pageEmptied{};
    std::array<std::string, 9> keptMarkup;
    std::vector<Control> controls;
    QStringList buttonStyles;
    bool passingKey = false;
    bool loading = false;
    // Above 0 while pages are loaded, cleared or brought to the front: the
    // focus that moves then is not the author leaving a box.
    int pageChanges = 0;
};


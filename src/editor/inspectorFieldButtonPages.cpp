// The answer field and button pages' own commands: the field's edit
// restriction and range of answers, the button's type and its style list.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <algorithm>

#include "editor/ChildWin.h"
#include "editor/propertyWindowShell.h"
#include "editor/inspect.h"
#include "editor/inspectorShared.h"
#include "platform/Paths.h"
#include "shared/Mvutils.h"

using namespace inspectorParts;

// Acts only while a question window is active and shown; it sends the chosen index as
// "editRestriction" and then recomputes the range radios, because whether a range is offered
// depends on that index.
void TInspector::fieldRestrictionChange(int index) {
    if (!shell || !shell->activeQuestion() || !shownWindow) return;
    shownWindow->changeSetting("editRestriction", std::to_string(index));
    updateRangeOptions();
}

// Index 0 of the restriction list disables both range radios, and any higher index enables them. A
// range shows as on only when the index is above 0 and the kept field markup has useRange 1. So a
// field stored with useRange 1 but set back to index 0 shows "off".
void TInspector::updateRangeOptions() {
    auto* on = named<QRadioButton>("FieldRangeTrue");
    auto* off = named<QRadioButton>("FieldRangeFalse");
    auto* restriction = named<QComboBox>("FieldEditRestriction");
    const bool numbers = restriction->currentIndex() > 0;
    const bool range = numbers && getTagInt(keptMarkupOf('f'), "useRange", 0) == 1;
    // A radio that becomes checked runs its click rule, as the author's
    // click would, so that choosing free text ends a range. While a page
    // loads the radios only show the field's own setting: their rule stays
    // quiet then (see the radios' handler).
    (range ? on : off)->setChecked(true);
    on->setEnabled(numbers);
    off->setEnabled(numbers);
    setRangeMode(range);
}

void TInspector::rangeClick(bool on) {
    // The kept markup is updated first, so a later updateRangeOptions reads the new choice even
    // when no question window is shown to receive it.
    keepMarkup('f', setTag(keptMarkupOf('f'), "useRange", on ? "1" : "0"));
    if (shell && shell->activeQuestion() && shownWindow) shownWindow->changeSetting("useRange", on ? "1" : "0");
    setRangeMode(on);
}

// The answer caption switches between texts 53 (range) and 56. All twenty answer boxes are
// restyled on every call.
void TInspector::setRangeMode(bool on) {
    const auto text = [this](int n) { return shell ? q(shell->uiText(n)) : QString(); };
    if (auto* label = named<QLabel>("FieldAnswerLabel")) label->setText(text(on ? 53 : 56));
    for (int i = 1; i <= 20; ++i) {
        auto* answer = named<QLineEdit>("FieldAnswer" + QString::number(i));
        // In range mode only boxes 1 and 2 (the bounds) stay enabled, painted yellow with tooltips
        // 54 and 55. Boxes 3 to 20 are disabled and grey. Outside range mode all twenty are
        // enabled in the edit colour, and the two bound boxes get tooltip 57.
        const bool bound = i <= 2;
        answer->setEnabled(!on || bound);
        paint(answer, on ? (bound ? QColor(Qt::yellow) : QColor(0xC0, 0xC0, 0xC0)) : QColor(editColour));
        if (bound) answer->setToolTip(on ? text(i == 1 ? 54 : 55) : text(57));
    }
}

void TInspector::buttonTypeChange(int index) {
    if (!windowCheck()) return;
    commitProperty("buttonType", std::to_string(index));
    // Only type 1 shows the true/false part of the options stack. Every other index shows part 0
    // and resets the first sound caption to text 51.
    const bool trueFalse = index == 1;
    ButtonOptions->setCurrentIndex(trueFalse ? 1 : 0);
    if (!trueFalse)
        if (auto* label = named<QLabel>("ButtonSound1Label")) label->setText(q(shell->uiText(51)));
}

// Selects the style that matches the button's stored images. Index 0 means the images are not a
// standard set. Index 1 means a standard set straight under the Buttons folder. Any other index is
// the style named in the list. Types other than 0 and 1 have no keys and always give 0.
void TInspector::showStyleOfButton(const std::string& markup) {
    auto* box = named<QComboBox>("buttonStyle");
    const int type = getTagInt(markup, "buttonType", 0);
    std::vector<std::string> keys;
    if (type == 0) keys = {"s1", "s2", "s3"};
    if (type == 1) keys = {"tf1", "tf2", "tf3", "tf4", "tf5", "tf6", "tf7"};
    int index = 0;
    if (!keys.empty()) {
        // Stored paths use "/" or "\": compare with "/" throughout.
        const auto slashes = [](std::string text) {
            std::replace(text.begin(), text.end(), '\\', '/');
            return text;
        };
        const std::string buttonsFolder = slashes(platform::programFolder() + "Buttons/");
        std::string style = getTag(markup, "buttonStyle");
        if (style == "0" || style == "1") style.clear();
        bool standard = true;
        for (const std::string& key : keys) {
            std::string p = slashes(decodeMarkupValue(getTag(markup, key)));
            // Drops a four-character extension. For example, "C:\App\Buttons\Blue\s1.bmp" becomes
            // "C:/App/Buttons/Blue/s1". That passes for key "s1" with style "Blue", provided
            // "C:/App/Buttons/" is the program's Buttons folder.
            p = p.size() >= 4 ? p.substr(0, p.size() - 4) : std::string();
            // Any key that fails one test (its file name, its folder, or the style folder) makes
            // the whole set non-standard.
            if (fileNameOfPath(p) != key || p.find(buttonsFolder) == std::string::npos ||
                p.find("Buttons/" + style) == std::string::npos) {
                standard = false;
                break;
            }
        }
        if (!standard) index = 0;
        else if (style.empty()) index = 1;
        else {
            index = box->findText(q(style), Qt::MatchExactly | Qt::MatchCaseSensitive);
            // A style name the list does not hold leaves the box at the index it already has.
            if (index < 0) index = box->currentIndex();
        }
    }
    setSilently(box, [&](QComboBox* b) { b->setCurrentIndex(index); });
}

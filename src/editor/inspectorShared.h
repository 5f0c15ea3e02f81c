// What the property window's own source files share and no one else needs:
// the control table's row, text conversions and the helpers that fill boxes
// without their signals.
#pragma once

#include <QColor>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>
#include <cstdint>
#include <string>

#include "editor/inspect.h"
#include "platform/Colours.h"
#include "platform/Texts.h"
#include "shared/colours.h"

using inspector::Kind;

struct TInspector::Control {
    std::string name;
    Kind kind;
    std::string tag;     // the markup tag it edits (its name unless said)
    char letter;         // the loader that fills it
    int defaultIndex = 0;
    std::string defaultColour;
    char fileKind = 'p';  // file controls: p picture, s sound, v video
    QWidget* widget = nullptr;
};

namespace inspectorParts {

inline QString q(const std::string& text) { return platform::fromCp1252(text); }
inline std::string s(const QString& text) { return platform::toCp1252(text); }

inline QColor colourOf(const std::string& text) {
    std::uint32_t bgr = 0;
    if (!colourFromText(text, bgr)) return {};
    return platform::colourFromBgr(bgr);
}

inline std::uint32_t bgrOf(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

// Editing controls share one colour.
constexpr QRgb editColour = qRgb(0xDE, 0xEF, 0xEC);

inline void paint(QWidget* widget, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

// Counts one page change for as long as it lives.
class PageChange {
public:
    explicit PageChange(int& depth) : depth(depth) { ++depth; }
    ~PageChange() { --depth; }
    PageChange(const PageChange&) = delete;
    PageChange& operator=(const PageChange&) = delete;

private:
    int& depth;
};

template <class W>
inline void setSilently(W* widget, auto set) {
    const QSignalBlocker blocker(widget);
    set(widget);
}

// Shows a colour text on a colour box: the colour, or the text itself when
// it names none.
void setColourBox(QPushButton* box, const std::string& text);

}  // namespace inspectorParts

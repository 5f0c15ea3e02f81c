#include "Mvtext.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <algorithm>
#include <cstdint>

#include "../platform/Colours.h"
#include "../platform/Texts.h"
#include "../shared/Mvutils.h"
#include "../shared/colours.h"
#include "DesignFrame.h"
#include "QuestionHost.h"

namespace {

constexpr TagLabel textLabels[] = {
    {"textLeft", 236},         {"textTop", 236},     {"textWidth", 237},     {"textHeight", 237},
    {"mvString", 238},         {"mvFontColour", 239}, {"TextLockPosition", 240}, {"TextLayer", 241},
    {"TextIsSubtitle", 242},   {"textName", 243},    {"mvAlignment", 244},   {"mvFontName", 245},
    {"mvFontSize", 246},       {"mvBold", 247},      {"mvItalic", 247},      {"mvUnderline", 247},
};

constexpr EditableKind textKind{
    .blockElement = "mvText",
    .idWord = "Text",
    .nameTag = "textName",
    .nameText = 235,
    .leftTag = "textLeft",
    .topTag = "textTop",
    .widthTag = "textWidth",
    .heightTag = "textHeight",
    .lockTag = "TextLockPosition",
    .lockWarning = "lock7",
    .layerTag = "TextLayer",
    .page = 't',
    .onFeedbackBoxes = true,
    .labels = textLabels,
    // The look changes reach the label through the style and font commands,
    // which change the controls themselves, and the text through the
    // editor: a stored change never rebuilds.
    .lookTags = {},
    .defaultWidth = 100,
    .defaultHeight = 100,
    .frameDefaultWidth = 100,
    .frameDefaultHeight = 100,
};

constexpr int defaultTextNumber = 400;
constexpr int defaultFontSize = 12;

const QColor editingOutline(0, 128, 0);

// The frame lies one pixel outside the label on every side.
QRect frameAround(const QRect& labelBounds) { return labelBounds.adjusted(-1, -1, 1, 1); }

void removeAll(std::string& text, std::string_view piece) {
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece)) text.erase(at, piece.size());
}

// The label's font colour: a colour that holds a newColour element is shown
// in the window-text colour.
std::optional<QColor> labelColourOf(const std::string& colourText) {
    std::uint32_t bgr = 0;
    const bool read = colourText.find("<newColour") != std::string::npos ? colourFromText("clWindowText", bgr)
                                                                        : colourFromText(colourText, bgr);
    if (!read) return std::nullopt;
    return platform::colourFromBgr(bgr);
}

void setTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void setEditorAlignment(QTextEdit* editor, Qt::Alignment alignment) {
    QTextOption option = editor->document()->defaultTextOption();
    option.setAlignment(alignment);
    editor->document()->setDefaultTextOption(option);
}

// The in-place editor: a borderless multi-line edit whose keys pass through
// the text's memoKeyDown first, and which takes no more typing than a text
// area stores.
class TextAreaEditor : public QTextEdit {
public:
    TextAreaEditor(QWidget* parent, mvText& owner) : QTextEdit(parent), text(owner) {
        setAcceptRichText(false);
        setFrameShape(QFrame::NoFrame);
        setLineWrapMode(QTextEdit::WidgetWidth);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        document()->setDocumentMargin(0);
        // The label's text starts one pixel right of the editor's edge.
        setViewportMargins(1, 0, 0, 0);
        connect(document(), &QTextDocument::contentsChanged, this, [this] { keepWithinLimit(); });
    }

    // The text to start from, whatever its length: the limit is on typing,
    // and a longer stored text (the label shows any length) opens whole.
    void start(const QString& caption) {
        cutting = true;
        setPlainText(caption);
        document()->clearUndoRedoStacks();
        moveCursor(QTextCursor::End);
        length = textAreaStoredLength(toPlainText());
        cutting = false;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (text.memoKeyDown(event->key(), event->modifiers()))
            event->accept();
        else
            QTextEdit::keyPressEvent(event);
    }

private:
    // Whatever brought the text past the limit (typing, pasting, dropping)
    // ends at the cursor: as much of it as went past is cut, within the same
    // editor undo step. A text that was longer to start with takes nothing
    // more, but keeps what it had.
    void keepWithinLimit() {
        if (cutting) return;
        const int now = textAreaStoredLength(toPlainText());
        int over = now - std::max(textAreaMaxLength, length);
        if (over > 0) {
            cutting = true;
            QTextCursor cursor = textCursor();
            cursor.joinPreviousEditBlock();
            while (over > 0 && cursor.position() > 0) {
                const bool lineBreak = document()->characterAt(cursor.position() - 1) == QChar::ParagraphSeparator;
                cursor.deletePreviousChar();
                over -= lineBreak ? 2 : 1;
            }
            cursor.endEditBlock();
            setTextCursor(cursor);
            cutting = false;
        }
        length = textAreaStoredLength(toPlainText());
    }

    mvText& text;
    bool cutting = false;
    int length = 0;  // stored length after the last change
};

}  // namespace

// ---------------------------------------------------------------------------
// Rules without widgets

std::string textAreaCaption(std::string_view storedString) {
    // The markers are markup of their own; text typed to look like one is
    // stored inert and so survives this.
    std::string caption(storedString);
    while (caption.find("<mvLine>") != std::string::npos || caption.find("</mvLine>") != std::string::npos) {
        removeAll(caption, "<mvLine>");
        removeAll(caption, "</mvLine>");
    }
    return decodeMarkupValue(caption);
}

std::string textAreaStoredString(std::string_view typed, std::string_view defaultText) {
    if (typed.empty() || typed == " ") return encodeMarkupValue(defaultText);
    std::string lines;
    lines.reserve(typed.size());
    for (char c : typed) {
        if (c == '\r') continue;
        if (c == '\n') lines += '\r';
        lines += c;
    }
    return encodeMarkupValue(lines);
}

QString textAreaShown(std::string_view text) {
    QString shown = platform::fromCp1252(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

Qt::Alignment textAreaAlignment(int code) {
    const Qt::Alignment across = code == 0 ? Qt::AlignLeft : code == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    return across | Qt::AlignTop;
}

QFont textAreaFont(const std::string& markup, QFont base) {
    const std::string fontName = getTagText(markup, "mvFontName");
    if (!fontName.empty()) base.setFamily(platform::fromCp1252(fontName));
    const int size = getTagInt(markup, "mvFontSize", defaultFontSize);
    if (size > 0) base.setPointSize(size);
    base.setBold(getTagInt(markup, "mvBold", 0) == 1);
    base.setItalic(getTagInt(markup, "mvItalic", 0) == 1);
    base.setUnderline(getTagInt(markup, "mvUnderline", 0) == 1);
    return base;
}

int textAreaStoredLength(const QString& typed) {
    return static_cast<int>(typed.size() + typed.count(QLatin1Char('\n')));
}

// ---------------------------------------------------------------------------
// mvText

std::string mvText::templateMarkup(std::string_view defaultText) {
    return std::string("<TextLayer>6</TextLayer><textLeft>10</textLeft><textTop>10</textTop><textWidth>250</textWidth>"
                       "<textHeight>80</textHeight>") +
           "<bgColour>clWhite</bgColour><scrollbars>0</scrollbars><TextLockPosition>0</TextLockPosition>"
           "<feedback>0</feedback><TextIsSubtitle>0</TextIsSubtitle>" +
           "<mvString>" + encodeMarkupValue(defaultText) + "</mvString> <mvAlignment>0</mvAlignment> <mvBold>0</mvBold>" +
           "<mvItalic>0</mvItalic> <mvUnderline>0</mvUnderline> <mvFontName>Verdana</mvFontName> "
           "<mvFontSize>10</mvFontSize> <mvFontColour>clBlack</mvFontColour>";
}

mvText::mvText(QuestionHost& window, QWidget* parent, int playMode, int step, const std::string& markup, bool selected)
    : mvEditable(textKind, window, parent, playMode, step, markup, selected) {}

mvText::~mvText() {
    if (memo) {
        memo->disconnect();
        delete memo;
    }
    if (label) {
        label->disconnect();
        delete label;
    }
}

mvText* mvText::createNew(QuestionHost& window, QWidget* parent, int playMode, int step) {
    auto* text = new mvText(window, parent, playMode, step, std::string(), false);
    text->startFromTemplate(templateMarkup(window.uiText(defaultTextNumber)));
    return text;
}

QWidget* mvText::visibleControl() const { return label; }

// Selecting raises the editor while it is open, not the label: the label
// keeps its place among the layers.
void mvText::raiseVisibleControls() {
    if (memo) memo->raise();
}

void mvText::destroyVisibleControl() {
    retireWidget(memo);
    retireWidget(label);
}

void mvText::buildVisibleControl() {
    if (!label) {
        label = new QLabel(parent);
        forgetOnDestroy(label);
        // Shown exactly as typed: no markup, no accelerator characters, and
        // what lies under it shows through.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAutoFillBackground(false);
    } else if (label->parentWidget() != parent) {
        label->setParent(parent);
    }
    // While the question is tried a text does nothing with a click, and
    // answers are often placed on one: the click goes through to whatever
    // lies under it. In design the frame over the label takes the mouse.
    label->setAttribute(Qt::WA_TransparentForMouseEvents, playMode != 0);
    label->setGeometry(getTagCoordinate(markup, "textLeft", 0), getTagCoordinate(markup, "textTop", 0),
                       getTagCoordinate(markup, "textWidth", textKind.defaultWidth),
                       getTagCoordinate(markup, "textHeight", textKind.defaultHeight));

    label->setFont(textAreaFont(markup, label->font()));
    // A colour we cannot read leaves the label's colour as it was.
    if (const auto colour = labelColourOf(getTagText(markup, "mvFontColour")))
        setTextColour(label, QPalette::WindowText, *colour);

    label->setText(textAreaShown(textAreaCaption(getTag(markup, "mvString"))));
    label->setAlignment(textAreaAlignment(getTagInt(markup, "mvAlignment", 0)));
    label->show();
    label->raise();
}

QRect mvText::frameBoundsFromTags() const {
    return frameAround(QRect(getTagCoordinate(markup, "textLeft", 0), getTagCoordinate(markup, "textTop", 0),
                             getTagCoordinate(markup, "textWidth", textKind.defaultWidth),
                             getTagCoordinate(markup, "textHeight", textKind.defaultHeight)));
}

QRect mvText::referenceBounds() const { return label ? label->geometry() : QRect(); }

void mvText::placeAt(int left, int top) {
    if (label) label->move(left, top);
    if (memo) memo->move(left, top);
    if (frame) frame->move(left - 1, top - 1);
}

void mvText::applyBoundsTag(const std::string& name) {
    const auto apply = [](QWidget* widget, auto change) {
        if (!widget) return;
        QRect bounds = widget->geometry();
        change(bounds);
        widget->setGeometry(bounds);
    };
    int value = 0;
    if (name == "textLeft") {
        value = getTagCoordinate(markup, "textLeft", 0);
        for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(memo)})
            apply(widget, [value](QRect& r) { r.moveLeft(value); });
        apply(frame, [value](QRect& r) { r.moveLeft(value - 1); });
    } else if (name == "textTop") {
        value = getTagCoordinate(markup, "textTop", 0);
        for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(memo)})
            apply(widget, [value](QRect& r) { r.moveTop(value); });
        apply(frame, [value](QRect& r) { r.moveTop(value - 1); });
    } else if (name == "textWidth") {
        value = getTagCoordinate(markup, "textWidth", textKind.defaultWidth);
        for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(memo)})
            apply(widget, [value](QRect& r) { r.setWidth(value); });
        apply(frame, [value](QRect& r) { r.setWidth(value + 2); });
    } else if (name == "textHeight") {
        value = getTagCoordinate(markup, "textHeight", textKind.defaultHeight);
        for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(memo)})
            apply(widget, [value](QRect& r) { r.setHeight(value); });
        apply(frame, [value](QRect& r) { r.setHeight(value + 2); });
    }
}

QSize mvText::liveSize() const { return label ? label->size() : QSize(); }

// The label follows a resize at once, so the author sees where the words
// wrap; the frame stays around it and the editor keeps its wider box.
void mvText::resizeLive(int width, int height) {
    if (!label || !frame) return;
    if (width != label->width()) {
        label->resize(width, label->height());
        frame->resize(width + 2, frame->height());
        if (memo) memo->resize(width + 8, memo->height());
    }
    if (height != label->height()) {
        label->resize(label->width(), height);
        frame->resize(frame->width(), height + 2);
        if (memo) memo->resize(memo->width(), height);
    }
}

void mvText::selectionChanging(bool flag) {
    if (frame && label) frame->setGeometry(frameAround(label->geometry()));
    // Still selected while the typed text is stored, so it is one undo step.
    if (!flag && memo) closeInPlaceEdit();
}

// The editor takes the typing and the mouse while it is open, so it stays
// above the frame whatever brings the frame to front.
void mvText::raiseAboveFrame() {
    if (memo) memo->raise();
}

bool mvText::takePress(Qt::MouseButton button, int X, int Y) {
    if (button == Qt::RightButton) {
        if (label) popUpResultsTextMenu(label->mapToGlobal(QPoint(X, Y)));
        return true;
    }
    const auto now = clock();
    // Only a selected text opens for typing: a quick press on a text that a
    // Shift-press has just deselected is a single click, which selects it.
    if (!lastClickTime || !isDoubleClick(now - *lastClickTime) || !selected) {
        lastClickTime = now;
        return false;
    }
    // The second press of a double click leaves the time of the first, so a
    // third press soon after is measured against the first again.
    if (frame) {
        frame->setPenColour(editingOutline);
        frame->setPenWidth(2);
        frame->setPenVisible(true);
        frame->setGeometry(frame->geometry().adjusted(-1, -1, 1, 1));
    }
    startInPlaceEdit();
    return true;
}

// The results-text menu (the window's menu that offers this text for the
// question's results texts) belongs to the window's popup menus, which the
// window does not have yet; until it does, a right press on a text does
// nothing at all. It never changes the selection or records a step.
void mvText::popUpResultsTextMenu(const QPoint& globalPos) {
    if (playMode) return;
    host->popUpResultsTextMenu(getTagText(markup, "mvString"), globalPos);
}

// With the text gone its page has nothing to show; the question's page takes
// its place.
void mvText::deleted() { host->inspectorShowPage('q'); }

void mvText::startInPlaceEdit() {
    // What is typed is stored when the text is deselected, so an editor on a
    // text that is not selected would never be stored.
    if (!alive || playMode || !label || !selected) return;
    if (!memo) {
        memo = new TextAreaEditor(parent, *this);
        forgetOnDestroy(memo);
    }
    auto* editor = static_cast<TextAreaEditor*>(memo);
    memo->setGeometry(label->x() - 1, label->y(), label->width() + 8, label->height());
    if (frame) frame->setGeometry(frame->x() - 1, frame->y(), frame->width() + 8, frame->height());

    QFont font = label->font();
    font.setBold(getTagInt(markup, "mvBold", 0) == 1);
    font.setItalic(getTagInt(markup, "mvItalic", 0) == 1);
    font.setUnderline(getTagInt(markup, "mvUnderline", 0) == 1);
    memo->setFont(font);
    QPalette palette = memo->palette();
    const QColor colour = label->palette().color(QPalette::WindowText);
    palette.setColor(QPalette::Text, colour);
    // The selection shows only while the editor has the focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, colour);
    memo->setPalette(palette);

    // A text still showing the default text opens empty, ready for its own.
    const QString caption = label->text();
    editor->start(caption == textAreaShown(host->uiText(defaultTextNumber)) ? QString() : caption);
    setEditorAlignment(memo, label->alignment());

    memo->show();
    memo->raise();
    memo->setFocus();
}

void mvText::closeInPlaceEdit() {
    if (frame && label) {
        frame->setGeometry(frameAround(label->geometry()));
        frame->setPenVisible(false);
        frame->setPenColour(Qt::blue);
        frame->setPenWidth(1);
    }
    const std::string stored =
        textAreaStoredString(platform::toCp1252(memo->toPlainText()), host->uiText(defaultTextNumber));
    retireWidget(memo);
    if (label) label->setText(textAreaShown(textAreaCaption(stored)));
    // The editor's text reaches the markup as typed, line breaks and all.
    const std::string before = markup;
    changeSetting("mvString", stored);
    // The typing is a step of its own. Whatever closed the editor (a press
    // on another object, a refused move) may go on to record a step in the
    // same gesture; every object must stand at the typing's step by then, or
    // that step would swallow this one.
    if (markup != before) host->syncHistoryPosition();
}

void mvText::commitInPlaceEdit() {
    if (!memo) return;
    closeInPlaceEdit();
    // Still selected: the frame shows it again.
    if (selected) setSelected(true);
}

bool mvText::memoKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (playMode || !memo || !modifiers.testFlag(Qt::ControlModifier)) return false;
    switch (key) {
    case Qt::Key_A:
        memo->selectAll();
        return true;
    case Qt::Key_C:
        memo->copy();
        return true;
    case Qt::Key_V:
        memo->paste();
        return true;
    case Qt::Key_X:
        memo->cut();
        return true;
    case Qt::Key_Z:
        memo->undo();
        return true;
    default:
        return false;
    }
}

int mvText::editState() const {
    if (playMode || !alive || !selected) return 0;
    return memo ? 2 : 1;
}

void mvText::applyStyleButton(char code, bool buttonDown) {
    if (!selected) return;
    const auto style = [&](void (QFont::*set)(bool), const char* tag) {
        for (QWidget* widget : {static_cast<QWidget*>(memo), static_cast<QWidget*>(label)}) {
            if (!widget) continue;
            QFont font = widget->font();
            (font.*set)(buttonDown);
            widget->setFont(font);
        }
        changeSetting(tag, buttonDown ? "1" : "0");
    };
    const auto align = [&](int alignmentCode) {
        if (memo) setEditorAlignment(memo, textAreaAlignment(alignmentCode));
        if (label) label->setAlignment(textAreaAlignment(alignmentCode));
        changeSetting("mvAlignment", std::to_string(alignmentCode));
    };
    switch (code) {
    case 'b':
        style(&QFont::setBold, "mvBold");
        break;
    case 'i':
        style(&QFont::setItalic, "mvItalic");
        break;
    case 'u':
        style(&QFont::setUnderline, "mvUnderline");
        break;
    case 'l':
        align(0);
        break;
    case 'c':
        align(1);
        break;
    case 'r':
        align(2);
        break;
    default:
        break;
    }
}

void mvText::applyFontSetting(char code, const std::string& value) {
    if (!selected) return;
    const auto changeFont = [&](auto change) {
        for (QWidget* widget : {static_cast<QWidget*>(memo), static_cast<QWidget*>(label)}) {
            if (!widget) continue;
            QFont font = widget->font();
            change(font);
            widget->setFont(font);
        }
    };
    switch (code) {
    case 'c': {
        // A colour we cannot read leaves the text's colour as it was.
        std::uint32_t bgr = 0;
        if (colourFromText(decodeMarkupValue(value), bgr)) {
            const QColor colour = platform::colourFromBgr(bgr);
            if (memo) setTextColour(memo, QPalette::Text, colour);
            if (label) setTextColour(label, QPalette::WindowText, colour);
        }
        changeSetting("mvFontColour", value);
        break;
    }
    case 'f': {
        const QString family = platform::fromCp1252(decodeMarkupValue(value));
        changeFont([&](QFont& font) { font.setFamily(family); });
        changeSetting("mvFontName", value);
        break;
    }
    case 's': {
        int size = defaultFontSize;
        if (!parseInt32(value, size)) size = defaultFontSize;
        if (size > 0) changeFont([size](QFont& font) { font.setPointSize(size); });
        changeSetting("mvFontSize", value);
        break;
    }
    default:
        break;
    }
}

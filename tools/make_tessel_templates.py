#!/usr/bin/env python3
"""Writes the question templates of the graphic style "Default" of
data/TesselTemplates as plain question markup: the pre-test page and the
eleven question templates (two to four choices, one to four true/false
statements, one to four answer fields) that a set's questions are filled
into. Run by hand when the style changes; the written files are committed
and packed into question files at build time.

The objects that are filled carry the names the filling looks for: texts
"TestName" and "ExaminerName" on the pre-test page, "Title" and "Text 1" to
"Text 4" on a question, buttons "Button 1" to "Button 4", fields "Field 1"
to "Field 4"."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "TesselTemplates", "Default")
# From the style's folder to the program's standard pictures.
BUTTONS = "../../Buttons/"
STAMP = "20261214170000"

INK = "0x00603010"
PAGE = "0x00F5EFE6"


def settings(selections):
    return ("<qSettings><version>1</version><ResultsText>-empty45646-</ResultsText><windowSize>1</windowSize>"
            f"<bgColour>{PAGE}</bgColour><gridColour>clGray</gridColour><numSelections>{selections}</numSelections>"
            "<tickFileAbs>0</tickFileAbs><tickFileRel>0</tickFileRel><crossFileAbs>0</crossFileAbs>"
            "<crossFileRel>0</crossFileRel><questionAudioAbs>0</questionAudioAbs><questionAudioRel></questionAudioRel>"
            "<xSnap>10</xSnap><ySnap>10</ySnap><ShowAllFeedbackMatches>0</ShowAllFeedbackMatches></qSettings>")


class Page:
    def __init__(self):
        self.blocks = []
        self.serial = 0

    def ident(self, word):
        self.serial += 1
        return f"{word}{STAMP}{self.serial:03d}"

    def shape(self, name, left, top, width, height, fill, pen="0x000054B3"):
        # A lower layer lies on top: layer 8 keeps the frame under the
        # texts and buttons of layer 6.
        self.blocks.append(
            f"<mvShape><ShapeLayer>8</ShapeLayer><ShapeLeft>{left}</ShapeLeft><ShapeTop>{top}</ShapeTop>"
            f"<ShapeWidth>{width}</ShapeWidth><ShapeHeight>{height}</ShapeHeight><ShapeShape>1</ShapeShape>"
            f"<ShapePenWidth>2</ShapePenWidth><ShapePenColour>{pen}</ShapePenColour><ShapePenStyle>0</ShapePenStyle>"
            f"<ShapeColor>{fill}</ShapeColor><ShapeStyle>0</ShapeStyle><ShapeTransparent>0</ShapeTransparent>"
            f"<ShapeLockPosition>0</ShapeLockPosition><feedback>0</feedback><id>{self.ident('Shape')}</id>"
            f"<ShapeName>{name}</ShapeName></mvShape>")

    def text(self, name, words, left, top, width, height, size=12, bold=0, align=0):
        self.blocks.append(
            f"<mvText><TextLayer>6</TextLayer><textLeft>{left}</textLeft><textTop>{top}</textTop>"
            f"<textWidth>{width}</textWidth><textHeight>{height}</textHeight><bgColour>clWhite</bgColour>"
            "<scrollbars>0</scrollbars><TextLockPosition>0</TextLockPosition><feedback>0</feedback>"
            f"<TextIsSubtitle>0</TextIsSubtitle><mvString>{words}</mvString> <mvAlignment>{align}</mvAlignment> "
            f"<mvBold>{bold}</mvBold><mvItalic>0</mvItalic> <mvUnderline>0</mvUnderline> "
            f"<mvFontName>Verdana</mvFontName> <mvFontSize>{size}</mvFontSize> <mvFontColour>{INK}</mvFontColour>"
            f"<id>{self.ident('Text')}</id><textName>{name}</textName></mvText>")

    def button(self, name, left, top, kind):
        images = "".join(f"<{k}>{BUTTONS}{k}.gif</{k}><{k}r>{BUTTONS}{k}.gif</{k}r>"
                         for k in ("s1", "s2", "s3", "tf1", "tf2", "tf3", "tf4", "tf5", "tf6", "tf7"))
        self.blocks.append(
            f"<mvButton><ButtonLayer>6</ButtonLayer><buttonLeft>{left}</buttonLeft><buttonTop>{top}</buttonTop>"
            f"<ButtonLockPosition>0</ButtonLockPosition><buttonType>{kind}</buttonType><buttonStyle>0</buttonStyle>"
            f"<buttonResultsText>-empty45646-</buttonResultsText>{images}"
            "<buttonMarkIfSelected>0</buttonMarkIfSelected><buttonMarkIfNotSelected>0</buttonMarkIfNotSelected>"
            "<buttonMarkIfTrueSelected>0</buttonMarkIfTrueSelected><buttonMarkIfFalseSelected>0"
            "</buttonMarkIfFalseSelected><buttonMarkIfNoTFSelection>0</buttonMarkIfNoTFSelection>"
            "<ButtonSound1>0</ButtonSound1><ButtonSound2>0</ButtonSound2><ButtonSound3>0</ButtonSound3>"
            "<ButtonSound1Rel>0</ButtonSound1Rel><ButtonSound2Rel>0</ButtonSound2Rel><ButtonSound3Rel>0"
            f"</ButtonSound3Rel><id>{self.ident('Button')}</id><ButtonName>{name}</ButtonName></mvButton>")

    def field(self, name, left, top):
        answers = "".join(f"<FieldAnswer{i}>-empty45646-</FieldAnswer{i}>" for i in range(1, 21))
        self.blocks.append(
            f"<mvField><FieldLeft>{left}</FieldLeft><FieldTop>{top}</FieldTop><FieldWidth>220</FieldWidth>"
            "<FieldHeight>24</FieldHeight><editRestriction>0</editRestriction><useRange>0</useRange>"
            "<FieldResultsText>-empty45646-</FieldResultsText><FieldLockPosition>0</FieldLockPosition>"
            "<FieldMarkIfCorrect>1</FieldMarkIfCorrect><FieldMarkIfIncorrect>0</FieldMarkIfIncorrect>"
            f"<FieldMarkIfNotSelected>0</FieldMarkIfNotSelected>{answers}<id>{self.ident('Field')}</id>"
            f"<FieldName>{name}</FieldName></mvField>")

    def markup(self, selections=0):
        return "<mvQuestion>" + settings(selections) + "\n" + "\n".join(self.blocks) + "\n </mvQuestion>\n"


# Where the page writer puts things, in pixels: an answer button's picture
# is 32 high, an answer field 24, and the first line of a 12-point text
# stands 19 high from the text's top. A text beside its answer starts so far
# below the answer's top that its first line is level with the answer.
BUTTON_HEIGHT = 32
FIELD_HEIGHT = 24
LINE_HEIGHT = 19


def level_with(answer_top, answer_height):
    return answer_top + (answer_height - LINE_HEIGHT) // 2


def question_page():
    page = Page()
    page.shape("Banner", 20, 15, 740, 80, "0x00DDF3FF")
    page.text("Title", "The question", 35, 27, 710, 56, size=16, bold=1)
    return page


def buttons(count, kind, words, text_left):
    """A question answered by buttons: select buttons (kind 0) or true/false
    buttons (kind 1), each with its text beside it."""
    page = question_page()
    for k in range(1, count + 1):
        top = 130 + (k - 1) * 80
        page.button(f"Button {k}", 40, top, kind)
        # Three lines before the next answer.
        page.text(f"Text {k}", f"{words} {k}", text_left, level_with(top, BUTTON_HEIGHT), 730 - text_left,
                  3 * LINE_HEIGHT)
    # Only one of the choices may be chosen.
    return page.markup(selections=1 if kind == 0 else 0)


def text_entry(count):
    page = question_page()
    for k in range(1, count + 1):
        top = 136 + (k - 1) * 85
        page.text(f"Text {k}", f"Question {k}", 40, level_with(top, FIELD_HEIGHT), 440, 3 * LINE_HEIGHT)
        page.field(f"Field {k}", 500, top)
    return page.markup()


def pretest():
    # The page writer puts the Start button, 26 high, 100 pixels above the
    # middle of the page (800 by 554): from 177 down. The test's name, up
    # to the 200 characters a set keeps, wraps in its box above the button
    # (six lines of 16 points even in the widest letters); the examiner and
    # the instructions follow below it.
    page = Page()
    page.shape("Frame", 50, 15, 700, 395, "0x00DDF3FF")
    page.text("TestName", "Test", 70, 30, 660, 135, size=16, bold=1, align=1)
    page.text("ExaminerName", ".", 70, 220, 660, 90, size=14, align=1)
    page.text("Instructions", "Answer each question, then go on to the next one.", 70, 330, 660, 60, size=11, align=1)
    return page.markup()


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {"pretest": pretest()}
    for c in (2, 3, 4):
        files[f"mc{c}"] = buttons(c, 0, "Choice", 90)
    for c in (1, 2, 3, 4):
        files[f"tf{c}"] = buttons(c, 1, "Statement", 150)
        files[f"tx{c}"] = text_entry(c)
    for name, text in files.items():
        with open(os.path.join(OUT, name + ".txt"), "w", newline="") as f:
            f.write(text)


if __name__ == "__main__":
    main()

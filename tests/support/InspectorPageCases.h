// Each page of the property window loaded with values that stretch it (long
// names and file names), shown as the author sees it.
#pragma once

#include <QApplication>
#include <QTabWidget>

#include "editor/Main.h"
#include "editor/inspect.h"

// A page: its tab's short name, its index and object letter (0 for none),
// and the values it is loaded with.
struct PageCase {
    const char* tab;
    int page;
    char letter;
    const char* markup;
};

inline const PageCase pageCases[] = {
    {"Q", TInspector::questionPage, 'q',
     "<windowSize>1</windowSize><bgPosition>4</bgPosition><numSelections>3</numSelections>"
     "<bgFilePathAbs>/home/author/pictures/a very long background picture name.jpg</bgFilePathAbs>"
     "<tickFileAbs>/p/tick.gif</tickFileAbs><questionAudioAbs>/s/welcome to the question.wav</questionAudioAbs>"},
    {"T", TInspector::textPage, 't',
     "<textName>Instructions for the question</textName><mvFontSize>12</mvFontSize><textLeft>1000</textLeft>"},
    {"S", TInspector::shapePage, 's',
     "<ShapeShape>1</ShapeShape><ShapeStyle>4</ShapeStyle><ShapePenWidth>1</ShapePenWidth><ShapePenStyle>4</ShapePenStyle>"},
    {"P", TInspector::picturePage, 'p',
     "<PictureName>Picture 1</PictureName><picPosition>0</picPosition>"
     "<picFilePathAbs>/home/author/pictures/an extremely long picture file name.gif</picFilePathAbs>"},
    {"F", TInspector::fieldPage, 'f', "<FieldName>Field 1</FieldName><editRestriction>1</editRestriction>"},
    {"B", TInspector::buttonPage, 'b',
     "<ButtonName>Button 1</ButtonName><buttonType>0</buttonType>"
     "<ButtonSound1>/s/a long sound file name for the button.wav</ButtonSound1>"},
    {"V", TInspector::videoPage, 'v',
     "<videoShowControls>1</videoShowControls><videoFilePathAbs>/v/the video with a long name.avi</videoFilePathAbs>"},
    {"D", TInspector::dragPage, 'd', "<DragName>Drag 1</DragName><targets>0,Box,1.00,1,1,1,1;</targets>"},
    {"A", TInspector::alignPage, 0, ""},
    {"FB", TInspector::feedbackPage, 'y',
     "<FeedbackName>Well done</FeedbackName><FeedbackCriteria>3</FeedbackCriteria><FeedbackStyle>2</FeedbackStyle>"},
    {"R", TInspector::resultsPage, 0, ""},
};

// Brings the page of `c` to the front with its values, in play mode for the
// results page.
inline void showCase(const PageCase& c) {
    Inspector->setPlayMode(c.page == TInspector::resultsPage);
    if (c.letter) {
        Inspector->showPage(c.letter);
        Inspector->loadPage(c.letter, c.markup);
    }
    Inspector->Pages->setCurrentIndex(c.page);
    QApplication::processEvents();
}

// What the question window's own source files share and no one else needs.
#pragma once

#include <string>

namespace questionWindow {

// The settings of a blank question.
inline const std::string defaultSettings =
    "<version>1</version><ResultsText>-empty45646-</ResultsText><windowSize>0</windowSize>"
    "<bgColour>clWhite</bgColour><gridColour>clGray</gridColour><numSelections>0</numSelections>"
    "<tickFileAbs>0</tickFileAbs><tickFileRel>0</tickFileRel><crossFileAbs>0</crossFileAbs>"
    "<crossFileRel>0</crossFileRel>"
    "<questionAudioAbs>0</questionAudioAbs><questionAudioRel></questionAudioRel><xSnap>30</xSnap>"
    "<ySnap>30</ySnap><ShowAllFeedbackMatches>0</ShowAllFeedbackMatches>";

}  // namespace questionWindow

// Question files for the organiser's build tests, written as the editor
// writes them: the settings of a blank question that every build takes.
#pragma once

#include <string>
#include <vector>

#include "../unit/testdir.h"
#include "shared/Mvutils.h"

inline std::string writeBlankQuestion(const TestDir& dir, const std::string& name) {
    const std::string path = dir.file(name);
    writeKindFile(path,
                  "<mvQuestion><qSettings><version>1</version><windowSize>0</windowSize><tickFileAbs>0</tickFileAbs>"
                  "<tickFileRel>0</tickFileRel><crossFileAbs>0</crossFileAbs><crossFileRel>0</crossFileRel>"
                  "<questionAudioAbs>0</questionAudioAbs><questionAudioRel></questionAudioRel></qSettings>"
                  "</mvQuestion>");
    return path;
}

// Q1.mvq to Q<count>.mvq.
inline std::vector<std::string> writeBlankQuestions(const TestDir& dir, int count) {
    std::vector<std::string> paths;
    for (int i = 1; i <= count; ++i) paths.push_back(writeBlankQuestion(dir, "Q" + std::to_string(i) + ".mvq"));
    return paths;
}

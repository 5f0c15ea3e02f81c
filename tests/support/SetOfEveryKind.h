// A builder set with one question of every type, 0 to 10, in the graphic
// style the program ships, for the set conversion's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../unit/testdir.h"
#include "shared/Mvutils.h"

inline std::string writeSetOfEveryKind(TestDir& dir) {
    std::string questions = "<question0> </question0>";
    for (int t = 0; t <= 10; ++t) {
        const std::string n = std::to_string(t + 1);
        questions += "<question" + n + "><qType>" + std::to_string(t) +
                     "</qType> <qDisabled>0</qDisabled> <Title>Question " + n +
                     "</Title><Text1>one</Text1><SelectAnswer>1</SelectAnswer><tf1>1</tf1><a10>Paris</a10>"
                     "</question" + n + ">";
    }
    const std::string path = dir.file("Geography.mvs");
    EXPECT_EQ(writeKindFile(path, "<mvTessel><questionFiles>" + questions +
                                      "</questionFiles><GraphicStyle>Default</GraphicStyle>"
                                      "<TestName>Geography</TestName><ExaminerName>0</ExaminerName></mvTessel>"),
              1);
    return path;
}

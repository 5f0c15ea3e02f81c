// The web build the interruption tests stop half-way: a question list built
// into a web test through the build both programs use, with the shipped
// page writer. The test and the child it stops make the very same build.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "export/exportBuilds.h"
#include "export/pageWriter.h"

inline BuildOutcome buildListWebTest(const std::string& startPage, const std::string& programFolder,
                                     const std::vector<std::string>& questions) {
    std::vector<TestReference> references;
    for (const std::string& question : questions) references.push_back({question, false, {}});
    WebBuildRequest request;
    request.startPagePath = startPage;
    request.testName = "Tom's test";
    request.listMarkup = "<allowMarking>1</allowMarking>";
    request.programFolder = programFolder;
    request.copyLabel = "Copying";
    request.startTexts = {"Test:", "Start the test", "Line one", "Line two", "Screen too small", "Opened from the disk"};
    request.textsA.assign(17, "a");
    request.textsB.assign(19, "b");
    std::mt19937 random(1);
    return buildWebTestFromList(references, request, nullptr, [](const std::string&) { return true; },
                                writeWebTestPages, random);
}

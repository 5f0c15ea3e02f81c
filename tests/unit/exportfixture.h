// A small world for the export tests: a program folder with its Buttons
// folder, question files written with the project's own writer, media files.
#pragma once

#include <string>

#include "export/webFolder.h"
#include "shared/Mvutils.h"
#include "testdir.h"

class ExportWorld {
public:
    TestDir dir;
    std::string program = dir.file("program/");

    ExportWorld() {
        dir.write("program/Buttons/tick.gif", "GIF89a-tick");
        dir.write("program/Buttons/cross.gif", "GIF89a-cross");
    }
    // Every standard web file in the program's Buttons folder, each holding
    // its own name.
    void addStandardFiles() const {
        for (const char* name : standardWebFiles) dir.write(std::string("program/Buttons/") + name, name);
    }
    std::string media(const std::string& relative, const std::string& bytes) const {
        dir.write(relative, bytes);
        return dir.file(relative);
    }
    // A question file holding the given settings and blocks.
    std::string question(const std::string& relative, const std::string& inner, int version = 1) const {
        const std::string path = dir.file(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const std::string text = "<mvQuestion><qSettings><version>" + std::to_string(version) +
                                 "</version><windowSize>0</windowSize><tickFileAbs>0</tickFileAbs><tickFileRel>0</tickFileRel>"
                                 "<crossFileAbs>0</crossFileAbs><crossFileRel>0</crossFileRel>"
                                 "<questionAudioAbs>0</questionAudioAbs><questionAudioRel></questionAudioRel></qSettings>" +
                                 inner + "</mvQuestion>";
        writeKindFile(path, text);
        return path;
    }
    static std::string picture(const std::string& abs, const std::string& rel = "") {
        return "<mvPicture><picFilePathAbs>" + abs + "</picFilePathAbs><picFilePathRel>" + rel +
               "</picFilePathRel><picOverFilePathAbs>0</picOverFilePathAbs><picOverFilePathRel></picOverFilePathRel>"
               "<picDownFilePathAbs>0</picDownFilePathAbs><picDownFilePathRel></picDownFilePathRel>"
               "<picAudioAbs>0</picAudioAbs><picAudioRel></picAudioRel><id>P1</id></mvPicture>";
    }
    static std::string fileList(std::initializer_list<std::string> paths) {
        std::string list;
        for (const std::string& p : paths) list += "<qFile>" + p + "</qFile>";
        return list;
    }
};

// libFuzzer target for the question loader. Each input is a question
// document in plain markup; it is written as a question file and taken on
// the round trip (open, save, open again, save again). A fault in the trip,
// or any sanitizer report, stops the run with the input saved.
#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "../support/RecordingMediaDevice.h"
#include "../support/ScriptedDialogs.h"
#include "../unit/testdir.h"
#include "QuestionRoundTrip.h"
#include "editor/Main.h"
#include "objects/Mvobject.h"

namespace {

struct Editor {
    TestDir settings;
    TestDir files;
    std::unique_ptr<QApplication> app;
    RecordingMediaDevice device;
    ScriptedDialogs dialogs;
    std::unique_ptr<TMainForm> form;
};

Editor* editor = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    editor = new Editor;  // lives for the whole run
    qputenv("MV_SETTINGS_DIR", QByteArray::fromStdString(editor->settings.path.string()));
    editor->app = std::make_unique<QApplication>(*argc, *argv);
    mvObject::highlightWait = [](int) {};
    editor->form = std::make_unique<TMainForm>(nullptr, &editor->device);
    editor->form->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::string markup(reinterpret_cast<const char*>(data), size);
    const QuestionRoundTrip trip = runQuestionRoundTrip(markup, editor->files.folder());
    editor->dialogs.shown.clear();
    editor->device.commands.clear();
    editor->device.aliases.clear();
    if (!trip.fault.empty()) {
        std::fprintf(stderr, "question round trip: %s\n", trip.fault.c_str());
        std::abort();
    }
    return 0;
}

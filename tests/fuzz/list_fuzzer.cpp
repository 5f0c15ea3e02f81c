// libFuzzer target for the list file. Each input is a list document in plain
// markup; it is written as a list file and taken on the round trip in the
// list inspector (open, save, open again, save again). A fault in the trip,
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
#include "ListRoundTrip.h"
#include "editor/Main.h"
#include "organiser/listInspectorSetup.h"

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
    editor->form = std::make_unique<TMainForm>(nullptr, &editor->device);
    installListInspector(*editor->form);
    editor->form->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::string document(reinterpret_cast<const char*>(data), size);
    const ListRoundTrip trip = runListRoundTrip(document, editor->files.folder());
    editor->dialogs.shown.clear();
    if (!trip.fault.empty()) {
        std::fprintf(stderr, "list round trip: %s\n", trip.fault.c_str());
        std::abort();
    }
    return 0;
}

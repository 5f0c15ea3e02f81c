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

#include "../support/ScriptedDialogs.h"
#include "../unit/testdir.h"
#include "ListRoundTrip.h"
#include "../support/RecordingEditor.h"
#include "organiser/listInspectorSetup.h"

namespace {

struct Editor {
    TestDir settings;
    TestDir files;
    std::unique_ptr<QApplication> app;
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> form;
    std::unique_ptr<RecordingEditor> host;
};

Editor* editor = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    editor = new Editor;  // lives for the whole run
    qputenv("MV_SETTINGS_DIR", QByteArray::fromStdString(editor->settings.path.string()));
    editor->app = std::make_unique<QApplication>(*argc, *argv);
    editor->form = std::make_unique<QWidget>();
    editor->host = std::make_unique<RecordingEditor>(*editor->form);
    installListInspector(*editor->host);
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

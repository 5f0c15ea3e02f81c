// The page writer as a web build calls it: the files of the test written
// through the build's checked writer, with the build's progress.
#include "export/pageWriter.h"
#include "export/webFolder.h"
#include "shared/progress.h"

#include <algorithm>

namespace {

// "p<n>.htm" or "q<n>.htm": one page of a phase.
bool isPageFile(std::string_view name) {
    if (name.size() < 6 || (name[0] != 'p' && name[0] != 'q') || name.substr(name.size() - 4) != ".htm") return false;
    for (char c : name.substr(1, name.size() - 5))
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

BuildResult writeWebTestPagesWith(const WebPageContext& context, const ScriptParts& script) {
    WebTestSource source;
    source.testName = context.testName;
    source.listMarkup = context.listMarkup;
    source.preTestText = context.state.preTestText;
    source.questionText = context.state.questionText;
    source.textsA = context.textsA;
    source.textsB = context.textsB;
    const MediaNameMap& names = context.media;
    const MediaLookup media = [&names](std::string_view path) { return names.lookup(path); };
    std::mt19937& engine = context.random;
    const RandomDraw random = [&engine] { return static_cast<std::uint32_t>(engine()); };

    const WebPagesOutput output = writeWebTestFiles(source, media, script, random);
    if (!output.result.ok) return output.result;

    // The bar stands at 40 once the folder is ready: 2 for every page number
    // tried (the try that ends a phase too), 90 after the pages, 95 before
    // the control page.
    ProgressReport* progress = context.progress;
    int position = 40;
    auto advanceTo = [&](int target) {
        if (target <= position) return;
        if (progress) progress->step(target - position);
        position = target;
    };
    for (const WebFile& file : output.files) {
        if (file.name == "control.htm") {
            advanceTo(std::min(40 + 2 * output.pagesTried, 90));
            advanceTo(90);
            advanceTo(95);
        }
        if (const BuildResult written = context.writer.writeFile(file.name, file.bytes); !written.ok) return written;
        if (isPageFile(file.name)) advanceTo(std::min(position + 2, 90));
    }
    return BuildResult::success();
}

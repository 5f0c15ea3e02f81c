// The control script built into the program, as the page writer takes it,
// and the page writer a web build calls.
#include "export/escaping.h"
#include "export/pageWriter.h"
#include "export/script/controlScript.h"
#include "export/webFolder.h"

const ScriptParts& controlScriptParts() {
    static const ScriptParts parts = [] {
        ScriptParts p;
        for (const ScriptFunction& function : controlScriptFunctions())
            p.functions.push_back({function.slot, std::string(function.name), std::string(function.body)});
        p.extraGlobals = std::string(controlScriptGlobals());
        p.pageScript = std::string(pageScript());
        p.identifiers = scriptIdentifiers();
        p.fillTexts = [](std::string_view script, const std::vector<std::string>& textsA,
                         const std::vector<std::string>& textsB) {
            return fillScriptTexts(script, textsA, textsB, [](std::string_view text) { return jsString(text); });
        };
        return p;
    }();
    return parts;
}

BuildResult writeWebTestPages(const WebPageContext& context) {
    return writeWebTestPagesWith(context, controlScriptParts());
}

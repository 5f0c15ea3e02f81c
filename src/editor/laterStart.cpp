#include "editor/laterStart.h"

#include "editor/Language.h"
#include "editor/programIdentity.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "sharedui/languageMenu.h"

namespace {

constexpr int textEditorClosing = 287;
constexpr int textTooManyWaiting = 288;
constexpr int textNoAnswer = 289;

}  // namespace

LaterStartTexts editorLaterStartTexts() {
    const platform::SettingsStore store(editorSettingsOrganisation, editorSettingsApplication);
    const std::vector<std::string> texts =
        startLanguageTexts(platform::programFolder() + "EdLang", languageNameLimit, store.readString("langchoice", ""),
                           editorLanguageRules, {textEditorClosing, textTooManyWaiting, textNoAnswer});
    return {platform::fromCp1252(texts[0]), platform::fromCp1252(texts[1]), platform::fromCp1252(texts[2])};
}

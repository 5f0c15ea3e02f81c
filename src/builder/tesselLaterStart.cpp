#include "builder/tesselLaterStart.h"

#include "builder/tesselIdentity.h"
#include "builder/tesselLanguage.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "sharedui/languageMenu.h"

namespace {

constexpr int textBuilderClosing = 89;
constexpr int textTooManyWaiting = 97;
constexpr int textNoAnswer = 120;

}  // namespace

LaterStartTexts tesselLaterStartTexts() {
    const platform::SettingsStore store(tesselSettingsOrganisation, tesselSettingsApplication);
    const std::vector<std::string> texts =
        startLanguageTexts(platform::programFolder() + "TLLang", tesselLanguageLimit,
                           store.readString("langchoice", ""), tesselLanguageRules,
                           {textBuilderClosing, textTooManyWaiting, textNoAnswer});
    return {platform::fromCp1252(texts[0]), platform::fromCp1252(texts[1]), platform::fromCp1252(texts[2])};
}

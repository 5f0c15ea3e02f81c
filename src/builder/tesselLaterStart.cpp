#include "builder/tesselLaterStart.h"

#include "builder/tesselIdentity.h"
#include "builder/tesselLanguage.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

LaterStartTexts tesselLaterStartTexts() {
    // The running builder is closing; it has too many sets waiting; it did
    // not answer.
    return readLaterStartTexts(platform::SettingsStore(tesselSettingsOrganisation, tesselSettingsApplication),
                               platform::programFolder() + "TLLang", tesselLanguageLimit, tesselLanguageRules,
                               {89, 97, 120});
}

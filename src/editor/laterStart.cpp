#include "editor/laterStart.h"

#include "editor/Language.h"
#include "editor/programIdentity.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

LaterStartTexts editorLaterStartTexts() {
    // The running editor is closing; it has too many documents waiting; it
    // did not answer.
    return readLaterStartTexts(platform::SettingsStore(editorSettingsOrganisation, editorSettingsApplication),
                               platform::programFolder() + "EdLang", languageNameLimit, editorLanguageRules,
                               {287, 288, 289});
}

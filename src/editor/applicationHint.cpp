/*
 * Sends every status tip to the main window and sets hint timings; a tip that matches one of the
 * hint texts becomes the key Tell Me speaks.
 */
#include "applicationHint.h"

#include "Main.h"
#include "platform/Texts.h"
#include "sharedui/hints.h"

namespace {

constexpr int hintWaitMs = 2000;
constexpr int hintShownMs = 7000;

}  // namespace

void installApplicationHints(TMainForm* form) {
    watchStatusTips(form, [form](const QString& hint) { form->applicationHint(hint); });
    setHintTimings(form, hintWaitMs, hintShownMs);
}

void TMainForm::applicationHint(const QString& hint) {
    const int n = hintNumberOf(hintTexts, platform::toCp1252(hint));
    // A hint matching text 3 gives the key "Hint3"; an unknown hint gives a negative number and
    // keeps the last key.
    if (n >= 0) lastAudioKey = "Hint" + std::to_string(n);
}

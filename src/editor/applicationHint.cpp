#include "applicationHint.h"

#include "Main.h"
#include "platform/Texts.h"
#include "sharedui/hints.h"

void watchApplicationHints(TMainForm* form) {
    watchStatusTips(form, [form](const QString& hint) { form->applicationHint(hint); });
}

void TMainForm::applicationHint(const QString& hint) {
    const int n = hintNumberOf(hintTexts, platform::toCp1252(hint));
    if (n >= 0) lastAudioKey = "Hint" + std::to_string(n);
}

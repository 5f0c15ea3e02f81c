/*
 * Maps a failed build's reason to the text number to show, translated through the given pairs,
 * plus its path detail.
 */
#include "export/buildMessages.h"

BuildMessage buildFailureMessage(const BuildResult& result, int generalText, BuildTextNumbers numbers) {
    const std::string detail = result.path.empty() ? std::string() : "\r\n" + result.path;
    if (result.messageNumber <= 0) return {generalText, {}};
    if (numbers.empty()) return {result.messageNumber, detail};
    for (const auto& [exportNumber, ownNumber] : numbers)
        if (exportNumber == result.messageNumber) return {ownNumber, detail};
    return {generalText, detail};
}

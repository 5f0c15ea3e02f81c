/*
 * Lists a language folder's .mvc files, reads the chosen file's numbered texts before any window
 * exists, and builds the checkable Language menu items, whose choice is carried out later from the
 * event loop.
 */
#include "sharedui/languageMenu.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include "platform/Texts.h"
#include "shared/Mvutils.h"

std::vector<std::string> languageFileNames(const std::string& folder, int limit) {
    std::vector<std::string> names;
    const QDir dir(platform::fromStoredPath(folder));
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const std::string name = platform::toCp1252(file.fileName());
        if (lowerExtension(name) != ".mvc") continue;
        // The limit is checked only when one more .mvc file turns up, so a limit of 2 with three
        // files keeps the first two; a negative limit never equals the count, and every file is
        // listed.
        if (static_cast<int>(names.size()) == limit) break;
        names.push_back(name.substr(0, name.size() - 4));
    }
    return names;
}

std::vector<std::string> startLanguageTexts(const std::string& folder, int limit, const std::string& storedChoice,
                                            const LanguageRules& rules, const std::vector<int>& numbers) {
    std::vector<std::string> texts(numbers.size());
    const std::vector<std::string> names = languageFileNames(folder, limit);
    if (names.empty()) return texts;
    // Language files are scrambled.
    initScrambler();
    const std::optional<LanguageText> language =
        readLanguageFile(folder + "/" + chooseLanguageName(names, storedChoice) + ".mvc", rules);
    if (!language) return texts;
    // A number the file holds twice gives its last text, since each match overwrites the one
    // before.
    for (size_t i = 0; i < numbers.size(); ++i)
        for (const auto& [number, text] : language->texts)
            if (number == numbers[i]) texts[i] = text;
    return texts;
}

QString literalMenuCaption(const std::string& name) { return platform::fromCp1252(name).replace('&', "&&"); }

void fillLanguageMenu(QMenu* menu, const std::vector<std::string>& names, const std::string& current,
                      QObject* receiver, const std::function<void(const std::string&)>& choose) {
    for (const std::string& name : names) {
        QAction* item = menu->addAction(literalMenuCaption(name));
        item->setCheckable(true);
        item->setChecked(name == current);
        // The lambda keeps its own copies of name and choose, so the item still works after the
        // names vector is gone.
        QObject::connect(item, &QAction::triggered, receiver, [choose, name] { choose(name); }, Qt::QueuedConnection);
    }
}

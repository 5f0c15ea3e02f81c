/*
 * Keeps typed settings in an INI file through QSettings, matching subkey and value names without
 * regard to case. Every read and write first turns the caller's name into its stored spelling
 * through storedKey, which asks storedNames for a group's existing names and caches them in
 * namesRead. Values are stored as a type prefix and a text, and a reader gets its default whenever
 * the prefix is not the one for the type it asks for. Outside a batch each write is synced at
 * once; inside one the writes are synced by flush when the outermost Batch ends.
 */
#include "SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "Texts.h"

namespace platform {

namespace {

// Each value is stored as its type's prefix and its text, so that the type
// survives the INI file, which keeps only texts.
const QString numberPrefix = QStringLiteral("number:");
const QString textPrefix = QStringLiteral("text:");

QString settingsFolder(const QString& organisation, const QString& folder) {
    if (!folder.isEmpty()) return folder;
    const QString overridden = qEnvironmentVariable("MV_SETTINGS_DIR");
    if (!overridden.isEmpty()) return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + organisation;
}

// The first stored spelling equal to `name` without regard to case, or an empty string when none
// is; callers then fall back to the name as given.
QString findIgnoringCase(const QStringList& names, const QString& name) {
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
    return {};
}

}  // namespace

SettingsStore::SettingsStore(const QString& organisation, const QString& application, const QString& folder) {
    const QString dir = settingsFolder(organisation, folder);
    QDir().mkpath(dir);
    path = dir + "/" + application + ".ini";
    // Something other than a file under the settings name (a pipe would stall
    // the start-up for ever, a folder cannot be written) is left alone: the
    // run goes on from defaults, its settings held in memory only.
    const QFileInfo existing(path);
    const bool usable = !existing.exists() || existing.isFile();
    settings = std::make_unique<QSettings>(usable ? path : QString(), QSettings::IniFormat);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::fileName() const { return path; }

// The cache key names both the kind and the group, e.g. "values of Recent", or "subkeys of " for
// the main key's groups, so a group's value list and subkey list never share an entry.
const QStringList& SettingsStore::storedNames(const QString& group, bool ofGroups) const {
    const QString listed = (ofGroups ? QStringLiteral("subkeys of ") : QStringLiteral("values of ")) + group;
    auto names = namesRead.find(listed);
    if (names == namesRead.end()) {
        settings->beginGroup(group);
        names = namesRead.insert(listed, ofGroups ? settings->childGroups() : settings->childKeys());
        settings->endGroup();
    }
    return *names;
}

QString SettingsStore::storedKey(std::string_view subkey, std::string_view name) const {
    // Outside a batch the names are listed afresh.
    if (batchDepth == 0) namesRead.clear();
    QString group;
    if (!subkey.empty()) {
        const QString wanted = fromCp1252(subkey);
        // E.g. subkey "recent" finds a stored "Recent", and the key becomes "Recent/<name>"; with
        // no match the wanted spelling starts a new group on write.
        group = findIgnoringCase(storedNames({}, true), wanted);
        if (group.isEmpty()) group = wanted;
    }
    const QString wantedName = fromCp1252(name);
    QString key = findIgnoringCase(storedNames(group, false), wantedName);
    if (key.isEmpty()) key = wantedName;
    return group.isEmpty() ? key : group + "/" + key;
}

QString SettingsStore::rawValue(std::string_view subkey, std::string_view name) const {
    return settings->value(storedKey(subkey, name)).toString();
}

void SettingsStore::writeRaw(std::string_view subkey, std::string_view name, const QString& raw) {
    const QString key = storedKey(subkey, name);
    settings->setValue(key, raw);
    if (batchDepth == 0) {
        flush();
        return;
    }
    // The batch's later values find this one under the spelling it has now.
    const qsizetype slash = key.lastIndexOf('/');
    const QString group = slash < 0 ? QString() : key.left(slash);
    // A nested group such as "A/B" (from key "A/B/c") has no entry under "subkeys of " to patch,
    // so the whole cache is dropped and read afresh.
    if (group.contains('/')) {
        namesRead.clear();
        return;
    }
    // Only lists already cached are patched: a list not yet read lists the new name anyway when it
    // is read. The check keeps a name from being added twice.
    const auto addName = [this](const QString& listed, const QString& name) {
        const auto names = namesRead.find(listed);
        if (names != namesRead.end() && !names->contains(name)) names->append(name);
    };
    if (!group.isEmpty()) addName(QStringLiteral("subkeys of "), group);
    // With no slash, `slash` is -1, so mid(0) is the whole key: "Width" is added to "values of ".
    addName(QStringLiteral("values of ") + group, key.mid(slash + 1));
}

void SettingsStore::flush() {
    namesRead.clear();
    settings->sync();
}

SettingsStore::ValueType SettingsStore::typeOf(std::string_view subkey, std::string_view name) const {
    const QString raw = rawValue(subkey, name);
    if (raw.startsWith(numberPrefix)) return ValueType::number;
    if (raw.startsWith(textPrefix)) return ValueType::text;
    return ValueType::none;
}

int SettingsStore::readInt(std::string_view subkey, std::string_view name, int defaultValue) const {
    const QString raw = rawValue(subkey, name);
    if (!raw.startsWith(numberPrefix)) return defaultValue;
    bool ok = false;
    // A tail that is not a whole int, e.g. "number:abc", fails toInt and gives the default.
    const int value = raw.mid(numberPrefix.size()).toInt(&ok);
    return ok ? value : defaultValue;
}

bool SettingsStore::readBool(std::string_view subkey, std::string_view name, bool defaultValue) const {
    if (typeOf(subkey, name) != ValueType::number) return defaultValue;
    // A text value never reaches here, so "text:1" reads as the default; any nonzero number, e.g.
    // "number:7", reads as true.
    return readInt(subkey, name, defaultValue ? 1 : 0) != 0;
}

std::string SettingsStore::readString(std::string_view subkey, std::string_view name,
                                      std::string_view defaultValue) const {
    const QString raw = rawValue(subkey, name);
    if (!raw.startsWith(textPrefix)) return std::string(defaultValue);
    return toCp1252(raw.mid(textPrefix.size()));
}

void SettingsStore::writeInt(std::string_view subkey, std::string_view name, int value) {
    writeRaw(subkey, name, numberPrefix + QString::number(value));
}

void SettingsStore::writeBool(std::string_view subkey, std::string_view name, bool value) {
    writeInt(subkey, name, value ? 1 : 0);
}

void SettingsStore::writeString(std::string_view subkey, std::string_view name, std::string_view value) {
    writeRaw(subkey, name, textPrefix + fromCp1252(value));
}

}  // namespace platform

// The programs' per-user settings: one INI file per program, holding the
// program's main key and its subkeys (INI groups). It keeps what callers
// rely on from the system registry:
//  - value and subkey names are compared without regard to case;
//  - every value keeps its type: a value written as a number reads back only
//    as a number, a text only as a text. A reader asking for the other type
//    (or for a missing value) gets its default.
// Every write reaches the file at once. When something other than a file
// stands under the settings name, it is neither read nor replaced: the
// settings then live in memory for the run.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <string_view>

class QSettings;

namespace platform {

class SettingsStore {
public:
    enum class ValueType { none, number, text };

    // The settings of `application` (e.g. "HarvelMorvaneEd") in
    // folder/application.ini. An empty folder means $MV_SETTINGS_DIR when it
    // is set, else the user's config folder + "/" + organisation.
    SettingsStore(const QString& organisation, const QString& application, const QString& folder = {});
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    QString fileName() const;

    // `subkey` "" is the program's main key; texts are Windows-1252 bytes.
    ValueType typeOf(std::string_view subkey, std::string_view name) const;
    bool readBool(std::string_view subkey, std::string_view name, bool defaultValue) const;
    int readInt(std::string_view subkey, std::string_view name, int defaultValue) const;
    std::string readString(std::string_view subkey, std::string_view name, std::string_view defaultValue) const;
    void writeBool(std::string_view subkey, std::string_view name, bool value);
    void writeInt(std::string_view subkey, std::string_view name, int value);
    void writeString(std::string_view subkey, std::string_view name, std::string_view value);

    // The main key, the common case.
    bool readBool(std::string_view name, bool defaultValue) const { return readBool({}, name, defaultValue); }
    std::string readString(std::string_view name, std::string_view defaultValue) const {
        return readString({}, name, defaultValue);
    }
    void writeBool(std::string_view name, bool value) { writeBool({}, name, value); }
    void writeString(std::string_view name, std::string_view value) { writeString({}, name, value); }

    // Every write reaches the file at once, except inside a batch, whose
    // writes reach it together when the batch ends.
    class Batch {
    public:
        explicit Batch(SettingsStore& store) : store(store) { ++store.batchDepth; }
        ~Batch() {
            if (--store.batchDepth == 0) store.flush();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store;
    };

private:
    void flush();
    int batchDepth = 0;

    // The stored spelling of a value: its existing spelling when one matches
    // without regard to case, else `name` as given.
    QString storedKey(std::string_view subkey, std::string_view name) const;
    // The stored names of the subkeys (ofGroups) or of the values of `group`
    // ("" the main key). A batch lists each once and adds what it writes, so
    // that writing many values of one subkey does not list them all again
    // at every value.
    const QStringList& storedNames(const QString& group, bool ofGroups) const;
    mutable QHash<QString, QStringList> namesRead;
    QString rawValue(std::string_view subkey, std::string_view name) const;
    void writeRaw(std::string_view subkey, std::string_view name, const QString& raw);

    QString path;
    std::unique_ptr<QSettings> settings;
};

}  // namespace platform

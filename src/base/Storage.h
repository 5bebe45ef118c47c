// Quorble - typed settings in one section of an INI file, and the two process-wide settings files.
#pragma once

#include "model/DateValue.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

/// Typed access to the section "main" of one INI file (UTF-8 on disk). Keys are found without regard to
/// case; values come back exactly as written. Reads never fail and never touch the file: a missing file,
/// key or an unreadable value gives the default. Every write goes to disk at once, replacing the file
/// whole; other sections and keys of the file are kept. Without a file, reads give the default and
/// writes do nothing.
class TStorage
{
public:
    TStorage() = default;
    /// Writes out pending changes.
    ~TStorage();
    TStorage(const TStorage&) = delete;
    TStorage& operator=(const TStorage&) = delete;

    /// Writes out the file open so far and opens `aFileName` (created on first write; empty = no file).
    void AssignFile(const QString& aFileName);
    [[nodiscard]] QString FileName() const { return FIniFileName; }
    /// The folder of the file with a trailing separator; empty without a file.
    [[nodiscard]] QString StorageFolder() const;

    [[nodiscard]] QString ReadString(const QString& key, const QString& value) const;
    [[nodiscard]] int ReadInteger(const QString& key, int value) const;
    /// True for any non-zero integer; `value` when the text is no integer.
    [[nodiscard]] bool ReadBoolean(const QString& key, bool value) const;
    /// Date only (the time is dropped); `value` when the text is no date.
    [[nodiscard]] TDateTime ReadDate(const QString& key, TDateTime value) const;
    /// `value` when the text is no finite number.
    [[nodiscard]] double ReadFloat(const QString& key, double value) const;
    /// Replaces `value` with the stored items, dropping empty ones; leaves it alone without a file.
    void ReadStringList(const QString& key, QStringList& value) const;

    /// Line breaks in a value are stored as spaces: an INI line cannot hold them.
    void WriteString(const QString& key, const QString& value);
    void WriteInteger(const QString& key, int value);
    void WriteBoolean(const QString& key, bool value);
    void WriteDate(const QString& key, TDateTime value);
    void WriteFloat(const QString& key, double value);
    /// Count under `key` (removed for an empty list) and the items in the section "main_" + key.
    void WriteStringList(const QString& key, const QStringList& value);
    void DeleteValue(const QString& key);
    [[nodiscard]] bool ValueStored(const QString& key) const;

    /// From now on reads of `key` give `value`, whatever the file holds, until the storage is dropped. The
    /// override is for this run only: writes and deletes of the key are dropped, so the file keeps what it
    /// held (the window writes every setting back when it closes).
    void SetOverride(const QString& key, const QString& value);

    /// Writes changes that could not be written yet; does nothing when the file is up to date.
    void Flush();
    /// Writes out pending changes and reads the file again.
    void Reload();
    /// True when every write so far reached the file (false without a file).
    [[nodiscard]] bool Saved() const { return !FIniFileName.isEmpty() && !FDirty && !FUnreadable; }

private:
    struct TLine
    {
        QString Key;   // empty for a header, comment, blank or other line kept as it is
        QString Value; // decoded value of a key line
        QString Raw;   // the line as read; empty for a key line whose value changed
    };
    struct TSection
    {
        QString Name;
        bool HasHeader = false; // false only for the lines before the first header
        std::vector<TLine> Lines;
    };

    void Load();
    [[nodiscard]] bool Overridden(const QString& key) const;
    [[nodiscard]] QString Text() const;
    const QString* Find(const QString& section, const QString& key) const;
    TSection* FindSection(const QString& section);
    const TSection* FindSection(const QString& section) const;
    void Put(const QString& section, const QString& key, const QString& value);
    void Remove(const QString& section, const QString& key);
    void RemoveSection(const QString& section);
    /// Runs one change on the file's current content and writes the result.
    template<typename Change>
    void Modify(Change change);

    QString FIniFileName;
    std::vector<TSection> FSections;
    std::vector<std::pair<QString, QString>> FOverrides; // key, value; kept across AssignFile
    bool FDirty = false;
    bool FUnreadable = false; // the file exists but could not be read
};

/// The product's settings file, created on first use.
TStorage& AppStorage();
/// The maker-wide settings file, created on first use.
TStorage& CompanyStorage();
/// Writes out and drops both storages (tests).
void ResetStorages();

/// Assigns the files of AppStorage (productName + ".ini") and CompanyStorage ("varnholt.ini"): a file
/// lying directly in the configuration folder is used there, otherwise the one in its "Varnholt"
/// subfolder, which is created. False when there is no configuration folder or that subfolder cannot be
/// created: the storage concerned then has no file, so its reads give the defaults and nothing is written.
/// `unusableFolder` receives the folder that could not be used (empty when there is none at all).
bool InitStorages(const QString& productName, QString* unusableFolder = nullptr);

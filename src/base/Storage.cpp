// Quorble - typed settings in one section of an INI file, and the two process-wide settings files.
#include "base/Storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringConverter>

#include <cmath>
#include <map>
#include <memory>

namespace {

const QString MainSection = QStringLiteral("main");
const QString MakerFolder = QStringLiteral("Varnholt");
const QString MakerFileName = QStringLiteral("varnholt.ini");

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool IsQuoted(QStringView text)
{
    return text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front();
}

// Values are read the way the classic INI functions read them: blanks around the value are dropped and
// one pair of enclosing quotes is removed. A value that would lose something that way is written
// inside double quotes; every other value is written as it is, so hand-written lines read back exactly.
QString DecodeValue(QStringView text)
{
    const QStringView trimmed = TrimBlanks(text);
    return (IsQuoted(trimmed) ? trimmed.sliced(1, trimmed.size() - 2) : trimmed).toString();
}

QString EncodeValue(const QString& value)
{
    if (value.isEmpty())
        return value;
    if (IsBlank(value.front()) || IsBlank(value.back()) || IsQuoted(value))
        return u'"' + value + u'"';
    return value;
}

template<typename Line>
bool IsBlankLine(const Line& line)
{
    return line.Key.isEmpty() && TrimBlanks(line.Raw).isEmpty();
}

QString OneLine(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

QString DecodeFile(const QByteArray& bytes)
{
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        return decoder(bytes);
    }
    // Stateless: a sequence cut off at the end is an error, not a byte kept for a next call.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // Line by line: a line that is not UTF-8 was most likely written by a Windows editor in the ANSI code
    // page, while the rest of the file stays what we wrote. Decoding the whole file as ANSI for one such
    // line would garble every other non-ASCII rule at the next save.
    QStringDecoder ansi("windows-1252");
    text.clear();
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        if (i > 0)
            text += u'\n';
        QStringDecoder lineUtf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = lineUtf8(line);
        if (!lineUtf8.hasError())
            text += decoded;
        else
            text += ansi.isValid() ? ansi(line) : QString::fromLatin1(line);
    }
    return text;
}

// The settings hold the user's payee rules and paths: only the user may look into a folder we make.
bool MakePrivateFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    return QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || QFileInfo(folder).isDir();
}

QLocale SystemLocale()
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// The locale's short date with a four-digit year: a two-digit year would read back in another century.
QString DateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

} // namespace

TStorage::~TStorage()
{
    Flush();
}

void TStorage::AssignFile(const QString& aFileName)
{
    Flush();
    FIniFileName = aFileName;
    FDirty = false;
    Load();
}

QString TStorage::StorageFolder() const
{
    if (FIniFileName.isEmpty())
        return {};
    return QFileInfo(FIniFileName).absolutePath() + u'/';
}

void TStorage::Load()
{
    FSections.clear();
    FUnreadable = false;
    if (FIniFileName.isEmpty())
        return;
    FSections.push_back(TSection{});
    QFile file(FIniFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        FUnreadable = file.exists();
        return;
    }
    const QString text = DecodeFile(file.readAll());
    const QStringView all(text);
    qsizetype pos = 0;
    while (pos < all.size()) {
        qsizetype end = pos;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView line = all.sliced(pos, end - pos);
        pos = end;
        if (pos < all.size() && all[pos] == u'\r')
            ++pos;
        if (pos < all.size() && all[pos] == u'\n')
            ++pos;

        const QStringView trimmed = TrimBlanks(line);
        if (trimmed.startsWith(u'[')) {
            qsizetype close = trimmed.indexOf(u']');
            if (close < 0)
                close = trimmed.size();
            FSections.push_back(TSection{TrimBlanks(trimmed.sliced(1, close - 1)).toString(), true, {}});
            FSections.back().Lines.push_back(TLine{{}, {}, line.toString()});
            continue;
        }
        TLine entry{{}, {}, line.toString()};
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals > 0 && !trimmed.startsWith(u';') && FSections.back().HasHeader) {
            entry.Key = TrimBlanks(trimmed.first(equals)).toString();
            entry.Value = DecodeValue(trimmed.sliced(equals + 1));
        }
        FSections.back().Lines.push_back(std::move(entry));
    }
}

QString TStorage::Text() const
{
    QString text;
    for (const TSection& section : FSections) {
        for (const TLine& line : section.Lines) {
            const bool changed = !line.Key.isEmpty() && line.Raw.isEmpty();
            text += changed ? line.Key + u'=' + EncodeValue(line.Value) : line.Raw;
            text += u'\n';
        }
    }
    // Blank lines that parted a removed section from the one before it.
    while (text.endsWith(QStringLiteral("\n\n")))
        text.chop(1);
    return text;
}

void TStorage::Flush()
{
    if (!FDirty || FIniFileName.isEmpty())
        return;
    const QByteArray bytes = Text().toUtf8();
    MakePrivateFolder(QFileInfo(FIniFileName).absolutePath());
    QSaveFile file(FIniFileName);
    // A folder that lets us change the file but not create one beside it still gets its settings.
    file.setDirectWriteFallback(true);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
        FDirty = false;
        QFile::setPermissions(FIniFileName, QFile::ReadOwner | QFile::WriteOwner);
    }
}

void TStorage::Reload()
{
    Flush();
    FDirty = false;
    Load();
}

const TStorage::TSection* TStorage::FindSection(const QString& section) const
{
    for (const TSection& s : FSections) {
        if (s.HasHeader && s.Name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

TStorage::TSection* TStorage::FindSection(const QString& section)
{
    return const_cast<TSection*>(std::as_const(*this).FindSection(section));
}

const QString* TStorage::Find(const QString& section, const QString& key) const
{
    if (section == MainSection) {
        for (const auto& [overriddenKey, value] : FOverrides) {
            if (overriddenKey.compare(key, Qt::CaseInsensitive) == 0)
                return &value;
        }
    }
    const TSection* s = FindSection(section);
    if (!s)
        return nullptr;
    for (const TLine& line : s->Lines) {
        if (!line.Key.isEmpty() && line.Key.compare(key, Qt::CaseInsensitive) == 0)
            return &line.Value;
    }
    return nullptr;
}

void TStorage::Put(const QString& section, const QString& key, const QString& value)
{
    TSection* s = FindSection(section);
    if (!s) {
        if (!FSections.back().Lines.empty() && !IsBlankLine(FSections.back().Lines.back()))
            FSections.back().Lines.push_back(TLine{});
        FSections.push_back(TSection{section, true, {TLine{{}, {}, u'[' + section + u']'}}});
        s = &FSections.back();
    }
    qsizetype insertAt = 1;
    for (qsizetype i = 0; i < static_cast<qsizetype>(s->Lines.size()); ++i) {
        TLine& line = s->Lines[static_cast<size_t>(i)];
        if (line.Key.isEmpty()) {
            if (!IsBlankLine(line))
                insertAt = i + 1;
            continue;
        }
        if (line.Key.compare(key, Qt::CaseInsensitive) == 0) {
            if (line.Value != value) {
                line.Value = value;
                line.Raw.clear();
            }
            return;
        }
        insertAt = i + 1;
    }
    // New keys go after the section's last key or comment, before the blank lines that part it from the next.
    s->Lines.insert(s->Lines.begin() + insertAt, TLine{key, value, {}});
}

void TStorage::Remove(const QString& section, const QString& key)
{
    if (TSection* s = FindSection(section)) {
        std::erase_if(s->Lines, [&key](const TLine& line) {
            return !line.Key.isEmpty() && line.Key.compare(key, Qt::CaseInsensitive) == 0;
        });
    }
}

void TStorage::RemoveSection(const QString& section)
{
    std::erase_if(FSections, [&section](const TSection& s) {
        return s.HasHeader && s.Name.compare(section, Qt::CaseInsensitive) == 0;
    });
}

template<typename Change>
void TStorage::Modify(Change change)
{
    if (FIniFileName.isEmpty())
        return;
    // Start from what is on disk now: the maker-wide file is shared with other programs, and their
    // keys must survive our writes. A change that could not be written yet is kept instead.
    if (!FDirty)
        Load();
    // Replacing a file we cannot read would lose everything in it.
    if (FUnreadable)
        return;
    // A write that changes nothing leaves the file alone, byte for byte.
    const QString before = Text();
    change();
    if (Text() != before)
        FDirty = true;
    Flush();
}

QString TStorage::ReadString(const QString& key, const QString& value) const
{
    const QString* stored = Find(MainSection, key);
    return stored ? *stored : value;
}

int TStorage::ReadInteger(const QString& key, int value) const
{
    const QString* stored = Find(MainSection, key);
    if (!stored)
        return value;
    bool ok = false;
    const int number = stored->toInt(&ok);
    return ok ? number : value;
}

bool TStorage::ReadBoolean(const QString& key, bool value) const
{
    return ReadInteger(key, value ? 1 : 0) != 0;
}

TDateTime TStorage::ReadDate(const QString& key, TDateTime value) const
{
    const QString* stored = Find(MainSection, key);
    if (!stored)
        return value;
    const QLocale locale = QLocale::system();
    QDate date = locale.toDate(*stored, DateFormat(locale));
    if (!date.isValid())
        date = QDate::fromString(*stored, Qt::ISODate);
    return date.isValid() ? DateValue::FromQDateTime(date) : value;
}

double TStorage::ReadFloat(const QString& key, double value) const
{
    const QString* stored = Find(MainSection, key);
    if (!stored)
        return value;
    bool ok = false;
    double number = SystemLocale().toDouble(*stored, &ok);
    if (!ok)
        number = QLocale::c().toDouble(*stored, &ok);
    return ok && std::isfinite(number) ? number : value;
}

void TStorage::ReadStringList(const QString& key, QStringList& value) const
{
    if (FIniFileName.isEmpty())
        return;
    value.clear();
    const int count = ReadInteger(key, 0);
    const TSection* s = FindSection(MainSection + u'_' + key);
    if (count <= 0 || !s)
        return;
    // Collect the numbered keys that exist instead of asking for each number up to the count: a damaged
    // count must not make us loop for billions of keys.
    std::map<int, QString> items;
    for (const TLine& line : s->Lines) {
        bool ok = false;
        const int index = line.Key.toInt(&ok);
        if (ok && index >= 0 && index < count && QString::number(index) == line.Key)
            items.emplace(index, line.Value); // the first of duplicate keys wins, as in any lookup
    }
    for (const auto& [index, item] : items) {
        if (!item.isEmpty())
            value.append(item);
    }
}

void TStorage::WriteString(const QString& key, const QString& value)
{
    if (Overridden(key))
        return;
    Modify([&] { Put(MainSection, key, OneLine(value)); });
}

void TStorage::WriteInteger(const QString& key, int value)
{
    WriteString(key, QString::number(value));
}

void TStorage::WriteBoolean(const QString& key, bool value)
{
    WriteString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TStorage::WriteDate(const QString& key, TDateTime value)
{
    const QLocale locale = QLocale::system();
    const QDate date = DateValue::ToQDate(value);
    WriteString(key, date.isValid() ? locale.toString(date, DateFormat(locale)) : QString());
}

void TStorage::WriteFloat(const QString& key, double value)
{
    WriteString(key, SystemLocale().toString(value, 'g', QLocale::FloatingPointShortest));
}

void TStorage::WriteStringList(const QString& key, const QStringList& value)
{
    if (Overridden(key))
        return;
    Modify([&] {
        if (value.isEmpty())
            Remove(MainSection, key);
        else
            Put(MainSection, key, QString::number(value.size()));
        RemoveSection(MainSection + u'_' + key);
        if (value.isEmpty())
            return;
        // The section is new, so the items are appended without looking for each key.
        Put(MainSection + u'_' + key, QStringLiteral("0"), OneLine(value[0]));
        std::vector<TLine>& lines = FSections.back().Lines;
        lines.reserve(lines.size() + static_cast<size_t>(value.size()));
        for (qsizetype i = 1; i < value.size(); ++i)
            lines.push_back(TLine{QString::number(i), OneLine(value[i]), {}});
    });
}

void TStorage::DeleteValue(const QString& key)
{
    if (Overridden(key))
        return;
    Modify([&] { Remove(MainSection, key); });
}

bool TStorage::ValueStored(const QString& key) const
{
    return Find(MainSection, key) != nullptr;
}

bool TStorage::Overridden(const QString& key) const
{
    for (const auto& [overriddenKey, value] : FOverrides) {
        if (overriddenKey.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void TStorage::SetOverride(const QString& key, const QString& value)
{
    for (auto& [overriddenKey, overriddenValue] : FOverrides) {
        if (overriddenKey.compare(key, Qt::CaseInsensitive) == 0) {
            overriddenValue = value;
            return;
        }
    }
    FOverrides.emplace_back(key, value);
}

namespace {

std::unique_ptr<TStorage>& AppStorageInstance()
{
    static std::unique_ptr<TStorage> instance;
    return instance;
}

std::unique_ptr<TStorage>& CompanyStorageInstance()
{
    static std::unique_ptr<TStorage> instance;
    return instance;
}

// A file directly in the configuration folder (an older layout) stays in use; otherwise the maker's folder.
// Empty when that folder cannot be created.
QString SettingsFilePath(const QString& dataFolder, const QString& fileName)
{
    const QString direct = dataFolder + u'/' + fileName;
    if (QFileInfo::exists(direct))
        return direct;
    const QString folder = dataFolder + u'/' + MakerFolder;
    if (!MakePrivateFolder(folder))
        return QString();
    return folder + u'/' + fileName;
}

QString ConfigurationFolder()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Without either variable Qt answers "/.config", which belongs to no user: "env -i quorble ..." run as
    // root would leave settings there.
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME") && qEnvironmentVariableIsEmpty("HOME"))
        return QString();
#endif
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace

TStorage& AppStorage()
{
    auto& instance = AppStorageInstance();
    if (!instance)
        instance = std::make_unique<TStorage>();
    return *instance;
}

TStorage& CompanyStorage()
{
    auto& instance = CompanyStorageInstance();
    if (!instance)
        instance = std::make_unique<TStorage>();
    return *instance;
}

void ResetStorages()
{
    AppStorageInstance().reset();
    CompanyStorageInstance().reset();
}

bool InitStorages(const QString& productName, QString* unusableFolder)
{
    const QString dataFolder = ConfigurationFolder();
    if (unusableFolder)
        unusableFolder->clear();
    // Nowhere to keep settings: the storages stay without a file and give the defaults.
    if (dataFolder.isEmpty()) {
        AppStorage().AssignFile(QString());
        CompanyStorage().AssignFile(QString());
        return false;
    }
    const QString appFile = SettingsFilePath(dataFolder, productName + QStringLiteral(".ini"));
    const QString makerFile = SettingsFilePath(dataFolder, MakerFileName);
    AppStorage().AssignFile(appFile);
    CompanyStorage().AssignFile(makerFile);
    if (!appFile.isEmpty() && !makerFile.isEmpty())
        return true;
    if (unusableFolder)
        *unusableFolder = QDir::cleanPath(dataFolder + u'/' + MakerFolder);
    return false;
}

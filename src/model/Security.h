// Quorble - securities of investment statements and the process-wide registry.
#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

/// One security.
class TSecurity
{
public:
    virtual ~TSecurity() = default;
    QString ID;
    QString TypeID;
    QString Name;
    QString Ticker;
};

/// Securities by key (the upper-cased, trimmed name, or "IDTYPE:uniqueid"), looked up without regard to
/// case, in registration order. Owns them.
class TSecurityList
{
public:
    [[nodiscard]] int Count() const { return static_cast<int>(FItems.size()); }
    [[nodiscard]] TSecurity* Item(int index) const { return FItems.at(index).get(); }
    /// The security of that key; null when none.
    [[nodiscard]] TSecurity* Find(const QString& key) const;
    /// Adds a security under `key`; returns it.
    TSecurity* Add(const QString& key, std::unique_ptr<TSecurity> security);

private:
    std::vector<std::unique_ptr<TSecurity>> FItems;
    QHash<QString, int> FIndex;
};

/// The registry, created on first use.
TSecurityList& SecurityList();
/// The registry, or null before the first registration created it.
[[nodiscard]] TSecurityList* SecurityListIfCreated();
/// Drops the registry (tests).
void ResetSecurityList();

/// Registers a security of an OFX security list; ids count from 0. Name and ticker are
/// overwritten, except that an empty name never replaces a known one (nor does a mention without name
/// and ticker change the ticker).
void RegisterSecurityByID(const QString& uniqueId, const QString& idType, const QString& name, const QString& ticker);
/// Registers a security of a QIF security list; ids count from 1.
void RegisterSecurityDetails(const QString& name, const QString& ticker, const QString& securityType);

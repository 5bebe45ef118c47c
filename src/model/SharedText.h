// Quorble - a text field that costs one pointer when empty and is stored once however many fields hold it.
#pragma once

#include <QString>

#include <atomic>
#include <utility>

/// A text field of a loaded transaction. An empty field is a null pointer; a text is kept once in a table
/// of the texts in use, so every field holding the same payee, category, date text or account name refers
/// to one copy, and the copy is freed with the last field that holds it. Texts that rarely repeat (bank ids,
/// check numbers) can be kept apart from the table, where looking them up would only cost memory.
class TSharedText
{
public:
    TSharedText() noexcept = default;
    TSharedText(const TSharedText& other) noexcept : FEntry(other.FEntry)
    {
        if (FEntry)
            FEntry->Refs.fetch_add(1, std::memory_order_relaxed);
    }
    TSharedText(TSharedText&& other) noexcept : FEntry(std::exchange(other.FEntry, nullptr)) {}
    TSharedText& operator=(const TSharedText& other) noexcept
    {
        TSharedText copy(other);
        std::swap(FEntry, copy.FEntry);
        return *this;
    }
    TSharedText& operator=(TSharedText&& other) noexcept
    {
        std::swap(FEntry, other.FEntry);
        return *this;
    }
    ~TSharedText() { Release(FEntry); }

    /// Stores `text` through the table of texts in use.
    void Assign(const QString& text);
    /// Stores `text` in an entry of its own, for texts that rarely repeat.
    void AssignUnique(const QString& text);
    void Clear() noexcept { Release(std::exchange(FEntry, nullptr)); }

    [[nodiscard]] const QString& Text() const noexcept { return FEntry ? FEntry->Text : EmptyString(); }
    [[nodiscard]] bool IsEmpty() const noexcept { return !FEntry; }

    /// How many distinct texts the table holds (for tests and benchmarks).
    [[nodiscard]] static qsizetype TableSize();

private:
    struct TEntry
    {
        QString Text;
        std::atomic<quint32> Refs{1};
        bool InTable = false;
    };
    static void Release(TEntry* entry) noexcept;
    static const QString& EmptyString() noexcept;

    TEntry* FEntry = nullptr;
};

// Quorble - a text field that costs one pointer when empty and is stored once however many fields hold it.
#include "model/SharedText.h"

#include <QHash>
#include <QStringView>

#include <mutex>

namespace {

// The texts in use, found by their content. The key views the entry's own text, which never changes while
// the entry lives. A count reaches zero only under the lock, so a look-up never finds a dying entry.
struct TTextTable
{
    std::mutex Lock;
    QHash<QStringView, void*> Entries;
};

TTextTable& Table()
{
    // Never destroyed: fields of objects that outlive main may still let go of their texts.
    static auto* table = new TTextTable;
    return *table;
}

// A text that owns no more than its characters: a text cut from a larger buffer (a line of a decoded file)
// must not keep the whole buffer alive for as long as a transaction holds it.
QString Owned(const QString& text)
{
    return text.capacity() > text.size() + 8 ? QString(text.constData(), text.size()) : text;
}

} // namespace

const QString& TSharedText::EmptyString() noexcept
{
    static const QString empty;
    return empty;
}

void TSharedText::Assign(const QString& text)
{
    if (text.isEmpty()) {
        Clear();
        return;
    }
    if (FEntry && FEntry->Text.constData() == text.constData() && FEntry->Text.size() == text.size())
        return;
    // Readers store one text in two fields in a row (raw name and payee, raw memo and memo): the text
    // stored last on this thread is checked before the table, without its lock or a hash.
    thread_local TSharedText last;
    if (last.Text() == text) {
        *this = last;
        return;
    }
    TTextTable& table = Table();
    TEntry* entry = nullptr;
    {
        const std::lock_guard<std::mutex> lock(table.Lock);
        const auto found = table.Entries.constFind(QStringView(text));
        if (found != table.Entries.cend()) {
            entry = static_cast<TEntry*>(found.value());
            entry->Refs.fetch_add(1, std::memory_order_relaxed);
        } else {
            entry = new TEntry;
            // A copy that owns exactly its characters: a text sliced from a larger buffer must not keep
            // the whole buffer alive for as long as the table holds it.
            entry->Text = Owned(text);
            entry->InTable = true;
            table.Entries.insert(QStringView(entry->Text), entry);
        }
    }
    Release(std::exchange(FEntry, entry));
    last = *this;
}

void TSharedText::AssignUnique(const QString& text)
{
    if (text.isEmpty()) {
        Clear();
        return;
    }
    auto* entry = new TEntry;
    entry->Text = Owned(text);
    Release(std::exchange(FEntry, entry));
}

void TSharedText::Release(TEntry* entry) noexcept
{
    if (!entry)
        return;
    if (!entry->InTable) {
        if (entry->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete entry;
        return;
    }
    // Above one, a count may drop without the lock; the last reference is let go under it.
    quint32 refs = entry->Refs.load(std::memory_order_relaxed);
    while (refs > 1)
        if (entry->Refs.compare_exchange_weak(refs, refs - 1, std::memory_order_acq_rel))
            return;
    TTextTable& table = Table();
    const std::lock_guard<std::mutex> lock(table.Lock);
    if (entry->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        table.Entries.remove(QStringView(entry->Text));
        delete entry;
    }
}

qsizetype TSharedText::TableSize()
{
    TTextTable& table = Table();
    const std::lock_guard<std::mutex> lock(table.Lock);
    return table.Entries.size();
}

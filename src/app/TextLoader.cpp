// Quorble - reads a text statement file into lines, and re-reads dates once their order is known.
#include "app/TextLoader.h"

#include "recognition/DateHelper.h"

#include <QFile>

QByteArray LoadTextBytes(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    return bytes;
}

QStringList LoadTextLines(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    if (size == 0)
        return {};
    // Mapping spares a copy of a large download; reading is the fallback where mapping is not possible.
    if (const uchar* mapped = file.map(0, size))
        return DecodeTextLines(QByteArrayView(mapped, size));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    return DecodeTextLines(bytes);
}

bool RescanDates(const TTransactionRefs& transactions)
{
    if (!TDateHelper::RescanNeeded())
        return false;
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    // Consecutive transactions often share a date text, which converts the same way each time.
    const QString* lastText = nullptr;
    bool lastOk = false;
    TDateTime lastDate = 0;
    for (TParsedTransaction* t : transactions) {
        if (!t)
            continue;
        const QString& text = t->GetRawDate();
        if (!lastText || text != *lastText) {
            lastOk = TDateHelper::ConvertDate(text, lastDate, 0);
            lastText = &text;
        }
        if (lastOk) {
            t->SetDate(lastDate);
            t->SetDateUnread(false);
        }
    }
    return true;
}

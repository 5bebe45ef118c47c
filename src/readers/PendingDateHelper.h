// Quorble - stand-in for the date recogniser until it lands; removed then.
#pragma once

#include "model/DateValue.h"

#include <QString>
#include <QStringList>

// Static calls only; two process-wide texts, Preferred and Confirmed, hold the order tried first
// and the order a date proved.
class TDateHelper
{
public:
    static QString& Preferred()
    {
        static QString value = QStringLiteral("m/d/y");
        return value;
    }
    static QString& Confirmed()
    {
        static QString value = QStringLiteral("m/d/y");
        return value;
    }
    static QString Entry(const QString& s)
    {
        // Only the first letter counts, case ignored: "D.M.Y" gives "d/m/y", and any other text,
        // empty included, gives "m/d/y".
        const QString f = s.trimmed().left(1).toLower();
        if (f == u"d")
            return QStringLiteral("d/m/y");
        if (f == u"y")
            return QStringLiteral("y/m/d");
        return QStringLiteral("m/d/y");
    }
    // Setting a format aligns both texts, so RescanNeeded is false until ConvertDate confirms
    // another order.
    static void SetPreferredDateFormat(const QString& s)
    {
        if (s.isEmpty())
            return;
        Preferred() = Entry(s);
        Confirmed() = Preferred();
    }
    static bool RescanNeeded() { return Preferred() != Confirmed(); }
    static void SetConfirmedAsPreferredDateFormat() { Preferred() = Confirmed(); }
    static bool ConvertDate(const QString& s, TDateTime& aDate, int yearToUse)
    {
        return ConvertDate(s, aDate, QString(), yearToUse);
    }
    static bool ConvertDate(const QString& s, TDateTime& aDate, const QString& aDateFormat, int)
    {
        aDate = 0;
        QString t = s;
        // "5-31 '18" becomes "5/31/18"; anything not in exactly three parts fails.
        t.replace(QLatin1Char('\''), QLatin1Char('/')).replace(QLatin1Char('-'), QLatin1Char('/'));
        t.remove(QLatin1Char(' '));
        const QStringList parts = t.split(QLatin1Char('/'));
        if (parts.size() != 3)
            return false;
        const QStringList formats = {QStringLiteral("m/d/y"), QStringLiteral("d/m/y"), QStringLiteral("y/m/d")};
        const QString start = aDateFormat.isEmpty() ? Preferred() : Entry(aDateFormat);
        const int first = static_cast<int>(formats.indexOf(start));
        // The orders are tried cyclically from the chosen one: starting at "y/m/d" tries y/m/d,
        // m/d/y, then d/m/y.
        for (int k = 0; k < 3; ++k) {
            const QString f = formats[(first + k) % 3];
            int d = 0, m = 0, y = 0;
            for (int i = 0; i < 3; ++i) {
                const int v = parts[i].toInt();
                const QChar c = f.at(i * 2);
                (c == u'd' ? d : c == u'm' ? m : y) = v;
            }
            // Two-digit years pivot at 50: 49 becomes 2049, 50 becomes 1950.
            if (y < 100)
                y += y < 50 ? 2000 : 1900;
            if (DateValue::TryEncode(y, m, d, aDate, 13)) {
                // A day above 12 cannot be a month, so "31/5/18" read as d/m/y records "d/m/y" as
                // confirmed.
                if (d > 12)
                    Confirmed() = f;
                return true;
            }
        }
        return false;
    }
};

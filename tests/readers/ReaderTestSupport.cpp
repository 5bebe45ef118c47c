// Quorble - reading fixtures through the text dispatch and describing what came out, for reader tests.
#include "ReaderTestSupport.h"

#include "TestSupport.h"
#include "app/Conversion.h"
#include "app/TextLoader.h"
#include "readers/TextStatement.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

namespace ReaderTestSupport {

// The two callbacks capture the local read by reference, so they are valid only while this call
// runs; each transaction the parser hands over is appended in the order reported. The load
// callback keeps a mode only when it differs from the last one kept, so progress reports 0, 1, 1,
// 1, 2 are recorded as 0, 1, 2, which lets tests compare whole phase sequences.
TRead ReadLines(const QStringList& lines, const QString& fileName)
{
    TRead read;
    TTextStatementRequest request;
    request.FileName = fileName;
    request.ViewCallback = [&read](TParsedTransaction* t) { read.transactions.push_back(t); };
    request.LoadCallback = [&read](int loadmode, int) {
        if (read.loadModes.isEmpty() || read.loadModes.last() != loadmode)
            read.loadModes.append(loadmode);
        // Returning true lets the read go on; a progress callback that returns false can stop it
        // early, as the direct ParseStrings test shows.
        return true;
    };
    read.result = ParseTextStatement(lines, request);
    return read;
}

TRead ReadFixture(const QString& name)
{
    // Only the bare fixture name is passed as fileName, not the full path, so the accounts created
    // carry that name; bankStatement expects FFileName to be "BankSgml.ofx".
    return ReadLines(LoadTextLines(TestSupport::DataPath(QStringLiteral("readers/") + name)), name);
}

QList<TParsedAccount*> AccountsOf(const TTransactionRefs& transactions)
{
    // contains() is a linear search, so this is quadratic in the number of accounts, which fixture
    // sizes keep small; the first transaction of each account fixes its place in the list.
    QList<TParsedAccount*> accounts;
    for (const TParsedTransaction* t : transactions)
        if (!accounts.contains(t->GetAccount()))
            accounts.append(t->GetAccount());
    return accounts;
}

QString Describe(const TParsedTransaction& t)
{
    // Dates carry milliseconds so sub-second differences show. The amount and balance are fixed to
    // two decimals, while price, quantity and commission use QString::number's default six
    // significant digits.
    const auto date = [](TDateTime d) { return DateValue::ToQDateTime(d).toString(Qt::ISODateWithMs); };
    QStringList parts = {date(t.GetDate()),
                         date(t.GetInitiatedDate()),
                         date(t.GetSettleDate()),
                         date(t.GetTradeDate()),
                         QString::number(t.GetAmount(), 'f', 2),
                         t.GetPayee(),
                         t.GetRawName(),
                         t.GetMemo(),
                         t.GetRawMemo(),
                         t.GetCheckNum(),
                         t.GetReference(),
                         t.GetReference2(),
                         t.GetTransType(),
                         t.GetInvestmentAction(),
                         t.GetSecurityID(),
                         t.GetSecurityName(),
                         t.GetTicker(),
                         QString::number(t.GetRawPrice()),
                         QString::number(t.GetQuantity()),
                         QString::number(t.GetCommission()),
                         QString::number(t.GetBalance(), 'f', 2),
                         t.GetAccountID(),
                         t.GetAccountRawType(),
                         QString::number(t.GetRow())};
    return parts.join(QLatin1Char('|'));
}

QByteArray ConvertFiles(const QStringList& inputs, int target, bool markAllCleared)
{
    TConversion conversion;
    conversion.Options.Target = target;
    conversion.Options.MarkAllCleared = markAllCleared;
    for (const QString& input : inputs)
        conversion.LoadStatementFile(input);
    // QTemporaryDir removes its directory when it goes out of scope, so the bytes must be read
    // back before returning.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.qif"));
    // A failed save returns an empty array, which then fails MatchesExpected against any non-empty
    // expected file.
    if (!conversion.SaveQIFFile(out, conversion.Transactions()).Ok)
        return {};
    return TestSupport::ReadBytes(out);
}

bool MatchesExpected(const QByteArray& actual, const QString& name)
{
    const QByteArray expected =
        TestSupport::ReadBytes(TestSupport::DataPath(QStringLiteral("readers/expected/") + name));
    if (actual == expected)
        return true;
    // The differing output goes to actual/<name> under the working directory, the path the output
    // test names in its failure message.
    TestSupport::WriteBytes(QDir::currentPath() + QStringLiteral("/actual/") + name, actual);
    return false;
}

} // namespace ReaderTestSupport

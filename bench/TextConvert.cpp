// Quorble - converts one OFX or QIF file the way the quiet conversion does and reports the time of each stage.
#include "ResidentMemory.h"
#include "app/ConvertSettings.h"
#include "app/Conversion.h"
#include "base/Storage.h"
#include "app/TextLoader.h"
#include "readers/TextStatement.h"
#include "recognition/DateHelper.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

namespace {

// Resident memory in MB.
long ResidentMb()
{
    return static_cast<long>(ResidentBytes() / (1024 * 1024));
}

// Rows of a table that are rules (key and value both given).
int RuleCount(const TMappingTable& table)
{
    int count = 0;
    for (const TMappingTable::TRow& row : table.Rows())
        count += !row.first.trimmed().isEmpty() && !row.second.isEmpty() ? 1 : 0;
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: bench_text_convert IN OUT.qif [SETTINGS.ini]\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    TDateHelper::Initialize();
    SetDefaultYear(TDateHelper::CurrentYear());
    TConversion conversion;
    // The rule tables and options a user keeps in the settings file, read as the quiet conversion reads them.
    TStorage settings;
    if (argc == 4) {
        settings.AssignFile(QString::fromLocal8Bit(argv[3]));
        ReadConvertSettings(settings, conversion);
    }
    const int rules = RuleCount(conversion.Tables.PayeeMapping) + RuleCount(conversion.Tables.PayeeCategoryMapping) +
                      RuleCount(conversion.Tables.CategoryMapping);

    // The steps of TConversion::LoadStatementFile for a text file, timed one by one.
    QElapsedTimer timer;
    timer.start();
    qint64 loaded = 0;
    long linesMb = 0;
    {
        const TTextLines lines(LoadTextBytes(input));
        loaded = timer.nsecsElapsed();
        linesMb = ResidentMb();
        TTextStatementRequest request;
        request.FileName = input;
        request.ViewCallback = [&conversion](TParsedTransaction* t) { conversion.AddTransactionCallback(t); };
        ParseTextStatement(lines, request);
    }
    RescanDates(conversion.Transactions());
    const qint64 parsed = timer.nsecsElapsed();
    const long modelMb = ResidentMb();

    conversion.Tables.FillPayeeCategoryMapping(conversion.Transactions());
    const qint64 tabled = timer.nsecsElapsed();
    conversion.UpdateTransactionsView();
    const qint64 filled = timer.nsecsElapsed();
    const long filledMb = ResidentMb();
    conversion.Accounts.UpdateAccountMapping(conversion.Transactions());
    const qint64 mapped = timer.nsecsElapsed();

    const TSaveResult saved = conversion.SaveQIFFile(QString::fromLocal8Bit(argv[2]), conversion.Transactions());
    const qint64 written = timer.nsecsElapsed();
    const long writtenMb = ResidentMb();

    const auto count = static_cast<long long>(conversion.Transactions().size());
    std::printf("transactions %lld accounts %lld rules %d table rows %lld | load %.3f parse %.3f tables %.3f "
                "fill %.3f accounts %.3f write %.3f total %.3f s | resident after load %ld MB, after parse %ld MB, "
                "after fill %ld MB, after write %ld MB\n",
                count, static_cast<long long>(conversion.Accounts.MappedAccounts().size()), rules,
                static_cast<long long>(conversion.Tables.PayeeMapping.Rows().size()), loaded / 1e9,
                (parsed - loaded) / 1e9, (tabled - parsed) / 1e9, (filled - tabled) / 1e9, (mapped - filled) / 1e9,
                (written - mapped) / 1e9, written / 1e9, linesMb, modelMb, filledMb, writtenMb);
    return count > 0 && saved.Ok ? 0 : 1;
}

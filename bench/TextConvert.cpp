// Quorble - converts one OFX or QIF file the way the program does and reports the time of each stage.
#include "ResidentMemory.h"
#include "app/RowFill.h"
#include "app/TextLoader.h"
#include "output/QIFFile.h"
#include "readers/TextStatement.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

namespace {

// Resident memory in MB.
long ResidentMb()
{
    return static_cast<long>(ResidentBytes() / (1024 * 1024));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_text_convert IN OUT.qif\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    QElapsedTimer timer;
    timer.start();

    const QStringList lines = LoadTextLines(input);
    const qint64 loaded = timer.nsecsElapsed();
    const long linesMb = ResidentMb();

    TTransactionRefs transactions;
    const int count = ParseTextStatement(
        lines, input, QString(), QString(), {}, {}, {},
        [&transactions](TParsedTransaction* t) { transactions.push_back(t); }, [](int, int) { return true; });
    RescanDates(transactions);
    const qint64 parsed = timer.nsecsElapsed();
    const long modelMb = ResidentMb();

    UpdateTransactionsView(transactions, TRowFillOptions());
    const qint64 filled = timer.nsecsElapsed();

    const TQIFWriteResult written = TQIFFile::Save(QString::fromLocal8Bit(argv[2]), transactions, TQIFFileOptions());
    const qint64 saved = timer.nsecsElapsed();

    std::printf("transactions %d lines %lld | load %.3f parse %.3f fill %.3f write %.3f total %.3f s | resident "
                "after load %ld MB, after parse %ld MB\n",
                count, static_cast<long long>(lines.size()), loaded / 1e9, (parsed - loaded) / 1e9,
                (filled - parsed) / 1e9, (saved - filled) / 1e9, saved / 1e9, linesMb, modelMb);
    return count > 0 && written.Success ? 0 : 1;
}

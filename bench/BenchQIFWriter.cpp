// Quorble - how fast whole QIF files are written, against a plain write of the same bytes.
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "output/QIFFile.h"
#include "output/QIFParser.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Together 1.1 million records per written file; ReportRecords counts this sum once per iteration.
constexpr int BankCount = 1000000;
constexpr int InvestmentCount = 100000;

// One run's data: a bank account and an investment account, the file the writer made, and a place to write.
struct TWriterData
{
    QTemporaryDir Folder;
    TTransactionRefs Transactions;
    TQIFFileOptions Options;
    QByteArray FileBytes;

    TWriterData()
    {
        TParsedAccount* bank = TParsedAccount::Create(QStringLiteral("checking.ofx"));
        bank->FAccountName = QStringLiteral("Checking");
        bank->FAccountRawType = QStringLiteral("CHECKING");
        bank->FOrderID = 0;
        TParsedAccount* broker = TParsedAccount::Create(QStringLiteral("brokerage.ofx"));
        broker->FAccountName = QStringLiteral("Brokerage");
        broker->FAccountRawType = QStringLiteral("INVESTMENT");
        broker->FOrderID = 1;

        Transactions.reserve(BankCount + InvestmentCount);
        const TDateTime firstDay = 43000; // September 2017
        for (int i = 0; i < BankCount; ++i) {
            TParsedTransaction* t = TParsedTransaction::Create(*bank);
            t->SetRow(i + 1);
            // 400 bank transactions per day at 13:00, kept as a fraction of a day: i = 800 gives
            // firstDay + 2 + 13/24.
            t->SetDate(firstDay + i / 400 + 13.0 / 24);
            // Every third row is a deposit of 1250.75 plus up to 999; the rest are debits, so both
            // signs get written.
            t->SetAmount(i % 3 == 0 ? 1250.75 + i % 1000 : -(12.5 + i % 977 * 0.37));
            t->SetPayee(QStringLiteral("ACME STORE #%1").arg(i % 5000));
            t->SetMemo(QStringLiteral("Card purchase ref %1").arg(i));
            // Only every fourth row carries a category and every tenth a check number (i = 20
            // gives 1002), so optional fields appear in some records and not in others.
            t->SetMappedCategory(i % 4 == 0 ? QStringLiteral("Groceries") : QString());
            if (i % 10 == 0)
                t->SetCheckNum(QString::number(1000 + i / 10));
            Transactions.push_back(t);
        }
        for (int i = 0; i < InvestmentCount; ++i) {
            TParsedTransaction* t = TParsedTransaction::Create(*broker);
            t->SetRow(BankCount + i + 1);
            t->SetDate(firstDay + i / 40 + 13.0 / 24);
            t->SetInvestmentAction(i % 2 == 0 ? QStringLiteral("BUY") : QStringLiteral("SELL"));
            t->SetSecurityName(QStringLiteral("Fund number %1").arg(i % 50));
            t->SetTicker(QStringLiteral("FND%1").arg(i % 50));
            t->SetQuantity(10 + i % 90);
            t->SetPrice(25.125 + i % 300 * 0.01);
            t->SetCommission(i % 5 == 0 ? 9.95 : 0);
            // Sign times quantity times price: buys (even i) go out negative, so i = 0 gives -(10
            // × 25.125) = -251.25.
            t->SetAmount((i % 2 == 0 ? -1 : 1) * (10 + i % 90) * (25.125 + i % 300 * 0.01));
            Transactions.push_back(t);
        }
        Options.Target = QIFTargetIndex(TQIFTarget::Quicken2017Win);
        Options.MarkAllCleared = true;

        // Written once by the real writer; its bytes feed the plain-write baselines and every byte
        // count. If the save or the read-back fails, FileBytes stays empty and those figures are
        // zero.
        const QString path = FilePath(QStringLiteral("reference.qif"));
        if (TQIFFile::Save(path, Transactions, Options).Success) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                FileBytes = file.readAll();
        }
    }

    [[nodiscard]] QString FilePath(const QString& name) const { return Folder.filePath(name); }
};

TWriterData& Data()
{
    // Built on first use, inside whichever benchmark runs first but before its timed loop, and
    // shared by all three benchmarks.
    static TWriterData data;
    return data;
}

void ReportRecords(benchmark::State& state, qint64 bytes)
{
    // Items are records and bytes are the reference file's size, both per iteration: three
    // iterations of a 90,000,000-byte file report 270,000,000 bytes and a file_MB of 90.
    const int64_t records = static_cast<int64_t>(state.iterations()) * (BankCount + InvestmentCount);
    state.SetItemsProcessed(records);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_WriteQIF(benchmark::State& state)
{
    TWriterData& data = Data();
    const QString path = data.FilePath(QStringLiteral("writer.qif"));
    for (auto _ : state) {
        // Each iteration overwrites writer.qif with the full 1.1 million records.
        const TQIFWriteResult result = TQIFFile::Save(path, data.Transactions, data.Options);
        if (!result.Success)
            state.SkipWithError("writing failed");
    }
    // The reference file's size stands in for this output, since it came from the same
    // transactions and options.
    ReportRecords(state, data.FileBytes.size());
}

// The floor: the finished bytes, written through a 64 KB stdio buffer.
void BM_PlainWrite(benchmark::State& state)
{
    TWriterData& data = Data();
    const QByteArray path = QFile::encodeName(data.FilePath(QStringLiteral("plain.qif")));
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.constData(), "wb");
        if (!file) {
            state.SkipWithError("cannot open");
            break;
        }
        // setvbuf must come after fopen and before the first write to take effect.
        std::setvbuf(file, nullptr, _IOFBF, 64 * 1024);
        // Record-sized pieces, as a writer that had every record's bytes ready would hand them over.
        constexpr qsizetype Piece = 100;
        for (qsizetype at = 0; at < data.FileBytes.size(); at += Piece)
            std::fwrite(data.FileBytes.constData() + at, 1, std::min(Piece, data.FileBytes.size() - at), file);
        std::fclose(file);
    }
    ReportRecords(state, data.FileBytes.size());
}

// The same plain write made durable as a save must be: temporary file, flushed to disk, renamed.
void BM_PlainWriteSynced(benchmark::State& state)
{
    TWriterData& data = Data();
    const QByteArray temporary = QFile::encodeName(data.FilePath(QStringLiteral("synced.tmp")));
    const QByteArray path = QFile::encodeName(data.FilePath(QStringLiteral("synced.qif")));
    for (auto _ : state) {
        // O_TRUNC empties the temporary file on each iteration so it never keeps bytes from an
        // earlier run.
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            state.SkipWithError("cannot open");
            break;
        }
        constexpr qsizetype Chunk = 64 * 1024;
        for (qsizetype at = 0; at < data.FileBytes.size(); at += Chunk)
            (void)!::write(fd, data.FileBytes.constData() + at, std::min(Chunk, data.FileBytes.size() - at));
        ::fsync(fd);
        ::close(fd);
        // rename replaces synced.qif in one step, so a reader sees either the old whole file or
        // the new one.
        std::rename(temporary.constData(), path.constData());
    }
    ReportRecords(state, data.FileBytes.size());
}

} // namespace

// The two baselines run before the writer, three iterations each, since every pass moves the whole
// file.
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainWriteSynced)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteQIF)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();

// Quorble - every test file, example, PDF statement and benchmark input converted by the real program and
// compared byte for byte with the output kept in tests/golden/out. A change that alters any output fails here;
// scripts/update-golden.sh makes the kept outputs again when a change of output is meant.
#include "E2ESupport.h"
#include "StatementSet.h"
#include "TestSupport.h"

#include "output/QIFParser.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Dates that a file leaves out are today's: the kept outputs are made on this day.
const QString PinnedToday = u"2026-12-14"_s;

/// One conversion: its name under tests/golden/out, the input file and the settings of the run.
struct TGoldenCase
{
    QString Name;
    /// Name the input is given in the run's folder (the extension chooses the reader).
    QString InputName;
    QString InputPath;
    /// Generated input, written instead of copying InputPath.
    QByteArray InputBytes;
    QStringList Settings;
    /// Further settings sections, or a whole settings file after [main] (rule tables).
    QString ExtraSettings;
};

QString GoldenDir()
{
    return QStringLiteral(QUORBLE_SOURCE_DIR "/tests/golden");
}

bool Updating()
{
    return qEnvironmentVariableIntValue("QUORBLE_GOLDEN_UPDATE") == 1;
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

std::vector<TGoldenCase> Cases()
{
    std::vector<TGoldenCase> cases;
    const auto add = [&](const QString& name, const QString& inputName, const QString& path,
                         const QStringList& settings = {}, const QString& extra = {}) {
        cases.push_back({name, inputName, path, {}, settings, extra});
    };
    const QString data = TestSupport::DataPath(u"readers"_s);
    for (const QString& file : FilesIn(data))
        add(u"readers/"_s + file, file, data + u'/' + file);

    const QString examples = QStringLiteral(QUORBLE_SOURCE_DIR "/examples");
    for (const QString& file : FilesIn(examples))
        if (!file.contains(u".expected."_s))
            add(u"examples/"_s + file, file, examples + u'/' + file);

    // Every target, on a register with splits and on an investment download.
    QStringList targets;
    TQIFParser::FillQIFTargets(targets);
    for (qsizetype t = 0; t < targets.size(); ++t) {
        const QString suffix = u"-%1"_s.arg(t, 2, 10, QLatin1Char('0'));
        add(u"targets/household"_s + suffix, u"household.qif"_s, examples + u"/household.qif"_s,
            {u"FileTarget="_s + targets[t]});
        add(u"targets/Investment"_s + suffix, u"Investment.ofx"_s, data + u"/Investment.ofx"_s,
            {u"FileTarget="_s + targets[t]});
    }

    const QString corpus = QStringLiteral(QUORBLE_SOURCE_DIR "/tests/fuzz/corpus/");
    for (const QString& kind : {u"ofx"_s, u"qif"_s})
        for (const QString& file : FilesIn(corpus + kind))
            add(u"fuzz-"_s + kind + u'/' + file, file, corpus + kind + u'/' + file);
    for (const QString& engine : {u"MuPDF"_s, u"Poppler"_s})
        for (const QString& file : FilesIn(corpus + u"pdf"_s))
            add(u"fuzz-pdf/"_s + file + u'-' + engine, file + u".pdf"_s, corpus + u"pdf/"_s + file,
                {u"pdflib="_s + engine});

    // The benchmark inputs, made small by bench/make_statements.py: alone and with the benchmark's rule tables.
    const QString inputs = GoldenDir() + u"/inputs/"_s;
    const QString rules = QString::fromUtf8(TestSupport::ReadBytes(inputs + u"bench-rules-2000.ini"_s));
    for (const QString& file : {u"bench-600.ofx"_s, u"bench-600.qif"_s, u"bench-accounts-40.ofx"_s})
        add(u"bench/"_s + file, file, inputs + file);
    for (const QString& file : {u"bench-600.ofx"_s, u"bench-600.qif"_s})
        add(u"bench/"_s + file + u"-rules"_s, file, inputs + file, {}, QString(rules).remove(u"[main]\n"_s));

    std::vector<StatementSet::TStatement> statements = StatementSet::Statements();
    statements.push_back(StatementSet::LongStatement(3));
    for (const StatementSet::TStatement& s : statements)
        for (const QString& engine : {u"MuPDF"_s, u"Poppler"_s})
            cases.push_back({u"statements/"_s + s.Name + u'-' + engine,
                             s.Name + u".pdf"_s,
                             {},
                             s.Pdf(),
                             {u"pdflib="_s + engine, u"inputdateformat="_s + s.DateOrder},
                             {}});
    return cases;
}

/// Exit code and standard error of a run, with the run's own folder left out.
QByteArray RunLog(const TRunResult& run, const QString& folder)
{
    QByteArray err = run.Err;
    err.replace((folder + u'/').toUtf8(), QByteArray());
    return "exit code " + QByteArray::number(run.ExitCode) + '\n' + err;
}

} // namespace

class TestGoldenOutputs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (Updating())
            QVERIFY(QDir(GoldenDir() + u"/out"_s).removeRecursively());
    }

    void convert_data()
    {
        QTest::addColumn<int>("index");
        FCases = Cases();
        for (size_t i = 0; i < FCases.size(); ++i)
            QTest::newRow(qPrintable(FCases[i].Name)) << static_cast<int>(i);
    }
    void convert()
    {
        QFETCH(int, index);
        const TGoldenCase& c = FCases[static_cast<size_t>(index)];
        TProgramSandbox box;
        box.Environment.insert(u"QUORBLE_TODAY"_s, PinnedToday);
        // "installed" keeps the first-run notice out of the run.
        box.WriteSettings(QStringList(c.Settings) << u"installed=46000"_s, c.ExtraSettings);
        const QByteArray input = c.InputPath.isEmpty() ? c.InputBytes : TestSupport::ReadBytes(c.InputPath);
        QVERIFY2(!input.isEmpty() || QFileInfo(c.InputPath).size() == 0, qPrintable(c.InputPath));
        QVERIFY(TestSupport::WriteBytes(box.Path(c.InputName), input));
        // Relative names, so that messages are the same in every folder.
        const TRunResult run = box.Run({c.InputName, u"out.qif"_s});
        QVERIFY2(!run.Crashed, run.Err.constData());

        const QString qifPath = GoldenDir() + u"/out/"_s + c.Name + u".qif"_s;
        const QString logPath = GoldenDir() + u"/out/"_s + c.Name + u".log"_s;
        const bool written = QFileInfo::exists(box.Path(u"out.qif"_s));
        const QByteArray qif = TestSupport::ReadBytes(box.Path(u"out.qif"_s));
        const QByteArray log = RunLog(run, box.Path(QString()).chopped(1));
        if (Updating()) {
            QVERIFY(TestSupport::WriteBytes(logPath, log));
            if (written)
                QVERIFY(TestSupport::WriteBytes(qifPath, qif));
            return;
        }
        QCOMPARE(log, TestSupport::ReadBytes(logPath));
        QCOMPARE(written, QFileInfo::exists(qifPath));
        if (written) {
            const QByteArray kept = TestSupport::ReadBytes(qifPath);
            // The first differing line says more than two long byte arrays.
            const QList<QByteArray> lines = qif.split('\n');
            const QList<QByteArray> keptLines = kept.split('\n');
            for (qsizetype i = 0; i < std::min(lines.size(), keptLines.size()); ++i)
                QVERIFY2(lines[i] == keptLines[i],
                         qPrintable(u"line %1: \"%2\" instead of \"%3\""_s.arg(i + 1).arg(
                             QString::fromLatin1(lines[i]).trimmed(), QString::fromLatin1(keptLines[i]).trimmed())));
            QCOMPARE(qif, kept);
        }
    }

    // A kept output without a conversion is left over from a removed input.
    void noStaleOutputs()
    {
        if (Updating())
            QSKIP("the kept outputs are being made");
        QSet<QString> names;
        for (const TGoldenCase& c : Cases())
            names << c.Name;
        const QString out = GoldenDir() + u"/out/"_s;
        QDirIterator files(out, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString relative = files.next().mid(out.size());
            const QString name = relative.left(relative.lastIndexOf(u'.'));
            QVERIFY2(names.contains(name), qPrintable(relative));
        }
    }

private:
    std::vector<TGoldenCase> FCases;
};

QTEST_GUILESS_MAIN(TestGoldenOutputs)
#include "TestGoldenOutputs.moc"

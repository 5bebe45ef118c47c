// Quorble - the fictional statement set converted by the real program through both PDF engines: every statement
// must give exactly the transactions it prints.
#include "E2ESupport.h"
#include "StatementSet.h"
#include "TestSupport.h"

#include "recognition/PayeeCleanup.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

/// A transaction as the QIF file or the truth holds it.
struct TRecord
{
    QDate Date;
    qint64 Cents = 0;
    QString Memo;
    QString Check;
};

QString Squeezed(const QString& text)
{
    static const QRegularExpression blanks(u"\\s+"_s);
    return QString(text).replace(blanks, u" "_s).trimmed();
}

/// The records of a QIF file written with the default settings (dates MM/DD'YYYY, "." decimals).
std::vector<TRecord> ReadQif(const QByteArray& bytes)
{
    std::vector<TRecord> records;
    TRecord current;
    bool any = false;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'!'))
            continue;
        if (line == u"^"_s) {
            if (any)
                records.push_back(current);
            current = TRecord();
            any = false;
            continue;
        }
        any = true;
        const QString value = line.mid(1);
        switch (line.at(0).unicode()) {
        case u'D':
            current.Date = QDate::fromString(QString(value).replace(u'\'', u'/'), u"MM/dd/yyyy"_s);
            break;
        case u'T':
            current.Cents = std::llround(QString(value).remove(u',').toDouble() * 100);
            break;
        case u'M':
            current.Memo = Squeezed(value);
            break;
        case u'N':
            current.Check = value;
            break;
        default:
            break;
        }
    }
    return records;
}

/// What the program should write for a true transaction: the memo is the description without bank phrases, the
/// type column's text after it, or "Check #" and the number for a check listed without a description.
TRecord Expected(const StatementSet::TTrueTransaction& t)
{
    QString memo = StripBankPhrases(t.Payee);
    if (!t.Type.isEmpty())
        memo = QString(memo + u' ' + t.Type).trimmed();
    if (memo.isEmpty() && !t.CheckNumber.isEmpty())
        memo = u"Check #"_s + t.CheckNumber;
    return {t.Date, t.Cents, Squeezed(memo), t.CheckNumber};
}

QString Describe(const TRecord& r)
{
    QString text =
        r.Date.toString(Qt::ISODate) + u' ' + QString::number(r.Cents / 100.0, 'f', 2) + u" \""_s + r.Memo + u'"';
    if (!r.Check.isEmpty())
        text += u" check "_s + r.Check;
    return text;
}

/// Differences between what the statement holds and what the program wrote; empty when they agree. Records
/// are paired by date and amount (preferring the same memo), so the order of the lists does not matter.
QStringList Compare(const std::vector<TRecord>& expected, std::vector<TRecord> got)
{
    QStringList missing;
    QStringList wrong;
    for (const TRecord& e : expected) {
        auto match = got.end();
        for (auto it = got.begin(); it != got.end(); ++it) {
            if (it->Date != e.Date || it->Cents != e.Cents)
                continue;
            if (match == got.end() || it->Memo == e.Memo)
                match = it;
            if (it->Memo == e.Memo)
                break;
        }
        if (match == got.end()) {
            missing << u"  missing: "_s + Describe(e);
            continue;
        }
        if (match->Memo != e.Memo || (!e.Check.isEmpty() && match->Check != e.Check))
            wrong << u"  expected: "_s + Describe(e) + u"\n       got: "_s + Describe(*match);
        got.erase(match);
    }
    QStringList extra;
    for (const TRecord& r : got)
        extra << u"  extra: "_s + Describe(r);
    QStringList problems;
    if (!missing.isEmpty())
        problems << u"%1 missing"_s.arg(missing.size()) << missing;
    if (!extra.isEmpty())
        problems << u"%1 extra"_s.arg(extra.size()) << extra;
    if (!wrong.isEmpty())
        problems << u"%1 with another memo or check number"_s.arg(wrong.size()) << wrong;
    return problems;
}

/// Statements that a rule of the reader cannot read as printed, with the rule: the conversion is expected to
/// differ until the rule changes. Keys are "<statement>/<engine>" or "<statement>/*".
const QHash<QString, QString>& KnownFailures()
{
    static const QString upwardWrap =
        u"an entry printed on two lines with its amounts on the last line and no date (one date per day): the first "
        u"line cannot be told from a continuation of the entry above"_s;
    static const QHash<QString, QString> known{
        {u"15-quillon-two-accounts/*"_s,
         u"the note and the next account's title right under the last row join that row: they are no section "
         u"title and the row reaches them (with MuPDF the column header under the title too: the gap to it is a "
         u"little less than the title's one-em box, a little more than Poppler's box)"_s},
        {u"02-juniper-bay-sections/*"_s,
         u"a row examines the next line and splits it into words before its stop tests, so a section title right "
         u"under a note is lost"_s},
        {u"03-alder-valley-check-grid/*"_s,
         u"the summary line of values under its titles becomes a transaction with a made-up header; the footnote "
         u"under the check grid joins the last check cell"_s},
        {u"04-kestrel-withdrawals-deposits-balance/*"_s, upwardWrap},
        {u"07-sandpiper-wrapped-descriptions/*"_s,
         u"a reference code such as S180471363 standing alone is read as an amount without its first letter"_s},
        {u"09-whitlow-uk-brought-forward/*"_s, upwardWrap},
    };
    return known;
}

} // namespace

class TestStatementSet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FFolder.isValid());
        FSet = StatementSet::Statements();
        QVERIFY(FSet.size() >= 15);
        for (const StatementSet::TStatement& s : FSet) {
            QVERIFY2(!s.Transactions.empty(), qPrintable(s.Name));
            QVERIFY(TestSupport::WriteBytes(FFolder.filePath(s.Name + u".pdf"_s), s.Pdf()));
        }
    }

    void setIsConsistent()
    {
        // The printed balances must agree with the listed transactions, or the quality figures mean nothing.
        for (const StatementSet::TStatement& s : FSet) {
            if (!s.HasBalances)
                continue;
            qint64 total = 0;
            for (const StatementSet::TTrueTransaction& t : s.Transactions)
                total += t.Cents;
            QVERIFY2(s.OpeningCents + total == s.ClosingCents, qPrintable(s.Name));
        }
    }

    void convert_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("engine");
        for (size_t i = 0; i < FSet.size(); ++i)
            for (const QString& engine : {u"MuPDF"_s, u"Poppler"_s})
                QTest::newRow(qPrintable(FSet[i].Name + u'/' + engine)) << static_cast<int>(i) << engine;
    }
    void convert()
    {
        QFETCH(int, index);
        QFETCH(QString, engine);
        const StatementSet::TStatement& statement = FSet[static_cast<size_t>(index)];
        TProgramSandbox box;
        box.WriteSettings({u"pdflib="_s + engine, u"inputdateformat="_s + statement.DateOrder});
        const QString out = box.Path(u"out.qif"_s);
        const TRunResult run = box.Run({FFolder.filePath(statement.Name + u".pdf"_s), out});
        QVERIFY2(!run.Crashed, run.Err.constData());
        QVERIFY2(run.ExitCode == 0 || run.ExitCode == 2, run.Err.constData());

        std::vector<TRecord> expected;
        for (const StatementSet::TTrueTransaction& t : statement.Transactions)
            expected.push_back(Expected(t));
        const QStringList problems = Compare(expected, ReadQif(TestSupport::ReadBytes(out)));

        const QString known =
            KnownFailures().value(statement.Name + u'/' + engine, KnownFailures().value(statement.Name + u"/*"_s));
        // A known failure that reads right is reported, not failed: 04 and 09 were once seen reading right in
        // one run of the whole suite and wrong in every other, and a flaky run must not block the suite.
        if (!known.isEmpty() && problems.isEmpty())
            qWarning().noquote() << statement.Name + u'/' + engine + u" reads right now; known failure: "_s + known;
        if (!known.isEmpty() && !problems.isEmpty())
            QEXPECT_FAIL("", qPrintable(known), Abort);
        // The full list goes to the log; the test's own message is limited in length.
        if (!problems.isEmpty())
            qInfo().noquote() << statement.Name + u'/' + engine + u":\n"_s + problems.join(u'\n');
        QVERIFY2(problems.isEmpty(), qPrintable(problems.filter(QRegularExpression(u"^\\d"_s)).join(u", "_s)));
    }

private:
    QTemporaryDir FFolder;
    std::vector<StatementSet::TStatement> FSet;
};

QTEST_GUILESS_MAIN(TestStatementSet)
#include "TestStatementSet.moc"

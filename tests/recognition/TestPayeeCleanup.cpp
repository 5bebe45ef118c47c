// Quorble - tests of payee and memo clean-up: bank phrases, payee names, digits, markers, check numbers.
#include "recognition/PayeeCleanup.h"

#include "recognition/DateHelper.h"

#include "TestSupport.h"

#include <QElapsedTimer>
#include <QTest>

// Data-driven tests of the payee and memo clean-up functions. StripBankPhrases, CleanPayee,
// StripDigits, StripMarkers and ExtractCheckNumber each have a table of input and expected text,
// plus one slot that compares the call's result. Today is pinned once for the whole run. Before
// each test the shared core state is reset and the preferred date format is set to m/d/y, so
// date-like tokens are read the same way every time. hostileInput passes oversized and malformed
// text to all five functions and checks only invariants and elapsed time.
class TestPayeeCleanup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A fixed today makes date recognition independent of the day the tests run.
    void initTestCase() { TDateHelper::SetTodayForTests(QDate(2018, 6, 15)); }
    void init()
    {
        // The reset comes before each test so that state left by an earlier test cannot change how
        // dates or phrases are recognised.
        TestSupport::ResetCoreState();
        TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    }

    void stripBankPhrases_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("leading date") << "01/05/2018 WALMART"
                                      << "WALMART";
        QTest::newRow("trailing date") << "WALMART STORE 01/05/2018"
                                       << "WALMART STORE";
        // 1/5/18 is not taken for a leading date, so it stays in the text.
        QTest::newRow("short leading date stays") << "1/5/18 WALMART"
                                                  << "1/5/18 WALMART";
        // Phrases match in any case, and the # turns into a blank, which leaves two blanks before
        // 12.
        QTest::newRow("phrase in any case") << "Bill payment to Acme Power #12"
                                            << "Acme Power  12";
        QTest::newRow("several phrases") << "Debit Card Purchase at ^Corner Cafe"
                                         << "Corner Cafe";
        // Removing the carets leaves only the date, and that remainder is kept as it is.
        QTest::newRow("long input, short rest") << "^^^^^^^^^^^^ 1/5/2018"
                                                << "1/5/2018";
        // Text made only of bank phrases strips to an empty string, unlike CleanPayee below.
        QTest::newRow("only phrases") << "DIRECT DEBIT PAYMENT TO"
                                      << "";
    }
    void stripBankPhrases()
    {
        QFETCH(QString, text);
        QFETCH(QString, stripped);
        QCOMPARE(StripBankPhrases(text), stripped);
    }

    void cleanPayee_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("payee");
        QTest::newRow("channel and number") << "POS PURCHASE 1234 WALMART STORE"
                                            << "WALMART STORE";
        QTest::newRow("check card") << "CHECKCARD 0105 STARBUCKS"
                                    << "STARBUCKS";
        // When removing words would leave nothing, CleanPayee returns the input unchanged instead
        // of an empty payee; the blank row below behaves the same way.
        QTest::newRow("only removed words") << "DEBIT CARD PURCHASE"
                                            << "DEBIT CARD PURCHASE";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank") << "  "
                               << "  ";
        // The mixed code 12X345 and the trailing postcode are removed, while the city and state
        // stay.
        QTest::newRow("trailing codes") << "AMAZON MKTPLACE 12X345 SEATTLE WA 98109"
                                        << "AMAZON MKTPLACE SEATTLE WA";
        // Digits glued to the end of a word are cut off.
        QTest::newRow("digits ending a word") << "SHOP STORE123"
                                              << "SHOP STORE";
        // A short letter-and-digit code such as A1 is kept, unlike the longer codes in the rows
        // around it.
        QTest::newRow("short code kept") << "SHOP A1 B"
                                         << "SHOP A1 B";
        // The clock time 10:30A and the channel words and number before it are all removed,
        // leaving only the merchant.
        QTest::newRow("clock time") << "VISA DDA PUR AUT 123456 10:30A SHELL OIL"
                                    << "SHELL OIL";
        QTest::newRow("letter code") << "REF NO 123 A45 FOO BAR"
                                     << "FOO BAR";
        QTest::newRow("AT after codes") << "DEBIT CARD PURCHASE 12/05 AT CORNER CAFE"
                                        << "CORNER CAFE";
        // A removable phrase that is only part of a longer word leaves that word alone.
        QTest::newRow("phrase glued to a word stays") << "MARTIN ELECTRIC"
                                                      << "MARTIN ELECTRIC";
        QTest::newRow("removed words") << "ACH DEBIT NETFLIX.COM"
                                       << "NETFLIX.COM";
        QTest::newRow("case kept") << "Debit Card Purchase at Corner Cafe"
                                   << "Corner Cafe";
        QTest::newRow("transfer") << "ONLINE TRANSFER TO SAVINGS 1234"
                                  << "SAVINGS";
        QTest::newRow("reference") << "COFFEE SHOP #123 REF 4567"
                                   << "COFFEE SHOP";
        QTest::newRow("stars and brackets") << "SQ *BLUE BOTTLE)))"
                                            << "SQ BLUE BOTTLE";
        // PURCHASE is removed only as a whole word, so PURCHASES survives; the next row removes
        // it.
        QTest::newRow("purchases kept") << "SAMS PURCHASES"
                                        << "SAMS PURCHASES";
        QTest::newRow("purchase removed") << "PURCHASE COSTCO WHOLESALE"
                                          << "COSTCO WHOLESALE";
        QTest::newRow("leading AT") << "AT STARBUCKS"
                                    << "STARBUCKS";
        QTest::newRow("dashes") << "- NETFLIX -"
                                << "NETFLIX";
        // A comma becomes a blank even when no blank follows it, as in HOUSTON,TX.
        QTest::newRow("commas") << "SHELL, HOUSTON,TX"
                                << "SHELL HOUSTON TX";
        // The bullet is replaced by a dash between blanks.
        QTest::newRow("bullet") << "CAFE \u2022 BAR"
                                << "CAFE - BAR";
    }
    void cleanPayee()
    {
        QFETCH(QString, text);
        QFETCH(QString, payee);
        QCOMPARE(CleanPayee(text), payee);
    }

    void stripDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stripped");
        // Blanks go along with the digits, so the words around them join up.
        QTest::newRow("heading") << "Page 1 of 2"
                                 << "Pageof";
        // Slashes, commas, dots and dashes between digits are removed too, so text made only of
        // numbers strips to nothing.
        QTest::newRow("only numbers") << "12/31/2018, 1.5-3"
                                      << "";
        // Only ASCII digits are stripped, so Arabic-Indic digits stay.
        QTest::newRow("other digits stay") << "\u0661\u0662"
                                           << "\u0661\u0662";
    }
    void stripDigits()
    {
        QFETCH(QString, text);
        QFETCH(QString, stripped);
        QCOMPARE(StripDigits(text), stripped);
    }

    void stripMarkers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("star and caret") << " *1234^ "
                                        << "1234";
        QTest::newRow("brackets and bars") << "<12|34>"
                                           << "1234";
        QTest::newRow("bullet") << "12\u202234"
                                << "1234";
        // A blank followed by T or t is removed wherever it occurs, even at the start of a word,
        // as the next row shows.
        QTest::newRow("blank T, any case") << "1234 t"
                                           << "1234";
        QTest::newRow("blank T inside words too") << "CHECK Total"
                                                  << "CHECKotal";
        // The stars go before the " T" is looked for.
        QTest::newRow("star between blank and T") << "1234 *T"
                                                  << "1234";
    }
    void stripMarkers()
    {
        QFETCH(QString, text);
        QFETCH(QString, stripped);
        QCOMPARE(StripMarkers(text), stripped);
    }

    void extractCheckNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("number");
        QTest::newRow("check #") << "CHECK # 1234"
                                 << "1234";
        // The number comes back as text, so its leading zeros survive.
        QTest::newRow("leading zeros kept") << "CHQ NO. 0056"
                                            << "0056";
        // A check named after DEPOSIT FOR gives no number.
        QTest::newRow("deposit for a check") << "DEPOSIT FOR CHECK 99"
                                             << "";
        QTest::newRow("check card") << "CHECK CARD PURCHASE"
                                    << "";
        QTest::newRow("glued") << "chk#0012"
                               << "0012";
        QTest::newRow("cheque number") << "Cheque Number: 778"
                                       << "778";
        // Zero is not accepted as a check number.
        QTest::newRow("zero") << "CHECK 0"
                              << "";
        // CHECK CARD is skipped, and the later CHQ keyword still yields its number.
        QTest::newRow("later keyword") << "CHECK CARD CHQ 55"
                                       << "55";
        // An eleven-digit number is rejected as too large.
        QTest::newRow("too large") << "CHECK 99999999999"
                                   << "";
        QTest::newRow("keyword at end") << "PAID BY CHECK"
                                        << "";
        QTest::newRow("none") << "GROCERIES"
                              << "";
    }
    void extractCheckNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, number);
        QCOMPARE(ExtractCheckNumber(text), number);
    }

    // No input makes a clean-up fail, hang or take long; only an empty text cleans to an empty payee.
    void hostileInput_data()
    {
        QTest::addColumn<QString>("text");
        // Each long row is thousands of characters, enough to make quadratic scanning or runaway
        // pattern matching show up in the elapsed time.
        QTest::newRow("long digits") << QString(10000, u'1');
        QTest::newRow("long phrases") << QStringLiteral("POS PURCHASE 12 AT ").repeated(500);
        QTest::newRow("long codes") << QStringLiteral("X 1-2/3,").repeated(1200);
        QTest::newRow("long blanks") << QString(10000, u' ');
        QTest::newRow("control characters") << QStringLiteral("\x01\x02 CHECK\x7f 12\t\n");
        // Unpaired surrogate halves around real text must not stop any of the functions.
        QTest::newRow("lone surrogates") << (QString(QChar(0xD800)) + u"CHECK 12" + QChar(0xDC00));
        QTest::newRow("right to left") << QStringLiteral("\u200f\u05e9\u05dc\u05d5\u05dd 123");
        QTest::newRow("phrase at the end") << "REF";
        QTest::newRow("only separators") << ",,,---///";
    }
    void hostileInput()
    {
        QFETCH(QString, text);
        QElapsedTimer timer;
        timer.start();
        // This is the only exact check: the cleaned payee is empty exactly when the input is
        // empty.
        QCOMPARE(CleanPayee(text).isEmpty(), text.isEmpty());
        (void)StripBankPhrases(text);
        (void)StripDigits(text);
        (void)StripMarkers(text);
        // Whatever number is found must be made of ASCII digits only, even when it comes from
        // surrogates or right-to-left text.
        const QString number = ExtractCheckNumber(text);
        for (QChar c : number)
            QVERIFY(c >= u'0' && c <= u'9');
        // The bound covers all five calls together on one row.
        QVERIFY(timer.elapsed() < 2000);
    }
};

QTEST_GUILESS_MAIN(TestPayeeCleanup)
#include "TestPayeeCleanup.moc"

// Quorble - the phrase lists the PDF statement reader recognises titles, totals and sections by.
#include "pdf/StatementKeywords.h"

#include <QStringList>

#include <initializer_list>

namespace {

// Builds a composite list by joining already formatted lists with commas. Each input is itself a
// run of comma-separated quoted phrases, so the result is one longer list of the same form, with
// every input's phrases kept in their order. For example, joining "\"A\",\"B\"" and "\"C\"" gives
// "\"A\",\"B\",\"C\"".
QString Join(std::initializer_list<QString> lists)
{
    // The comma is the separator inside each list too, so the seam between two inputs reads like
    // any other boundary between phrases.
    return QStringList(lists).join(QLatin1Char(','));
}

} // namespace

namespace StatementKeywords {

// The date titles feed AllHeaderWords, HeaderWords and ColumnTitleWords below. Repeated entries
// such as "OKFDATUM" stand as they are, because lists keep their phrases and repeats in order.
const QString DateHeaderWords = QStringLiteral(
    "\"DATE\",\"DATUM\",\"POST\",\"TRANS\",\"TRAN\",\"DIA\",\"Data Mov\",\"Data do\","
    "\"DATE OF TRANSACTION\",\"POST DATE\",\"EFF DATE\",\"DATE OF\",\"DATE OF TRANSACTION\",\"OKFDATUM\","
    "\"COMPLETION TIME\",\"TRANSACTION DATE\",\"POSTING DATE\",\"DATE OF TRANSACTION\","
    "\"TRANSACTION DATE\",\"ENTRY DATE\",\"VALUEDATE\",\"OKFDATUM\",\"Dt balancete\",\"Dt. movimento\","
    "\"DATA\",\"DATE DE L'OPÉRATION\",\"DATE D'INSCRIPTION\",\"POSTED\",\"DATEDE\",\"EFFECTIVE\","
    "\"TRANS DATE\",\"OKFDATUM\",\"Дата\",\"日付\",\"TXN DATE\",\"BOKFDATUM\",\"FECHA\",\"OKFDATUM\","
    "\"EFF DATE\",\"DATE PAID\",\"TRANSMMDD\",\"RECEIVED BY US\",\"DUE DATE\",\"Dt. Contábil\","
    "\"DATE POSTED\",\"Buchungsdatum\",\"Valutadatum\",\"VALUATIONDATE\",\"FECHAPROC\",\"FECHAVALOR\","
    "\"FECHATRANS\",\"FECHAENTRADA\",\"BUCHUNG\",\"BUCHUNGSTAG\",\"WERT\",\"VALUTA\",\"WERTSTELLUNG\"");

// Of the composites here, only HeaderWords takes these second-line date words.
const QString DateHeaderSecondWords =
    QStringLiteral("\"DATE\",\"EFF\",\"POST\",\"TRANS\",\"TRAN\",\"OF TRANSACTION\",\"POSTING\",\"POSTED\",\"Datum\","
                   "\"transactie\",\"boeking\",\"DATE DE\",\"EFFECTIVE\",\"TXN\",\"OPER\",\"LIQ\",\"BOOKED AND\","
                   "\"OPERAZIONE\",\"COMPLETION\"");

// Only ShortDateAndCheckWords takes this list. Some entries, such as "COMPLETION TIME", are two
// words even though the titles are short.
const QString ShortDateHeaderWords = QStringLiteral(
    "\"DATE\",\"DATUM\",\"DIA\",\"Data Mov\",\"Data do\",\"data\",\"DATE DE\",\"BOKFDATUM\",\"OKFDATUM\","
    "\"EFF\",\"TRANS\",\"FECHA\",\"MMDD\",\"EFFECT\",\"Txn\",\"DtContábil\",\"COMPLETION TIME\"");

// Only ValueColumnWords takes this list. It is narrower than DateHeaderWords and has entries of
// its own, such as "TANGGAL" and "Data Valuta".
const QString DateColumnWords =
    QStringLiteral("\"DATE\",\"DATUM\",\"DIA\",\"Data Mov\",\"Data do\",\"DATE DE\",\"BOKFDATUM\",\"OKFDATUM\","
                   "\"TRANSACTION DATE\",\"Data Valuta\",\"FECHA\",\"MMDD\",\"TANGGAL\",\"Buchungsdatum\","
                   "\"Valutadatum\",\"COMPLETION TIME\"");

// These money-out titles go into six composites: AllHeaderWords, HeaderWords, ColumnTitleWords,
// ValueColumnWords, MoneyColumnWords and DebitCreditWords. Accented words also appear as separate
// entries with the accented letter dropped or replaced, as with "DÉBITO", "DBITO" and "D_BITO".
const QString DebitHeaderWords = QStringLiteral(
    "\"CHARGES\",\"DEBIT\",\"WITHDRAWAL\",\"WTHDRAWAL\",\"WITHDRAWN\",\"MONEY OUT\",\"SUBTRACT\","
    "\"FROM YOUR\",\"PAYMENT\",\"Retrait\",\"PAID OUT\",\"Subtractions\",\"DÉBIT\",\"ChequesDebits\","
    "\"CHEQUE DEBIT\",\"saídas\",\"débitos\",\"Débit\",\"CARGOS\",\"DEBIT AMOUNT\",\"USCITE\",\"DEBITS\","
    "\"MONTO DEL RETIRO\",\"RETIRO\",\"CHEQUE/DEBIT\",\"DŽBITO\",\"D_BITO\",\"DBITO\",\"AMOUNT DEBIT\","
    "\"Zahlung\",\"zurücktreten\",\"Расход\",\"soll\",\"Ausgabe\",\"subtract\",\"支払総額\",\"DÉBITO\","
    "\"EXPENSE\",\"saídas\",\"CARGO\",\"ADDEBITI\",\"BELASTUNG\"");

// These money-in titles go into the same six composites as the money-out titles. Like those, they
// carry accented words alongside copies with the accent dropped or replaced.
const QString CreditHeaderWords =
    QStringLiteral("\"PAYMENTS\",\"CREDIT\",\"DEPOSIT\",\"MONEY IN\",\"ADDED\",\"ADDITION\",\"TO YOUR\",\"RECEIPT\","
                   "\"Dépôt\",\"PAID IN\",\"CRÉDITO\",\"DepositsCredits\",\"DEPOSIT CREDIT\",\"entrada\",\"créditos\","
                   "\"Crédit\",\"CRÉDIT\",\"ABONOS\",\"CREDIT AMOUNT\",\"ENTRATE\",\"CREDITS\",\"MONTO DEL DEPOSITO\","
                   "\"DEPOSIT/CREDIT\",\"Dépôt\",\"entradas\",\"Kredit\",\"CRŽDITO\",\"CR_DITO\",\"CRDITO\","
                   "\"Credit Amount\",\"Amount credit\",\"paid in\",\"money in\",\"Deposit\",\"Приход\","
                   "\"amount added\",\"CRÉDITO\",\"HABEN\",\"ABONO\",\"ACCREDITI\","
                   "\"GUTSCHRIFT\"");

// Some entries are short, such as "net" and "USD". They join AllHeaderWords, HeaderWords,
// ColumnTitleWords, ValueColumnWords, MoneyColumnWords and AmountBalanceWords.
const QString AmountHeaderWords =
    QStringLiteral("\"AMOUNT\",\"transaksiebedrag\",\"Valor\",\"Bedrag\",\"MONTANT\",\"TRANSACTION AMOUNT\",\"BELOPP\","
                   "\"Připsáno\",\"Cantidad\",\"TRANS AMOUNT\",\"MONTANT\",\"menge\",\"net\",\"MUTASI\",\"量\","
                   "\"Betrag\",\"USD\",\"Movimento\"");

// Check titles go into AllHeaderWords, HeaderWordsWithCheck, ShortDateAndCheckWords and
// MemoColumnWords, but not into HeaderWords.
const QString CheckHeaderWords =
    QStringLiteral("\"CHECK\",\"CHEQUE\",\"SERIAL NO\",\"SERIAL\",\"SERIAL NO\",\"Nr. Doc.\",\"NUMBER\",\"CHECK NO.\","
                   "\"CHECK NUMBER\",\"chkref\",\"docnum\",\"Schecknummer\",\"Numéro de mouvement\","
                   "\"Nœmero de Referencia\",\"Nmero de Referencia\",\"N_mero de Referencia\",\"Dcto\","
                   "\"Instrument No\",\"DRAFTNUMBER\",\"CK NUM\",\"CHECKNBR\"");

// The list runs a first set of titles and then a second set that repeats many of them in other
// casing. Only AllHeaderWords and MemoColumnWords take it. HeaderWords uses
// ShortDetailsHeaderWords instead.
const QString DetailsHeaderWords = QStringLiteral(
    "\"DETAILS\",\"DESCRIPTION\",\"MEMO\",\"NARRATIVE\",\"Merchant Name\",\"SOURCE\",\"LOCATION\","
    "\"TRANSACTION\",\"beskrywing\",\"HISTÓRICO\",\"Histórico\",\"PARTICULARS\",\"Descrição\","
    "\"ACTIVITY DESCRIPTION\",\"Payment type and details\",\"Payments Credits\","
    "\"Purchases Cash Advances\",\"Favorecido\",\"DESCRIPTION DE L'OPÉRATION\",\"Omschrijving\","
    "\"Libell\",\"Destination\",\"MERCHANT NAME OR TRANSACTION DESCRIPTION\",\"eskrivning\",\"TEXT\","
    "\"DESCRIZIONE\",\"Popis transakce\",\"Descripción\",\"PAYMENT PURPOSE\",\"ACTIVITY\","
    "\"Transaktion\",\"TRANSACTION DESCRIPTION\",\"DETAIL\",\"ADDITIONAL\",\"Lançamento\",\"KETERANGAN\","
    "\"NOM\",\"DESC\",\"Buchungstext\",\"Verwendungszweck\",\"Opération\",\"DETAILS\",\"DESCRIPTION\",\"MEMO\","
    "\"NARRATIVE\","
    "\"Merchant Name\",\"SOURCE\",\"LOCATION\",\"TRANSACTION\",\"beskrywing\",\"eskrivning\","
    "\"HISTÓRICO\",\"PARTICULARS\",\"ACTIVITY DESCRIPTION\",\"Payment type and details\",\"Nome do\","
    "\"Favorecido\",\"Libell\",\"Merchant Name or Transaction Description\",\"TEXT\",\"DESCRIZIONE\","
    "\"Descripción\",\"DESCRIPCION\",\"ACTIVITY\",\"DESCRIÇÃO\",\"Transaktion\",\"Lançamento\","
    "\"descrição\"");

// This is the description list that HeaderWords takes, so changes here reach HeaderWords and
// HeaderWordsWithCheck but not AllHeaderWords.
const QString ShortDetailsHeaderWords =
    QStringLiteral("\"DETAILS\",\"DESCRIPTION\",\"MEMO\",\"NARRATIVE\",\"Merchant Name\",\"SOURCE\",\"LOCATION\","
                   "\"TRANSACTION\",\"beskrywing\",\"eskrivning\",\"HISTÓRICO\",\"PARTICULARS\","
                   "\"ACTIVITY DESCRIPTION\",\"Payment type and details\",\"Nome do\",\"Favorecido\",\"Libell\","
                   "\"Merchant Name or Transaction Description\",\"TEXT\",\"DESCRIZIONE\",\"Descripción\","
                   "\"DESCRIPCION\",\"ACTIVITY\",\"DESCRIÇÃO\",\"Transaktion\",\"Lançamento\",\"descrição\","
                   "\"Verwendungszweck\"");

// "TRANSACTION TYPE" is also in ReferenceHeaderWords, so that cell text is in both the type list
// and the reference list. The type list goes into HeaderWords, ValueColumnWords, MemoColumnWords
// and AllHeaderWords.
const QString TypeHeaderWords = QStringLiteral("\"TRANSACTION TYPE\",\"TYPE\",\"GST TYPE\"");

// Balance titles go into AllHeaderWords, ColumnTitleWords, MoneyColumnWords and
// AmountBalanceWords, and are left out of HeaderWords.
const QString BalanceHeaderWords =
    QStringLiteral("\"BALANCE\",\"SOLDE\",\"saldo\",\"RESULTING BALANCE\",\"STATEMENT BALANCE\",\"ANCIEN SOLDE\","
                   "\"BOOKED BALANCE\",\"NEWBALANCE\",\"ACCOUNTBALANCE\"");

// Reference titles go only into AllHeaderWords and ColumnTitleWords. "ACCOUNT" is here and is
// added again inline in AllHeaderWords.
const QString ReferenceHeaderWords =
    QStringLiteral("\"REF NUMBER\",\"REFERENCE\",\"ACCOUNT\",\"DOCUMENTO\",\"CPF CNPJ\",\"Agência\",\"Banco do\","
                   "\"CPF dos\",\"TRANSACTION ID\",\"TRANSACTION TYPE\",\"TicketNo\",\"REF\",\"FOREIGN SPEND\","
                   "\"RECEIPT NO\",\"Referencia\",\"TRACEID\"");

// "CCY" is in both this list and InstrumentHeaderWords, so it appears twice in AllHeaderWords.
const QString CurrencyHeaderWords = QStringLiteral("\"CCY\",\"Currency\",\"MONEDA\",\"DEVISE\",\"Валюта\"");

// Of the composites here, only AllHeaderWords takes this list.
const QString InstrumentHeaderWords =
    QStringLiteral("\"INSTRUMENT\",\"VALUE\",\"ADDITIONAL\",\"CCY\",\"ITEM\",\"FEE\",\"CARD\"");

// This list goes into none of the composites in this file.
const QString DetailsKeyWords = QStringLiteral(
    "\"DETAILS\",\"DESCRIPTION\",\"TRANSACTION\",\"ACTIVITY DESCRIPTION\",\"eskrivning\",\"Beskrivning\","
    "\"beskrywing\"");

// This list stands alone and is joined into no composite here.
const QString ExcludedHeaderWords = QStringLiteral("\"AMOUNTS\",\"MINIMUM PAYMENT\",\"TRANSFER\",\"TRANSIT\"");

// The entries are word starts that cover several total lines each. For example, "TOTAL CHAR"
// begins both "TOTAL CHARGES" and "TOTAL CHARGED". The list is appended to BalanceLinePhrases and
// opens SectionStops, so a total line is in both.
const QString TotalPhrases =
    QStringLiteral("\"TOTAL DEBITS\",\"TOTAL CREDITS\",\"TOTAL INTEREST\",\"TOTAL DEPOSIT\",\"TOTAL WITH\","
                   "\"TOTAL CHAR\",\"TOTAL PAY\",\"TOTAL EL\",\"TOTAL ADD\",\"TOTAL SUB\",\"TOTAL NEW\",\"TOTAL CHE\","
                   "\"TOTAL ATM\",\"TOTAL FEE\",\"TOTAL DES\"");

// These titles go into SectionStops only, not into SectionTitles, so they end a table without
// starting one through that list. The leading space in one entry is not a letter or digit.
const QString NonTransactionSections =
    QStringLiteral("\"RETURNED CHECKS\",\"Summary of checks written\",\"Items returned unpaid\","
                   "\"CHECKS LISTED ARE ALSO\",\"Summary of Automatic Deductions\",\"DAILY LEDGER\",\"DAILY BALANCES\","
                   "\"DAILY BALANCE SUMMARY\",\"DAILY ENDING\",\"DAILY BALANCE\",\"SERVICE CHARGE SUMMARY\","
                   "\"CHECKS PAID SUMMARY\",\"Daily Ledger Balances\",\"INTEREST CHARGE CALCULATION\","
                   "\"SUMMARY OF YOUR\",\"DAILY BALANCE INFORMATION\",\"SUMMARY OF ACCOUNTS\",\"Summary of Checks\","
                   "\"Interessi Creditori\",\"Riassunto scalare\",\"Saldo complessivo\","
                   "\" Movimentazione depositi vincolati\",\"Zůstatek podle data\",\"Business Value Checking Summary\","
                   "\"Premier Rewards\",\"Activity summary\",\"DAILY BALANCE SUMMARY\",\"ACCOUNT BALANCE SUMMARY\","
                   "\"BALANCE BY DATE\",\"IMPORTANT INFORMATION\",\"ACCOUNT SUMMARY\","
                   "\"Your Credit Interest Rate Summary\"");

// This is the only section list in both SectionStops and SectionTitles.
const QString ActivitySections =
    QStringLiteral("\"ACCOUNT ACTIVITY\",\"ACCOUNT ACTIVITY SUMMARY\",\"Transactions by Date\","
                   "\"Transaksiegeskiedenis\",\"TRANSACTIONS\",\"TRANSACTION HISTORY\",\"ACCOUNT DETAIL\","
                   "\"Details of your account activity\",\"TRANSACTIONDETAIL\",\"TRANSACTION DETAILS CONTINUED\","
                   "\"Account Activity Details\",\"ATM Transaction Summary\",\"Your Premier Bank Account details\","
                   "\"ACTIVITY IN DATE ORDER\",\"YOUR DETAILED STATEMENT\",\"Account transaction details\","
                   "\"Card transaction details\",\"DAILY ACCOUNT ACTIVITY\",\"Extrato\",\"ACCOUNT DETAIL\","
                   "\"DETAILEDSTATEMENT\",\"HERESWHATHAPPENED\",\"NEW ACTIVITY\",\"TRANSACCIONES\"");

// Check section titles are left out of SectionTitles. They reach the walk through SectionStops and
// the three paired lists below.
const QString CheckSections =
    QStringLiteral("\"CHECKS\",\"CHEQUES\",\"PAPER CHECKS\",\"designates gap in check sequence\","
                   "\"SUMMARY BY CHECK NUMBER\",\"CHECKS CLEARED\",\"Checks and Substitute Checks\","
                   "\"CHECK TRANSACTIONS\",\"CHECKS IN NUMBER ORDER\"");

// Deposit titles go into SectionStops, SectionTitles, CheckAndDepositSections and
// DepositAndCheckSections.
const QString DepositSections =
    QStringLiteral("\"DEPOSITS\",\"ADDITIONS\",\"PAYMENTS AND OTHER CREDITS\",\"CREDITS\",\"CUSTOMERDEPOSITS\","
                   "\"Electronic Deposits\",\"ALL CREDIT ACTIVITY\",\"OTHERDEPOSITS\",\"ATM DEPOSITS\","
                   "\"OTHER ADDITIONS\",\"ACH ADDITIONS\",\"ATM Deposits and Additions\",\"CRÉDITOS\",\"RÉDITOS\","
                   "\"Transfer In and Credits\",\"Money Added\",\"OTHERDEPOSITS\"");

// The list includes fragments such as "ÉBITOS" and "ARGOS" next to the whole words they come from.
// It goes into SectionStops, SectionTitles and WithdrawalAndCheckSections.
const QString WithdrawalSections =
    QStringLiteral("\"PURCHASES\",\"WITHDRAWALS\",\"ELECTRONIC PAYMENTS\",\"SUBTRACTIONS\",\"CHARGES\","
                   "\"OTHER WITHDRAWALS AND CHARGES\",\"FEES\",\"DEBITS\",\"SERVICE FEES\",\"NEW CHARGES\","
                   "\"SERVICE CHARGES\",\"CARDWITHDRAWALS\",\"BANKING CHECK CARD WITHDRAWALS\","
                   "\"ONLINE AND ELECTRONIC BANKING DEDUCTIONS\",\"OTHER DEDUCTIONS\",\"OTHER DEBITS\","
                   "\"ATM DEBIT CARD WITHDRAWALS\",\"OTHER WITHDRAWALS\",\"ELECTRONIC DEBITS\",\"OTHER DEBITS\","
                   "\"CHECK CARD PURCHASES\",\"ATM/Misc. Check Card Transactions\",\"ACH DEDUCTIONS\","
                   "\"OTHER DEDUCTIONS\",\"POS Purchases\",\"ELECTRONIC WITHDRAWALS\",\"plateb\",\"OTROS DÉBITOS\","
                   "\"DÉBITOS\",\"CARGOS\",\"ÉBITOS\",\"ARGOS\",\"Transfer Out and Debits\",\"STANDARD PURCHASES\","
                   "\"Purchases and Adjustments\",\"PURCHASE\",\"Online and Electronic Banking Deductions\","
                   "\"ATMMisc Check Card Transactions\",\"NEWCHARGES\"");

// The list is the literal phrases followed by every TotalPhrases entry, so any total line is also
// a balance line. SectionStopsAndBalances and BalancesAndBreaks build on this list.
const QString BalanceLinePhrases =
    Join({QStringLiteral(
              "\"START BALANCE\",\"CLOSING TOTAL\",\"TOTAL OF\",\"SUBTOTAL\",\"SALDO AWAL\",\"SALDO AKHIR\","
              "\"CLOSING BALANCE\",\"NEW BALANCE\",\"OPENING BALANCE\",\"TOTALS YEAR\",\"BALANCE BROUGHT FORWARD\","
              "\"Saldo oorgebring\",\"Average credit balance\",\"SALDO ANTERIOR\",\"SALDO INICIAL\","
              "\"Openingsaldo\",\"Afsluitingsaldo\",\"BALANCE FORWARD\",\"TOTALS\",\"TOTAL WITHDRAWALS\","
              "\"TOTAL DEPOSITS\",\"NET AMOUNT ACTIVITY\",\"CLOSING TOTALS\",\"TOTAL CHECKS\","
              "\"TOTAL CHECKS PAID\",\"Votre ancien solde\",\"Votre nouveau solde\",\"TOTAL PAYMENT ACTIVITY\","
              "\"TOTAL PURCHASE ACTIVITY\",\"TOTAL CHECKS PAID\",\"Total des opérations\",\"Nouveau solde\","
              "\"TOTAL TRANSACTIONS THIS\",\"TOTAL OTHER\",\"SALDO INIZIALE\",\"SALDO FINALE\",\"TOTAL ATM\","
              "\"Zůstatek\",\"ALANCE\",\"MINIMUM DUE\",\"PLEASE PAY AT LEAST\",\"OPEN BALANCE\",\"CLOSE BALANCE\","
              "\"RESULTS TOTAL\",\"TOTAL TRANSACTIONS FOR\",\"TOTAL PURCHASES\",\"NET AMOUNT OF MONTHLY\","
              "\"CLOSING BALANCE\",\"LESSTHAN\""),
          TotalPhrases});

// These are uppercase openers in several languages. No composite in this file takes them.
const QString CarryOverPhrases = QStringLiteral(
    "\"OPENING BALANCE\",\"CLOSING BALANCE\",\"BEGINNING BALANCE\",\"ENDING BALANCE\",\"STARTING BALANCE\","
    "\"BALANCE BROUGHT FORWARD\",\"BALANCE CARRIED FORWARD\",\"BROUGHT FORWARD\",\"CARRIED FORWARD\","
    "\"BALANCE FORWARD\",\"PREVIOUS BALANCE\",\"NEW BALANCE\",\"ALTER KONTOSTAND\",\"NEUER KONTOSTAND\","
    "\"ALTER SALDO\",\"NEUER SALDO\",\"ANFANGSSALDO\",\"ENDSALDO\",\"KONTOSTAND AM\",\"KONTOSTAND VOM\","
    "\"ÜBERTRAG\",\"UEBERTRAG\",\"SALDOVORTRAG\",\"SOLDE PRÉCÉDENT\",\"SOLDE PRECEDENT\",\"ANCIEN SOLDE\","
    "\"NOUVEAU SOLDE\",\"SOLDE INITIAL\",\"SOLDE FINAL\",\"SOLDE AU\",\"SOLDE CRÉDITEUR\",\"SOLDE CREDITEUR\","
    "\"SOLDE DÉBITEUR\",\"SOLDE DEBITEUR\",\"À REPORTER\",\"A REPORTER\",\"SOUS TOTAL\",\"TOTAUX DES MOUVEMENTS\","
    "\"TOTAL DES MOUVEMENTS\",\"SALDO ANTERIOR\",\"SALDO FINAL\",\"SALDO INICIAL\",\"SALDO ACTUAL\","
    "\"SUMA Y SIGUE\",\"SALDO INIZIALE\",\"SALDO FINALE\",\"SALDO PRECEDENTE\",\"SALDO DO DIA\","
    "\"SALDO POCZĄTKOWE\",\"SALDO KOŃCOWE\",\"SALDO POPRZEDNIE\",\"SALDO OTWARCIA\",\"SALDO ZAMKNIĘCIA\","
    "\"Z PRZENIESIENIA\",\"DO PRZENIESIENIA\",\"ВХОДЯЩИЙ ОСТАТОК\",\"ИСХОДЯЩИЙ ОСТАТОК\",\"ОСТАТОК НА НАЧАЛО\","
    "\"ОСТАТОК НА КОНЕЦ\",\"ВХОДЯЩЕЕ САЛЬДО\",\"ИСХОДЯЩЕЕ САЛЬДО\",\"ВХІДНИЙ ЗАЛИШОК\",\"ВИХІДНИЙ ЗАЛИШОК\","
    "\"ЗАЛИШОК НА ПОЧАТОК\",\"ЗАЛИШОК НА КІНЕЦЬ\",\"ВХІДНЕ САЛЬДО\",\"ВИХІДНЕ САЛЬДО\"");

// This is the widest title vocabulary. Compared with HeaderWords, it adds check, balance,
// reference, currency and instrument titles and the full description list, plus an inline pair,
// but it lacks DateHeaderSecondWords.
const QString AllHeaderWords =
    Join({DateHeaderWords, DebitHeaderWords, CreditHeaderWords, AmountHeaderWords, CheckHeaderWords, DetailsHeaderWords,
          TypeHeaderWords, BalanceHeaderWords, ReferenceHeaderWords, QStringLiteral("\"APACCOUNT\",\"ACCOUNT\""),
          CurrencyHeaderWords, InstrumentHeaderWords});
// This list is built from the date, second-line date, amount, money-out, money-in, short
// description and type titles. Check titles are left out and added separately in
// HeaderWordsWithCheck.
const QString HeaderWords = Join({DateHeaderWords, DateHeaderSecondWords, AmountHeaderWords, DebitHeaderWords,
                                  CreditHeaderWords, ShortDetailsHeaderWords, TypeHeaderWords});
// This is HeaderWords with the check titles appended at the end, so it holds every phrase of
// HeaderWords.
const QString HeaderWordsWithCheck = Join({HeaderWords, CheckHeaderWords});
// It is built from short date titles followed by check titles.
const QString ShortDateAndCheckWords = Join({ShortDateHeaderWords, CheckHeaderWords});
// Description, check and type titles are absent.
const QString ColumnTitleWords = Join({DateHeaderWords, DebitHeaderWords, CreditHeaderWords, AmountHeaderWords,
                                       ReferenceHeaderWords, BalanceHeaderWords});
// DateColumnWords supplies the dates here, rather than DateHeaderWords.
const QString ValueColumnWords =
    Join({DateColumnWords, AmountHeaderWords, TypeHeaderWords, DebitHeaderWords, CreditHeaderWords});
// The empty quoted entry comes first, ahead of the money-out, money-in, amount and balance titles.
const QString MoneyColumnWords =
    Join({QStringLiteral("\"\""), DebitHeaderWords, CreditHeaderWords, AmountHeaderWords, BalanceHeaderWords});
// Money-out titles come first, then money-in titles.
const QString DebitCreditWords = Join({DebitHeaderWords, CreditHeaderWords});
// Amount titles come first, then balance titles.
const QString AmountBalanceWords = Join({AmountHeaderWords, BalanceHeaderWords});
// The full description list comes first, then check titles and type titles.
const QString MemoColumnWords = Join({DetailsHeaderWords, CheckHeaderWords, TypeHeaderWords});
// These phrases are appended last to SectionStops, BalancesAndBreaks and TableStopPhrases.
const QString PageBreakPhrases =
    QStringLiteral("\"Please detach here\",\"Gap in check sequence\",\"THERE WERE\",\"continued on\"");
// The order is totals, non-transaction sections, activity sections, an inline "TRANSFERS", then
// check, deposit and withdrawal sections, then page breaks. "TRANSFERS" appears in no other list.
const QString SectionStops =
    Join({TotalPhrases, NonTransactionSections, ActivitySections, QStringLiteral("\"TRANSFERS\""), CheckSections,
          DepositSections, WithdrawalSections, PageBreakPhrases});
// Every balance-line phrase is appended after SectionStops.
const QString SectionStopsAndBalances = Join({SectionStops, BalanceLinePhrases});
// Balance lines come first, then the page-break phrases.
const QString BalancesAndBreaks = Join({BalanceLinePhrases, PageBreakPhrases});
// Check and non-transaction titles are left out, so only withdrawal, deposit and activity titles
// count here.
const QString SectionTitles = Join({WithdrawalSections, DepositSections, ActivitySections});
// It holds the same phrases as DepositAndCheckSections, with the two parts in the opposite order.
const QString CheckAndDepositSections = Join({CheckSections, DepositSections});
const QString DepositAndCheckSections = Join({DepositSections, CheckSections});
// Withdrawal titles come first, then check titles. Deposit titles are absent.
const QString WithdrawalAndCheckSections = Join({WithdrawalSections, CheckSections});
// The page-break phrases are followed by five card-statement openers.
const QString TableStopPhrases = Join({PageBreakPhrases, QStringLiteral("\"NEW BALANCE\",\"MINIMUM PAYMENT\","
                                                                        "\"PAYMENT DUE DATE\",\"AMOUNT PAID\","
                                                                        "\"TOTAL DUES\"")});
// These phrases are also the tail of NotTitleOpeners.
const QString CardInfoWords =
    QStringLiteral("\"Debit Card No.\",\"vreemde valuta\",\"in euro's\",\"PAYMENT METHOD\",\"PAYMENT DUE DATE\"");
// Three statement-detail openers come first, followed by every CardInfoWords phrase.
const QString NotTitleOpeners =
    Join({QStringLiteral("\"PAYMENT DUE DATE\",\"STATEMENT CLOSING DATE\",\"ACCOUNT NUMBER\""), CardInfoWords});
const QString MonthAbbreviations =
    QStringLiteral("\"JAN\",\"FEB\",\"MAR\",\"APR\",\"MAY\",\"JUN\",\"JUL\",\"AUG\",\"SEP\",\"OCT\",\"NOV\",\"DEC\"");
// "MAY" appears twice because it is both a three-letter name and a full name.
const QString MonthNames =
    Join({MonthAbbreviations, QStringLiteral("\"JANUARY\",\"FEBRUARY\",\"MARCH\",\"APRIL\",\"MAY\","
                                             "\"JUNE\",\"JULY\",\"AUGUST\",\"SEPTEMBER\",\"OCTOBER\","
                                             "\"NOVEMBER\",\"DECEMBER\"")});
// Each digit is its own phrase, so the ten entries cover every single digit.
const QString Digits = QStringLiteral("\"0\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\"");

} // namespace StatementKeywords

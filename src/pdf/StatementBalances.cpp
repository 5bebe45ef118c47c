// Quorble - the balances a statement prints for each of its accounts, and the proof of its rows by them.
#include "pdf/StatementBalances.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "pdf/Line.h"
#include "pdf/TextElement.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr auto Options = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

// Half a cent: printed balances carry cents, anything below is floating-point noise.
bool SameMoney(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

// A date in front of a label ("01/01 Balance brought forward") or a number that is no account's.
bool StartsWithDate(const QString& text)
{
    static const QRegularExpression date(QStringLiteral(R"(^\s*\d{1,4}[./-]\d{1,2}(?:[./-]\d{2,4})?\.?(?:\s|$))"));
    return date.match(text).hasMatch();
}

const QRegularExpression& LabelExpression()
{
    static const QRegularExpression labels(
        QStringLiteral(R"(\b(?:)"
                       // opening
                       R"((?<open>(?:beginning|opening|previous|starting|start|prior|old|initial)\s+balance|)"
                       R"(balance\s+(?:brought\s+)?(?:forward|b/f)|brought\s+forward|alter\s+(?:kontostand|saldo)|)"
                       R"(anfangssaldo|saldo\s+alt|saldovortrag|saldo\s+(?:anterior|inicial|iniziale|precedente)|)"
                       R"(solde\s+(?:pr[ée]c[ée]dent|initial|de\s+d[ée]but)|ancien\s+solde|входящий\s+остаток|)"
                       R"(openingsaldo|beginsaldo|saldo\s+oorgebring)|)"
                       // closing
                       R"((?<close>(?:ending|closing|new|final)\s+balance|balance\s+carried\s+forward|balance\s+c/f|)"
                       R"(carried\s+forward|neuer\s+(?:kontostand|saldo)|endsaldo|saldo\s+neu|)"
                       R"(saldo\s+(?:final|finale|actual)|nouveau\s+solde|solde\s+(?:final|de\s+fin)|)"
                       R"(исходящий\s+остаток|afsluitingsaldo|eindsaldo))"
                       R"()(?!\w))"),
        Options);
    return labels;
}

// A text in front of a label that leaves it a label: nothing, a date, or a few words ("Your", "Checking").
bool LabelPrefix(const QString& prefix)
{
    const QString trimmed = prefix.trimmed();
    if (trimmed.isEmpty() || StartsWithDate(trimmed + QLatin1Char(' ')))
        return trimmed.isEmpty() || trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() <= 2;
    return trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() <= 3 && !FindPrintedAmount(trimmed).Found;
}

// The lines of a page: elements whose tops lie within half the first one's height, in the page's order.
std::vector<std::vector<const TTextElement*>> PageLines(const TPage& page)
{
    std::vector<std::vector<const TTextElement*>> lines;
    for (const auto& owned : page.Texts) {
        const TTextElement* e = owned.get();
        if (!lines.empty()) {
            const TTextElement* start = lines.back().front();
            if (std::abs(qint64(e->Top) - start->Top) <= start->Height / 2) {
                lines.back().push_back(e);
                continue;
            }
        }
        lines.push_back({e});
    }
    return lines;
}

// Lines worth the expressions: a balance or account word in them.
bool MayHoldBalanceOrNumber(const QString& text)
{
    static const QRegularExpression stems(
        QStringLiteral(R"(alanc|aldo|olde|ontostand|остат|ccount|cct|onto|IBAN|ard|uenta|ompte|orward)"), Options);
    return stems.match(text).hasMatch();
}

} // namespace

TPrintedAmount FindPrintedAmount(const QString& text)
{
    // Cents are required: whole numbers are counts, years and account numbers. A date's parts are no amount.
    static const QRegularExpression amount(
        QStringLiteral(R"((\()?\s*([-+−])?\s*(?:[$€£]|EUR|USD|GBP|CHF)?\s*([-+−])?\s*)"
                       R"((?<![\d.,/:])((?:\d{1,3}(?:[.,' \x{00A0}]\d{3})+|\d+)[.,]\d{2})(?![\d.,/:]))"
                       R"(\s*(\))?\s*(?:[$€£]|EUR|USD|GBP|CHF)?(?:\s*\b(CR|DR|H|S)\b|(-))?)"),
        QRegularExpression::CaseInsensitiveOption);
    TPrintedAmount found;
    const QRegularExpressionMatch m = amount.match(text);
    if (!m.hasMatch())
        return found;
    const QString number = m.captured(4);
    QString digits;
    for (const QChar c : number)
        if (c.isDigit())
            digits += c;
    found.Found = true;
    found.Value = digits.toDouble() / 100.0;
    const auto minus = [](const QString& s) { return s == QLatin1String("-") || s == QStringLiteral("−"); };
    found.Minus = (!m.captured(1).isEmpty() && !m.captured(5).isEmpty()) || minus(m.captured(2)) ||
                  minus(m.captured(3)) || !m.captured(7).isEmpty();
    const QString mark = m.captured(6).toUpper();
    found.CreditMark = mark == QLatin1String("CR") || mark == QLatin1String("H");
    found.DebitMark = mark == QLatin1String("DR") || mark == QLatin1String("S");
    return found;
}

std::vector<TBalanceLabelMatch> FindBalanceLabels(const QString& line)
{
    std::vector<TBalanceLabelMatch> labels;
    auto it = LabelExpression().globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype from = labels.empty() ? 0 : labels.back().End;
        if (labels.empty() && !LabelPrefix(line.mid(from, m.capturedStart() - from)))
            break;
        labels.push_back(
            {m.capturedLength(QStringLiteral("open")) > 0 ? TBalanceLabel::Opening : TBalanceLabel::Closing,
             m.capturedStart(), m.capturedEnd()});
    }
    return labels;
}

QString FindAccountNumber(const QString& line)
{
    // The label starts the line, maybe after a word or two naming the account ("Savings", "Primary"). A bare
    // "Account" needs such a word or a colon: "Transfer to account 1234" in a row's text names no section.
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*(?:[\p{L}]+\s+){0,2}?)"
                       R"((?:account\s*(?:number|no\.?|nr\.?|#|ending\s+in)|acct\.?\s*(?:number|no\.?|#)?|)"
                       R"(card\s*(?:number|no\.?|#|ending\s+in)|kontonummer|konto-?\s*nr\.?|(?:giro|spar)?konto\s*:|)"
                       R"((?:giro|spar)konto|iban|num[ée]ro\s+de\s+compte|n°\s*de\s*compte|compte\s+n°|)"
                       R"(n[úu]mero\s+de\s+cuenta|cuenta\s+n[°º.]|conto\s+n[°º.]|numero\s+conto|)"
                       R"((?:checking|chequing|savings|current|cheque|business)\s+account\s*:?))"
                       R"(\s*[:#.]?\s*((?:[A-Z]{2}\d{2}\s?)?(?:[0-9Xx*•]+[ -]?){0,7}\d{2,})(?![\d.,]))"),
        Options);
    if (StartsWithDate(line))
        return {};
    const QRegularExpressionMatch m = number.match(line);
    if (!m.hasMatch())
        return {};
    QString found = m.captured(1);
    found.remove(QLatin1Char(' '));
    found.remove(QLatin1Char('-'));
    qsizetype digits = 0;
    for (const QChar c : found)
        digits += c.isDigit() ? 1 : 0;
    return digits >= 4 ? found.toUpper() : QString();
}

void TStatementBalances::Note(TBalanceLabel label, const TPrintedAmount& amount, int page, int top)
{
    // An opening balance after a closing one that it does not carry over opens another part of the statement
    // (a second account that prints no number of its own).
    if (label == TBalanceLabel::Opening && FSections.back().Closing.Found &&
        !SameMoney(FSections.back().Closing.BankBalance(), amount.BankBalance()))
        FSections.push_back({FSections.back().Number, page, top, {}, {}, nullptr, {}});
    TSection& section = FSections.back();
    // The first opening balance opens the statement (later ones are carried over from page to page); the last
    // closing balance closes it.
    if (label == TBalanceLabel::Opening && !section.Opening.Found)
        section.Opening = amount;
    else if (label == TBalanceLabel::Closing)
        section.Closing = amount;
}

void TStatementBalances::Read(const TPages& pages)
{
    for (size_t p = 0; p < pages.size(); ++p) {
        const TPage& page = *pages[p];
        const auto lines = PageLines(page);
        for (size_t l = 0; l < lines.size(); ++l) {
            const auto& line = lines[l];
            QString text;
            std::vector<qsizetype> starts;
            for (const TTextElement* e : line) {
                if (!text.isEmpty())
                    text += QLatin1Char(' ');
                starts.push_back(text.size());
                text += e->Value();
            }
            if (!MayHoldBalanceOrNumber(text))
                continue;
            const int top = line.front()->Top;
            // A page header prints the number beside other texts ("Everyday Checking   Account Number: 1234"):
            // each text of the line may start it.
            QString number;
            for (size_t j = 0; j < starts.size() && number.isEmpty(); ++j)
                number = FindAccountNumber(text.mid(starts[j]));
            if (!number.isEmpty()) {
                const bool known = std::any_of(FSections.begin(), FSections.end(),
                                               [&](const TSection& s) { return s.Number == number; });
                if (FSections.empty()) {
                    FSections.push_back({number, int(p), top, {}, {}, nullptr, {}});
                } else if (FSections.back().Number.isEmpty()) {
                    FSections.back().Number = number;
                } else if (FSections.back().Number != number && !(known && p > 0 && top < page.Height / 8) &&
                           (FSections.back().Opening.Found || FSections.back().Closing.Found)) {
                    // A number printed again in a later page's header is no new section, and neither is a second
                    // number before the section printed any balance (a Girokonto's number over its IBAN).
                    FSections.push_back({number, int(p), top, {}, {}, nullptr, {}});
                }
            }
            std::vector<TBalanceLabelMatch> labels;
            for (size_t j = 0; j < starts.size() && labels.empty(); ++j) {
                labels = FindBalanceLabels(text.mid(starts[j]));
                for (TBalanceLabelMatch& m : labels) {
                    m.Start += starts[j];
                    m.End += starts[j];
                }
            }
            for (size_t k = 0; k < labels.size(); ++k) {
                const qsizetype end = k + 1 < labels.size() ? labels[k + 1].Start : text.size();
                TPrintedAmount amount = FindPrintedAmount(text.mid(labels[k].End, end - labels[k].End));
                if (!amount.Found && l + 1 < lines.size()) {
                    // A summary box prints its titles over its values: the value under the title counts.
                    int left = INT_MAX;
                    int right = INT_MIN;
                    for (size_t j = 0; j < line.size(); ++j) {
                        const qsizetype from = starts[j];
                        const qsizetype to = from + line[j]->Value().size();
                        if (to > labels[k].Start && from < labels[k].End) {
                            left = std::min(left, line[j]->Left);
                            right = std::max(right, line[j]->Right());
                        }
                    }
                    for (const TTextElement* below : lines[l + 1]) {
                        if (below->Left <= right && below->Right() >= left) {
                            amount = FindPrintedAmount(below->Value());
                            if (amount.Found)
                                break;
                        }
                    }
                }
                if (!amount.Found)
                    continue;
                if (FSections.empty())
                    FSections.push_back({QString(), int(p), top, {}, {}, nullptr, {}});
                Note(labels[k].Label, amount, int(p), top);
            }
        }
    }
}

void TStatementBalances::Locate(const TPages& pages)
{
    for (size_t p = 0; p < pages.size(); ++p) {
        for (const auto& e : pages[p]->Texts)
            FPlaces.insert(e.get(), {int(p), e->Top});
        for (const auto& e : pages[p]->Discarded)
            FPlaces.insert(e.get(), {int(p), e->Top});
    }
}

TParsedAccount* TStatementBalances::AccountOf(const TLine& row, const QString& fileName, TStatementType type)
{
    for (const TTextElement* e : row.Texts) {
        const auto place = FPlaces.constFind(e);
        if (place != FPlaces.constEnd()) {
            FLastPlace = *place;
            break;
        }
    }
    if (FSections.empty())
        FSections.push_back({});
    FRowSection = 0;
    for (size_t s = 1; s < FSections.size(); ++s)
        if (QPair<int, int>(FSections[s].Page, FSections[s].Top) <= FLastPlace)
            FRowSection = int(s);
    TSection& section = FSections[size_t(FRowSection)];
    if (section.Account != nullptr)
        return section.Account;

    // Named by its number as a download names its account, so the account boxes and the names remembered for
    // it work alike; a statement that prints no number goes to "Default", as before.
    const bool card = type == TStatementType::CreditCard;
    const QString rawType = section.Number.isEmpty() ? QString()
                            : card                   ? QStringLiteral("CREDITCARD")
                                                     : QStringLiteral("CHECKING");
    for (const TSection& other : FSections)
        if (other.Account != nullptr && other.Number == section.Number)
            section.Account = other.Account;
    const QString label = TParsedAccount::GetAccountLabel(QString(), section.Number, rawType);
    if (section.Account == nullptr)
        section.Account = ParsedAccounts().FindByLabel(label);
    if (section.Account == nullptr) {
        section.Account = TParsedAccount::Create(section.Number.isEmpty() ? QString() : fileName);
        section.Account->FAccountID = section.Number;
        section.Account->FAccountRawType = rawType;
        if (!rawType.isEmpty())
            section.Account->FAccountType = quint8(TParsedAccount::GetAccountType(rawType));
    }
    if (card)
        section.Account->FAccountType = AccountTypeCreditCard;
    return section.Account;
}

void TStatementBalances::Add(TParsedTransaction* t, const QString& balance)
{
    if (FRowSection >= 0 && size_t(FRowSection) < FSections.size())
        FSections[size_t(FRowSection)].Rows.push_back({t, FindPrintedAmount(balance)});
}

void TStatementBalances::Prove(TStatementType type, const QString& fileName)
{
    const bool card = type == TStatementType::CreditCard;
    // The parts of one numbered account are proven together; a part without a number is proven on its own.
    std::vector<std::vector<size_t>> groups;
    for (size_t i = 0; i < FSections.size(); ++i) {
        const TSection& s = FSections[i];
        if (s.Account == nullptr)
            continue;
        const auto same = std::find_if(groups.begin(), groups.end(), [&](const std::vector<size_t>& g) {
            return !s.Number.isEmpty() && FSections[g.front()].Account == s.Account;
        });
        if (same != groups.end())
            same->push_back(i);
        else
            groups.push_back({i});
    }

    for (const std::vector<size_t>& group : groups) {
        TParsedAccount* account = FSections[group.front()].Account;
        TPrintedAmount opening;
        TPrintedAmount closing;
        std::vector<TRow> rows;
        for (const size_t i : group) {
            const TSection& s = FSections[i];
            if (!opening.Found)
                opening = s.Opening;
            if (s.Closing.Found)
                closing = s.Closing;
            rows.insert(rows.end(), s.Rows.begin(), s.Rows.end());
        }
        // The running balance in the transactions' terms (a card's balance is what is owed, its rows negative).
        const double openingBalance = card ? -opening.OwedBalance() : opening.BankBalance();

        // Walks the rows oldest first: each printed balance must be the one before it plus the rows since. A
        // lone row that misses only by its sign is a flip; the other misses are marked when `mark`.
        struct TWalk
        {
            int Missed = 0;
            std::vector<TParsedTransaction*> Flips;
        };
        const auto walk = [&](bool newestFirst, bool mark) {
            TWalk result;
            bool havePrevious = opening.Found;
            double previous = openingBalance;
            double pending = 0;
            int pendingRows = 0;
            for (size_t i = 0; i < rows.size(); ++i) {
                const TRow& row = rows[newestFirst ? rows.size() - 1 - i : i];
                TParsedTransaction& t = *row.Transaction;
                pending += t.GetAmount();
                ++pendingRows;
                if (!row.Balance.Found)
                    continue;
                const double balance = card ? -row.Balance.OwedBalance() : row.Balance.BankBalance();
                if (havePrevious && !SameMoney(balance - previous, pending)) {
                    if (pendingRows == 1 && SameMoney(balance - previous, -t.GetAmount())) {
                        result.Flips.push_back(&t);
                    } else {
                        ++result.Missed;
                        if (mark)
                            t.SetBalanceStepWrong(true);
                    }
                }
                previous = balance;
                havePrevious = true;
                pending = 0;
                pendingRows = 0;
            }
            return result;
        };
        const TWalk backwards = walk(true, false);
        const TWalk forwards = walk(false, false);
        const bool newestFirst = backwards.Missed + backwards.Flips.size() < forwards.Missed + forwards.Flips.size();
        const TWalk found = newestFirst ? backwards : forwards;
        double sum = 0;
        for (const TRow& row : rows)
            sum += row.Transaction->GetAmount();

        // Plain debits and credits told only by the balance: a row takes its step's sign, but only when that
        // makes every step and the printed totals agree. A balance misread is no reason to turn a sign.
        if (!found.Flips.empty() && found.Missed == 0) {
            double flipped = sum;
            for (const TParsedTransaction* t : found.Flips)
                flipped -= 2 * t->GetAmount();
            const double change = card ? -flipped : flipped;
            const double closingBalance = card ? closing.OwedBalance() : closing.BankBalance();
            const double openingPrinted = card ? opening.OwedBalance() : opening.BankBalance();
            if (!(opening.Found && closing.Found) || SameMoney(openingPrinted + change, closingBalance)) {
                for (TParsedTransaction* t : found.Flips)
                    t->SetAmount(-t->GetAmount());
                sum = flipped;
            }
        }
        const int stepsWrong = walk(newestFirst, true).Missed;

        TBalanceProof proof;
        proof.FileName = fileName;
        proof.HasOpening = opening.Found;
        proof.HasClosing = closing.Found;
        proof.Opening = card ? opening.OwedBalance() : opening.BankBalance();
        proof.Closing = card ? closing.OwedBalance() : closing.BankBalance();
        proof.Change = card ? -sum : sum;
        proof.Count = int(rows.size());
        proof.StepsWrong = stepsWrong;
        account->FBalanceProofs.push_back(proof);
    }
}

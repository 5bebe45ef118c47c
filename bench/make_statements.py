#!/usr/bin/env python3
"""Writes fictional statements and rule tables for benchmarks, the same every time.

  make_statements.py ofx COUNT OUT        OFX 1.02 download: checking, savings and card statements
  make_statements.py qif COUNT OUT        QIF file: the same three accounts with account blocks
  make_statements.py ofx-accounts COUNT OUT   COUNT statements of one transaction each (COUNT accounts)
  make_statements.py rules COUNT OUT.ini  settings file with COUNT rename rules of every star form

Statements look like real downloads: payees of a few hundred merchants, chains with store numbers (about
6,000 distinct payee texts in 20,000 transactions, 30,000 in 200,000), mixed signs, dates over five years,
memos, check numbers, categories with subcategories and transfers. The rules are what a user who mapped
most payees would have typed: exact payees, chains with a star on either side or both, and one "*" row at
the end of the payee-to-category table.
"""
import datetime
import random
import sys

PLACES = ["GREEN", "NORTH", "CITY", "RIVERSIDE", "HILLTOP", "LAKESIDE", "MAIN ST", "SUNSET", "OAK", "PINE",
          "MAPLE", "HARBOR", "VALLEY", "PARK", "STATION", "UNION", "EAGLE", "CEDAR", "BAYVIEW", "GOLDEN"]
TRADES = ["GROCERY", "MARKET", "COFFEE SHOP", "PHARMACY", "HARDWARE", "DINER", "BAKERY", "FUEL", "BOOKS",
          "PIZZA", "CAFE", "DELI", "AUTO REPAIR", "CLEANERS", "PET SUPPLY", "WINE SHOP", "FLORIST", "TAVERN"]
# Merchants that look the same everywhere, with what their lines carry.
FIXED = ["AMAZON MKTPLACE PMTS", "NETFLIX.COM", "CITY WATER UTIL", "ACME CORP PAYROLL", "NORTHWIND INSURANCE",
         "ONLINE TRANSFER TO SAV", "ONLINE TRANSFER FROM CHK", "ATM WITHDRAWAL", "INTEREST PAYMENT",
         "MONTHLY SERVICE FEE", "STREAMFLIX SUBSCRIPTION", "METRO TRANSIT", "PAGE TURNER BOOKS",
         "SHELL OIL", "CORNER CAFE", "RIVERSIDE PHARMACY"]
CATEGORIES = ["Food:Groceries", "Food:Dining", "Food:Coffee", "Auto:Fuel", "Auto:Service", "Utilities:Water",
              "Utilities:Electric", "Household", "Household:Tools", "Pets", "Gifts", "Books", "Entertainment",
              "Insurance", "Salary", "Interest Inc", "Bank Charges", "Medical", "Clothing", "Travel:Transit",
              "[Savings]", "[Checking]", "Misc"]
TYPES = ["DEBIT", "POS", "CHECK", "XFER", "PAYMENT", "FEE"]


def merchants():
    """(name, stores) for every merchant: chains have many numbered stores, single shops have none."""
    rnd = random.Random(7)
    result = [(f"{p} {t}", rnd.choice([0, 0, 3, 20, 200, 1000])) for p in PLACES for t in TRADES]
    result += [(f, 0) for f in FIXED]
    rnd.shuffle(result)
    return result


MERCHANTS = merchants()


def ranked(n, s):
    """Cumulative weights of ranks 0..n-1 falling off as 1/(rank+1)^s: few items get most of the business."""
    total, cumulative = 0.0, []
    for k in range(n):
        total += 1.0 / (k + 1) ** s
        cumulative.append(total)
    return cumulative


MERCHANT_WEIGHTS = ranked(len(MERCHANTS), 0.9)
STORE_WEIGHTS = {stores: ranked(stores, 0.5) for stores in {m[1] for m in MERCHANTS} if stores}
CATEGORY_WEIGHTS = ranked(len(CATEGORIES), 1.0)


def payee(rnd):
    name, stores = rnd.choices(MERCHANTS, cum_weights=MERCHANT_WEIGHTS)[0]
    if stores:
        store = rnd.choices(range(1, stores + 1), cum_weights=STORE_WEIGHTS[stores])[0]
        return f"{name} #{store}" if rnd.random() < 0.5 else f"{name} {store:05d}"
    return name


def transactions(n):
    """(account, date, cents, payee, memo, check, category, kind) in date order per account."""
    rnd = random.Random(42)
    start = datetime.date(2019, 1, 1)
    rows = []
    for i in range(n):
        account = rnd.choices([0, 1, 2], [6, 1, 3])[0]
        day = start + datetime.timedelta(days=(i * 5 * 365) // max(n, 1))
        p = payee(rnd)
        if "PAYROLL" in p or "INTEREST" in p or "FROM" in p:
            cents = rnd.randint(1000, 400000)
        else:
            cents = -rnd.randint(50, 90000) if rnd.random() < 0.9 else rnd.randint(50, 20000)
        check = str(1000 + i) if account == 0 and rnd.random() < 0.05 else ""
        memo = rnd.choice(["POS PURCHASE", "DEBIT CARD PURCHASE XXXXXX4412", "RECURRING", "", "ONLINE PAYMENT",
                           f"REF {rnd.randint(0, 999999):06d}"])
        category = rnd.choices(CATEGORIES, cum_weights=CATEGORY_WEIGHTS)[0]
        kind = "CREDIT" if cents > 0 else ("CHECK" if check else rnd.choice(TYPES))
        rows.append((account, day, cents, p, memo, check, category, kind))
    return rows


def amount(cents):
    return "%s%d.%02d" % ("-" if cents < 0 else "", abs(cents) // 100, abs(cents) % 100)


OFX_HEADER = ("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
              "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n")


def ofx_transaction(out, fitid, row):
    _, day, cents, p, memo, check, _, kind = row
    out.write("<STMTTRN>\r\n<TRNTYPE>%s\r\n<DTPOSTED>%s120000.000[-5:EST]\r\n<TRNAMT>%s\r\n<FITID>%010d\r\n"
              % (kind, day.strftime("%Y%m%d"), amount(cents), fitid))
    if check:
        out.write("<CHECKNUM>%s\r\n" % check)
    out.write("<NAME>%s\r\n" % p[:32])
    if memo:
        out.write("<MEMO>%s\r\n" % memo)
    out.write("</STMTTRN>\r\n")


def ofx_statement(out, card, acctid, acctype, rows, first_fitid):
    end = rows[-1][1].strftime("%Y%m%d") if rows else "20231231"
    if card:
        out.write("<CREDITCARDMSGSRSV1>\r\n<CCSTMTTRNRS>\r\n<TRNUID>1\r\n<CCSTMTRS>\r\n<CURDEF>USD\r\n"
                  "<CCACCTFROM>\r\n<ACCTID>%s\r\n</CCACCTFROM>\r\n" % acctid)
    else:
        out.write("<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n<STMTRS>\r\n<CURDEF>USD\r\n<BANKACCTFROM>\r\n"
                  "<BANKID>211370545\r\n<ACCTID>%s\r\n<ACCTTYPE>%s\r\n</BANKACCTFROM>\r\n" % (acctid, acctype))
    out.write("<BANKTRANLIST>\r\n<DTSTART>20190101\r\n<DTEND>%s\r\n" % end)
    for k, row in enumerate(rows):
        ofx_transaction(out, first_fitid + k, row)
    out.write("</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1000.00\r\n<DTASOF>%s\r\n</LEDGERBAL>\r\n" % end)
    if card:
        out.write("</CCSTMTRS>\r\n</CCSTMTTRNRS>\r\n</CREDITCARDMSGSRSV1>\r\n")
    else:
        out.write("</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n")


def ofx(n, out):
    rows = transactions(n)
    out.write(OFX_HEADER)
    fitid = 0
    for account, (card, acctid, acctype) in enumerate([(False, "000123456789", "CHECKING"),
                                                       (False, "000123456790", "SAVINGS"),
                                                       (True, "4412000011112222", "")]):
        mine = [r for r in rows if r[0] == account]
        ofx_statement(out, card, acctid, acctype, mine, fitid)
        fitid += len(mine)
    out.write("</OFX>\r\n")


def ofx_accounts(n, out):
    """One statement per transaction: n accounts in one file."""
    rows = transactions(n)
    out.write(OFX_HEADER)
    for i, row in enumerate(rows):
        ofx_statement(out, False, "%012d" % (100000 + i), "CHECKING", [row], i)
    out.write("</OFX>\r\n")


def qif(n, out):
    rows = transactions(n)
    for account, (name, kind) in enumerate([("Checking", "Bank"), ("Savings", "Bank"), ("Visa", "CCard")]):
        out.write("!Account\r\nN%s\r\nT%s\r\n^\r\n!Type:%s\r\n" % (name, kind, kind))
        for _, day, cents, p, memo, check, category, _ in (r for r in rows if r[0] == account):
            out.write("D%s\r\nT%s\r\n" % (day.strftime("%m/%d/%Y"), amount(cents)))
            if check:
                out.write("N%s\r\n" % check)
            out.write("P%s\r\n" % p.title())
            if memo:
                out.write("M%s\r\n" % memo)
            out.write("L%s\r\nC*\r\n^\r\n" % category)


def rules(n, out):
    """n rules over the three tables (60% payee, 30% payee-to-category, 10% category), unique keys."""
    rnd = random.Random(11)
    forms = ["%s", "%s*", "*%s", "*%s*"]
    payee_rows, category_rows, categories = [], [], []
    seen = [set(), set(), set()]

    def add(table, rows, key, value):
        if key.upper() not in seen[table]:
            seen[table].add(key.upper())
            rows.append("%s=%s" % (key, value))

    while len(payee_rows) < n * 6 // 10:
        name, stores = MERCHANTS[rnd.randrange(len(MERCHANTS))]
        form = rnd.choice(forms)
        key = name if not stores or rnd.random() < 0.5 else "%s #%d" % (name, rnd.randint(1, stores))
        add(0, payee_rows, form % key.lower() if rnd.random() < 0.2 else form % key, name.title())
    while len(category_rows) < n * 3 // 10 - 1:
        name, stores = MERCHANTS[rnd.randrange(len(MERCHANTS))]
        word = rnd.choice(name.split())
        key = rnd.choice(forms) % (name if rnd.random() < 0.7 else word)
        add(1, category_rows, key, rnd.choice(CATEGORIES))
    category_rows.append("*=Misc")
    while len(categories) < n - len(payee_rows) - len(category_rows):
        base = rnd.choice(CATEGORIES)
        key = rnd.choice(forms) % (base if rnd.random() < 0.3 else "%s %d" % (base, rnd.randint(1, 10000)))
        add(2, categories, key, base.split(":")[0])
    out.write("[main]\n")
    for table, rows in (("payeemapping", payee_rows), ("payeecategorymapping", category_rows),
                        ("categorymapping", categories)):
        out.write("%s=%d\n" % (table, len(rows)))
    for table, rows in (("payeemapping", payee_rows), ("payeecategorymapping", category_rows),
                        ("categorymapping", categories)):
        out.write("[main_%s]\n" % table)
        for i, row in enumerate(rows):
            out.write("%d=%s\n" % (i, row))


if __name__ == "__main__":
    kinds = {"ofx": ofx, "qif": qif, "ofx-accounts": ofx_accounts, "rules": rules}
    if len(sys.argv) != 4 or sys.argv[1] not in kinds:
        sys.exit("usage: make_statements.py ofx|qif|ofx-accounts|rules COUNT OUTPUT")
    with open(sys.argv[3], "w", newline="", encoding="ascii") as f:
        kinds[sys.argv[1]](int(sys.argv[2]), f)

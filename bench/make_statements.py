#!/usr/bin/env python3
"""Writes a fictional OFX (SGML) or QIF statement of N transactions, the same every time, for benchmarks."""
import random
import sys

PAYEES = ["GREEN GROCER", "NORTHWIND FUEL", "CITY WATER", "ACME PAYROLL", "CORNER CAFE", "PAGE TURNER BOOKS",
          "RIVERSIDE PHARMACY", "HILLSIDE HARDWARE", "LAKESIDE DINER", "STREAMFLIX"]


def days(n):
    # Dates walk forward one day every 40 transactions, from 2020-01-01.
    import datetime
    start = datetime.date(2020, 1, 1)
    for i in range(n):
        yield start + datetime.timedelta(days=i // 40)


def amount(cents):
    return "%s%d.%02d" % ("-" if cents < 0 else "", abs(cents) // 100, abs(cents) % 100)


def ofx(n, out):
    rnd = random.Random(42)
    out.write("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
              "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n")
    out.write("<OFX>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n<STMTRS>\r\n<CURDEF>USD\r\n<BANKACCTFROM>\r\n"
              "<BANKID>211370545\r\n<ACCTID>000123456789\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n"
              "<BANKTRANLIST>\r\n<DTSTART>20200101\r\n<DTEND>20301231\r\n")
    for i, day in enumerate(days(n)):
        cents = rnd.randint(-50000, 20000)
        payee = PAYEES[rnd.randrange(len(PAYEES))]
        out.write("<STMTTRN>\r\n<TRNTYPE>%s\r\n<DTPOSTED>%s120000.000[-5:EST]\r\n<TRNAMT>%s\r\n"
                  "<FITID>%010d\r\n<NAME>%s %04d\r\n<MEMO>POS PURCHASE REF %06d\r\n</STMTTRN>\r\n"
                  % ("CREDIT" if cents > 0 else "DEBIT", day.strftime("%Y%m%d"), amount(cents), i, payee,
                     i % 10000, i))
    out.write("</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1000.00\r\n<DTASOF>20301231\r\n</LEDGERBAL>\r\n"
              "</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n")


def qif(n, out):
    rnd = random.Random(42)
    out.write("!Type:Bank\r\n")
    for i, day in enumerate(days(n)):
        cents = rnd.randint(-50000, 20000)
        payee = PAYEES[rnd.randrange(len(PAYEES))]
        out.write("D%s\r\nT%s\r\nN%d\r\nP%s %04d\r\nMPOS PURCHASE REF %06d\r\nLGroceries:Food\r\nC*\r\n"
                  "A12 Market Street\r\nASpringfield\r\n^\r\n"
                  % (day.strftime("%m/%d/%Y"), amount(cents), 1000 + i, payee.title(), i % 10000, i))


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in ("ofx", "qif"):
        sys.exit("usage: make_statements.py ofx|qif COUNT OUTPUT")
    with open(sys.argv[3], "w", newline="", encoding="ascii") as f:
        (ofx if sys.argv[1] == "ofx" else qif)(int(sys.argv[2]), f)

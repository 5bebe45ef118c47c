#!/usr/bin/env python3
"""Writes the two fictional PDF statements of examples/: a US checking statement that prints its period and its
balances (examples/checking-statement.pdf) and a German Girokonto (examples/girokonto.pdf).

usage: make-example-pdfs.py [EXAMPLES_DIR]

Every name, number and amount in them is made up. The files are plain PDF 1.4 with the standard Helvetica fonts,
written byte for byte the same on every run, so the expected QIF files beside them stay valid.
"""
import os
import sys

# Helvetica advance widths (1/1000 em) of the characters amounts are printed with: right-aligned columns need them.
NARROW = {",": 278, ".": 278, " ": 278, "-": 333, "+": 584, "$": 556}


def amount_width(text, size):
    return sum(NARROW.get(c, 556) for c in text) * size / 1000.0


def escape(text):
    data = text.encode("cp1252")
    return data.replace(b"\\", b"\\\\").replace(b"(", b"\\(").replace(b")", b"\\)")


class Page:
    def __init__(self):
        self.ops = []

    def text(self, x, y, text, size=9, bold=False):
        font = b"F2" if bold else b"F1"
        self.ops.append(b"BT /%s %g Tf %.2f %.2f Td (%s) Tj ET" % (font, size, x, y, escape(text)))

    def right(self, edge, y, text, size=9):
        if text:
            self.text(edge - amount_width(text, size), y, text, size)

    def rule(self, x1, x2, y):
        self.ops.append(b"0.5 w %.2f %.2f m %.2f %.2f l S" % (x1, y, x2, y))


def write_pdf(path, pages):
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None,
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>"]
    kids = []
    for page in pages:
        content = b"\n".join(page.ops)
        objects.append(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content))
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R "
                       b"/F2 4 0 R >> >> /Contents %d 0 R >>" % (len(objects)))
        kids.append(b"%d 0 R" % len(objects))
    objects[1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(kids), len(pages))
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(bytes(out))


def money(cents, comma=False):
    sign = "-" if cents < 0 else ""
    whole, part = divmod(abs(cents), 100)
    text = "{:,}".format(whole) + ".%02d" % part
    if comma:
        text = text.replace(",", " ").replace(".", ",").replace(" ", ".")
    return sign + text


def checking(path):
    opening = 499188
    rows = [("01/02", "PAYROLL NORTHWIND TRADING", 0, 185000),
            ("01/03", "RENT MAPLE COURT APARTMENTS", 120000, 0),
            ("01/06", "GREENLEAF GROCERY MARKET", 8437, 0),
            ("01/09", "CHECK 1042", 15000, 0),
            ("01/13", "ELECTRIC COMPANY AUTOPAY", 9614, 0),
            ("01/20", "COFFEE HOUSE ELM STREET", 475, 0),
            ("01/24", "REFUND ONLINE BOOKSHOP", 0, 6250),
            ("01/27", "ATM DEPOSIT MAIN STREET", 0, 2000),
            ("01/31", "INTEREST PAID", 0, 98)]
    closing = opening + sum(d - w for _d, _m, w, d in rows)
    page = Page()
    page.text(40, 750, "FICTIONAL HARBOR BANK", 14, True)
    page.text(40, 734, "Everyday Checking Statement")
    page.text(40, 720, "Jordan Sample, 12 Example Lane, Springfield")
    page.text(360, 734, "Account Number: 0012-3456-789")
    page.text(360, 720, "January 1, 2026 through January 31, 2026")
    page.text(40, 690, "Account Summary", 10, True)
    page.text(40, 674, "Beginning Balance")
    page.right(300, 674, "$" + money(opening))
    page.text(40, 660, "Deposits and other credits")
    page.right(300, 660, money(sum(d for *_x, d in rows)))
    page.text(40, 646, "Withdrawals and other debits")
    page.right(300, 646, money(sum(w for _d, _m, w, _c in rows)))
    page.text(40, 632, "Ending Balance")
    page.right(300, 632, "$" + money(closing))
    page.text(40, 600, "Transaction Details", 10, True)
    y = 580
    for x, title in ((40, "Date"), (90, "Description"), (330, "Withdrawals"), (420, "Deposits"), (515, "Balance")):
        page.text(x, y, title, 9, True)
    page.rule(40, 560, y - 4)
    balance = opening
    for date, memo, withdrawal, deposit in rows:
        y -= 16
        balance += deposit - withdrawal
        page.text(40, y, date)
        page.text(90, y, memo)
        page.right(380, y, money(withdrawal) if withdrawal else "")
        page.right(460, y, money(deposit) if deposit else "")
        page.right(560, y, money(balance))
    page.text(40, 60, "Fictional sample statement for trying Quorble. Page 1 of 1", 7)
    write_pdf(path, [page])


def girokonto(path):
    opening = 125000
    rows = [("02.01.2026", "02.01.2026", "GEHALT MUSTERFIRMA GMBH", 284050),
            ("03.01.2026", "03.01.2026", "MIETE WOHNUNG LINDENWEG 4", -95000),
            ("07.01.2026", "07.01.2026", "KARTENZAHLUNG BAECKEREI KORN", -1245),
            ("12.01.2026", "12.01.2026", "LASTSCHRIFT STADTWERKE", -8900),
            ("19.01.2026", "19.01.2026", "KARTENZAHLUNG SUPERMARKT", -6372),
            ("26.01.2026", "27.01.2026", "DAUERAUFTRAG SPARPLAN", -20000),
            ("30.01.2026", "30.01.2026", "GUTSCHRIFT ERSTATTUNG", 1999)]
    closing = opening + sum(a for *_x, a in rows)
    page = Page()
    page.text(40, 750, "Fiktive Sparkasse Nordheide", 14, True)
    page.text(40, 734, "Kontoauszug 1/2026")
    page.text(40, 720, "Erika Beispiel, Musterstra\u00dfe 1, 12345 Beispielstadt")
    page.text(360, 734, "Girokonto 1234567890")
    page.text(360, 720, "IBAN DE12 3456 7890 1234 5678 90")
    page.text(360, 706, "Kontoauszug vom 01.01.2026 bis 31.01.2026")
    page.text(40, 670, "Alter Kontostand vom 31.12.2025")
    page.right(560, 670, money(opening, True) + " EUR")
    y = 640
    for x, title in ((40, "Buchung"), (110, "Valuta"), (180, "Vorgang"), (500, "Betrag")):
        page.text(x, y, title, 9, True)
    page.rule(40, 560, y - 4)
    for booked, value, memo, cents in rows:
        y -= 16
        page.text(40, y, booked)
        page.text(110, y, value)
        page.text(180, y, memo)
        page.right(540, y, money(cents, True))
    y -= 30
    page.text(40, y, "Neuer Kontostand vom 31.01.2026")
    page.right(560, y, money(closing, True) + " EUR")
    page.text(40, 60, "Fiktiver Beispielauszug zum Ausprobieren von Quorble. Seite 1 von 1", 7)
    write_pdf(path, [page])


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "examples")
    os.makedirs(folder, exist_ok=True)
    checking(os.path.join(folder, "checking-statement.pdf"))
    girokonto(os.path.join(folder, "girokonto.pdf"))


if __name__ == "__main__":
    main()

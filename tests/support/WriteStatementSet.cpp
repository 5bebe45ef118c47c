// Quorble - writes the fictional statement set (PDF and truth file per statement) into a folder, for the quality
// script in bench/ and for looking at the statements by hand.
#include "StatementSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Accepts either one folder, or a folder followed by --long and a count. A bare --long with no
    // count passes this check but then fails the number check below, because value(3) gives an
    // empty string.
    if (arguments.size() < 2 || arguments.size() > 4 || (arguments.size() > 2 && arguments[2] != u"--long")) {
        std::fputs("usage: statement_set FOLDER            the statement set with its truth files\n"
                   "       statement_set FOLDER --long N   one long statement of N pages (40 rows a page)\n",
                   stderr);
        // Exit code 2 marks a usage error, 1 a write failure and 0 success.
        return 2;
    }
    QString error;
    if (arguments.size() == 2) {
        if (!StatementSet::WriteSet(arguments[1], error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    bool ok = false;
    const int pages = arguments.value(3).toInt(&ok);
    // Both a count that is not a number and a count of zero or less end here with the usage exit
    // code.
    if (!ok || pages < 1) {
        std::fputs("statement_set: the page count must be a positive number\n", stderr);
        return 2;
    }
    const StatementSet::TStatement statement = StatementSet::LongStatement(pages);
    // If mkpath fails, that shows up as the first file failing to open.
    QDir().mkpath(arguments[1]);
    const QDir dir(arguments[1]);
    // Writes the PDF and then its truth file under the statement's name. It stops at the first
    // file that cannot be opened or fully written, so the PDF may be left without its truth file.
    for (const auto& [name, bytes] :
         {std::pair<QString, QByteArray>{statement.Name + QStringLiteral(".pdf"), statement.Pdf()},
          std::pair<QString, QByteArray>{statement.Name + QStringLiteral(".truth.json"), statement.Truth()}}) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}

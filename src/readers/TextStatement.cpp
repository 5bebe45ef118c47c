// Quorble - the one table of statement file extensions, and the text dispatch that runs the reader for one.
#include "readers/TextStatement.h"

#include "readers/OFXParser.h"
#include "readers/LineReaders.h"
#include "readers/QIFReader.h"

#include <QStringView>

namespace {

// One row of the extension table: an extension written without its dot, and the reader it goes to.
struct TExtension
{
    QStringView Text;
    TStatementKind Kind;
};

// The open dialog's filter offers these and QBX, which no reader takes.
constexpr TExtension Extensions[] = {
    {u"PDF", TStatementKind::Pdf}, {u"OFX", TStatementKind::Ofx},  {u"QFX", TStatementKind::Ofx},
    {u"OFC", TStatementKind::Ofx}, {u"QBO", TStatementKind::Ofx},  {u"ASO", TStatementKind::Ofx},
    {u"QIF", TStatementKind::Qif}, {u"QMTF", TStatementKind::Qif},
};

} // namespace

TStatementKind StatementKindOf(const QString& fileName)
{
    // Takes the later of "/" and "\" so that both path styles work; with neither, slash is -1.
    const qsizetype slash = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Covers a name with no dot (-1 <= -1) and a dot inside a folder name: in "C:\a.b\stmt", the
    // dot at 3 lies before the slash at 6, so the result is None.
    if (dot <= slash)
        return TStatementKind::None;
    // Only the text after the last dot counts: "x.ofx.qif" is read as QIF, and "x." gives an empty
    // extension that matches no row.
    const QStringView extension = QStringView(fileName).mid(dot + 1);
    for (const TExtension& known : Extensions)
        if (extension.compare(known.Text, Qt::CaseInsensitive) == 0)
            return known.Kind;
    return TStatementKind::None;
}

int ParseTextStatement(const QStringList& list, const TTextStatementRequest& request)
{
    // PDF and unknown names reach no reader, and the count stays 0.
    switch (StatementKindOf(request.FileName)) {
    case TStatementKind::Ofx:
        return TOFXParser::ParseStrings(list, request.FileName, request.LoadCallback, request.ViewCallback);
    case TStatementKind::Qif:
        return TQIFReader::ParseStrings(list, request.FileName, request.LoadCallback, request.ViewCallback,
                                        request.ViewCategoryCallback, request.ViewMemorizedCallback, request.DateFormat,
                                        request.Currency);
    case TStatementKind::Pdf:
    case TStatementKind::None:
        break;
    }
    return 0;
}

// The same choice as the list overload, but the line-wise readers decode each line from the bytes
// as they read it.
int ParseTextStatement(const TTextLines& lines, const TTextStatementRequest& request)
{
    switch (StatementKindOf(request.FileName)) {
    case TStatementKind::Ofx:
        return ReadOFXLines(lines, request.FileName, request.LoadCallback, request.ViewCallback);
    case TStatementKind::Qif:
        return ReadQIFLines(lines, request.FileName, request.LoadCallback, request.ViewCallback,
                            request.ViewCategoryCallback, request.ViewMemorizedCallback, request.DateFormat,
                            request.Currency);
    case TStatementKind::Pdf:
    case TStatementKind::None:
        break;
    }
    return 0;
}

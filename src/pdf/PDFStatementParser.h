// Quorble - the PDF statement reader's choice of engine.
#pragma once

#include <QString>
#include <QStringList>

/// Reads PDF statements. For now only the list of engines the user chooses from.
class TPDFStatementParser
{
public:
    /// Index of the block engine in the engine list.
    static constexpr int MuPDFLibrary = 0;
    /// Index of the rectangle engine in the engine list.
    static constexpr int PopplerLibrary = 1;

    /// Replaces the content of `list` by the engine names, in index order.
    static void FillPDFLibraries(QStringList& list);
    /// The engine index for a stored setting value; names used by earlier versions map to the engine of
    /// the same kind, anything unknown to the block engine.
    [[nodiscard]] static int PDFLibraryFromSetting(const QString& value);
};

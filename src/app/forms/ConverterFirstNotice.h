// Quorble - the notice a new user sees once, before the first conversion.
#pragma once

#include <QString>

class QWidget;

/// The first-run notice: what to set before converting, with "Open guide" (the user guide in the
/// browser; the notice stays) and "Ok". Built at run time and shown modally through DesktopSeam.
class TConverterFirstNotice
{
public:
    /// Shows the notice centred on `mainWindow` (70 % of its width, 80 % of its height; 300 x 200 pixels
    /// without a window) and returns when it was closed.
    static void Show(QWidget* mainWindow);
    /// The notice's text (rich text, lines joined by line breaks).
    [[nodiscard]] static QString Text();
};

// Quorble - the About box.
#pragma once

#include <QDialog>
#include <QUrl>

class QLabel;

/// The About box: the program icon, the product name in bold, "Version " and the version, the maker, and
/// the product page as a link (underlined while the mouse is over it) that opens with the product, the
/// version and the place it was opened from in its query. "OK" closes it.
class TfmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfmAbout(QWidget* parent = nullptr);
    ~TfmAbout() override;

    /// Shows the box modally (through DesktopSeam), centred on `parent`.
    static void ShowAbout(QWidget* parent);

    /// The address the link opens.
    [[nodiscard]] QUrl LinkURL() const;
    /// The product page as shown.
    [[nodiscard]] static QUrl ProductPageURL();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLinkUnderlined(bool underlined);

    QLabel* FLink = nullptr;
};

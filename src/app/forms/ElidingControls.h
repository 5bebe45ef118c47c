// Quorble - a check box and a label that shorten their text with "..." rather than widen the window.
#pragma once

#include <QCheckBox>
#include <QLabel>

/// A check box that may be narrower than its caption: the caption is then shown shortened with "...", and
/// the help hook shows the whole caption as the tool-tip. Its preferred size is still the whole caption's.
class TElidingCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TElidingCheckBox(const QString& text = QString(), QWidget* parent = nullptr);
    [[nodiscard]] QSize minimumSizeHint() const override;
    /// True when the caption is shown shortened.
    [[nodiscard]] bool IsElided() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] int TextWidth() const;
};

/// A one-line label that may be narrower than its text: the text is then shown shortened with "...", and the
/// help hook shows the whole text as the tool-tip.
class TElidingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TElidingLabel(const QString& text = QString(), QWidget* parent = nullptr);
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool IsElided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The whole text of `control` when it is an eliding control that shows it shortened; empty otherwise.
[[nodiscard]] QString ElidedFullText(const QWidget* control);

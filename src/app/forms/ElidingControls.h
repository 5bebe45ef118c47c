// Quorble - a check box and a label that shorten their text with "..." rather than widen the window.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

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

/// A radio button that shortens its caption like TElidingCheckBox.
class TElidingRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit TElidingRadioButton(const QString& text = QString(), QWidget* parent = nullptr);
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool IsElided() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] int TextWidth() const;
};

/// A group box whose title is shown shortened with "..." when the box is narrower than it; the box's least
/// width is that of its contents and a shortened title, and the help hook shows the whole title.
class TElidingGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit TElidingGroupBox(const QString& title = QString(), QWidget* parent = nullptr);
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool IsElided() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The width the title may take.
    [[nodiscard]] int TitleRoom() const;
};

/// A tab bar that shortens its captions with "..." when it is narrower than them rather than scroll, and
/// keeps the first letters of each: a short caption stays whole while a long one gives way.
class TElidingTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit TElidingTabBar(QWidget* parent = nullptr);

protected:
    [[nodiscard]] QSize minimumTabSizeHint(int index) const override;
};

/// A tab widget with a TElidingTabBar.
class TElidingTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit TElidingTabWidget(QWidget* parent = nullptr);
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

/// The whole text of `control` when it is an eliding control that shows it shortened, or of the tab at `at`
/// (the control's coordinates) of a tab bar that shows that tab's caption shortened; empty otherwise.
[[nodiscard]] QString ElidedFullText(const QWidget* control, const QPoint& at = QPoint());

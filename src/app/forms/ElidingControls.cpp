// Quorble - a check box and a label that shorten their text with "..." rather than widen the window.
#include "app/forms/ElidingControls.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTabBar>

namespace {

// What is left of a text at the least: its first letters and the ellipsis.
constexpr int LeastCharacters = 4;

// This measures the first four characters plus the ellipsis; "Payee" is measured as "Paye…". Text
// of four or fewer characters would be measured wider than itself, which is why callers take the
// smaller of this and the full width.
int LeastTextWidth(const QFontMetrics& metrics, const QString& text)
{
    return metrics.horizontalAdvance(text.left(LeastCharacters) + QChar(0x2026));
}

} // namespace

// Preferred width lets a layout give the box less than its size hint, down to minimumSizeHint.
// Fixed height keeps it one line tall. The CheckBox control type keeps the style's spacing for
// check boxes.
TElidingCheckBox::TElidingCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    // A check box keeps its whole width by default; this one may shrink to its least.
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::CheckBox));
}

// This is the room the style gives the caption beside the indicator at the box's current width, so
// it shrinks as the box narrows.
int TElidingCheckBox::TextWidth() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).width();
}

QSize TElidingCheckBox::minimumSizeHint() const
{
    // The base hint holds the full caption. Its width is swapped for the least width. Example: a
    // hint of 120 with a 100-pixel caption and a 30-pixel least gives 50.
    const QSize full = QCheckBox::minimumSizeHint();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int least = qMin(textWidth, LeastTextWidth(fontMetrics(), text()));
    return {full.width() - textWidth + least, full.height()};
}

bool TElidingCheckBox::IsElided() const
{
    // The caption counts as shortened as soon as its full width exceeds the caption room.
    return fontMetrics().horizontalAdvance(text()) > TextWidth();
}

void TElidingCheckBox::paintEvent(QPaintEvent* event)
{
    if (!IsElided()) {
        QCheckBox::paintEvent(event);
        return;
    }
    // The box is painted by hand only when the caption is shortened; otherwise the base paint
    // keeps every detail of the style.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // TextShowMnemonic makes an & mark an underlined letter when the text is shortened, rather
    // than showing and counting as a literal &.
    option.text = fontMetrics().elidedText(text(), Qt::ElideRight, TextWidth(), Qt::TextShowMnemonic);
    painter.drawControl(QStyle::CE_CheckBox, option);
}

// This is set up as in TElidingCheckBox, with the radio button's control type.
TElidingRadioButton::TElidingRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::RadioButton));
}

// This uses the radio button's contents rectangle, the room beside its indicator.
int TElidingRadioButton::TextWidth() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this).width();
}

// The least width is reckoned the same way as for TElidingCheckBox.
QSize TElidingRadioButton::minimumSizeHint() const
{
    const QSize full = QRadioButton::minimumSizeHint();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int least = qMin(textWidth, LeastTextWidth(fontMetrics(), text()));
    return {full.width() - textWidth + least, full.height()};
}

bool TElidingRadioButton::IsElided() const
{
    return fontMetrics().horizontalAdvance(text()) > TextWidth();
}

void TElidingRadioButton::paintEvent(QPaintEvent* event)
{
    if (!IsElided()) {
        QRadioButton::paintEvent(event);
        return;
    }
    // The control is drawn as a radio button, with only the text replaced by its shortened form.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = fontMetrics().elidedText(text(), Qt::ElideRight, TextWidth(), Qt::TextShowMnemonic);
    painter.drawControl(QStyle::CE_RadioButton, option);
}

TElidingGroupBox::TElidingGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

int TElidingGroupBox::TitleRoom() const
{
    // The style sets the title in from the left edge; as much is kept free on the right.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // A single space as the title lets the style give the label's position without depending on
    // the real title's length.
    option.text = QStringLiteral(" ");
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    // Example: a 200-pixel box, a label starting at 8 and a 4-pixel space give 200 - 16 - 4 = 180.
    // A label left of under 4 still costs 4 on each side.
    return width() - 2 * qMax(label.left(), 4) - fontMetrics().horizontalAdvance(u' ');
}

QSize TElidingGroupBox::minimumSizeHint() const
{
    // As the group box measures its title, but with the least of it.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // The content is the least title plus a space, one line high. The style adds its frame to it,
    // and the result is grown to at least the least size the contents need.
    const QSize base(LeastTextWidth(fontMetrics(), title()) + fontMetrics().horizontalAdvance(u' '),
                     fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_GroupBox, &option, base, this).expandedTo(QWidget::minimumSizeHint());
}

bool TElidingGroupBox::IsElided() const
{
    // An empty title never counts as shortened.
    return !title().isEmpty() && fontMetrics().horizontalAdvance(title()) > TitleRoom();
}

void TElidingGroupBox::paintEvent(QPaintEvent* event)
{
    if (!IsElided()) {
        QGroupBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // The frame, the title and any check indicator are drawn in one call, with only the title text
    // shortened.
    option.text = fontMetrics().elidedText(title(), Qt::ElideRight, TitleRoom(), Qt::TextShowMnemonic);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

TElidingTabBar::TElidingTabBar(QWidget* parent) : QTabBar(parent)
{
    // With elision on and no scroll buttons, a crowded bar shortens its captions instead of
    // scrolling.
    setElideMode(Qt::ElideRight);
    setUsesScrollButtons(false);
}

QSize TElidingTabBar::minimumTabSizeHint(int index) const
{
    // The bar's own least keeps three letters of every caption, so a short caption would lose as much as a
    // long one; this keeps about ten.
    const QSize full = tabSizeHint(index);
    const QSize least = QTabBar::minimumTabSizeHint(index);
    // Example: with 7-pixel average letters the least grows by 49 pixels. It is capped at the full
    // hint, so a short caption is never given more than it needs.
    return {qMin(full.width(), least.width() + 7 * fontMetrics().averageCharWidth()), least.height()};
}

TElidingTabWidget::TElidingTabWidget(QWidget* parent) : QTabWidget(parent)
{
    // The eliding bar is set in the constructor, before any tab is added. Elide mode and scroll
    // buttons are also set on the widget, which passes them to the bar it holds.
    setTabBar(new TElidingTabBar(this));
    setElideMode(Qt::ElideRight);
    setUsesScrollButtons(false);
}

TElidingLabel::TElidingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

QSize TElidingLabel::minimumSizeHint() const
{
    const QSize full = QLabel::minimumSizeHint();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int least = qMin(textWidth, LeastTextWidth(fontMetrics(), text()));
    // The max with 0 keeps the width from going negative when the base hint is narrower than the
    // text.
    return {qMax(0, full.width() - textWidth + least), full.height()};
}

bool TElidingLabel::IsElided() const
{
    // The width is measured against the contents rectangle, so the label's margins do not count as
    // room for text.
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void TElidingLabel::paintEvent(QPaintEvent* event)
{
    if (!IsElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    // The label draws its own shortened text. visualAlignment mirrors the alignment for
    // right-to-left layouts, and the enabled state and foreground role keep the label's usual
    // colours.
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), fontMetrics().elidedText(text(), Qt::ElideRight, area.width()),
                          foregroundRole());
}

QString ElidedFullText(const QWidget* control, const QPoint& at)
{
    // A tab bar is tried first. Its captions are shortened by Qt itself, so this code reckons from
    // the tab's width whether they are shortened.
    if (const auto* bar = qobject_cast<const QTabBar*>(control)) {
        // A tab bar set to elide narrows its tabs below their captions' width plus the style's padding.
        const int tab = bar->tabAt(at);
        if (tab < 0 || bar->elideMode() == Qt::ElideNone)
            return QString();
        // Ampersands are removed so the tool-tip shows the caption without its mnemonic marks.
        const QString caption = bar->tabText(tab).remove(u'&');
        const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        // A tab counts as shortened when the caption plus the style's horizontal padding is wider
        // than the tab.
        return bar->fontMetrics().horizontalAdvance(caption) + padding > bar->tabRect(tab).width() ? caption
                                                                                                   : QString();
    }
    if (const auto* box = qobject_cast<const TElidingCheckBox*>(control); box && box->IsElided())
        return box->text().remove(u'&');
    if (const auto* radio = qobject_cast<const TElidingRadioButton*>(control); radio && radio->IsElided())
        return radio->text().remove(u'&');
    if (const auto* group = qobject_cast<const TElidingGroupBox*>(control); group && group->IsElided())
        return group->title().remove(u'&');
    // The label's text is returned as it is, without removing ampersands.
    if (const auto* label = qobject_cast<const TElidingLabel*>(control); label && label->IsElided())
        return label->text();
    return QString();
}

// Quorble - a check box and a label that shorten their text with "..." rather than widen the window.
#include "app/forms/ElidingControls.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// What is left of a text at the least: its first letters and the ellipsis.
constexpr int LeastCharacters = 4;

int LeastTextWidth(const QFontMetrics& metrics, const QString& text)
{
    return metrics.horizontalAdvance(text.left(LeastCharacters) + QChar(0x2026));
}

} // namespace

TElidingCheckBox::TElidingCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    // A check box keeps its whole width by default; this one may shrink to its least.
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::CheckBox));
}

int TElidingCheckBox::TextWidth() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).width();
}

QSize TElidingCheckBox::minimumSizeHint() const
{
    const QSize full = QCheckBox::minimumSizeHint();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int least = qMin(textWidth, LeastTextWidth(fontMetrics(), text()));
    return {full.width() - textWidth + least, full.height()};
}

bool TElidingCheckBox::IsElided() const
{
    return fontMetrics().horizontalAdvance(text()) > TextWidth();
}

void TElidingCheckBox::paintEvent(QPaintEvent* event)
{
    if (!IsElided()) {
        QCheckBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = fontMetrics().elidedText(text(), Qt::ElideRight, TextWidth(), Qt::TextShowMnemonic);
    painter.drawControl(QStyle::CE_CheckBox, option);
}

TElidingLabel::TElidingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

QSize TElidingLabel::minimumSizeHint() const
{
    const QSize full = QLabel::minimumSizeHint();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int least = qMin(textWidth, LeastTextWidth(fontMetrics(), text()));
    return {qMax(0, full.width() - textWidth + least), full.height()};
}

bool TElidingLabel::IsElided() const
{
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
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), fontMetrics().elidedText(text(), Qt::ElideRight, area.width()),
                          foregroundRole());
}

QString ElidedFullText(const QWidget* control)
{
    if (const auto* box = qobject_cast<const TElidingCheckBox*>(control); box && box->IsElided())
        return box->text().remove(u'&');
    if (const auto* label = qobject_cast<const TElidingLabel*>(control); label && label->IsElided())
        return label->text();
    return QString();
}

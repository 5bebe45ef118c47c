// Quorble - the help panel, and the hook that gives every control of the program its tool-tip from the
// same help texts.
#include "app/forms/HelpPanel.h"

#include "app/HintHelper.h"
#include "base/MyApp.h"
#include "app/forms/DesktopSeam.h"
#include "app/forms/ElidingControls.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// A tool-tip wraps only rich text, and rich text wraps only at a width it is given: a long text goes
// into a table of the largest width, a short one stays plain and as narrow as it is.
QString ToolTipText(const QString& text)
{
    const QFontMetrics metrics(QToolTip::font());
    if (metrics.horizontalAdvance(text) <= THelpPanel::HintMaxWidth && !Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>%2</td></tr></table>")
        .arg(THelpPanel::HintMaxWidth)
        .arg(text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
}

} // namespace

THelpPanel::THelpPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paHelp"));
    auto* layout = new QVBoxLayout(this);
    FlaHelpHint = new QLabel(this);
    FlaHelpHint->setObjectName(QStringLiteral("laHelpHint"));
    FlaHelpHint->setWordWrap(true);
    FlaHelpHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FlaHelpHint->setTextFormat(Qt::PlainText);
    layout->addWidget(FlaHelpHint, 1);
    FbtHint = new QPushButton(tr("Help"), this);
    FbtHint->setObjectName(QStringLiteral("btHint"));
    FbtHint->hide();
    layout->addWidget(FbtHint, 0, Qt::AlignRight);
    connect(FbtHint, &QPushButton::clicked, this, &THelpPanel::btHintClick);
}

THelpPanel::~THelpPanel()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QString THelpPanel::SetHint(const QString& name)
{
    const THintPackage package = THintHelper::GetHint(name, MyApp().Name);
    FlaHelpHint->setText(package.Hint.isEmpty() ? THintHelper::DefaultText() : package.Hint);
    FHintURL = package.ButtonURL;
    FbtHint->setVisible(!FHintURL.isEmpty());
    return package.Hint;
}

void THelpPanel::ClearHint()
{
    FlaHelpHint->clear();
}

void THelpPanel::ShowMessage(const QString& text)
{
    FHintURL.clear();
    FbtHint->setVisible(false);
    FlaHelpHint->setText(text);
}

void THelpPanel::InstallApplicationHook()
{
    qApp->installEventFilter(this);
}

QString THelpPanel::HintName(const QWidget* control)
{
    // Qt names the inner parts of its compound controls "qt_..."; they stand for the control around them.
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            return name;
    }
    return QString();
}

bool THelpPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && watched->isWidgetType())
        return ApplicationEvents1ShowHint(static_cast<QWidget*>(watched), *static_cast<QHelpEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool THelpPanel::ApplicationEvents1ShowHint(QWidget* control, const QHelpEvent& event)
{
    QString text = SetHint(HintName(control));
    // A caption shown shortened is shown whole, above the control's help text.
    const QString full = ElidedFullText(control, event.pos());
    if (!full.isEmpty())
        text = text.isEmpty() ? full : full + QStringLiteral("\n\n") + text;
    // Tool-tips written into the forms give way to the help texts; a control without one shows none.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event.globalPos(), ToolTipText(text), control, QRect(), HintHidePause);
    return true;
}

void THelpPanel::ApplyToolTips(QWidget& root)
{
    // The hook answers the mouse; the control's own tool-tip is what keyboard users and screen readers get.
    QList<QWidget*> controls = root.findChildren<QWidget*>();
    controls.prepend(&root);
    for (QWidget* control : std::as_const(controls)) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QString hint = THintHelper::GetHint(name, MyApp().Name).Hint;
        control->setToolTip(hint.isEmpty() ? QString() : ToolTipText(hint));
    }
}

void THelpPanel::btHintClick()
{
    if (!FHintURL.isEmpty())
        DesktopSeam::OpenUrl(QUrl(FHintURL));
}

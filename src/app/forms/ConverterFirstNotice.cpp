// Quorble - the notice a new user sees once, before the first conversion.
#include "app/forms/ConverterFirstNotice.h"

#include "base/MyApp.h"
#include "app/forms/DesktopSeam.h"
#include "i18n/TranslationKeys.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// Each translated text is HTML-escaped so that characters such as < or & show as they are in the
// rich-text label. The second line opens with its own <br>, which the join in Text doubles into a
// blank line under the bold heading. Text and the label's least height in Show both count this
// list.
QStringList NoticeLines()
{
    return {
        QStringLiteral("<b>") + MainText(MainKey::NoticeHeading).toHtmlEscaped() + QStringLiteral("</b>"),
        QStringLiteral("<br>") + MainText(MainKey::NoticeBeforeConverting).toHtmlEscaped(),
        MainText(MainKey::NoticeTarget).toHtmlEscaped(),
        MainText(MainKey::NoticeDateFormat).toHtmlEscaped(),
        MainText(MainKey::NoticeBackup).toHtmlEscaped(),
    };
}

} // namespace

QString TConverterFirstNotice::Text()
{
    // In rich text a plain newline is only white space, so the lines are joined with <br>.
    return NoticeLines().join(QStringLiteral("<br>"));
}

void TConverterFirstNotice::Show(QWidget* mainWindow)
{
    // The dialog lives on the stack. Its widgets hang under it, directly or through the scroll
    // area, so all of them go away when Show returns.
    QDialog notice(mainWindow);
    notice.setObjectName(QStringLiteral("ConverterFirstNotice"));
    notice.setWindowTitle(MyApp().Caption());
    // The notice takes 70 % of the window's width and 80 % of its height. Example: a 1000 x 600
    // window gives a 700 x 480 notice, and the move below puts its centre on the window's centre.
    const QSize size =
        mainWindow ? QSize(mainWindow->width() * 7 / 10, mainWindow->height() * 8 / 10) : QSize(300, 200);
    notice.resize(size);
    if (mainWindow)
        notice.move(mainWindow->geometry().center() - QPoint(size.width() / 2, size.height() / 2));

    auto* layout = new QVBoxLayout(&notice);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* area = new QScrollArea(&notice);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setBackgroundRole(QPalette::Window);
    auto* label = new QLabel(Text());
    label->setObjectName(QStringLiteral("laNotice"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setContentsMargins(20, 0, 20, 0);
    // The least height is one font line per notice line plus 30 pixels. With five lines and a
    // 16-pixel line that is 110 pixels, so the scroll area scrolls rather than squeezing the label
    // below it.
    label->setMinimumHeight(static_cast<int>(NoticeLines().size()) * QFontMetrics(label->font()).height() + 30);
    // Links in the notice text go through DesktopSeam, so a test hook can catch them instead of
    // the browser.
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString& link) { DesktopSeam::OpenUrl(QUrl(link)); });
    area->setWidget(label);
    layout->addWidget(area, 1);

    auto* bottom = new QWidget(&notice);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(20, 8, 20, 8);
    auto* openGuide = new QPushButton(MainText(MainKey::NoticeOpenGuide), bottom);
    openGuide->setObjectName(QStringLiteral("btOpenGuide"));
    // Without auto-default, focus on "Open guide" does not make it the default button, so Enter
    // still presses Ok.
    openGuide->setAutoDefault(false);
    auto* ok = new QPushButton(MainText(MainKey::NoticeOk), bottom);
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setDefault(true);
    buttons->addWidget(openGuide);
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addWidget(bottom);

    // The guide opens while the notice stays open; only Ok or closing the window ends it.
    QObject::connect(openGuide, &QPushButton::clicked, &notice, [] { DesktopSeam::OpenUrl(QUrl(MyApp().ManualURL)); });
    QObject::connect(ok, &QPushButton::clicked, &notice, &QDialog::accept);

    // A test hook may take the modal run instead of exec. The dialog's result is not used.
    DesktopSeam::ExecDialog(notice);
}

// Quorble - the About box.
#include "app/forms/fmAbout.h"

#include "base/MyApp.h"
#include "app/forms/DesktopSeam.h"
#include "i18n/TranslationKeys.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

const QString MakerName = QStringLiteral("Varnholt");
constexpr int IconSize = 64;

} // namespace

// Builds the whole box at once: the icon on the left, a column with the name, version, maker and
// link on the right, and OK below it. The texts come from MainText in the language current when
// the box opens.
TfmAbout::TfmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(MainText(MainKey::AboutTitle));

    auto* layout = new QVBoxLayout(this);
    // SetFixedSize gives the dialog its layout's size hint and stops it from being resized, so the
    // box is as large as its texts need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* body = new QHBoxLayout;
    body->setSpacing(16);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imIcon"));
    // The program's own icon once one is set; until then a standard one of the style.
    const QIcon programIcon = QApplication::windowIcon();
    const QIcon shown = programIcon.isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation) : programIcon;
    icon->setPixmap(shown.pixmap(IconSize, IconSize));
    body->addWidget(icon, 0, Qt::AlignTop);

    auto* text = new QVBoxLayout;
    auto* name = new QLabel(MyApp().Name, this);
    name->setObjectName(QStringLiteral("laProductName"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    text->addWidget(name);
    auto* version = new QLabel(MainText(MainKey::AboutVersion, {MyApp().Version}), this);
    version->setObjectName(QStringLiteral("laVersion"));
    text->addWidget(version);
    auto* maker = new QLabel(MakerName, this);
    maker->setObjectName(QStringLiteral("laMaker"));
    text->addWidget(maker);
    FLink = new QLabel(this);
    FLink->setObjectName(QStringLiteral("laLink"));
    FLink->setTextFormat(Qt::RichText);
    FLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label never opens the link itself: linkActivated goes through DesktopSeam with LinkURL,
    // so the address opened carries the query while the text shows the bare page.
    FLink->setOpenExternalLinks(false);
    FLink->setCursor(Qt::PointingHandCursor);
    // Enter and Leave on the label reach eventFilter, which switches the underline.
    FLink->installEventFilter(this);
    // The first text has no underline, since the mouse is not over the link yet.
    SetLinkUnderlined(false);
    connect(FLink, &QLabel::linkActivated, this, [this] { DesktopSeam::OpenUrl(LinkURL()); });
    text->addWidget(FLink);
    text->addStretch();
    body->addLayout(text);
    layout->addLayout(body);

    auto* ok = new QPushButton(MainText(MainKey::AboutOk), this);
    ok->setObjectName(QStringLiteral("btOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

TfmAbout::~TfmAbout() = default;

void TfmAbout::ShowAbout(QWidget* parent)
{
    // The dialog lives on the stack for the modal run and is destroyed when ExecDialog returns.
    TfmAbout about(parent);
    DesktopSeam::ExecDialog(about);
}

QUrl TfmAbout::ProductPageURL()
{
    // Resolving "/" against the manual's address keeps its scheme and host and drops the path; a
    // manual at /help/start.html on some host gives that host's root page.
    return QUrl(MyApp().ManualURL).resolved(QUrl(QStringLiteral("/")));
}

QUrl TfmAbout::LinkURL() const
{
    // setQuery replaces any query of the page address with these three items; the last joins name
    // and version with a hyphen.
    QUrl url = ProductPageURL();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("utm_source"), QStringLiteral("app-win"));
    query.addQueryItem(QStringLiteral("utm_campaign"), QStringLiteral("about"));
    query.addQueryItem(QStringLiteral("utm_medium"), MyApp().Name + u'-' + MyApp().Version);
    url.setQuery(query);
    return url;
}

void TfmAbout::SetLinkUnderlined(bool underlined)
{
    // The same address is both href and text, HTML-escaped in both, so characters such as & or
    // quotes cannot break the markup.
    const QString address = ProductPageURL().toString();
    FLink->setText(QStringLiteral("<a href=\"%1\" style=\"text-decoration:%2\">%3</a>")
                       .arg(address.toHtmlEscaped(), underlined ? QStringLiteral("underline") : QStringLiteral("none"),
                            address.toHtmlEscaped()));
}

bool TfmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Only the link's own Enter and Leave count; every event still passes on to the base class, so
    // none is swallowed here.
    if (watched == FLink && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        SetLinkUnderlined(event->type() == QEvent::Enter);
    return QDialog::eventFilter(watched, event);
}

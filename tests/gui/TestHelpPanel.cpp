// Quorble - tests of the help panel and the tool-tips every control gets from the help texts.
#include "app/forms/HelpPanel.h"

#include "app/HintHelper.h"
#include "app/forms/DesktopSeam.h"

#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

const QString DateFormatText =
    QStringLiteral("Quicken expects date format as MM/DD'YYYY, regardless of your system settings, and other "
                   "software may expect your system date format.");

// The label Qt shows tool-tips in, while one is shown.
QLabel* ShownToolTip()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("QTipLabel") && w->isVisible())
            return qobject_cast<QLabel*>(w);
    }
    return nullptr;
}

} // namespace

class TestHelpPanel : public QObject
{
    Q_OBJECT
private:
    // A few controls named as the main window names them, and the panel.
    struct TWindow
    {
        QWidget Window;
        THelpPanel* Panel = nullptr;
        QComboBox* OutputDates = nullptr;
        QComboBox* InputDates = nullptr;
        QLabel* TargetLabel = nullptr;
        QTableView* Grid = nullptr;
        QSpinBox* Year = nullptr;

        TWindow()
        {
            auto* layout = new QHBoxLayout(&Window);
            auto* left = new QVBoxLayout;
            InputDates = new QComboBox(&Window);
            InputDates->setObjectName(QStringLiteral("cbInputDateFormat"));
            Year = new QSpinBox(&Window);
            Year->setObjectName(QStringLiteral("edYear"));
            Panel = new THelpPanel(&Window);
            left->addWidget(InputDates);
            left->addWidget(Year);
            left->addWidget(Panel);
            layout->addLayout(left);

            Grid = new QTableView(&Window);
            Grid->setObjectName(QStringLiteral("lvImport"));
            Grid->setToolTip(QStringLiteral("written into the form"));
            layout->addWidget(Grid);

            auto* right = new QVBoxLayout;
            auto* target = new QGroupBox(&Window);
            target->setObjectName(QStringLiteral("paTarget"));
            auto* targetLayout = new QVBoxLayout(target);
            TargetLabel = new QLabel(QStringLiteral("Target:"), target);
            targetLayout->addWidget(TargetLabel);
            OutputDates = new QComboBox(&Window);
            OutputDates->setObjectName(QStringLiteral("edQIFDateFormat"));
            OutputDates->setEditable(true);
            right->addWidget(target);
            right->addWidget(OutputDates);
            layout->addLayout(right);

            Window.resize(700, 400);
            Window.show();
        }
    };

    // What the toolkit sends when the mouse rests on `control`.
    static void RestMouseOn(QWidget* control)
    {
        const QPoint pos(control->width() / 2, control->height() / 2);
        QHelpEvent event(QEvent::ToolTip, pos, control->mapToGlobal(pos));
        QApplication::sendEvent(control, &event);
    }

    static QString PanelText(const TWindow& w)
    {
        return w.Panel->findChild<QLabel*>(QStringLiteral("laHelpHint"))->text();
    }

private Q_SLOTS:
    void cleanup()
    {
        QToolTip::hideText();
        THintHelper::ResetTexts();
        TestSupport::ResetCoreState();
    }

    void defaultTextAndHiddenButton()
    {
        TWindow w;
        QCOMPARE(w.Panel->objectName(), QStringLiteral("paHelp"));
        QCOMPARE(w.Panel->SetHint(QString()), QString());
        QCOMPARE(PanelText(w), THintHelper::DefaultText());
        QCOMPARE(w.Panel->SetHint(QStringLiteral("cbTarget")), THintHelper::GetHint(QStringLiteral("Target"), {}).Hint);
        auto* help = w.Panel->findChild<QPushButton*>(QStringLiteral("btHint"));
        QVERIFY(help);
        QVERIFY(!help->isVisible());
        w.Panel->ClearHint();
        QCOMPARE(PanelText(w), QString());
    }

    // The help of the control under the mouse, in the panel and as a tool-tip no wider than 200 pixels.
    void hintOfControlUnderMouse()
    {
        TWindow w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.Window));
        w.Panel->InstallApplicationHook();

        // The inner line edit of the editable box stands for the box.
        RestMouseOn(w.OutputDates->lineEdit());
        QCOMPARE(PanelText(w), DateFormatText);
        QTRY_VERIFY(ShownToolTip());
        QLabel* tip = ShownToolTip();
        QVERIFY(tip->text().contains(DateFormatText.toHtmlEscaped()));
        // The 200 pixels of text, the label's frame and the rich text's margins; unwrapped it is wider.
        QVERIFY2(tip->width() <= THelpPanel::HintMaxWidth + 2 * (tip->margin() + tip->frameWidth()) + 12,
                 qPrintable(QString::number(tip->width())));
        QVERIFY(tip->height() > 2 * tip->fontMetrics().height());

        // The input date box gets the same text.
        w.Panel->SetHint(QString());
        RestMouseOn(w.InputDates);
        QCOMPARE(PanelText(w), DateFormatText);

        // An unnamed label speaks for the group around it.
        RestMouseOn(w.TargetLabel);
        QCOMPARE(PanelText(w), THintHelper::GetHint(QStringLiteral("cbTarget"), {}).Hint);
        QTRY_VERIFY(ShownToolTip());

        // The grid has no help: the default text, and no tool-tip, not even the one written into the form.
        RestMouseOn(w.Grid->viewport());
        QCOMPARE(PanelText(w), THintHelper::DefaultText());
        QTRY_VERIFY(!ShownToolTip());
        QToolTip::hideText();

        // The year box has none either, though its inner part carries a name of Qt's.
        RestMouseOn(w.Year->findChild<QLineEdit*>());
        QCOMPARE(PanelText(w), THintHelper::DefaultText());
    }

    // A language that translates the date text shows it in the panel from then on.
    void translatedHint()
    {
        TWindow w;
        w.Panel->InstallApplicationHook();
        QVERIFY(THintHelper::SetText(10449, QStringLiteral("Datumsformat erklärt")));
        RestMouseOn(w.OutputDates);
        QCOMPARE(PanelText(w), QStringLiteral("Datumsformat erklärt"));
        QTRY_VERIFY(ShownToolTip());
        // A short text stays as narrow as it is.
        QCOMPARE(ShownToolTip()->text(), QStringLiteral("Datumsformat erklärt"));
    }
};

QTEST_MAIN(TestHelpPanel)
#include "TestHelpPanel.moc"

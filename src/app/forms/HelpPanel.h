// Quorble - the help panel, and the hook that gives every control of the program its tool-tip from the
// same help texts.
#pragma once

#include <QString>
#include <QWidget>

class QHelpEvent;
class QLabel;
class QPushButton;

/// The panel "paHelp": the word-wrapped text "laHelpHint" and the button "btHint" ("Help"), hidden unless a
/// hint carries a link. Once InstallApplicationHook ran, every tool-tip of the program (any window) is
/// replaced: the control under the mouse gets its help text as the tool-tip (shown 10 seconds, at most
/// 200 pixels wide) and in the panel; a control without one gets no tool-tip and the default text.
class THelpPanel : public QWidget
{
    Q_OBJECT
public:
    explicit THelpPanel(QWidget* parent = nullptr);
    ~THelpPanel() override;

    /// Shows the help of the control named `name` (the default text when it has none) and returns that
    /// control's own text, empty when none.
    QString SetHint(const QString& name);
    /// Empties the text (after a file was loaded).
    void ClearHint();
    /// Shows `text` as a message of the program (what a load found) until the next hint.
    void ShowMessage(const QString& text);
    /// Answers the tool-tips of the whole application from now on (until the panel is destroyed).
    void InstallApplicationHook();
    /// Gives `root` and every named control in it the help text of its name as its tool-tip (none when it has
    /// no help text), in the current language.
    static void ApplyToolTips(QWidget& root);

    /// The name a control is looked up by: its own, or that of the nearest named parent when it has none
    /// (unnamed labels, the inner parts of combo and spin boxes).
    [[nodiscard]] static QString HintName(const QWidget* control);

    /// How long a tool-tip stays and how wide it grows.
    static constexpr int HintHidePause = 10000;
    static constexpr int HintMaxWidth = 200;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ApplicationEvents1ShowHint(QWidget* control, const QHelpEvent& event);
    void btHintClick();

    QLabel* FlaHelpHint = nullptr;
    QPushButton* FbtHint = nullptr;
    QString FHintURL;
};

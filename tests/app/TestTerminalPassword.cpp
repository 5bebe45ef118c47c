// Quorble - tests of the command line's PDF password prompt on a pseudo terminal.
#include "app/TerminalPassword.h"

#include <QTest>

#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestTerminalPassword : public QObject
{
    Q_OBJECT

    /// Runs the prompt on a fresh pseudo terminal and types `typed` once the question shows (Ctrl-D when
    /// `closeInput`); returns all the terminal showed.
    static QByteArray Prompt(const QByteArray& typed, bool closeInput, bool& answered, QString& password)
    {
        int master = -1;
        int slave = -1;
        // openpty gives a connected pair: the slave plays the user's terminal for both input and
        // output, and the master is where the test reads the question and types.
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
            qFatal("no pseudo terminal");
        // The prompt blocks on the slave, so it runs on its own thread while this one waits for
        // the question. answered and password are written by that thread and read only after join.
        std::thread prompt([&] { answered = ReadTerminalPassword(slave, slave, password); });
        QByteArray shown;
        char buffer[256];
        while (!shown.contains("Password:")) {
            pollfd ready{master, POLLIN, 0};
            // The five second timeout ends the test instead of hanging when the question never
            // appears.
            if (::poll(&ready, 1, 5000) <= 0)
                qFatal("no question");
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got > 0)
                shown.append(buffer, got);
        }
        QByteArray keys = typed;
        if (closeInput)
            keys.append('\x04');
        if (::write(master, keys.constData(), static_cast<size_t>(keys.size())) != keys.size())
            qFatal("cannot type");
        prompt.join();
        termios settings{};
        ::tcgetattr(slave, &settings);
        // The prompt turns echo off while reading, so after it returns ECHO must be set again on
        // the slave.
        if (!(settings.c_lflag & ECHO))
            qFatal("echo stays off");
        ::fcntl(master, F_SETFL, O_NONBLOCK);
        for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, got);
        ::close(slave);
        ::close(master);
        return shown;
    }

private Q_SLOTS:
    void readsOneLineWithoutEcho()
    {
        bool answered = false;
        QString password;
        // The typed bytes are UTF-8 and the password must come back as the matching UTF-16 text,
        // with the line feed dropped.
        const QByteArray shown = Prompt("s3cr\xC3\xA9t\n", false, answered, password);
        QVERIFY(answered);
        QCOMPARE(password, u"s3cr\u00E9t"_s);
        QVERIFY(shown.startsWith("PDF Password:"));
        // With echo off, none of the typed characters comes back through the master.
        QVERIFY(!shown.contains("s3cr"));
    }

    void endOfInputCancels()
    {
        bool answered = true;
        // Starts from true and a non-empty password so the test can see that a cancel resets both.
        QString password = u"old"_s;
        (void)Prompt({}, true, answered, password);
        QVERIFY(!answered);
        QVERIFY(password.isEmpty());
    }

    void noTerminalCancelsWithoutAsking()
    {
        int pipeEnds[2];
        QVERIFY(::pipe(pipeEnds) == 0);
        QVERIFY(::write(pipeEnds[1], "secret\n", 7) == 7);
        QString password;
        // A pipe is no terminal, so the prompt refuses at once even though a full line is waiting
        // to be read.
        QVERIFY(!ReadTerminalPassword(pipeEnds[0], pipeEnds[1], password));
        QVERIFY(password.isEmpty());
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
    }
};

QTEST_GUILESS_MAIN(TestTerminalPassword)
#include "TestTerminalPassword.moc"

// Quorble - the PDF password prompt of the quiet command line.
#include "app/TerminalPassword.h"

#include <QByteArray>

#include <cerrno>
#include <termios.h>
#include <unistd.h>

namespace {

void WriteAll(int fd, const char* text, size_t length)
{
    // Writes until everything is out; EINTR is retried, and any other failure or a zero write
    // gives up without a report.
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

/// Turns echo off for its lifetime.
class TEchoOff
{
public:
    explicit TEchoOff(int fd) : FFd(fd)
    {
        // When the settings cannot be read, echo stays as it is and FActive stays false, so the
        // destructor restores nothing.
        if (::tcgetattr(fd, &FSaved) != 0)
            return;
        termios quiet = FSaved;
        // Only the echo flags are cleared; ICANON is kept, so the terminal still hands over whole
        // edited lines.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
        FActive = ::tcsetattr(fd, TCSANOW, &quiet) == 0;
    }
    // Restores the settings saved in the constructor, on every way out of the scope.
    ~TEchoOff()
    {
        if (FActive)
            ::tcsetattr(FFd, TCSANOW, &FSaved);
    }
    TEchoOff(const TEchoOff&) = delete;
    TEchoOff& operator=(const TEchoOff&) = delete;

private:
    int FFd;
    termios FSaved{};
    bool FActive = false;
};

} // namespace

bool ReadTerminalPassword(int input, int output, QString& password)
{
    password.clear();
    // A non-terminal gives false with an empty password; nothing is written.
    if (!::isatty(input))
        return false;
    QByteArray line;
    bool ended = false;
    {
        const TEchoOff echoOff(input);
        static const char question[] = "PDF Password: ";
        WriteAll(output, question, sizeof question - 1);
        for (;;) {
            char c = 0;
            // One byte at a time, so nothing after the newline is taken from the input.
            const ssize_t got = ::read(input, &c, 1);
            if (got < 0 && errno == EINTR)
                continue;
            // End of input or an error marks the prompt as ended; a partial line is thrown away.
            if (got <= 0) {
                ended = true;
                break;
            }
            if (c == '\n')
                break;
            line.append(c);
        }
    }
    // The user's Enter was not echoed.
    WriteAll(output, "\n", 1);
    // A trailing CR from a CRLF line is removed.
    if (line.endsWith('\r'))
        line.chop(1);
    if (!ended)
        password = QString::fromLocal8Bit(line);
    // The bytes of the typed line are overwritten with zeros before the buffer goes.
    line.fill('\0');
    return !ended;
}

TPasswordPrompt TerminalPasswordPrompt()
{
    // The question goes to standard error, so it stays out of standard output.
    return [](QString& password) { return ReadTerminalPassword(STDIN_FILENO, STDERR_FILENO, password); };
}

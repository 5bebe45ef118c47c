// Quorble - runs a fuzz target over every file of its corpus folders, so any compiler replays past inputs.
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdint>
#include <cstdio>

// The fuzz target is linked in beside this main, and the value it returns is ignored here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QStringList inputs;
        // A folder adds every file beneath it, subfolders included. Any other argument is read as
        // a single file.
        if (QFileInfo(path).isDir()) {
            QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                inputs << it.next();
        } else {
            inputs << path;
        }
        // Sorting fixes the replay order within each argument, since directory iteration order is
        // not guaranteed.
        inputs.sort();
        for (const QString& input : inputs) {
            QFile file(input);
            // One unreadable file stops the whole run with exit code 1, and no later input is
            // replayed.
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(input));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                   static_cast<size_t>(bytes.size()));
            ++files;
        }
    }
    // The count covers the files of all arguments together.
    std::printf("replayed %d inputs\n", files);
    return 0;
}

// Replays every file of the corpus folders given on the command line through the harness.
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>

// The harness is defined in another source file linked with this main.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv)
{
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        const QDir dir(QString::fromLocal8Bit(argv[i]));
        // Entries are taken in name order so that replays repeat; subfolders are not entered.
        for (const QFileInfo &fi : dir.entryInfoList(QDir::Files, QDir::Name)) {
            QFile f(fi.filePath());
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(fi.filePath()));
                // An unreadable file stops the whole replay instead of being skipped.
                return 1;
            }
            const QByteArray data = f.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()));
            ++files;
        }
    }
    std::printf("%d inputs replayed\n", files);
    // Replaying nothing, from no arguments or empty or missing folders, counts as a failure.
    return files > 0 ? 0 : 1;
}

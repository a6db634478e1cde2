/*
 * Provides one application object for the whole test binary, a temporary program folder and
 * readers for its event log. A global gtest environment creates the application with the offscreen
 * platform before any test runs and deletes it after all tests. ProgramFolder fills a
 * QTemporaryDir, optionally with the repository's data tree, then the folders and list files the
 * program expects, and only then points the program at it with setProgramDir; its destructor
 * clears that again. logLines reads the event log of the current program folder, and logMessages
 * picks the text out of its event lines.
 */
#include "TestSupport.h"

#include "app/EventLog.h"
#include "app/ErrorHandler.h"
#include "platform/Cp1250.h"
#include "platform/PathLayer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zolvi::test {

namespace {

class AppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Static so argc and argv outlive SetUp and stay valid while the application object
        // exists.
        static int argc = 1;
        static char name[] = "mainwindow_test";
        static char *argv[] = {name, nullptr};
        // Set before the application is constructed, so it starts without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new TApplication(argc, argv);
    }
    void TearDown() override
    {
        delete app;
        app = nullptr;
    }
    TApplication *app = nullptr;
};

// Registered during static initialisation; gtest takes ownership of the environment.
[[maybe_unused]] ::testing::Environment *const env = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// Copies every file, hidden ones included, recursively and with its relative path; `to` must end
// in a slash because the target is built by plain concatenation. QFile::copy does not overwrite a
// file that already exists.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        // rel is compared as a whole, so only a top-level CMakeLists.txt is skipped, while
        // everything under tools/ is skipped.
        if (rel == QLatin1String("CMakeLists.txt") || rel.startsWith(QLatin1String("tools/")))
            continue;
        const QString dst = to + rel;
        QDir().mkpath(QFileInfo(dst).absolutePath());
        QFile::copy(src, dst);
    }
}

} // namespace

ProgramFolder::ProgramFolder(bool withDefaultData)
{
    const QString root = path();
    if (withDefaultData)
        copyTree(QStringLiteral(ZOLVI_SOURCE_DIR "/data/"), root);
    // Made after the copy; mkpath succeeds for folders the data tree already brought.
    for (const char *d : {"Data/Log", "Data/Temp", "Projekty", "Zasoby", "Pascript", "Listy", "szablony", "Wtyczki",
                          "Data/Skrypty/Units", "Data/Skrypty/Std"})
        QDir().mkpath(root + QString::fromLatin1(d));
    // The documents object needs its two list files.
    for (const char *list : {"Data/LastOpenedFiles.txt", "Data/MostLikedFiles.txt"})
        if (!QFile::exists(root + QString::fromLatin1(list)))
            write(QString::fromLatin1(list), QByteArray());
    // Done last, so the program never sees a half-built folder.
    setProgramDir(root);
}

ProgramFolder::~ProgramFolder()
{
    // The destructor body runs before m_dir is destroyed, so the program stops using the folder
    // before it is deleted.
    setProgramDir(QString());
}

// Creates missing parent folders and truncates an existing file; if the file cannot be opened
// nothing is written and no error is reported.
void ProgramFolder::write(const QString &relative, const QByteArray &bytes) const
{
    const QString file = path() + relative;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

void ProgramFolder::remove(const QString &relative) const
{
    QFile::remove(path() + relative);
}

// A missing log gives an empty list. Splitting "a\r\nb\r\n" gives "a", "b" and "", and the
// trailing empty piece is dropped.
QStringList logLines()
{
    QFile f(nativePath(EventLogPath()));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = Cp1250::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList logMessages()
{
    // Anchored to the whole line; the capture is everything between the opening tag and the final
    // </event>.
    static const QRegularExpression re(QStringLiteral("^<event [^>]*>(.*)</event>$"));
    QStringList msgs;
    for (const QString &line : logLines()) {
        const auto m = re.match(line);
        // Lines that are not event lines give no entry.
        if (m.hasMatch())
            msgs << m.captured(1);
    }
    return msgs;
}

} // namespace zolvi::test

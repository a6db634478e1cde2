/*
 * Makes a temporary program folder with a log and a plug-in folder for each test, routes message
 * boxes to a fake, and points the stub libraries at a queue file and a record file through
 * environment variables. Tests write the answers the stubs give with queue() and read what they
 * were asked with recorded(). Both files hold one line per call, with tab-separated fields escaped
 * by escapeField and read back by unescapeField.
 */
#include "support/plugins/PluginFixture.h"

#include "app/program/EventLog.h"
#include "platform/text/Cp1250.h"
#include "platform/files/PathLayer.h"

#include <QDir>
#include <QFile>
#include <dlfcn.h>
#include <cstdlib>

namespace {

QString escapeField(const QString &s)
{
    QString out;
    for (QChar c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

QString unescapeField(const QString &s)
{
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        // A lone backslash at the end is kept as it is.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const QChar c = s[++i];
        // An unknown escape gives the character itself: "\x" becomes "x", and "\\" becomes one
        // backslash.
        out += c == 't' ? QChar('\t') : c == 'r' ? QChar('\r') : c == 'n' ? QChar('\n') : c;
    }
    return out;
}

} // namespace

void PluginFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    // The trailing slash lets the relative paths below be joined directly.
    programDir = dir.path() + "/";
    zolvi::setProgramDir(programDir);
    ASSERT_TRUE(QDir().mkpath(programDir + "Data/Log"));
    ASSERT_TRUE(QDir().mkpath(programDir + "Wtyczki"));
    // The log folder must exist before the header is written to it.
    zolvi::WriteLogHeader();
    scopedMessages = std::make_unique<zolvi::ScopedMessageService>(&messages);
    // The stub libraries read these variables to find the answers to give and where to record each
    // call.
    setenv("ZOLVI_STUB_QUEUE", (programDir + "queue.txt").toLocal8Bit().constData(), 1);
    setenv("ZOLVI_STUB_RECORD", (programDir + "record.txt").toLocal8Bit().constData(), 1);
}

void PluginFixture::TearDown()
{
    scopedMessages.reset();
    zolvi::setProgramDir(QString());
    unsetenv("ZOLVI_STUB_QUEUE");
    unsetenv("ZOLVI_STUB_RECORD");
}

QString PluginFixture::install(const QString &stubName, const QString &relativePath)
{
    const QString target = programDir + relativePath;
    QDir().mkpath(QFileInfo(target).path());
    // The old file is removed because QFile::copy does not overwrite a target that exists.
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(QStringLiteral(ZOLVI_STUB_DIR "/") + stubName, target)) << stubName.toStdString();
    return target;
}

QList<QStringList> PluginFixture::recorded() const
{
    QFile f(programDir + "record.txt");
    QList<QStringList> lines;
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &line : f.readAll().split('\n')) {
        // Blank lines, including the one after the final newline, are skipped.
        if (line.isEmpty())
            continue;
        QStringList fields;
        for (const QString &field : QString::fromUtf8(line).split('\t'))
            fields << unescapeField(field);
        lines << fields;
    }
    return lines;
}

void PluginFixture::queue(const QList<QStringList> &answers)
{
    QByteArray text;
    for (const QStringList &answer : answers) {
        QStringList fields;
        for (const QString &f : answer)
            fields << escapeField(f);
        text += fields.join('\t').toUtf8() + "\n";
    }
    QFile f(programDir + "queue.txt");
    // The queue is truncated, so each call replaces every answer queued before.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

QString PluginFixture::logLine(const QString &text) const
{
    QFile f(zolvi::nativePath(zolvi::EventLogPath()));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Returns the first log line that contains `text`, or an empty string when none does or the
    // log is missing.
    for (const QString &line : zolvi::Cp1250::decode(f.readAll()).split("\r\n"))
        if (line.contains(text))
            return line;
    return QString();
}

bool PluginFixture::isLoaded(const QString &path)
{
    // RTLD_NOLOAD gives a handle only if the library is already loaded, and never loads it;
    // dlclose balances the reference that handle added.
    void *handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

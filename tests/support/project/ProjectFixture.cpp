/*
 * Gives each project test its own temporary program folder with "Projekty" and "Data/Log",
 * installs the message fake, and builds the project object over a RecordingHost that writes into
 * the shared log. TearDown destroys the project while the fake is still installed, and only then
 * removes it.
 */
#include "support/project/ProjectFixture.h"

#include "platform/files/PathLayer.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace zolvi::test {

void ProjectFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("Projekty"));
    QDir(dir.path()).mkpath(QStringLiteral("Data/Log"));
    setProgramDir(dir.path() + QLatin1Char('/'));
    messages.shown.clear();
    scopedMessages = std::make_unique<ScopedMessageService>(&messages);
    // The host gets a copy of the shared pointer, so the test keeps reading counts through host
    // while the project owns the host object.
    project = std::make_unique<TProject>(std::make_unique<RecordingHost>(host));
}

void ProjectFixture::TearDown()
{
    project.reset();
    scopedMessages.reset();
}

QString ProjectFixture::path(const QString &relative) const
{
    return dir.path() + QLatin1Char('/') + relative;
}

QByteArray ProjectFixture::readBytes(const QString &relative) const
{
    QFile f(path(relative));
    // A missing file reads as "<missing>", so a content check fails visibly instead of matching
    // empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void ProjectFixture::writeBytes(const QString &relative, const QByteArray &bytes) const
{
    QFile f(path(relative));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString ProjectFixture::today() const
{
    // Month and day are zero-padded and separated by dots.
    return QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
}

} // namespace zolvi::test

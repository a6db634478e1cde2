/*
 * Shared helpers of the configuration tests: a global environment that creates a QApplication
 * unless one exists, fixture files written as windows-1250 text, and a recursive menu dump. The
 * environment is registered while the program loads, through a namespace-scope variable.
 */
#include "support/config/ConfigTestSupport.h"

#include "app/plugins/PlugRec.h"
#include "platform/files/PathLayer.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

namespace zolvi::test {

namespace {

class QtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "config_test";
        static char *argv[] = {name, nullptr};
        // m_app stays null when an application already existed, so TearDown deletes only one made
        // here.
        if (!QApplication::instance())
            m_app = new QApplication(argc, argv);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication *m_app = nullptr;
};

[[maybe_unused]] ::testing::Environment *const qtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

QString dumpActions(const QList<QAction *> &actions)
{
    QStringList parts;
    for (const QAction *a : actions) {
        if (QMenu *sub = a->menu()) {
            parts << sub->title() + QLatin1Char('{') + dumpActions(sub->actions()) + QLatin1Char('}');
        } else if (a->isSeparator()) {
            parts << QStringLiteral("-");
        } else {
            // An action with no PlugRec still appears, with empty fields, as "Caption[::]".
            const PlugRec *rec = plugRec(const_cast<QAction *>(a));
            parts << QStringLiteral("%1[%2:%3:%4]")
                         .arg(a->text(), rec ? rec->typ : QString(), rec ? rec->data : QString(),
                              rec ? rec->docs : QString());
        }
    }
    return parts.join(QLatin1Char(','));
}

} // namespace

FixtureDir::FixtureDir() = default;

QString FixtureDir::path(const QString &name) const
{
    return m_dir.filePath(name);
}

QString FixtureDir::write(const QString &name, const QStringList &lines) const
{
    QString text;
    // Every line, the last included, ends with CR LF: "a" and "b" give "a\r\nb\r\n".
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    const QString p = path(name);
    writeTextCp1250(p, text);
    return p;
}

QString dumpMenu(const QWidget *menu)
{
    return dumpActions(menu->actions());
}

void flushDeferredDeletes()
{
    // A null receiver sends the posted DeferredDelete events of every object, removing those given
    // to deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString defaultDataDir()
{
    return QStringLiteral(ZOLVI_SOURCE_DIR "/data/");
}

} // namespace zolvi::test

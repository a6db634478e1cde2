#pragma once
// The real web engine in a test: started without its sandbox (it refuses to start so as root), and
// scripts run in its page.
//
//     test::EngineWithoutSandbox engine; // before the first view
//     EXPECT_EQ(test::RunInPage(view->page(), "navigator.language"), "pl");
#include <QByteArray>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>

namespace zolvi::test {

// The answer of a script run in the page, as text; "timeout" when none came.
inline QString RunInPage(QWebEnginePage *page, const QString &script)
{
    QString answer = QStringLiteral("timeout");
    QEventLoop loop;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    page->runJavaScript(script, [&](const QVariant &v) {
        answer = v.toString();
        loop.quit();
    });
    loop.exec();
    return answer;
}

// The sandbox switched off for the life of the object, then as it was.
class EngineWithoutSandbox
{
public:
    EngineWithoutSandbox() : m_saved(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"))
    {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    ~EngineWithoutSandbox()
    {
        if (m_saved.isNull())
            qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        else
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", m_saved);
    }
    EngineWithoutSandbox(const EngineWithoutSandbox &) = delete;
    EngineWithoutSandbox &operator=(const EngineWithoutSandbox &) = delete;

private:
    QByteArray m_saved;
};

} // namespace zolvi::test

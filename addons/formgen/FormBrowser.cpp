#include "addons/formgen/FormBrowser.h"

#include <QLayout>
#include <QUrl>
#include <QWidget>

#ifdef TESSAN_HAVE_WEBENGINE
#include <QWebEngineSettings>
#include <QWebEngineView>
#else
#include <QTextBrowser>
#endif

namespace zolvi::tessan {

namespace {

class WebBrowser : public FormBrowser
{
public:
    explicit WebBrowser(QWidget *page)
    {
#ifdef TESSAN_HAVE_WEBENGINE
        m_view = new QWebEngineView(page);
        m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
#else
        m_view = new QTextBrowser(page);
#endif
        m_view->setObjectName(QStringLiteral("WebBrowser2"));
        if (page->layout())
            page->layout()->addWidget(m_view);
        m_view->show();
    }
    void navigate(const QString &fileName) override
    {
#ifdef TESSAN_HAVE_WEBENGINE
        m_view->load(QUrl::fromLocalFile(fileName));
#else
        m_view->setSource(QUrl::fromLocalFile(fileName));
#endif
    }

private:
#ifdef TESSAN_HAVE_WEBENGINE
    QWebEngineView *m_view; // owned by the page
#else
    QTextBrowser *m_view;
#endif
};

} // namespace

FormBrowserFactory webBrowserFactory()
{
    return [](QWidget *page) { return std::make_unique<WebBrowser>(page); };
}

} // namespace zolvi::tessan

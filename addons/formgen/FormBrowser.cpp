#include "addons/formgen/FormBrowser.h"

#include "platform/desktop/WebView.h"

#include <QLayout>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

namespace zolvi::tessan {

namespace {

// The web engine's view; the simple viewer when the engine cannot be loaded.
class WebBrowser : public FormBrowser
{
public:
    explicit WebBrowser(QWidget *page)
    {
        m_view = CreateWebView(page);
        if (!m_view)
            m_text = new QTextBrowser(page);
        QWidget *shown = m_view ? m_view : m_text;
        shown->setObjectName(QStringLiteral("WebBrowser2"));
        if (page->layout())
            page->layout()->addWidget(shown);
        shown->show();
    }
    void navigate(const QString &fileName) override
    {
        if (m_view)
            WebViewNavigate(m_view, QUrl::fromLocalFile(fileName));
        else
            m_text->setSource(QUrl::fromLocalFile(fileName));
    }

private:
    QWidget *m_view;                   // owned by the page
    QTextBrowser *m_text = nullptr;    // owned by the page
};

} // namespace

FormBrowserFactory webBrowserFactory()
{
    return [](QWidget *page) { return std::make_unique<WebBrowser>(page); };
}

} // namespace zolvi::tessan

#pragma once
// The preview page's browser: made only when the form is first previewed.
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace zolvi::tessan {

class FormBrowser
{
public:
    virtual ~FormBrowser() = default;
    virtual void navigate(const QString &fileName) = 0; // a native file path
};

// Makes the browser inside the given page (the "Podgląd [F5]" tab).
using FormBrowserFactory = std::function<std::unique_ptr<FormBrowser>(QWidget *page)>;

// The embedded web browser (platform/desktop/WebView; the simple viewer when the engine cannot be loaded).
FormBrowserFactory webBrowserFactory();

} // namespace zolvi::tessan

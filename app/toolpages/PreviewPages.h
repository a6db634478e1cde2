#pragma once
// The two preview pages of MainTabs: the browser page Page_IEView (navigation bar and the embedded
// browser IEBrowser1, made at the first preview) and the simple page tbViewSimple (SimpleView1).
#include <QUrl>
#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QTextBrowser;
class QToolButton;
class QVBoxLayout;

namespace zolvi {

// The embedded browser as the preview page uses it; tests install a fake.
class TBrowserView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void navigate(const QUrl &url) = 0;
    // The local file `file` as a page of the site `site` (a folder), whose files alone its scripts read.
    virtual void showFile(const QString &file, const QString &site)
    {
        (void)site;
        navigate(QUrl::fromLocalFile(file));
    }
    virtual QUrl url() const = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void stop() = 0;

signals:
    void statusTextChanged(const QString &text);
};

using BrowserFactory = std::function<TBrowserView *(QWidget *parent)>;
// The web engine's browser, or nullptr when the engine's library cannot be loaded. The engine will not
// run as root with its sandbox on, so the default factory gives root the simple stand-in instead.
TBrowserView *CreateWebEngineBrowser(QWidget *parent);
// The simple stand-in browser, used when the web engine cannot run.
TBrowserView *CreateTextBrowser(QWidget *parent);
// The factory of the embedded browser (the web engine); nullptr restores it.
void setBrowserFactory(BrowserFactory factory);

// The site of a previewed page: the open project's folder (`projectFolder`, empty when none is open)
// when the page lies in it, else the page's own folder; none ("") for a page outside the project right in
// the home folder or a folder above it ("/" too): only the page itself is then its site. Links are resolved.
QString PreviewSite(const QString &file, const QString &projectFolder);

class TPreviewPages : public QObject
{
    Q_OBJECT
public:
    // Builds the navigation bar on `browserPage` and SimpleView1 on `simplePage`.
    TPreviewPages(QWidget *browserPage, QWidget *simplePage, QObject *parent = nullptr);

    QComboBox *IEResizer = nullptr;
    QToolButton *ietabBtnPrev = nullptr;
    QToolButton *ieTabBtnNext = nullptr;
    QLineEdit *ieTabAdresEdit = nullptr;
    QToolButton *ieTabBtnGo = nullptr;
    QToolButton *ieTabBtnStop = nullptr;
    QTextBrowser *SimpleView1 = nullptr;

    // The browser, nullptr until the first preview or navigation.
    TBrowserView *browser() const { return m_browser; }

    void showInBrowser(const QString &file);   // shows a local file as a page of its site (PreviewSite)
    void showSimple(const QString &html);      // the simple viewer shows the text, pictures off

    // Handlers.
    void IEResizerChange(int item);
    void ietabBtnPrevClick();
    void ieTabBtnNextClick();
    void ieTabBtnStopClick();
    void ieTabBtnGoClick();

    // "Inny rozmiar...": asks for width and height (user dialogs; tests replace it). False: cancelled.
    // Sizes outside MinPreviewSize..MaxPreviewSize are refused with a message.
    static constexpr qint32 MinPreviewSize = 100;
    static constexpr qint32 MaxPreviewSize = 10000;
    std::function<bool(const QString &caption, qint32 &value)> askInteger;
    // The open project's folder (a native path), empty when none is open.
    std::function<QString()> projectFolder;
    // Browser status text (status bar panel 3).
    std::function<void(const QString &text)> onStatusText;

private:
    TBrowserView *ensureBrowser();
    QString siteOf(const QString &file) const;
    void setFixedBrowserSize(const QSize &size); // an empty size fills the page

    QWidget *m_browserPage;
    QWidget *m_browserArea = nullptr;
    TBrowserView *m_browser = nullptr;
    QSize m_fixedSize;
};

} // namespace zolvi

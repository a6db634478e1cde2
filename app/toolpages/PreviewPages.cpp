/*
 * Manages the browser and simple preview pages: a toolbar with a size chooser, back, forward,
 * address, go and stop, a browser area, and a plain HTML viewer that loads no images. The browser
 * is created only when first needed, through a replaceable factory that by default tries the web
 * engine and falls back to a QTextBrowser-based view. The chosen size is kept in m_fixedSize, so a
 * size picked before the browser exists is applied when ensureBrowser creates it. PreviewSite
 * decides which folder a previewed file is served under.
 */
#include "app/toolpages/PreviewPages.h"

#include "app/plugins/DialogLibraries.h"
#include "app/mainwindow/ErrorHandler.h"
#include "platform/desktop/MessageService.h"
#include "platform/desktop/WebView.h"
#include "platform/webview/SiteTable.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace zolvi {

namespace {

// The web engine's view.
class WebEngineBrowser : public TBrowserView
{
public:
    explicit WebEngineBrowser(QWidget *parent) : TBrowserView(parent) {}
    // False when the engine's library cannot be loaded.
    bool create()
    {
        // The view is made a child of this widget and fills it through a zero-margin layout.
        m_view = CreateWebView(this, this, WebPageAccess::FilePreview);
        if (!m_view)
            return false;
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);
        return true;
    }
    void navigate(const QUrl &url) override { WebViewNavigate(m_view, url); }
    void showFile(const QString &file, const QString &site) override { WebViewShowFile(m_view, file, site); }
    QUrl url() const override { return WebViewUrl(m_view); }
    void back() override { WebViewBack(m_view); }
    void forward() override { WebViewForward(m_view); }
    void stop() override { WebViewStop(m_view); }

private:
    QWidget *m_view = nullptr;
};

// Without the web engine the simple viewer stands in.
class TextBrowserView : public TBrowserView
{
public:
    explicit TextBrowserView(QWidget *parent) : TBrowserView(parent)
    {
        m_view = new QTextBrowser(this);
        m_view->setOpenLinks(true);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);
    }
    void navigate(const QUrl &url) override
    {
        // The same file again is read again: a preview rewrites it in place.
        if (m_view->source() == url)
            m_view->reload();
        else
            m_view->setSource(url);
    }
    QUrl url() const override { return m_view->source(); }
    void back() override { m_view->backward(); }
    void forward() override { m_view->forward(); }
    void stop() override {}

private:
    QTextBrowser *m_view;
};

TBrowserView *defaultBrowser(QWidget *parent)
{
    // Without the engine (missing, or root with the engine's sandbox on) the simple viewer.
    TBrowserView *browser = CreateWebEngineBrowser(parent);
    return browser ? browser : CreateTextBrowser(parent);
}

BrowserFactory &browserFactory()
{
    // One factory per process, kept in a function-local static; setBrowserFactory writes into this
    // same object.
    static BrowserFactory factory = defaultBrowser;
    return factory;
}

// The simple viewer shows no pictures.
class SimpleViewer : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl &name) override
    {
        // Returning an empty QVariant for images means no picture is fetched or drawn; other
        // resources load normally.
        if (type == QTextDocument::ImageResource)
            return QVariant();
        return QTextBrowser::loadResource(type, name);
    }
};

QToolButton *navButton(const char *name, const char *text, const char *hint)
{
    auto *b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    // An empty hint sets no tool tip, status tip or accessible name; the button's own text then
    // labels it, as for Go and Stop.
    if (*hint) {
        b->setToolTip(QString::fromUtf8(hint));
        b->setStatusTip(QString::fromUtf8(hint));
        b->setAccessibleName(QString::fromUtf8(hint));
    }
    b->setAutoRaise(true);
    return b;
}

} // namespace

QString PreviewSite(const QString &file, const QString &projectFolder)
{
    // canonicalFilePath resolves links and yields an empty string for a file that does not exist,
    // which then never matches the project.
    const QString page = QFileInfo(file).canonicalFilePath();
    const QString project = projectFolder.isEmpty() ? QString() : QFileInfo(projectFolder).canonicalFilePath();
    // The added '/' keeps "/w/site2/a.html" from counting as inside the project "/w/site"; for
    // "/w/site/a/b.html" the project "/w/site" is returned.
    if (!project.isEmpty() && page.startsWith(project + QLatin1Char('/')))
        return project;
    // The home folder and the folders above it hold far more than pages: a page there has no site folder.
    QString folder = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        folder = QFileInfo(file).absolutePath();
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    const QString under = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // Example with home "/home/u": the folder "/home/u", or "/home" (whose "/home/" is a prefix of
    // home), gives no site, while "/home/u/docs" is returned as the site.
    if (folder == home || home.startsWith(under))
        return QString();
    return folder;
}

TBrowserView *CreateWebEngineBrowser(QWidget *parent)
{
    auto browser = std::make_unique<WebEngineBrowser>(parent);
    // A view whose create fails is deleted by the unique_ptr; on success ownership passes to the
    // Qt parent.
    return browser->create() ? browser.release() : nullptr;
}

TBrowserView *CreateTextBrowser(QWidget *parent)
{
    return new TextBrowserView(parent);
}

void setBrowserFactory(BrowserFactory factory)
{
    // An empty factory restores the default rather than leaving none.
    browserFactory() = factory ? std::move(factory) : BrowserFactory(defaultBrowser);
}

TPreviewPages::TPreviewPages(QWidget *browserPage, QWidget *simplePage, QObject *parent)
    : QObject(parent), m_browserPage(browserPage)
{
    askInteger = [](const QString &caption, qint32 &value) {
        // The default asks through the dialog library within the preview size limits; askInteger
        // is a member, so it can be replaced.
        return CallUIGetInteger(caption, MinPreviewSize, MaxPreviewSize, value);
    };

    IEResizer = new QComboBox;
    IEResizer->setObjectName(QStringLiteral("IEResizer"));
    IEResizer->setFrame(false);
    IEResizer->setAccessibleName(QString::fromUtf8("Rozmiar podglądu"));
    // Item indices matter: 0 to 3 are the entries of IEResizerChange's size table, and 4 asks for
    // a custom size.
    IEResizer->addItems({QStringLiteral("Rozmiar okna"), QStringLiteral("640*480"), QStringLiteral("800*600"),
                         QStringLiteral("1024*768"), QStringLiteral("Inny rozmiar...")});
    // activated fires even when the same item is chosen again, so picking the custom entry twice
    // asks twice.
    connect(IEResizer, &QComboBox::activated, this, [this](int i) { guardedCall([this, i] { IEResizerChange(i); }); });
    ietabBtnPrev = navButton("ietabBtnPrev", "◀", "Wróć");
    ieTabBtnNext = navButton("ieTabBtnNext", "▶", "Dalej");
    ieTabAdresEdit = new QLineEdit;
    ieTabAdresEdit->setObjectName(QStringLiteral("ieTabAdresEdit"));
    ieTabAdresEdit->setAccessibleName(QStringLiteral("Adres"));
    ieTabBtnGo = navButton("ieTabBtnGo", "Idź", "");
    ieTabBtnStop = navButton("ieTabBtnStop", "Zatrzymaj", "");
    connect(ietabBtnPrev, &QToolButton::clicked, this, [this] { ietabBtnPrevClick(); });
    connect(ieTabBtnNext, &QToolButton::clicked, this, [this] { ieTabBtnNextClick(); });
    connect(ieTabBtnGo, &QToolButton::clicked, this, [this] { guardedCall([this] { ieTabBtnGoClick(); }); });
    connect(ieTabAdresEdit, &QLineEdit::returnPressed, this, [this] { guardedCall([this] { ieTabBtnGoClick(); }); });
    connect(ieTabBtnStop, &QToolButton::clicked, this, [this] { ieTabBtnStopClick(); });

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(2, 2, 2, 2);
    bar->addWidget(IEResizer);
    bar->addWidget(ietabBtnPrev);
    bar->addWidget(ieTabBtnNext);
    bar->addWidget(ieTabAdresEdit, 1);
    bar->addWidget(ieTabBtnGo);
    bar->addWidget(ieTabBtnStop);
    m_browserArea = new QWidget;
    m_browserArea->setObjectName(QStringLiteral("IEBrowserArea"));
    // A layout the page already has is reused, with the bar and area appended to it.
    auto *pageLayout = qobject_cast<QVBoxLayout *>(browserPage->layout());
    if (!pageLayout) {
        pageLayout = new QVBoxLayout(browserPage);
        pageLayout->setContentsMargins(0, 0, 0, 0);
    }
    pageLayout->setSpacing(0);
    pageLayout->addLayout(bar);
    pageLayout->addWidget(m_browserArea, 1);

    SimpleView1 = new SimpleViewer;
    SimpleView1->setObjectName(QStringLiteral("SimpleView1"));
    SimpleView1->setAccessibleName(QString::fromUtf8("Podgląd prosty"));
    SimpleView1->setOpenLinks(false);
    auto *simpleLayout = qobject_cast<QVBoxLayout *>(simplePage->layout());
    if (!simpleLayout) {
        simpleLayout = new QVBoxLayout(simplePage);
        simpleLayout->setContentsMargins(0, 0, 0, 0);
    }
    simpleLayout->addWidget(SimpleView1);
}

TBrowserView *TPreviewPages::ensureBrowser()
{
    if (!m_browser) {
        // The factory's view becomes a child of the browser area, which setFixedBrowserSize then
        // lays out.
        m_browser = browserFactory()(m_browserArea);
        m_browser->setObjectName(QStringLiteral("IEBrowser1"));
        connect(m_browser, &TBrowserView::statusTextChanged, this, [this](const QString &text) {
            if (onStatusText)
                onStatusText(text);
        });
        // Applies a size chosen before the browser existed.
        setFixedBrowserSize(m_fixedSize);
        m_browser->show();
    }
    return m_browser;
}

void TPreviewPages::setFixedBrowserSize(const QSize &size)
{
    // Stored first, so a call made before ensureBrowser still takes effect later.
    m_fixedSize = size;
    if (!m_browser)
        return;
    // Deleting the layout leaves its widgets in place; the browser stays a child of the area and
    // is placed anew below.
    delete m_browserArea->layout();
    if (size.isEmpty()) {
        // Aligned to fill the page.
        auto *fill = new QVBoxLayout(m_browserArea);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(m_browser);
        // Clearing the limits undoes an earlier setFixedSize, which had fixed both minimum and
        // maximum.
        m_browser->setMinimumSize(0, 0);
        m_browser->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // At the page's top-left corner, fixed; the page does not scroll.
        m_browser->setFixedSize(size);
        // With no layout, nothing positions the browser, so it is placed at the corner explicitly.
        m_browser->move(0, 0);
    }
}

QString TPreviewPages::siteOf(const QString &file) const
{
    return PreviewSite(file, projectFolder ? projectFolder() : QString());
}

void TPreviewPages::showInBrowser(const QString &file)
{
    ensureBrowser()->showFile(file, siteOf(file));
    // The address field shows the path of the shown file.
    ieTabAdresEdit->setText(file);
}

void TPreviewPages::showSimple(const QString &html)
{
    SimpleView1->setHtml(html);
}

void TPreviewPages::IEResizerChange(int item)
{
    static const QSize sizes[] = {QSize(), QSize(640, 480), QSize(800, 600), QSize(1024, 768)};
    // Index 0 holds an empty QSize, which setFixedBrowserSize treats as filling the page.
    if (item >= 0 && item < 4) {
        setFixedBrowserSize(sizes[item]);
        return;
    }
    if (item != 4)
        return;
    qint32 width = 800;
    // Cancelling either question leaves the size as it was; 800 by 600 are the values offered
    // first.
    if (!askInteger(QStringLiteral("Podaj szerokość:"), width))
        return;
    qint32 height = 600;
    if (!askInteger(QStringLiteral("Podaj wysokość:"), height))
        return;
    // The browser cannot draw a page far larger than any screen.
    const auto outside = [](qint32 v) { return v < MinPreviewSize || v > MaxPreviewSize; };
    // The bounds are checked again here, since askInteger can be replaced by one that does not
    // enforce them.
    if (outside(width) || outside(height)) {
        messageService().error(QStringLiteral("Szerokość i wysokość podglądu muszą leżeć w granicach %1..%2.")
                                   .arg(MinPreviewSize)
                                   .arg(MaxPreviewSize));
        return;
    }
    setFixedBrowserSize(QSize(width, height));
}

void TPreviewPages::ietabBtnPrevClick()
{
    // Before the browser is first created, the navigation buttons do nothing.
    if (m_browser)
        m_browser->back();
}

void TPreviewPages::ieTabBtnNextClick()
{
    if (m_browser)
        m_browser->forward();
}

void TPreviewPages::ieTabBtnStopClick()
{
    if (m_browser)
        m_browser->stop();
}

void TPreviewPages::ieTabBtnGoClick()
{
    // An address of a preview's site names a local file: opened as that file's own preview would be,
    // never under the host written in it.
    const QUrl url = webview::fileUrlOf(QUrl::fromUserInput(ieTabAdresEdit->text()));
    if (url.isLocalFile())
        ensureBrowser()->showFile(url.toLocalFile(), siteOf(url.toLocalFile()));
    else
        ensureBrowser()->navigate(url);
}

} // namespace zolvi

#include "platform/webview/BrowserPage.h"

#include "platform/webview/SiteScheme.h"

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <algorithm>
#include <iterator>

namespace zolvi::webview {

namespace {

using Info = QWebEngineUrlRequestInfo;

// What a page shows of a file without its scripts reading it, as long as the file is of another origin.
// Not scripts: a module import (a JSON or CSS module among them) is a script request too.
constexpr Info::ResourceType kShownResources[] = {
    Info::ResourceTypeStylesheet, Info::ResourceTypeImage, Info::ResourceTypeFontResource,
    Info::ResourceTypeMedia, Info::ResourceTypeFavicon,
};
// Documents: each file of the scheme outside the page's site has an origin of its own.
constexpr Info::ResourceType kDocuments[] = {Info::ResourceTypeMainFrame, Info::ResourceTypeSubFrame, Info::ResourceTypeObject};

template <typename Table>
bool inTable(const Table &table, Info::ResourceType type)
{
    return std::find(std::begin(table), std::end(table), type) != std::end(table);
}

// A preview's local files: its site's through the site scheme; any other file a page links is loaded
// by the engine as a file URL, of another origin (shown, not read by script), unless it is hidden from the
// page (a part of its path begins with "."); a page's own link to a file URL opens that file as a page of
// its own origin. Nothing else local is loaded.
class FileRequests : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        const Info::ResourceType type = info.resourceType();
        if (url.isLocalFile()) {
            const QUrl served = inTable(kShownResources, type) ? shownFileUrl(url.toLocalFile(), info.initiator()) : QUrl();
            if (type == Info::ResourceTypeMainFrame)
                info.redirect(siteUrl(url.toLocalFile(), QString()));
            else if (served.isEmpty())
                info.block(true);
            else if (served != url)
                info.redirect(served);
            return;
        }
        if (inTable(kDocuments, type))
            return;
        bool refused = false;
        const QUrl outside = outsideFileUrl(url, info.initiator(), &refused);
        if (refused || (!outside.isEmpty() && !inTable(kShownResources, type)))
            info.block(true);
        else if (!outside.isEmpty())
            info.redirect(outside);
    }
};

} // namespace

BrowserPage::BrowserPage(QWebEngineProfile *profile, bool filePreview, QObject *status, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    // No page reads local files directly: a preview's files come through the site scheme.
    QWebEngineSettings *s = settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    if (filePreview)
        setUrlRequestInterceptor(new FileRequests(this));
    connect(this, &QWebEnginePage::linkHovered, this, [receiver = QPointer<QObject>(status)](const QString &url) {
        if (receiver)
            QMetaObject::invokeMethod(receiver, "statusTextChanged", Qt::DirectConnection,
                                      Q_ARG(QString, fileUrlOf(QUrl(url)).toString()));
    });
}

bool BrowserPage::closeDialog()
{
    if (!m_dialog)
        return false;
    m_dialog->reject();
    return true;
}

QString BrowserPage::dialogTitle(const char *kind) const
{
    const QUrl shown = fileUrlOf(url());
    const QString name = shown.isLocalFile() ? shown.fileName() : shown.host();
    const QString title = QString::fromUtf8(kind);
    return name.isEmpty() ? title : title + QStringLiteral(" – ") + name;
}

bool BrowserPage::runDialog(QDialog *dialog)
{
    // Deleted when closed, or with its window should that go first (exec answers "rejected" then).
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    return dialog->exec() == QDialog::Accepted;
}

void BrowserPage::javaScriptAlert(const QUrl &, const QString &msg)
{
    auto *box = new QMessageBox(QMessageBox::Information, dialogTitle("Komunikat strony"), msg, QMessageBox::Ok,
                                QWebEngineView::forPage(this));
    box->setTextFormat(Qt::PlainText);
    runDialog(box);
}

bool BrowserPage::javaScriptConfirm(const QUrl &, const QString &msg)
{
    auto *box = new QMessageBox(QMessageBox::Question, dialogTitle("Pytanie strony"), msg,
                                QMessageBox::Ok | QMessageBox::Cancel, QWebEngineView::forPage(this));
    box->setTextFormat(Qt::PlainText);
    box->button(QMessageBox::Cancel)->setText(QStringLiteral("Anuluj"));
    return runDialog(box);
}

bool BrowserPage::javaScriptPrompt(const QUrl &, const QString &msg, const QString &defaultValue, QString *result)
{
    auto *input = new QInputDialog(QWebEngineView::forPage(this));
    input->setWindowTitle(dialogTitle("Pytanie strony"));
    input->setLabelText(msg);
    for (QLabel *label : input->findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    input->setTextValue(defaultValue);
    input->setOkButtonText(QStringLiteral("OK"));
    input->setCancelButtonText(QStringLiteral("Anuluj"));
    QString typed;
    connect(input, &QInputDialog::textValueSelected, this, [&typed](const QString &text) { typed = text; });
    const bool accepted = runDialog(input);
    if (accepted && result)
        *result = typed;
    return accepted;
}

} // namespace zolvi::webview

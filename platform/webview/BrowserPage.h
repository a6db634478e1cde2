#pragma once
// A page of the embedded browser: what its local pages may load, the hovered link passed on, and the
// page's own dialogs (alert, confirm, prompt) in Polish with the page's text shown as plain text.
#include <QPointer>
#include <QWebEnginePage>

class QDialog;

namespace zolvi::webview {

class BrowserPage : public QWebEnginePage
{
public:
    // A hovered link goes to `status` (when given) through its signal statusTextChanged(QString).
    BrowserPage(QWebEngineProfile *profile, bool filePreview, QObject *status, QObject *parent);

    // Closes the page's dialog when one is open (answered as cancelled); true when there was one.
    bool closeDialog();

protected:
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg, const QString &defaultValue,
                          QString *result) override;

private:
    QString dialogTitle(const char *kind) const;
    bool runDialog(QDialog *dialog); // owns the dialog; false when cancelled or closed

    QPointer<QDialog> m_dialog;
};

} // namespace zolvi::webview

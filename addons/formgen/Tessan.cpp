// Tessan, the HTML form generator plug-in: Run inserts the generated form into the current
// document, the registered function HTML_Form hands it back to whoever asked.
#include "addons/abi/AbiStrings.h"
#include "addons/abi/LibraryHost.h"
#include "addons/abi/zolvi_abi.h"
#include "addons/formgen/FormBrowser.h"
#include "addons/formgen/FormHost.h"
#include "addons/formgen/FormPrompts.h"
#include "addons/formgen/FormWindow.h"
#include "automation/Edytor.h"

#include <QWidget>

#include <memory>

using zolvi::abi::editorWindow;
using zolvi::abi::modulePath;
using zolvi::automation::Edytor;
using namespace zolvi::tessan;

namespace {

// Caption of the message box shown by Info.
const QString InfoCaption = QStringLiteral("Wtyczka: Ekspert formularzy");

void requireApplication()
{
    zolvi::abi::requireApplication("Tessan");
}

// The window's automation object.
class EditorHost : public FormHost
{
public:
    explicit EditorHost(const QString &progId) : m_editor(progId) {}
    QString programPath() override { return m_editor.Program_GetPath(); }
    // Forwards to the editor's Program_SpecialString; the value comes back through the reference.
    int specialString(const QString &funcName, const QString &text, QString &value) override
    {
        return m_editor.Program_SpecialString(funcName, text, value);
    }
    // The editor's answer is passed through unchanged; deleteSchema treats 1 as the first button.
    int getBoolean(const QString &question, const QString &button1, const QString &button2) override
    {
        return m_editor.UI_GetBoolean(question, button1, button2);
    }
    Edytor &editor() { return m_editor; }

private:
    Edytor m_editor;
};

struct DialogResult
{
    bool ok = false;
    QString html;
};

// The modal run shared by Run and HTML_Form; `whenConfirmed` runs on the window's Host.
DialogResult runDialog(const QString &progId, const std::function<void(EditorHost &, const QString &)> &whenConfirmed)
{
    requireApplication();
    QWidget *owner = nullptr;
    {
        // The editor connection lives only in this block, long enough to find the owner window;
        // the dialog's own EditorHost is created separately below.
        Edytor libraryHost(progId);
        owner = editorWindow(libraryHost);
    }
    std::unique_ptr<FormPrompts> prompts = makeQtPrompts();
    // prompts is declared before window, so it outlives the window that holds a reference to it.
    auto window = std::make_unique<Tform_Form1>(owner, *prompts, webBrowserFactory());
    EditorHost host(progId);
    // Set before exec, so every handler that checks Host sees it during the modal run.
    window->Host = &host;
    window->setWindowModality(Qt::ApplicationModal);
    window->exec();
    // Html is set only by insert, which also sets OK, so after a cancel html is an empty string.
    DialogResult result{window->OK, window->Html};
    if (result.ok && whenConfirmed)
        whenConfirmed(host, result.html);
    // Destroys the window while host, declared after it, still exists; otherwise host would be
    // destroyed first, leaving the window briefly with a dangling Host pointer.
    window.reset();
    return result;
}

} // namespace

ZOLVI_EXPORT zolvi_bool Start(const char *progId)
{
    return zolvi::abi::registerOwnFunction<Edytor>(progId, "string", "HTML_Form");
}

ZOLVI_EXPORT zolvi_bool Stop(const char *)
{
    return 1;
}

ZOLVI_EXPORT zolvi_bool Run(const char *progId)
{
    // Inserts the HTML over the current selection only after "&Wstaw", and returns 1 even when the
    // dialog was cancelled.
    runDialog(zolvi::abi::text(progId),
              [](EditorHost &host, const QString &html) { host.editor().Current_SetSelectedText(html); });
    return 1;
}

ZOLVI_EXPORT zolvi_bool Info(const char *progId)
{
    requireApplication();
    QWidget *owner = nullptr;
    {
        Edytor host(zolvi::abi::text(progId));
        owner = editorWindow(host);
    }
    makeQtPrompts()->information(owner, InfoCaption,
                                 QStringLiteral("wersja: 1.0\r\nPlik: ") + modulePath() + QStringLiteral("\r\n"));
    return 1;
}

ZOLVI_EXPORT void HTML_Form(const char *progId, const char *, char **value, int32_t *status)
{
    *status = 0;
    // No follow-up action is given: the HTML goes back through value. After a cancel, value
    // receives an empty string and status stays 0.
    const DialogResult result = runDialog(zolvi::abi::text(progId), {});
    zolvi::abi::replace(value, result.html);
    *status = result.ok ? 1 : 0;
}

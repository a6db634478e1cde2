/*
 * Holds the process-wide DocumentHost pointer and gives the base class its default behaviour:
 * dialogs and questions forward to the dialog libraries, the find dialog and the multi-clipboard
 * window, the letter conversion setting comes from the program configuration, and key-ups are
 * ignored. activateDocument combines the pure virtual calls to switch the visible and current
 * document together.
 */
#include "app/documents/DocumentHost.h"

#include "app/plugins/DialogLibraries.h"
#include "app/search/FindDialog.h"
#include "app/clipboard/MegaClipWindow.h"
#include "app/documents/TextFile.h"
#include "app/config/Configuration.h"

#include <QTabWidget>

namespace zolvi {

namespace {
// Null until setDocumentHost; documentHost() answers whatever was last set, null included.
DocumentHost *g_host = nullptr;
}

DocumentHost *documentHost()
{
    return g_host;
}

void setDocumentHost(DocumentHost *host)
{
    g_host = host;
}

bool DocumentHost::convertPliterki() const
{
    return programConfig().ConvertPliterki;
}

// The default ignores key-ups; the main window overrides it.
void DocumentHost::editorKeyUp(TTextFile *, bool, int, Qt::KeyboardModifiers) {}

bool DocumentHost::saveFileDialog(const QString &basedir, int filterType, const QString &filter,
                                  const QString &defName, const QString &defExt, const QString &title,
                                  QString &fname)
{
    return CallSaveFile(basedir, filterType, filter, defName, defExt, title, fname);
}

DocumentHost::Answer DocumentHost::askQuestion(const QString &question, const QString &button1,
                                               const QString &button2)
{
    // Each library answer maps to the host's enum; any value not listed falls through to Cancelled
    // after the switch.
    switch (CallUIGetAnswer(question, button1, button2)) {
    case UIAnswer::First:
        return Answer::First;
    case UIAnswer::Second:
        return Answer::Second;
    case UIAnswer::Cancelled:
        break;
    }
    return Answer::Cancelled;
}

bool DocumentHost::askBoolean(const QString &question, const QString &button1, const QString &button2)
{
    // Both the second button and a cancelled question give false.
    return askQuestion(question, button1, button2) == Answer::First;
}

bool DocumentHost::findDialog(FindDialogValues &values)
{
    return RunFindDialog(values);
}

void DocumentHost::megaClipDialog(MegaClipModel &model)
{
    RunMegaClipWindow(model);
}

void DocumentHost::showText(const QString &caption, const QString &text)
{
    CallUIShowText(caption, text);
}

void DocumentHost::activateDocument(int index)
{
    TTextFile *doc = documentAt(index);
    // A null from documentAt ends the call before any tab or menu changes.
    if (!doc)
        return;
    // The tab switches first, then the current document, then the menu filter for that document's
    // kind.
    editTabs()->setCurrentIndex(index);
    setCurrent(doc);
    showMenuForDocType(doc->Kind);
}

} // namespace zolvi

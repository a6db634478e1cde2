/*
 * Runs the multi-clipboard window. The model lists one item per clip slot and puts the chosen
 * slot's text into editorText. On OK it either stores the current document's selection in that
 * slot or replaces the selection with the editor text, normalised to CR LF lines. RunMegaClip
 * publishes the model through a file-level pointer while the host's modal dialog runs, and
 * restores the previous pointer even if the dialog throws.
 */
#include "app/clipboard/MultiClipboard.h"

#include "app/documents/DocumentHost.h"
#include "app/clipboard/MegaClip.h"
#include "app/documents/TextFile.h"
#include "platform/desktop/MessageService.h"

#include <exception>

namespace zolvi {

namespace {
// The model of the running window, or nullptr; a nested run saves the outer value and puts it
// back.
MegaClipModel *g_open = nullptr;
}

MegaClipModel::MegaClipModel(DocumentHost &host, int tag) : Tag(tag), m_host(host)
{
    for (int i = 0; i < ClipSlots().size(); ++i)
        m_items.append(QString::number(i));
}

void MegaClipModel::show()
{
    if (m_shown)
        return;
    m_shown = true;
    // Only the first show selects slot 0, so a later choice by the user survives another show.
    select(0);
}

void MegaClipModel::select(int index)
{
    // ClipSlots() is checked as well as m_items because the items are only counted at
    // construction.
    if (index < 0 || index >= m_items.size() || index >= ClipSlots().size()) {
        m_selected = -1;
        return;
    }
    m_selected = index;
    editorText = ClipSlots().at(index);
}

QString MegaClipModel::okCaption() const
{
    return Tag == CopyMode ? QStringLiteral("&Kopiuj") : QStringLiteral("&Wstaw");
}

void MegaClipModel::ok()
{
    try {
        TTextFile *doc = m_host.current();
        if (doc) {
            if (Tag == CopyMode) {
                if (m_selected >= 0 && m_selected < ClipSlots().size())
                    ClipSlots()[m_selected] = doc->GetSelectedText();
            } else {
                // Paste mode does not look at m_selected: the editor text, edited or not, replaces
                // the selection.
                doc->SetSelectedText(EditorWholeText(editorText));
            }
        }
    } catch (const std::exception &e) {
        messageService().showMessage(QString::fromUtf8(e.what()));
    }
    // The window closes even after an error was shown.
    m_closed = true;
}

QString EditorWholeText(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString lines = text;
    // CR LF and lone CR both become LF first, so the final replace gives one CR LF per line:
    // "a\r\nb\rc" becomes "a\nb\nc\n", then "a\r\nb\r\nc\r\n".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!lines.endsWith(QLatin1Char('\n')))
        lines.append(QLatin1Char('\n'));
    return lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void RunMegaClip(DocumentHost &host, int tag)
{
    MegaClipModel model(host, tag);
    MegaClipModel *outer = g_open;
    g_open = &model;
    try {
        host.megaClipDialog(model);
    } catch (...) {
        // The outer pointer is restored before the exception leaves, so FrmMegaClip never returns
        // a destroyed model.
        g_open = outer;
        throw;
    }
    g_open = outer;
}

MegaClipModel *FrmMegaClip()
{
    return g_open;
}

} // namespace zolvi

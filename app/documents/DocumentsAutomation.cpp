/*
 * Passes automation calls through to the documents object and to single text files. Each call of a
 * TextFileAutomation method goes through doc(), which checks the bound document before forwarding,
 * so a file closed after it was handed out is caught there rather than used. DocumentsAutomation
 * owns one TextFileAutomation and rebinds it at each document() call. Every pointer it returns is
 * therefore the same object, and it always acts on the index asked for last.
 */
#include "app/documents/DocumentsAutomation.h"

#include "app/documents/DocumentClosed.h"
#include "app/documents/Documents.h"
#include "app/documents/TextFile.h"
#include "platform/errors/Errors.h"

namespace zolvi {

TTextFile &TextFileAutomation::doc()
{
    // m_doc is a QPointer, which becomes null when the TTextFile is destroyed, so this check runs
    // before every forwarded call.
    CheckStillOpen(m_doc);
    return *m_doc;
}

QString TextFileAutomation::GetFName() { return doc().GetFName(); }
void TextFileAutomation::SetFName(const QString &name) { doc().SetFName(name); }
// The modified flag is read and written as the document's field directly, with no method of its
// own.
bool TextFileAutomation::modified() { return doc().Modified; }
void TextFileAutomation::setModified(bool value) { doc().Modified = value; }
int TextFileAutomation::kind() { return doc().Kind; }
int TextFileAutomation::Close() { return doc().Close(); }
void TextFileAutomation::Copy() { doc().Copy(); }
void TextFileAutomation::MegaCopy() { doc().MegaCopy(); }
void TextFileAutomation::Cut() { doc().Cut(); }
void TextFileAutomation::Find() { doc().Find(); }
void TextFileAutomation::FindNext() { doc().FindNext(); }
int TextFileAutomation::GetCol() { return doc().GetCol(); }
int TextFileAutomation::GetRow() { return doc().GetRow(); }
QString TextFileAutomation::GetSelectedText() { return doc().GetSelectedText(); }
int TextFileAutomation::GetSelEnd() { return doc().GetSelEnd(); }
int TextFileAutomation::GetSelStart() { return doc().GetSelStart(); }
QString TextFileAutomation::GetText() { return doc().GetText(); }
int TextFileAutomation::Index() { return doc().Index(); }
int TextFileAutomation::Load(const QString &fileName) { return doc().Load(fileName); }
void TextFileAutomation::Paste() { doc().Paste(); }
void TextFileAutomation::MegaPaste() { doc().MegaPaste(); }
int TextFileAutomation::Preview(const QString &where) { return doc().Preview(where); }
void TextFileAutomation::Redo() { doc().Redo(); }
void TextFileAutomation::Refresh() { doc().Refresh(); }
void TextFileAutomation::Replace() { doc().Replace(); }
int TextFileAutomation::Save() { return doc().Save(); }
int TextFileAutomation::SaveAs() { return doc().SaveAs(); }
void TextFileAutomation::SelectAll() { doc().SelectAll(); }
void TextFileAutomation::SetCol(int col) { doc().SetCol(col); }
void TextFileAutomation::SetFocus() { doc().SetFocus(); }
void TextFileAutomation::SetRow(int row) { doc().SetRow(row); }
void TextFileAutomation::SetSelectedText(const QString &text) { doc().SetSelectedText(text); }
void TextFileAutomation::SetSelEnd(int offset) { doc().SetSelEnd(offset); }
void TextFileAutomation::SetSelStart(int offset) { doc().SetSelStart(offset); }
void TextFileAutomation::SetText(const QString &text) { doc().SetText(text); }
void TextFileAutomation::Undo() { doc().Undo(); }

int DocumentsAutomation::count()
{
    return m_documents.Count();
}

automation::AutomationDocument *DocumentsAutomation::document(int index)
{
    // Document() raises its out-of-bounds error before bind runs, so a bad index leaves the
    // earlier binding in place. After a good one, any pointer returned before now acts on this
    // index.
    m_document.bind(m_documents.Document(index));
    return &m_document;
}

int DocumentsAutomation::SaveAll()
{
    return m_documents.SaveAll();
}

int DocumentsAutomation::CloseAll()
{
    return m_documents.CloseAll();
}

int DocumentsAutomation::Kind(int index)
{
    return m_documents.Kind(index);
}

} // namespace zolvi

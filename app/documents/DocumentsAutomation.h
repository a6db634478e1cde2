#pragma once
// The automation view of the documents: one document (the current one, or one by index) and the
// documents object's list of all of them.
#include "automation/ObjectModel.h"

#include <QPointer>

namespace zolvi {

class TDocuments;
class TTextFile;

// Forwards every operation to the document bound last; a document closed meanwhile throws.
class TextFileAutomation : public automation::AutomationDocument
{
public:
    void bind(TTextFile *doc) { m_doc = doc; }

    QString GetFName() override;
    void SetFName(const QString &name) override;
    bool modified() override;
    void setModified(bool value) override;
    int kind() override;
    int Close() override;
    void Copy() override;
    void MegaCopy() override;
    void Cut() override;
    void Find() override;
    void FindNext() override;
    int GetCol() override;
    int GetRow() override;
    QString GetSelectedText() override;
    int GetSelEnd() override;
    int GetSelStart() override;
    QString GetText() override;
    int Index() override;
    int Load(const QString &fileName) override;
    void Paste() override;
    void MegaPaste() override;
    int Preview(const QString &where) override;
    void Redo() override;
    void Refresh() override;
    void Replace() override;
    int Save() override;
    int SaveAs() override;
    void SelectAll() override;
    void SetCol(int col) override;
    void SetFocus() override;
    void SetRow(int row) override;
    void SetSelectedText(const QString &text) override;
    void SetSelEnd(int offset) override;
    void SetSelStart(int offset) override;
    void SetText(const QString &text) override;
    void Undo() override;

private:
    TTextFile &doc();
    QPointer<TTextFile> m_doc;
};

class DocumentsAutomation : public automation::AutomationDocuments
{
public:
    explicit DocumentsAutomation(TDocuments &documents) : m_documents(documents) {}
    int count() override;
    automation::AutomationDocument *document(int index) override;
    int SaveAll() override;
    int CloseAll() override;
    int Kind(int index) override;

private:
    TDocuments &m_documents;
    TextFileAutomation m_document;
};

} // namespace zolvi

#pragma once
// A document host without a main window: a tab control, the list of documents, scripted answers to
// the save question and the save dialog, and the recent-files hook forwarded to a documents object.
#include "app/documents/DocumentHost.h"
#include "app/documents/TextFile.h"

#include <QList>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTabWidget>

namespace zolvi {
class TDocuments;
}

namespace zolvi::test {

class FakeDocumentHost : public DocumentHost
{
public:
    QTabWidget tabs;
    QList<QPointer<TTextFile>> docs;
    QPointer<TTextFile> currentDoc;
    TDocuments *documents = nullptr; // receives addRecentFile
    QStringList questions;
    QQueue<bool> questionAnswers;   // the save question before closing a modified document
    QQueue<QString> dialogAnswers;  // the save dialog: a name accepts, "" cancels

    QTabWidget *editTabs() override { return &tabs; }
    int addDocument(TTextFile *doc, QWidget *page, const QString &fileName, int kind) override;
    void removeDocument(TTextFile *doc) override;
    void setDocumentFileName(TTextFile *, const QString &, int) override {}
    int documentCount() const override { return int(docs.size()); }
    TTextFile *documentAt(int index) const override { return docs.value(index); }
    int documentIndex(const TTextFile *doc) const override;
    TTextFile *current() const override { return currentDoc; }
    void setCurrent(TTextFile *doc) override { currentDoc = doc; }
    EditorSettings editorSettings() const override { return {}; }
    bool convertPliterki() const override { return false; }
    QsciLexer *highlighterForKind(int) override { return nullptr; }
    QMenu *contextMenuForKind(int) override { return nullptr; }
    void showMenuForDocType(int) override {}
    void addRecentFile(const QString &path) override;
    QString fileListDir() const override { return QString(); }
    bool saveFileDialog(const QString &, int, const QString &, const QString &, const QString &, const QString &,
                        QString &fname) override;
    Answer askQuestion(const QString &question, const QString &, const QString &) override;
};

} // namespace zolvi::test

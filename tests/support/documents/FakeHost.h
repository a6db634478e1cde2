#pragma once
// A document host for tests: a real tab control, a plain list of documents, and scripted answers for
// the file dialog and the question.
#include "app/documents/DocumentHost.h"
#include "app/documents/TextFile.h"

#include <QList>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace zolvi::test {

class FakeHost : public DocumentHost
{
public:
    FakeHost();
    ~FakeHost() override;

    QTabWidget tabs;
    QList<QPointer<TTextFile>> docs;
    QStringList captions;          // tab captions as set
    QPointer<TTextFile> currentDoc;
    EditorSettings settings;
    bool convert = true;
    QList<int> menuKinds;          // showMenuForDocType calls
    QStringList recent;
    QsciPrinter *printerToUse = nullptr;

    struct DialogCall { QString basedir; int filterType; QString defName, title, fnameIn; };
    QList<DialogCall> dialogCalls;
    QQueue<QString> dialogAnswers; // a name accepts; an empty text cancels
    QStringList questions;
    QQueue<bool> questionAnswers;
    QQueue<Answer> questionReplies; // taken before questionAnswers
    std::function<void(const QString &question)> whileAsked; // runs while a question is open

    QTabWidget *editTabs() override { return &tabs; }
    int addDocument(TTextFile *doc, QWidget *page, const QString &fileName, int kind) override;
    void removeDocument(TTextFile *doc) override;
    void setDocumentFileName(TTextFile *doc, const QString &fileName, int kind) override;
    int documentCount() const override { return int(docs.size()); }
    TTextFile *documentAt(int index) const override { return docs.value(index); }
    int documentIndex(const TTextFile *doc) const override;
    TTextFile *current() const override { return currentDoc; }
    void setCurrent(TTextFile *doc) override { currentDoc = doc; }
    EditorSettings editorSettings() const override { return settings; }
    bool convertPliterki() const override { return convert; }
    QsciLexer *highlighterForKind(int kind) override;
    QMenu *contextMenuForKind(int) override { return nullptr; }
    void showMenuForDocType(int kind) override { menuKinds.append(kind); }
    void addRecentFile(const QString &path) override;
    QString fileListDir() const override { return QStringLiteral("/panel/"); }
    QsciPrinter *printer() override { return printerToUse; }
    bool saveFileDialog(const QString &basedir, int filterType, const QString &filter, const QString &defName,
                        const QString &defExt, const QString &title, QString &fname) override;
    Answer askQuestion(const QString &question, const QString &button1, const QString &button2) override;

private:
    std::unique_ptr<QsciLexer> m_cppLexer;
};

// A temporary program folder set as the program folder for the test's lifetime.
class ProgramFolder
{
public:
    ProgramFolder();
    ~ProgramFolder();
    QString path(const QString &relative) const;
    void write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};

} // namespace zolvi::test

#pragma once
// An object model for the server's tests: one optional document kept as plain fields, counters
// of what ran, and a server on a thread of its own with its own bus connection.
#include "automation/AutomationServer.h"
#include "automation/ObjectModel.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

namespace zolvi::test {

class FakeDocument : public automation::AutomationDocument
{
public:
    QString fileName = QStringLiteral("nowy dokument");
    QString text;
    int selStart = 0; // 0-based
    int selEnd = 0;   // 0-based
    bool isModified = false;
    int docKind = 1;
    int index = 0;
    int closeResult = 0;
    QStringList ran; // names of the operations that ran

    QString GetFName() override { return note("GetFName"), fileName; }
    void SetFName(const QString &name) override { fileName = name; }
    bool modified() override { return isModified; }
    void setModified(bool value) override { isModified = value; }
    int kind() override { return docKind; }
    int Close() override;
    void Copy() override { note("Copy"); }
    void MegaCopy() override { note("MegaCopy"); }
    void Cut() override { note("Cut"); }
    void Find() override { note("Find"); }
    void FindNext() override { note("FindNext"); }
    int GetCol() override { return 1; }
    int GetRow() override { return 1; }
    QString GetSelectedText() override { return text.mid(selStart, selEnd - selStart); }
    int GetSelEnd() override { return selEnd + 1; }
    int GetSelStart() override { return selStart + 1; }
    QString GetText() override { return text; }
    int Index() override { return index; }
    int Load(const QString &) override { return note("Load"), 0; }
    void Paste() override { note("Paste"); }
    void MegaPaste() override { note("MegaPaste"); }
    int Preview(const QString &) override { return note("Preview"), 0; }
    void Redo() override { note("Redo"); }
    void Refresh() override { note("Refresh"); }
    void Replace() override { note("Replace"); }
    int Save() override { return note("Save"), -3; }
    int SaveAs() override { return note("SaveAs"), -2; }
    void SelectAll() override { selStart = 0, selEnd = int(text.size()); }
    void SetCol(int) override { note("SetCol"); }
    void SetFocus() override { note("SetFocus"); }
    void SetRow(int) override { note("SetRow"); }
    void SetSelectedText(const QString &t) override;
    void SetSelEnd(int offset) override { selEnd = qBound(0, offset, int(text.size())); }
    void SetSelStart(int offset) override { selStart = qBound(0, offset, int(text.size())); }
    void SetText(const QString &t) override { text = t, isModified = true; }
    void Undo() override { note("Undo"); }

private:
    void note(const char *op) { ran << QString::fromLatin1(op); }
};

class FakeModel;

// The program object of the tests: the special functions of the old fake model, clip slots kept
// as a list, and the names of the operations that ran with their arguments.
class FakeProgram : public automation::AutomationProgram
{
public:
    explicit FakeProgram(FakeModel &model) : m_model(model) {}
    QStringList clips = QStringList(3);
    QStringList actions{QStringLiteral("Plik_Zapisz"), QStringLiteral("Program_Zakoncz")};
    QStringList ran; // "Operation:arg1:arg2..."

    void ExecuteScript(const QString &from, const QString &lang, const QString &source) override;
    QString GetPath() override { return QStringLiteral("/opt/Zolvi/"); }
    double GetVersion() override { return 4.0; }
    QString GetWebAdress() override { return QStringLiteral("https://zolvi.example/"); }
    // "$"/"application_handle" answers 4242; a registered name doubles the integer or appends
    // "!" to the text; nothing else answers.
    bool SpecialString(const QString &funcName, const QString &text, QString &value) override;
    bool SpecialInteger(const QString &funcName, const QString &text, int &value) override;
    int SetHintText(const QString &format, const QString &text) override;
    bool ExecuteAction(const QString &name) override;
    int GetClipboardCount() override { return int(clips.size()); }
    void SetClipBoardCount(int count) override { clips.resize(count); }
    QString GetClipText(int index) override { return clips.at(index); }
    void SetClipText(int index, const QString &text) override { clips[index] = text; }
    void SetElementFocus(const QString &element) override { ran << QStringLiteral("SetElementFocus:") + element; }
    void BringToFront() override;
    void LogEvent(const QString &source, const QString &sourceType, const QString &msg, const QString &msgType,
                  int priority) override;

private:
    FakeModel &m_model;
};

class FakeModel : public automation::ObjectModel
{
public:
    std::unique_ptr<FakeDocument> doc; // the current document, if any
    QStringList opened;                // MakeNewDoc names in order
    std::atomic<int> broughtToFront{0};
    QStringList registered;
    std::function<void()> onCurrent;   // runs inside current(), e.g. a nested call
    std::atomic<bool> isReady{true};
    std::atomic<bool> keepsCopy{false}; // the user's work or use

    bool ready() override { return isReady; }
    bool userKeepsCopy() override { return keepsCopy; }

    automation::AutomationDocument *current() override
    {
        if (onCurrent)
            onCurrent();
        return doc.get();
    }
    void makeNewDoc(int kind, const QString &name) override { opened << QString::number(kind) + u':' + name; }
    int registerFunction(const QString &typ, const QString &, const QString &func, const QString &) override;
    int removeFunction(const QString &name, const QString &type) override;
    FakeProgram prog{*this};
    bool hasProgram = true;
    automation::AutomationProgram *program() override { return hasProgram ? &prog : nullptr; }
};

// A server for `model` on a thread of its own, on its own connection to the session bus.
class ThreadedServer
{
public:
    ThreadedServer(automation::ObjectModel &model, automation::StartMode mode);
    ~ThreadedServer();
    // Runs `fn` on the server's thread and waits.
    void run(const std::function<void(automation::AutomationServer &)> &fn);
    int objectCount();
    std::atomic<int> quits{0};

private:
    QThread m_thread;
    QObject *m_context = nullptr;
    automation::AutomationServer *m_server = nullptr;
};

// The test program's application object (created once).
void ensureApplication();

} // namespace zolvi::test

#pragma once
// Shared by the scripting tests: the application object, a program folder holding the default data and
// the two file lists, and a real main window whose interpreter answers the root identifiers.
#include "support/ProgramFolder.h"
#include "support/ScriptValueText.h"

#include "platform/desktop/MessageService.h"
#include "script/ScriptValue.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace zolvi {
class TMainForm1;
class TDocuments;
class TTextFile;
}

namespace zolvi::test {

// A main window built in a fresh program folder, with the script registrations made, the documents
// object present and the roots answered.
class ScriptWindow
{
public:
    ScriptWindow();
    ~ScriptWindow();

    TMainForm1 &form() { return *m_form; }
    TDocuments &documents();

    // Opens a file of the program folder (written with `text` first) as a document.
    TTextFile *open(const QString &relative, const QByteArray &text);
    TTextFile *newDocument(int kind);

    // Runs a script on the window's interpreter: its result, or the error's message in `error`.
    ScriptValue run(const QString &source, QString *error = nullptr);
    // The error message of a script that must fail ("" when it ran).
    QString failure(const QString &source);

    ProgramFolder folder;
    FakeMessageService messages;

private:
    ScopedMessageService m_scoped{&messages};
    std::unique_ptr<TMainForm1> m_form;
    bool m_ownDocuments = false;
};

} // namespace zolvi::test

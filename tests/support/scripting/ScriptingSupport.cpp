/*
 * Builds a real main window in a fresh program folder for each scripting test and runs scripts on
 * its interpreter. A global test environment creates the application and registers the script
 * adapters before any test runs. The constructor adds a documents object and the root identifiers
 * when the form lacks them. The destructor closes every open document before the form is
 * destroyed.
 */
#include "support/scripting/ScriptingSupport.h"

#include "app/documents/DocumentKinds.h"
#include "app/documents/Documents.h"
#include "app/mainwindow/MainForm.h"
#include "app/program/ScriptRoots.h"
#include "app/documents/TextFile.h"
#include "automation/scripting/ScriptAdapters.h"
#include "script/Interpreter.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace zolvi::test {

namespace {

// This is registered during static initialization, so the environment is in place before gtest
// starts running tests.
[[maybe_unused]] ::testing::Environment *const env =
    ::testing::AddGlobalTestEnvironment(new AppEnvironment("scripting_test", [] { RegisterAllAdapters(); }));

} // namespace

ScriptWindow::ScriptWindow()
{
    m_form = std::make_unique<TMainForm1>(folder.path());
    // If the form is not fully created, the failure shows the messages so far, joined by "|".
    EXPECT_TRUE(m_form->formCreateCompleted()) << messages.texts().join(QLatin1Char('|')).toStdString();
    // m_ownDocuments records that this object made the documents object, so only that one is
    // deleted in the destructor.
    if (!m_form->Documents) {
        m_form->Documents = new TDocuments(*m_form);
        m_ownDocuments = true;
    }
    // An onGetValue that is already set is taken to mean the roots are installed.
    if (!m_form->ScriptCtrl->onGetValue)
        InstallScriptRoots(*m_form->ScriptCtrl, *m_form);
    // Messages from building the window are cleared, so tests see only their own.
    messages.shown.clear();
}

ScriptWindow::~ScriptWindow()
{
    // Documents end with their own Close; nothing is asked.
    while (m_form->documentCount() > 0) {
        // Documents close from the last index down, and each Close must lower documentCount, or
        // the loop does not end.
        TTextFile *doc = m_form->documentAt(m_form->documentCount() - 1);
        doc->Modified = false;
        doc->Close();
    }
    if (m_ownDocuments) {
        delete m_form->Documents;
        m_form->Documents = nullptr;
    }
    m_form.reset();
}

TDocuments &ScriptWindow::documents()
{
    return *m_form->Documents;
}

TTextFile *ScriptWindow::open(const QString &relative, const QByteArray &text)
{
    folder.write(relative, text);
    TTextFile *doc = MakeNewDoc(-1, folder.path() + relative);
    EXPECT_NE(doc, nullptr);
    return doc;
}

TTextFile *ScriptWindow::newDocument(int kind)
{
    TTextFile *doc = MakeNewDoc(kind, NewDocumentName);
    EXPECT_NE(doc, nullptr);
    return doc;
}

ScriptValue ScriptWindow::run(const QString &source, QString *error)
{
    try {
        return m_form->ScriptCtrl->run(source);
    } catch (const std::exception &) {
        // The message comes from the interpreter's lastError, not from the exception; with no
        // error slot, the failure is added to the running test.
        if (error)
            *error = m_form->ScriptCtrl->lastError();
        else
            ADD_FAILURE() << "script failed: " << m_form->ScriptCtrl->lastError().toStdString() << "\n"
                          << source.toStdString();
    }
    // A failed run answers null.
    return ScriptValue::null();
}

QString ScriptWindow::failure(const QString &source)
{
    QString error;
    run(source, &error);
    return error;
}

} // namespace zolvi::test

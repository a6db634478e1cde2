// The program object over the real main window: its controls found by name.
#include "support/mainwindow/TestSupport.h"

#include "app/documents/DocumentHost.h"
#include "app/mainwindow/MainForm.h"
#include "app/program/Program.h"
#include "app/documents/TextFile.h"
#include "platform/desktop/MessageService.h"
#include "platform/files/PathLayer.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace zolvi::test {
namespace {

// Each test gets a fresh main form over its own program folder and a TProgram bound to that form;
// the fake message service is installed before the form is built and removed only after both
// objects are gone.
class ProgramWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.ok());
        setMessageService(&messages);
        form = std::make_unique<TMainForm1>(folder());
        program = std::make_unique<TProgram>(*form);
    }
    void TearDown() override
    {
        // The program is built from a reference to the form, so it is destroyed first; resetting
        // the form first would leave it holding a dead reference during its own destruction.
        program.reset();
        form.reset();
        setMessageService(nullptr);
    }
    QString folder() const { return m_folder.path(); }
    // Finds a descendant control by object name; it yields null when no child has that name or the
    // child is not a T, so callers assert before dereferencing where that matters.
    template <class T> T *child(const char *name) { return form->findChild<T *>(QString::fromLatin1(name)); }
    // Dereferences HintBook and its current page without checks, so it may only be used once
    // HintBook is known to exist, as the first hint test asserts.
    QString hintPage() { return child<QStackedWidget>("HintBook")->currentWidget()->objectName(); }

    ProgramFolder m_folder;
    FakeMessageService messages;
    std::unique_ptr<TMainForm1> form;
    std::unique_ptr<TProgram> program;
};

TEST_F(ProgramWindow, AnswersFromTheWindow)
{
    EXPECT_EQ(program->GetPath(), form->ProgramDir);
    qint32 handle = 0;
    // The "$" function with "application_handle" answers through the integer form; the window id
    // is narrowed to qint32 on both sides, so the comparison holds even for ids beyond 32 bits.
    EXPECT_TRUE(program->SpecialInteger(QStringLiteral("$"), QStringLiteral("application_handle"), handle));
    EXPECT_EQ(handle, qint32(form->winId()));
    QString version;
    EXPECT_TRUE(program->SpecialString(QStringLiteral("$"), QStringLiteral("html_version"), version));
    // The HTML version is read live from the combo box's current text, not from a stored copy.
    EXPECT_EQ(version, form->cbHTMLTagsDir->currentText());
}

TEST_F(ProgramWindow, HintTextsAndPreviewFillTheHintPages)
{
    ASSERT_NE(child<QStackedWidget>("HintBook"), nullptr);
    EXPECT_EQ(program->SetHintText(QStringLiteral("text"), QStringLiteral("podpowiedź")), 0);
    EXPECT_EQ(child<QPlainTextEdit>("HintMemo")->toPlainText(), QStringLiteral("podpowiedź"));
    EXPECT_EQ(hintPage(), QStringLiteral("Hint"));

    // The format name is matched without case, and the HTML page renders markup, so its plain text
    // is the bold word without tags.
    EXPECT_EQ(program->SetHintText(QStringLiteral("SIMPLEHTML"), QStringLiteral("<b>gruby</b>")), 0);
    EXPECT_EQ(child<QTextBrowser>("HintHTML")->toPlainText(), QStringLiteral("gruby"));
    EXPECT_EQ(hintPage(), QStringLiteral("HTML"));

    // The hint is emptied first so the next checks start from the Hint page; "html" is not a known
    // format, so it answers -1 and the page stays where it was.
    program->SetHintText(QStringLiteral("text"), {});
    EXPECT_EQ(program->SetHintText(QStringLiteral("html"), QStringLiteral("x")), -1);
    EXPECT_EQ(hintPage(), QStringLiteral("Hint"));

    const QString file = folder() + QStringLiteral("Zasoby/próbka.html");
    // The file is written in CP1250, so the preview only shows the Polish letters if it decodes
    // that encoding; the value passed in comes back unchanged.
    writeTextCp1250(file, QStringLiteral("<p>żółć</p>"));
    QString value = file;
    EXPECT_TRUE(program->SpecialString(QStringLiteral("$"), QStringLiteral("previewexternalfile_simple"), value));
    EXPECT_EQ(value, file);
    EXPECT_EQ(child<QTextBrowser>("HintHTML")->toPlainText(), QStringLiteral("żółć"));
    EXPECT_EQ(hintPage(), QStringLiteral("HTML"));
}

// The same hint again (each key typed inside one tag) shows it from its start, as a new one would;
// a memo changed meanwhile gets the hint back.
TEST_F(ProgramWindow, TheSameHintAgainShowsItFromItsStart)
{
    auto *memo = child<QPlainTextEdit>("HintMemo");
    QString hint;
    // Two hundred lines cannot fit in a 200x100 memo, so the memo must scroll and the reset to the
    // start can be observed.
    for (int i = 0; i < 200; ++i)
        hint += QStringLiteral("wiersz %1 podpowiedzi\n").arg(i);
    memo->resize(200, 100);
    ASSERT_EQ(program->SetHintText(QStringLiteral("text"), hint), 0);
    memo->moveCursor(QTextCursor::End);
    // Confirms the memo really scrolled; without it the later check for a zero scroll value would
    // pass for the wrong reason.
    ASSERT_GT(memo->verticalScrollBar()->value(), 0);
    // Moves HintBook off the Hint page so the repeated call has to switch back to it.
    child<QStackedWidget>("HintBook")->setCurrentIndex(1);

    ASSERT_EQ(program->SetHintText(QStringLiteral("text"), hint), 0);
    EXPECT_EQ(memo->textCursor().position(), 0);
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
    EXPECT_EQ(hintPage(), QStringLiteral("Hint"));

    // The memo text is changed behind the program's back; a repeat of the same hint must restore
    // it rather than skip the update because the hint itself did not change.
    memo->setPlainText(QStringLiteral("inna"));
    program->SetHintText(QStringLiteral("text"), hint);
    EXPECT_EQ(memo->toPlainText(), hint);
    // Changing the text through the document rather than the widget must be noticed as well.
    memo->document()->setPlainText(QStringLiteral("jeszcze inna"));
    program->SetHintText(QStringLiteral("text"), hint);
    EXPECT_EQ(memo->toPlainText(), hint);
}

TEST_F(ProgramWindow, ElementFocusShowsItsPage)
{
    struct Case
    {
        const char *element, *mainPage, *toolTab, *hintPage;
    };
    // The cases run in order on one form, so each starts from the page the previous one left;
    // "project" appears twice to move off Page_Edit before the next Page_Edit case, and "nothing"
    // passes only because the page left by "scripteditor" is kept.
    const Case cases[] = {
        {"project", "tbProjekt", nullptr, nullptr},
        {"FileList", "Page_Edit", "Pliki", nullptr},
        {"project", "tbProjekt", nullptr, nullptr},
        {"addons", "Page_Edit", "Dodatki", nullptr},
        {"search", "Page_Edit", "Znajdź", nullptr},
        {"scripteditor", "Page_Edit", nullptr, "Script"},
        {"nothing", "Page_Edit", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        program->SetElementFocus(QString::fromLatin1(c.element));
        EXPECT_EQ(form->MainTabs->currentWidget()->objectName(), QString::fromLatin1(c.mainPage)) << c.element;
        // A null tool tab or hint page means that control is not checked for this element.
        if (c.toolTab) {
            EXPECT_EQ(form->ToolTabs->tabText(form->ToolTabs->currentIndex()), QString::fromUtf8(c.toolTab)) << c.element;
        }
        if (c.hintPage) {
            EXPECT_EQ(hintPage(), QString::fromLatin1(c.hintPage)) << c.element;
        }
    }
}

TEST_F(ProgramWindow, ExecuteActionRunsTheWindowsAction)
{
    // The action name is given in lower case and still runs; its effect is one new document of
    // Kind 1.
    EXPECT_TRUE(program->ExecuteAction(QStringLiteral("plik_nowy_html")));
    ASSERT_EQ(form->documentCount(), 1);
    EXPECT_EQ(form->documentAt(0)->Kind, 1);
    // An unknown action returns false and opens no document.
    EXPECT_FALSE(program->ExecuteAction(QStringLiteral("Plik_Nowy_COBOL")));
    EXPECT_EQ(form->documentCount(), 1);
}

} // namespace
} // namespace zolvi::test

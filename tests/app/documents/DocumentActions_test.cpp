#include "support/documents/FakeHost.h"
#include "app/mainwindow/Actions.h"
#include "app/documents/DocumentActions.h"
#include "app/documents/DocumentKinds.h"

#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

class DocumentActionsTest : public ::testing::Test
{
protected:
    DocumentActionsTest() { installDocumentActions(actions); }
    void run(const char *name) { actions.execute(actions.indexOf(QLatin1String(name))); }

    test::ProgramFolder folder;
    test::FakeHost host;
    QObject owner;
    TActionList actions{&owner};
};

TEST_F(DocumentActionsTest, NewDocumentOfEveryKind)
{
    struct Case { const char *action; int kind; } cases[] = {
        {"Plik_Nowy", KindTXT}, {"Plik_Nowy_TEKSTOWY", KindTXT}, {"Plik_Nowy_HTML", KindHTML},
        {"Plik_Nowy_CSS", KindCSS}, {"Plik_Nowy_JS", KindJS}, {"Plik_Nowy_VBS", KindVBS},
        {"Plik_Nowy_VBSCRIPT", KindVBS}, {"Plik_Nowy_PASCAL", KindPAS}, {"Plik_Nowy_CPP", KindCPP},
        {"Plik_Nowy_JAVA", KindJAVA}, {"Plik_Nowy_PERL", KindPERL}, {"Plik_Nowy_SQL", KindSQL},
        {"Plik_Nowy_PHP", KindPHP}, {"Plik_Nowy_ASM", KindASM}, {"Plik_Nowy_DFM", KindDFM},
        {"Plik_Nowy_INI", KindINI}, {"Plik_Nowy_PYTHON", KindPYTHON},
    };
    for (const auto &c : cases) {
        run(c.action);
        ASSERT_NE(host.current(), nullptr) << c.action;
        EXPECT_EQ(host.current()->Kind, c.kind) << c.action;
        EXPECT_EQ(host.current()->GetFName(), NewDocumentName) << c.action;
    }
}

TEST_F(DocumentActionsTest, CommandsWithoutADocumentDoNothing)
{
    for (const char *a : {"Plik_Zapisz", "Plik_Zapisz_Jako", "Plik_Zapisz_Wszystkie", "Plik_Odswiez",
                          "Plik_Drukuj", "Plik_Zamknij", "Edycja_Kopiuj_Do_Schowka", "Edycja_Cofnij"})
        run(a);
    EXPECT_TRUE(host.dialogCalls.isEmpty());
    host.tabs.setEnabled(true);
    run("Plik_Zamknij_Wszystkie");
    EXPECT_FALSE(host.tabs.isEnabled());
}

TEST_F(DocumentActionsTest, SaveAllInTabOrderAndCloseAll)
{
    folder.write("a.txt", "a\n");
    MakeNewDoc(-1, folder.path("a.txt"))->SetText("A");
    MakeNewDoc(KindHTML, NewDocumentName);
    MakeNewDoc(-1, folder.path("c.css"))->SetText("C");
    host.dialogAnswers.enqueue(folder.path("b.html"));
    run("Plik_Zapisz_Wszystkie");
    EXPECT_EQ(folder.read("a.txt"), "A\n");
    EXPECT_EQ(folder.read("c.css"), "C\n");
    EXPECT_EQ(host.documentAt(1)->GetFName(), folder.path("b.html"));
    EXPECT_EQ(host.dialogCalls.size(), 1);

    // Close all from the last; a cancelled save keeps that document and the ones before it.
    host.documentAt(1)->Modified = true;
    host.questionAnswers.enqueue(true);
    host.dialogAnswers.clear();
    host.documentAt(1)->SetFName(NewDocumentName);
    run("Plik_Zamknij_Wszystkie");
    EXPECT_EQ(host.documentCount(), 2);
    EXPECT_TRUE(host.tabs.isEnabled());
    host.documentAt(1)->Modified = false;
    run("Plik_Zamknij_Wszystkie");
    EXPECT_EQ(host.documentCount(), 0);
    EXPECT_FALSE(host.tabs.isEnabled());
}

TEST_F(DocumentActionsTest, EditCommandsReachTheCurrentDocument)
{
    TTextFile *doc = MakeNewDoc(KindTXT, NewDocumentName);
    doc->SetText("hello");
    run("Edycja_Zaznacz_Wszystko");
    run("Edycja_Kopiuj_Do_Schowka");
    EXPECT_EQ(QApplication::clipboard()->text(), "hello");
    run("Edycja_Wytnij_Do_Schowka");
    EXPECT_EQ(doc->GetText(), "");
    run("Edycja_Cofnij");
    EXPECT_EQ(doc->GetText(), "hello\r\n");
    run("Edycja_Powtorz");
    EXPECT_EQ(doc->GetText(), "");
    run("Edycja_Wstaw_Ze_Schowka");
    EXPECT_EQ(doc->GetText(), "hello\r\n");
    run("Plik_Podglad_IE");
    EXPECT_EQ(folder.read("Data/Temp/tempfile.html"), "hello\r\n");
}

} // namespace

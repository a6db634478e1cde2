// The "HTML" tool page inside the main window: the shipped schemes loaded at start, and a key released
// in an HTML document following the tag at the caret into the lists and the hint panel.
#include "support/mainwindow/TestSupport.h"

#include "app/documents/DocumentKinds.h"
#include "app/toolpages/HintPanel.h"
#include "app/toolpages/HtmlTagPanel.h"
#include "app/mainwindow/MainForm.h"
#include "app/toolpages/TagSchemes.h"
#include "app/documents/TextFile.h"
#include "automation/scripting/ScriptAdapters.h"
#include "platform/desktop/MessageService.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

TEST(HtmlTagWindow, KeyUpInAnHtmlDocumentFollowsTheTagAtTheCaret)
{
    RegisterAllAdapters();
    test::ProgramFolder folder;
    folder.write(QStringLiteral("Data/Skrypty/Std/Start.Scr"), "begin\r\nend.\r\n");
    folder.write(QStringLiteral("Data/Skrypty/Std/End.Scr"), "True\r\n");
    FakeMessageService messages;
    ScopedMessageService scoped{&messages};
    TMainForm1 form(folder.path());
    ASSERT_TRUE(form.formCreateCompleted());

    ASSERT_EQ(form.cbHTMLTagsDir->count(), 2);
    EXPECT_EQ(form.cbHTMLTagsDir->currentText(), QStringLiteral("4.01"));
    EXPECT_EQ(form.HtmlTagPanel->HTML_Tags->count(), TagScheme(QStringLiteral("4.01")).Tags().size());

    TTextFile *doc = MakeNewDoc(KindHTML, NewDocumentName);
    ASSERT_NE(doc, nullptr);
    doc->SetText(QStringLiteral("<p>\r\n<TABLE border=1>"));
    doc->SetSelStart(14);                                   // after "<TABLE b" on the second line
    emit doc->Editor->keyReleased(Qt::Key_B, Qt::NoModifier);

    const QList<QListWidgetItem *> sel = form.HtmlTagPanel->HTML_Tags->selectedItems();
    ASSERT_EQ(sel.size(), 1);
    EXPECT_EQ(sel[0]->text(), QStringLiteral("table"));
    EXPECT_FALSE(form.HtmlTagPanel->HTML_Params->findItems(QStringLiteral("border"), Qt::MatchExactly).isEmpty());
    EXPECT_EQ(form.HintPanel->HintMemo->toPlainText().trimmed(),
              TagScheme(QStringLiteral("4.01")).Help(QStringLiteral("table")).text.trimmed());
    EXPECT_EQ(form.statusPanel(1), QStringLiteral("Y:2"));
}

} // namespace

// The "Dodatki", "Snippety" and "Listy" pages of the main window: filled at start, and their
// clicks reaching the document and the interpreter.
#include "support/mainwindow/TestSupport.h"

#include "app/documents/DocumentKinds.h"
#include "app/mainwindow/MainForm.h"
#include "app/documents/TextFile.h"
#include "platform/text/Cp1250.h"
#include "platform/desktop/MessageService.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

// Writes a start script, a snippet, a user script in a subfolder and a Windows-1250 word list
// before building the main form, so its pages are filled from these files when the form is made.
class AddonsPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.write(QStringLiteral("Data/Skrypty/Std/Start.Scr"), "begin\r\nend.\r\n");
        folder.write(QStringLiteral("Zasoby/wstawka.txt"), "WSTAWKA");
        folder.write(QStringLiteral("Pascript/Sub/hello.scr"), "begin ShowMessage('z drzewa'); end.");
        folder.write(QStringLiteral("Listy/slowa.txt"), Cp1250::encode(QString::fromUtf8("łąka\r\nświt")));
        form = std::make_unique<TMainForm1>(folder.path());
    }
    QTreeWidgetItem *find(QTreeWidget *tree, const QString &text)
    {
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    test::ProgramFolder folder;
    FakeMessageService messages;
    // Declared before form, so the fake message service is in place while the form is built and
    // while it is destroyed.
    ScopedMessageService scoped{&messages};
    std::unique_ptr<TMainForm1> form;
};

TEST_F(AddonsPagesTest, ScriptNodeRunsOnDoubleClickAndRefreshShowsNewScripts)
{
    QTreeWidgetItem *script = find(form->PluginsTree, QStringLiteral("hello.scr"));
    ASSERT_TRUE(script);
    // hello.scr sits under its Sub folder node, which sits under the scripts root.
    EXPECT_EQ(script->parent()->parent(), form->ScriptsRoot);
    form->PluginsTree->setCurrentItem(script);
    emit form->PluginsTree->itemDoubleClicked(script, 0);
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("z drzewa"))) << messages.texts().join('|').toStdString();

    folder.write(QStringLiteral("Pascript/nowy.scr"), "begin end.");
    // Panel10 rereads the scripts folder, so the file written just before appears in the tree.
    form->findChild<QPushButton *>(QStringLiteral("Panel10"))->click();
    EXPECT_TRUE(find(form->PluginsTree, QStringLiteral("nowy.scr")));
}

TEST_F(AddonsPagesTest, SnippetAndWordListGoIntoTheCurrentDocument)
{
    TTextFile *doc = MakeNewDoc(KindTXT, QString());
    ASSERT_TRUE(doc);
    ASSERT_EQ(form->current(), doc);
    QTreeWidgetItem *snippet = find(form->tvZasoby, QStringLiteral("wstawka.txt"));
    ASSERT_TRUE(snippet);
    form->tvZasoby->setCurrentItem(snippet);
    emit form->tvZasoby->itemDoubleClicked(snippet, 0);
    // A double click on a snippet node inserts the file's content into the current document.
    EXPECT_TRUE(doc->GetText().contains(QStringLiteral("WSTAWKA")));

    auto *chooser = form->findChild<QComboBox *>(QStringLiteral("cbListy"));
    auto *list = form->findChild<QListWidget *>(QStringLiteral("lbListy"));
    ASSERT_TRUE(chooser && list);
    chooser->showPopup();
    chooser->hidePopup();
    // Entry 0 is the "from file" choice, so a listed file's index is above 0.
    EXPECT_EQ(chooser->itemText(0), QStringLiteral("Z pliku..."));
    const int index = chooser->findText(QStringLiteral("slowa.txt"));
    ASSERT_GT(index, 0);
    emit chooser->activated(index);
    ASSERT_EQ(list->count(), 2);
    doc->SetText(QString());
    // Item 1 is the list's second line, decoded from Windows-1250; a click puts it into the
    // current document, selected.
    emit list->itemClicked(list->item(1));
    EXPECT_EQ(doc->GetSelectedText(), QString::fromUtf8("świt"));
}

} // namespace

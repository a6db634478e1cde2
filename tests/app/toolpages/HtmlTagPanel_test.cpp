/*
 * Tests the HTML tag panel over a scheme folder of files. The scheme's .par file names become the
 * tag list, a tag's .par lines its parameters, a parameter's .val lines its values, and a tag's
 * .htm the help sent through showHint (otherwise a "TEXT" note). Double clicks, Enter or a value's
 * click insert the tag, parameter or quoted value at the current document's selection.
 * HtmlEditorKeyUp selects the tag around the caret and reuses what it last read while the caret
 * stays in that tag. The fixture records every hint and status key through the panel's two
 * callbacks.
 */
#include "support/documents/FakeHost.h"
#include "support/documents/TestApp.h"

#include "app/documents/DocumentKinds.h"
#include "app/toolpages/HtmlTagPanel.h"
#include "app/documents/TextFile.h"
#include "app/config/Configuration.h"
#include "platform/text/Cp1250.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

// Returns the list's item texts in display order, so whole lists can be compared at once.
QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// GetText's reading: the text's lines, each ended by CR LF.
QString asText(const char *text)
{
    return QString::fromLatin1(text) + QStringLiteral("\r\n");
}

// Returns the first selected item's text, or an empty string when nothing is selected, which lets
// "" stand for "no tag" in KeyCase.
QString selected(const QListWidget *list)
{
    const QList<QListWidgetItem *> sel = list->selectedItems();
    return sel.isEmpty() ? QString() : sel.first()->text();
}

// A scheme "4.01" holding a.par, b.par (with b.htm), table.par and width.val; the panel over a document
// host, the scheme chosen, and the hints and status calls recorded.
class HtmlTagPanelTest : public ::testing::Test
{
protected:
    // The scheme's files are written before "4.01" is added to the combo box at the end. As the
    // first test shows, adding that first entry already fills the tag list, so files written after
    // it would not be listed.
    HtmlTagPanelTest()
    {
        test::app();
        write("a.par", "href\r\n");
        write("b.par", "");
        write("b.htm", "<p>pogrubienie</p>\r\n");
        write("table.par", "border\r\nwidth\r\n");
        write("width.val", "100\r\n50%\r\n");
        panel.showHint = [this](const QString &format, const QString &text) { hints.append(format + '|' + text); };
        panel.statusKeyUp = [this](int key) { keys.append(key); };
        panel.cbHTMLTagsDir->addItem(QStringLiteral("4.01"));
        // The live preview mode is global configuration. It is cleared here and in the destructor
        // so that one test that turns it on leaves no hints in another.
        programConfig().DynamicPreviewMode.clear();
    }
    ~HtmlTagPanelTest() override { programConfig().DynamicPreviewMode.clear(); }

    void write(const char *name, const char *text)
    {
        // Every name lands in the "4.01" scheme folder, encoded as Cp1250.
        folder.write(QStringLiteral("Data/Typy/HTML/Wersje/4.01/") + QString::fromLatin1(name), Cp1250::encode(QString::fromUtf8(text)));
    }
    TTextFile *doc(const QString &text)
    {
        auto *d = new TTextFile(host, KindHTML, NewDocumentName);
        d->SetText(text);
        d->Modified = false;
        host.setCurrent(d);
        return d;
    }
    static void pick(QListWidget *list, const QString &text)
    {
        // An unknown text gives value(0) a null item, which leaves the list with no current item.
        list->setCurrentItem(list->findItems(text, Qt::MatchExactly).value(0));
    }

    test::ProgramFolder folder;
    test::FakeHost host;
    THtmlTagPanel panel{host};
    QStringList hints;
    QList<int> keys;
};

TEST_F(HtmlTagPanelTest, ChoosingTheSchemeListsItsTagsAndClicksShowParametersAndHelp)
{
    // Only the .par files make tags: b.htm and width.val add none, and the tags are listed in the
    // order a, b, table.
    EXPECT_EQ(items(panel.HTML_Tags), (QStringList{"a", "b", "table"}));

    pick(panel.HTML_Tags, QStringLiteral("b"));
    panel.HTML_TagsClick();
    EXPECT_TRUE(items(panel.HTML_Params).isEmpty());
    pick(panel.HTML_Tags, QStringLiteral("a"));
    panel.HTML_TagsClick();
    EXPECT_EQ(items(panel.HTML_Params), QStringList{"href"});
    // The hints come in click order. b has b.htm, so its text is sent with the "SIMPLEHTML"
    // format; a has no .htm, so the "TEXT" note follows.
    EXPECT_EQ(hints, (QStringList{"SIMPLEHTML|<p>pogrubienie</p>\r\n", "TEXT|Brak pomocy dla elementu a"}));

    // A parameter without a .val file empties the value list.
    pick(panel.HTML_Tags, QStringLiteral("table"));
    panel.HTML_TagsClick();
    pick(panel.HTML_Params, QStringLiteral("width"));
    panel.HTML_ParamsClick();
    EXPECT_EQ(items(panel.HTML_Values), (QStringList{"100", "50%"}));
    pick(panel.HTML_Params, QStringLiteral("border"));
    panel.HTML_ParamsClick();
    EXPECT_TRUE(items(panel.HTML_Values).isEmpty());
}

TEST_F(HtmlTagPanelTest, ClicksInsertTagParameterAndQuotedValue)
{
    TTextFile *d = doc(QString());
    pick(panel.HTML_Tags, QStringLiteral("table"));
    // A double click on a tag inserts "<" and the tag followed by a space, and leaves the
    // selection empty, so the next insertion follows it.
    panel.HTML_TagsDblClick();
    EXPECT_EQ(d->GetText(), asText("<table "));
    EXPECT_EQ(d->GetSelStart(), 8);
    EXPECT_EQ(d->GetSelectedText(), QString());

    pick(panel.HTML_Params, QStringLiteral("width"));
    panel.HTML_ParamsDblClick();
    EXPECT_EQ(d->GetText(), asText("<table width="));
    EXPECT_EQ(d->GetSelStart(), 14);

    pick(panel.HTML_Values, QStringLiteral("100"));
    // A single click is enough for a value. It is inserted in double quotes, the quoted text stays
    // selected, and the document becomes modified.
    panel.HTML_ValuesClick();
    EXPECT_EQ(d->GetText(), asText("<table width=\"100\""));
    EXPECT_EQ(d->GetSelectedText(), QStringLiteral("\"100\""));
    EXPECT_TRUE(d->Modified);
}

TEST_F(HtmlTagPanelTest, InsertionReplacesTheSelection)
{
    TTextFile *d = doc(QStringLiteral("x stare y"));
    d->SetSelStart(2);
    d->SetSelEnd(7);
    pick(panel.HTML_Tags, QStringLiteral("b"));
    panel.HTML_TagsDblClick();
    // The five selected characters "stare" are replaced by "<b ", and the spaces around them stay,
    // which gives "x <b  y".
    EXPECT_EQ(d->GetText(), asText("x <b  y"));
    EXPECT_EQ(d->GetSelStart(), 6);
}

// With no document open, the double click still fills the parameter list, but none of the clicks
// insert anything.
TEST_F(HtmlTagPanelTest, WithoutADocumentOrSelectionNothingIsInserted)
{
    pick(panel.HTML_Tags, QStringLiteral("table"));
    panel.HTML_TagsDblClick();
    EXPECT_EQ(items(panel.HTML_Params), (QStringList{"border", "width"}));
    pick(panel.HTML_Params, QStringLiteral("width"));
    panel.HTML_ParamsDblClick();
    pick(panel.HTML_Values, QStringLiteral("100"));
    panel.HTML_ValuesClick();

    TTextFile *d = doc(QStringLiteral("abc"));
    // Once a document exists, a value click or parameter double click with nothing selected in its
    // list must leave the text unchanged.
    panel.HTML_Values->clearSelection();
    panel.HTML_ValuesClick();
    panel.HTML_Params->clearSelection();
    panel.HTML_ParamsDblClick();
    EXPECT_EQ(d->GetText(), asText("abc"));
}

// The lists by keyboard: a key that moves to another tag or parameter shows it as a click does, and
// Enter inserts as a double click does (a value as its click does).
TEST_F(HtmlTagPanelTest, KeysMoveAndInsertAsTheMouseDoes)
{
    TTextFile *d = doc(QString());
    panel.show();
    QListWidget *tags = panel.HTML_Tags;
    // A real mouse click makes "a" current and gives the list focus, so the key presses below move
    // from it.
    QTest::mouseClick(tags->viewport(), Qt::LeftButton, {}, tags->visualItemRect(tags->item(0)).center());
    ASSERT_EQ(items(panel.HTML_Params), QStringList{"href"});
    hints.clear();

    // Moving by key triggers the same work as a click: b's empty parameter list and its help.
    QTest::keyClick(tags, Qt::Key_Down);
    EXPECT_EQ(selected(tags), QStringLiteral("b"));
    EXPECT_TRUE(items(panel.HTML_Params).isEmpty());
    EXPECT_EQ(hints, QStringList{"SIMPLEHTML|<p>pogrubienie</p>\r\n"});
    // End jumps to "table", the last tag, and shows its parameters and the note for missing help.
    // Moving alone inserts nothing.
    QTest::keyClick(tags, Qt::Key_End);
    EXPECT_EQ(items(panel.HTML_Params), (QStringList{"border", "width"}));
    EXPECT_EQ(hints.last(), QStringLiteral("TEXT|Brak pomocy dla elementu table"));
    EXPECT_EQ(d->GetText(), QString());

    QTest::keyClick(tags, Qt::Key_Return);
    EXPECT_EQ(d->GetText(), asText("<table "));
    // The arrow keys show a parameter's values; Enter inserts it.
    QTest::keyClick(panel.HTML_Params, Qt::Key_Home);
    EXPECT_TRUE(items(panel.HTML_Values).isEmpty()); // border has no values
    QTest::keyClick(panel.HTML_Params, Qt::Key_Down);
    EXPECT_EQ(items(panel.HTML_Values), (QStringList{"100", "50%"}));
    EXPECT_EQ(d->GetText(), asText("<table "));
    // Enter on the keypad inserts just as Return does.
    QTest::keyClick(panel.HTML_Params, Qt::Key_Enter);
    EXPECT_EQ(d->GetText(), asText("<table width="));
    QTest::keyClick(panel.HTML_Values, Qt::Key_Home);
    QTest::keyClick(panel.HTML_Values, Qt::Key_Return);
    EXPECT_EQ(d->GetText(), asText("<table width=\"100\""));
}

// The caret after `caretAfter` (the text before it) in `text`.
struct KeyCase
{
    const char *text;
    const char *caretAfter;
    // Compared with the result of selected(), so "" means that no item is selected.
    const char *tag;       // selected tag afterwards ("" none)
    QStringList params;
};

TEST_F(HtmlTagPanelTest, KeyUpSelectsTheTagAtTheCaretAndShowsItsParameters)
{
    const KeyCase cases[] = {
        {"<TABLE border=1>", "<TABLE b", "table", {"border", "width"}},
        {"<p>\r\n<a href=x>", "<p>\r\n<a h", "a", {"href"}},
        {"<p>tekst</p>", "<p>te", "", {}},          // outside every tag: lists untouched
        {"<nieznany x>", "<nieznany", "", {}},      // a tag the scheme does not hold: none selected
    };
    for (const KeyCase &c : cases) {
        // Each case starts from cleared lists, so a case that leaves the lists untouched is seen
        // as empty.
        panel.HTML_Tags->clearSelection();
        panel.HTML_Params->clear();
        TTextFile *d = doc(QString::fromLatin1(c.text));
        d->SetSelStart(int(QString::fromLatin1(c.caretAfter).size()));
        panel.HtmlEditorKeyUp(Qt::Key_A);
        EXPECT_EQ(selected(panel.HTML_Tags), QString::fromLatin1(c.tag)) << c.text;
        EXPECT_EQ(items(panel.HTML_Params), c.params) << c.text;
    }
    // statusKeyUp is called once for each of the four key releases, whatever each case found.
    EXPECT_EQ(keys.size(), 4);
}

// Keys typed inside one tag show its parameters and help each time without reading the scheme's files
// again; another scheme, another tag or a click reads them anew.
TEST_F(HtmlTagPanelTest, KeysInsideOneTagShowTheTagReadOnce)
{
    // A second scheme "5" holds only b.par, without b.htm.
    panel.cbHTMLTagsDir->addItem(QStringLiteral("5"));
    folder.write(QStringLiteral("Data/Typy/HTML/Wersje/5/b.par"), "class\r\n");
    TTextFile *d = doc(QStringLiteral("<b x><a y>"));
    const auto keyAt = [&](int caret) {
        d->SetSelStart(caret);
        panel.HtmlEditorKeyUp(Qt::Key_X);
    };
    keyAt(3);
    write("b.par", "title\r\n"); // changed on disk while the caret stays in <b>
    // The caret at 3 and at 4 both lie inside "<b x>". The second key shows the empty list read
    // before, not the "title" now on disk, and sends the same help again.
    keyAt(4);
    EXPECT_EQ(items(panel.HTML_Params), QStringList());
    EXPECT_EQ(hints, QStringList({"SIMPLEHTML|<p>pogrubienie</p>\r\n", "SIMPLEHTML|<p>pogrubienie</p>\r\n"}));

    // Position 8 lies inside "<a y>", which spans positions 5 to 9.
    keyAt(8); // <a>
    EXPECT_EQ(items(panel.HTML_Params), QStringList{"href"});
    keyAt(3); // back in <b>: read again
    EXPECT_EQ(items(panel.HTML_Params), QStringList{"title"});

    // Changing the scheme makes the next key in the same tag read again: b has "class" in scheme
    // "5", and no help file there.
    panel.cbHTMLTagsDir->setCurrentIndex(1);
    keyAt(4);
    EXPECT_EQ(items(panel.HTML_Params), QStringList{"class"});
    EXPECT_EQ(hints.last(), "TEXT|Brak pomocy dla elementu b");

    panel.cbHTMLTagsDir->setCurrentIndex(0);
    keyAt(4);
    write("b.par", "lang\r\n");
    // A click reads the files anew even though the key before it has just shown the same tag.
    panel.HTML_TagsClick();
    EXPECT_EQ(items(panel.HTML_Params), QStringList{"lang"});
}

TEST_F(HtmlTagPanelTest, LivePreviewShowsTheWholeTextOutsideTags)
{
    TTextFile *d = doc(QStringLiteral("<p>tekst</p>"));
    d->SetSelStart(5);
    // The caret at 5 sits in the text "tekst", outside any tag. With no preview mode set, nothing
    // is shown at all.
    panel.HtmlEditorKeyUp(Qt::Key_E);
    EXPECT_TRUE(hints.isEmpty());

    programConfig().DynamicPreviewMode = QStringLiteral("SimpleHTML");
    panel.HtmlEditorKeyUp(Qt::Key_E);
    // With a preview mode set, the hint's format is that mode's name and its text is the whole
    // document.
    EXPECT_EQ(hints, QStringList{"SimpleHTML|" + asText("<p>tekst</p>")});
    d->SetSelStart(2);                               // inside <p>: the tag, not the preview
    panel.HtmlEditorKeyUp(Qt::Key_E);
    // Position 2 lies inside "<p>". That tag wins over the preview, and since the scheme has no
    // "p" nothing is shown, so the count stays 1.
    EXPECT_EQ(hints.size(), 1);
}

} // namespace

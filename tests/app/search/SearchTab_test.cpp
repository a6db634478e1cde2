/*
 * Tests the search panel: RunSearch over the host's open documents, the hit lines it returns, and
 * the TSearchPage widget that lists hits and shows them in their documents. Each fixture owns a
 * temporary program folder and a SearchHost; host.doc opens a document, and the one opened last is
 * current. A hit line reads "(index) position": the document's index among the open ones and a
 * position counted from 1. Replacements are made in the documents themselves, and GetText ends
 * every line with CR LF, so each expected text gains a trailing CR LF.
 */
#include "support/search/SearchHost.h"
#include "support/QtPrinters.h"

#include "app/search/SearchPage.h"
#include "app/search/SearchTab.h"
#include "app/documents/TextFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

// Hit lines and replacements of the panel's scans over one document.
struct ScanCase
{
    const char *what;
    QString text;
    QString find;
    QString replace;     // null: search only
    bool caseSensitive;
    QStringList lines;
    QString after;       // the document's text afterwards
};

class SearchScanTest : public ::testing::TestWithParam<ScanCase>
{
protected:
    test::ProgramFolder folder;
    test::SearchHost host;
};

TEST_P(SearchScanTest, ListsEveryHit)
{
    const ScanCase &c = GetParam();
    TTextFile *d = host.doc(c.text);
    SearchTabSettings s;
    s.findText = c.find;
    s.replaceText = c.replace;
    // Replacing is on for any non-null replacement, so an empty but non-null string would still
    // replace, with nothing.
    s.replace = !c.replace.isNull();
    s.caseSensitive = c.caseSensitive;
    EXPECT_EQ(RunSearch(host, s), c.lines) << c.what;
    EXPECT_EQ(d->GetText(), c.after) << c.what;
}

// Positions count from 1 in the text as it stands after earlier replacements, so "ab ab ab"
// becomes "xyz xyz xyz" with hits at 1, 5 and 9. Without replacing, the next search starts one
// character after each hit's start, so "aaaa" gives three overlapping hits. With replacing it
// resumes after the inserted text, so "aXa" with "aa" becomes "aaXaa" and the inserted a is not
// found again.
INSTANTIATE_TEST_SUITE_P(
    WholeDocument, SearchScanTest,
    ::testing::Values(
        ScanCase{"overlapping hits", "aaaa", "aa", QString(), true, {"(0) 1", "(0) 2", "(0) 3"}, "aaaa\r\n"},
        ScanCase{"replace goes on after the inserted text", "aaaa", "aa", "b", true, {"(0) 1", "(0) 2"}, "bb\r\n"},
        ScanCase{"CR LF counts as two", "x\r\nx\r\nx", "x", QString(), true, {"(0) 1", "(0) 4", "(0) 7"},
                 "x\r\nx\r\nx\r\n"},
        ScanCase{"Polish letters count as one", "żółć ć", "ć", QString(), true, {"(0) 4", "(0) 6"}, "żółć ć\r\n"},
        ScanCase{"Polish capitals without case", "ŁÓDŹ i łódź", "łódź", QString(), false, {"(0) 1", "(0) 8"},
                 "ŁÓDŹ i łódź\r\n"},
        ScanCase{"with case, capitals differ", "ŁÓDŹ i łódź", "łódź", QString(), true, {"(0) 8"}, "ŁÓDŹ i łódź\r\n"},
        ScanCase{"a multi-line search text matches CR LF", "ab\r\ncd ab\r\ncd", "b\r\nc", QString(), true,
                 {"(0) 2", "(0) 9"}, "ab\r\ncd ab\r\ncd\r\n"},
        ScanCase{"replace positions follow earlier replacements", "ab ab ab", "ab", "xyz", true,
                 {"(0) 1", "(0) 5", "(0) 9"}, "xyz xyz xyz\r\n"},
        ScanCase{"longer replacement holding the search text", "aXa", "a", "aa", true, {"(0) 1", "(0) 4"},
                 "aaXaa\r\n"},
        ScanCase{"empty search text finds nothing", "abc", "", QString(), true, {}, "abc\r\n"}));

class SearchTabTest : public ::testing::Test
{
protected:
    test::ProgramFolder folder;
    test::SearchHost host;

    // Builds settings for one scope; a null replacement means search only, and where is a plain
    // int so a value outside the enumeration, as -1, can be passed.
    static SearchTabSettings settings(const QString &find, int where, const QString &replace = QString())
    {
        SearchTabSettings s;
        s.findText = find;
        s.where = where;
        s.replace = !replace.isNull();
        s.replaceText = replace;
        return s;
    }
};

TEST_F(SearchTabTest, ReplaceInTheExactSelectionLeavesTheReplacementSelected)
{
    TTextFile *d = host.doc(QStringLiteral("one two three"));
    d->SetSelStart(4);
    d->SetSelEnd(7);
    d->Modified = false;
    // Selection 4..7 is exactly "two"; its hit is at position 5, counted from 1, and afterwards
    // the replacement "2" is what is selected.
    const QStringList lines = RunSearch(host, settings("two", SearchTabSettings::InSelection, "2"));
    EXPECT_EQ(lines, QStringList{"(0) 5"});
    EXPECT_EQ(d->GetText(), QStringLiteral("one 2 three\r\n"));
    EXPECT_EQ(d->GetSelectedText(), QStringLiteral("2"));
    EXPECT_TRUE(d->Modified);
}

TEST_F(SearchTabTest, FindInSelectionCountsFromTheSelectionStart)
{
    host.doc(QStringLiteral("first"));
    TTextFile *d = host.doc(QStringLiteral("ab\r\nab ab ab"));
    d->SetSelStart(4);
    d->SetSelEnd(9);
    d->Modified = false;   // setting a position marks the document
    // Selection 4..9 covers "ab ab" after the first line's CR LF. Its hits at offsets 4 and 7 are
    // reported as whole-document positions 5 and 8 in document 1, the ab at 10 lies outside, and a
    // search without replace leaves Modified false.
    EXPECT_EQ(RunSearch(host, settings("ab", SearchTabSettings::InSelection)), (QStringList{"(1) 5", "(1) 8"}));
    EXPECT_FALSE(d->Modified);
}

TEST_F(SearchTabTest, NoSelectionGivesNoLinesAndLeavesTheDocumentAlone)
{
    TTextFile *d = host.doc(QStringLiteral("abc abc"));
    // Only a caret, no selected text, so the selection scope has nothing to search or replace.
    d->SetSelStart(2);
    d->Modified = false;
    EXPECT_TRUE(RunSearch(host, settings("abc", SearchTabSettings::InSelection)).isEmpty());
    EXPECT_TRUE(RunSearch(host, settings("abc", SearchTabSettings::InSelection, "x")).isEmpty());
    EXPECT_FALSE(d->Modified);
    EXPECT_EQ(d->GetText(), QStringLiteral("abc abc\r\n"));
}

// Only a document whose text changes is marked, in every scope of a replace.
TEST_F(SearchTabTest, ReplaceMarksOnlyTheDocumentsItChanged)
{
    TTextFile *miss = host.doc(QStringLiteral("abc"));
    TTextFile *hit = host.doc(QStringLiteral("zz abc"));
    // Every pairing of current document and scope. The hit document's "zz" lies inside the 0..3
    // selection, so it is replaced in the open-files scope, and in the document and selection
    // scopes when that document is current; the miss document never contains "zz".
    for (TTextFile *current : {hit, miss}) {
        host.setCurrent(current);
        for (int where : {int(SearchTabSettings::InOpenFiles), int(SearchTabSettings::InDocument),
                          int(SearchTabSettings::InSelection)}) {
            for (TTextFile *d : {miss, hit}) {
                // Text, selection and Modified are reset each round because the previous replace
                // changed them.
                d->SetText(d == hit ? QStringLiteral("zz abc") : QStringLiteral("abc"));
                d->SetSelStart(0);
                d->SetSelEnd(3);
                d->Modified = false;
            }
            RunSearch(host, settings("zz", where, "y"));
            const bool hitScanned = where == SearchTabSettings::InOpenFiles || current == hit;
            EXPECT_FALSE(miss->Modified) << where;
            EXPECT_EQ(miss->GetText(), QStringLiteral("abc\r\n")) << where;
            EXPECT_EQ(hit->Modified, hitScanned) << where;
        }
    }
}

TEST_F(SearchTabTest, ScopesAndTheirDocuments)
{
    TTextFile *d0 = host.doc(QStringLiteral("q"));
    host.doc(QStringLiteral("-q"));
    host.doc(QStringLiteral("--q q"));
    EXPECT_EQ(RunSearch(host, settings("q", SearchTabSettings::InOpenFiles)),
              (QStringList{"(0) 1", "(1) 2", "(2) 3", "(2) 5"}));
    EXPECT_EQ(RunSearch(host, settings("q", SearchTabSettings::InDocument)), (QStringList{"(2) 3", "(2) 5"}));
    // A scope value outside the enumeration gives no lines.
    EXPECT_TRUE(RunSearch(host, settings("q", -1)).isEmpty());
    RunSearch(host, settings("q", SearchTabSettings::InOpenFiles, "Q"));
    EXPECT_EQ(d0->GetText(), QStringLiteral("Q\r\n"));
    // With no current document, the document and selection scopes have nothing to search.
    host.setCurrent(nullptr);
    EXPECT_TRUE(RunSearch(host, settings("Q", SearchTabSettings::InDocument)).isEmpty());
    EXPECT_TRUE(RunSearch(host, settings("Q", SearchTabSettings::InSelection)).isEmpty());
}

TEST_F(SearchTabTest, HitLinesParse)
{
    struct Case { QString line; bool ok; int index, position; };
    // A line needs the opening parenthesis, a numeric index and a position; on failure index and
    // position are not checked.
    const Case cases[] = {{"(0) 17", true, 0, 17}, {"(12) 3", true, 12, 3}, {"0) 1", false, 0, 0},
                          {"(x) 1", false, 0, 0}, {"(1)", false, 0, 0}};
    for (const Case &c : cases) {
        int index = -1, position = -1;
        EXPECT_EQ(ParseHitLine(c.line, index, position), c.ok) << c.line.toStdString();
        if (c.ok) {
            EXPECT_EQ(index, c.index);
            EXPECT_EQ(position, c.position);
        }
    }
}

TEST_F(SearchTabTest, PageListsCountsAndShowsHitsInTheirDocuments)
{
    TTextFile *d0 = host.doc(QStringLiteral("x\r\nab\r\ncd"));
    TTextFile *d1 = host.doc(QStringLiteral("b\r\nc"));
    TSearchPage page(host);
    EXPECT_EQ(page.tbFind_CountLabel->text(), QStringLiteral("Liczba wyników: 0"));
    EXPECT_EQ(page.whereButtons->checkedId(), 1);
    // The replacement box is enabled only while the replace box is checked.
    EXPECT_FALSE(page.tbFind_ReplaceMemo->isEnabled());
    page.tbFind_cbReplace->setChecked(true);
    EXPECT_TRUE(page.tbFind_ReplaceMemo->isEnabled());
    page.tbFind_cbReplace->setChecked(false);
    EXPECT_FALSE(page.tbFind_ReplaceMemo->isEnabled());

    // The box's LF matches the documents' CR LF: "b\r\nc" starts at offset 4 in d0, which is
    // position 5, and at the start of d1.
    page.tbFind_FindMemo->setPlainText(QStringLiteral("b\nc"));
    page.whereButtons->button(2)->setChecked(true);
    page.tbFind_FindBtn->click();
    ASSERT_EQ(page.tbFind_Results->count(), 2);
    EXPECT_EQ(page.tbFind_Results->item(0)->text(), QStringLiteral("(0) 5"));
    EXPECT_EQ(page.tbFind_Results->item(1)->text(), QStringLiteral("(1) 1"));
    EXPECT_EQ(page.tbFind_CountLabel->text(), QStringLiteral("Liczba wyników: 2"));

    // A click on the hit in the other document: its tab becomes current and the four characters "b\r\nc"
    // are selected; no text changed, so the document stays unmodified.
    EXPECT_EQ(host.current(), d1);
    // The page is shown so the list is laid out and the item's rectangle is where the click lands.
    page.show();
    QListWidget *results = page.tbFind_Results;
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0)).center());
    EXPECT_EQ(host.current(), d0);
    EXPECT_EQ(host.tabs.currentIndex(), 0);
    EXPECT_EQ(d0->GetSelectedText(), QStringLiteral("b\r\nc"));
    EXPECT_FALSE(d0->Modified);
}

// A hit belongs to its document: once that is closed the hit says so and shows nothing, and the hits of
// the documents after it still find theirs under their new index.
TEST_F(SearchTabTest, HitsFollowTheirDocumentsWhenOthersClose)
{
    TTextFile *d0 = host.doc(QStringLiteral("ax"));
    TTextFile *d1 = host.doc(QStringLiteral("bx"));
    TTextFile *d2 = host.doc(QStringLiteral("cx"));
    TSearchPage page(host);
    page.tbFind_FindMemo->setPlainText(QStringLiteral("x"));
    page.whereButtons->button(SearchTabSettings::InOpenFiles)->setChecked(true);
    page.tbFind_FindBtn->click();
    ASSERT_EQ(page.tbFind_Results->count(), 3);
    // Closing d1 moves d2 to index 1 among the open documents.
    ASSERT_EQ(d1->Close(), 0);
    ASSERT_EQ(host.documentIndex(d2), 1);
    page.show();
    QListWidget *results = page.tbFind_Results;
    const auto click = [results](int row) {
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(row)).center());
    };

    EXPECT_EQ(results->item(0)->text(), QStringLiteral("(0) 2"));
    // The closed document's line gains a note, while d2's line keeps its index 2 though d2 now
    // sits at 1.
    EXPECT_EQ(results->item(1)->text(), QString::fromUtf8("(1) 2 – dokument zamknięty"));
    EXPECT_EQ(results->item(2)->text(), QStringLiteral("(2) 2"));
    host.activateDocument(0);
    // The closed document's hit changes neither the current document nor its selection.
    click(1);
    EXPECT_EQ(host.current(), d0);
    EXPECT_EQ(d0->GetSelectedText(), QString());
    click(2);
    EXPECT_EQ(host.current(), d2);
    EXPECT_EQ(host.tabs.currentIndex(), 1);
    EXPECT_EQ(d2->GetSelectedText(), QStringLiteral("x"));
    click(0);
    EXPECT_EQ(host.current(), d0);
    EXPECT_EQ(d0->GetSelectedText(), QStringLiteral("x"));
}

TEST_F(SearchTabTest, AfterAPageReplaceTheHitSelectsTheReplacement)
{
    TTextFile *d = host.doc(QStringLiteral("aa bb aa"));
    TSearchPage page(host);
    page.tbFind_FindMemo->setPlainText(QStringLiteral("aa"));
    page.tbFind_cbReplace->setChecked(true);
    page.tbFind_ReplaceMemo->setPlainText(QStringLiteral("ccc"));
    page.tbFind_FindBtn->click();
    ASSERT_EQ(page.tbFind_Results->count(), 2);
    // Positions are in the replaced text: "ccc bb ccc" has its second ccc at position 8.
    EXPECT_EQ(page.tbFind_Results->item(1)->text(), QStringLiteral("(0) 8"));
    page.tbFind_Results->setCurrentRow(1);
    // Called directly, the slot selects the replacement's three characters, not the search text's
    // two.
    page.tbFind_ResultsClick();
    EXPECT_EQ(d->GetSelStart(), 8);
    EXPECT_EQ(d->GetSelectedText(), QStringLiteral("ccc"));
}

// The hit list from the keyboard: a key shows the hit it lands on, as a click does, and the focus stays
// in the list; Enter, as a double click, shows the hit again and gives its document the focus.
TEST_F(SearchTabTest, KeysShowHitsAndEnterGoesToTheHit)
{
    TTextFile *d0 = host.doc(QStringLiteral("ax x"));
    TTextFile *d1 = host.doc(QStringLiteral("bx"));
    TSearchPage page(host);
    page.tbFind_FindMemo->setPlainText(QStringLiteral("x"));
    page.whereButtons->button(SearchTabSettings::InOpenFiles)->setChecked(true);
    page.tbFind_FindBtn->click();
    ASSERT_EQ(page.tbFind_Results->count(), 3);
    page.show();
    // The focus checks below need an active window, so the page is activated and waited for.
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QListWidget *results = page.tbFind_Results;
    results->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), results);
    const struct
    {
        Qt::Key key;
        TTextFile *doc;
        int selStart; // 1-based, as read
    } steps[] = {{Qt::Key_End, d1, 2}, {Qt::Key_Home, d0, 2}, {Qt::Key_Down, d0, 4}, {Qt::Key_Down, d1, 2},
                 {Qt::Key_Up, d0, 4}};
    for (const auto &s : steps) {
        QTest::keyClick(QApplication::focusWidget(), s.key);
        EXPECT_EQ(host.current(), s.doc);
        EXPECT_EQ(s.doc->GetSelStart(), s.selStart);
        EXPECT_EQ(s.doc->GetSelectedText(), QStringLiteral("x"));
        EXPECT_EQ(QApplication::focusWidget(), results);
    }
    // Moving d0's caret away shows that Return selects the hit at 4 again rather than leaving the
    // selection as it was.
    d0->SetSelStart(0); // the user went on in the document
    QTest::keyClick(results, Qt::Key_Return);
    EXPECT_EQ(d0->GetSelStart(), 4);
    EXPECT_EQ(d0->GetSelectedText(), QStringLiteral("x"));
    const QWidget *focus = host.tabs.focusWidget(); // d0's editor, on its tab page
    EXPECT_TRUE(focus && host.tabs.widget(0)->isAncestorOf(focus));
}

} // namespace

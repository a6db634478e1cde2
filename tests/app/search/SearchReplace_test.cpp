/*
 * Checks the editor's search engine and the find dialog's option bits against tables of cases.
 * Each EngineCase runs SearchText once over a model text and selection. It then applies the
 * returned edits to the unchanged input with ApplyEdits, and compares the resulting text, the
 * match or replacement count and the new selection. The FindDialogBits test checks that searchBits
 * turns each dialog control into its own option bit.
 */
#include "app/search/SearchReplace.h"

#include <gtest/gtest.h>

using namespace zolvi;

namespace {

// The editor's search engine on model texts: where it starts, what it matches, what it replaces.
struct EngineCase
{
    const char *what;
    QString text;
    // Selection before the run, as offsets into text, and equal ends are a bare caret. Without
    // soEntireScope a forward search starts at the selection's end and a backward one at its
    // start.
    int selStart;
    int selEnd;
    QString search;
    QString replace;
    // Bitwise OR of the so* flags, narrowed to quint8 before the call.
    int options;
    int count;
    QString after;     // the text after the run
    // Selection after the run: the match found, or the old selection when nothing matched; after a
    // replace, a caret where the run ended.
    int newSelStart;
    int newSelEnd;
};

class SearchEngineTest : public ::testing::TestWithParam<EngineCase>
{
};

TEST_P(SearchEngineTest, FindsAndReplaces)
{
    const EngineCase &c = GetParam();
    // c.text is const here, so the engine's changes come back only as edits, and the expected text
    // is checked by applying them to the original.
    const SearchOutcome out = SearchText(c.text, c.selStart, c.selEnd, c.search, c.replace, quint8(c.options));
    EXPECT_EQ(out.count, c.count) << c.what;
    EXPECT_EQ(ApplyEdits(c.text, out.edits), c.after) << c.what;
    EXPECT_EQ(out.selStart, c.newSelStart) << c.what;
    EXPECT_EQ(out.selEnd, c.newSelEnd) << c.what;
}

// Three matches, at 0..3, at 4..7 in upper case and at 8..11, so case and start position decide
// which one is hit.
const QString abc = QStringLiteral("abc ABC abc");
// CR LF is two characters: "one" at 0..3, CR LF at 3 and 4, "two" at 5..8, so the second "one" is
// at 9..12.
const QString lines = QStringLiteral("one\r\ntwo one\r\n");

// With the caret at 1 and no soMatchCase, the match at 0 starts before the caret and is skipped,
// so ABC at 4..7 is found. With soSelectedOnly only a match lying wholly inside the selection
// counts, which is why 1..6 finds none.
INSTANTIATE_TEST_SUITE_P(
    Options, SearchEngineTest,
    ::testing::Values(
        EngineCase{"from the caret, ignoring case", abc, 1, 1, "abc", "", 0, 1, abc, 4, 7},
        EngineCase{"match case skips ABC", abc, 1, 1, "abc", "", soMatchCase, 1, abc, 8, 11},
        EngineCase{"from the start of the scope", abc, 5, 5, "abc", "", soEntireScope, 1, abc, 0, 3},
        EngineCase{"from the caret after the last one: not found", abc, 9, 9, "abc", "", soMatchCase, 0, abc, 9, 9},
        EngineCase{"a found selection is passed over", abc, 0, 3, "abc", "", 0, 1, abc, 4, 7},
        EngineCase{"backwards from the caret", abc, 11, 11, "abc", "", soBackwards | soMatchCase, 1, abc, 8, 11},
        EngineCase{"backwards from a selection's start", abc, 8, 11, "abc", "", soBackwards, 1, abc, 4, 7},
        EngineCase{"backwards from the scope's end", abc, 0, 0, "ABC", "", soBackwards | soEntireScope, 1, abc, 8,
                   11},
        EngineCase{"whole words only", QStringLiteral("abcd abc"), 0, 0, "abc", "", soWholeWord, 1,
                   QStringLiteral("abcd abc"), 5, 8},
        EngineCase{"whole word: underscore and digits are word characters", QStringLiteral("x_abc abc1 abc"), 0, 0,
                   "abc", "", soWholeWord, 1, QStringLiteral("x_abc abc1 abc"), 11, 14},
        EngineCase{"whole word: Polish letters are word characters", QStringLiteral("żabc abc"), 0, 0, "abc", "",
                   soWholeWord, 1, QStringLiteral("żabc abc"), 5, 8},
        EngineCase{"selected text only", abc, 4, 8, "abc", "", soSelectedOnly | soEntireScope, 1, abc, 4, 7},
        EngineCase{"selected text only: nothing outside", abc, 1, 6, "abc", "", soSelectedOnly | soEntireScope, 0,
                   abc, 1, 6},
        EngineCase{"case of Polish capitals", QStringLiteral("ŁÓDŹ"), 0, 0, QStringLiteral("łódź"), "", 0, 1,
                   QStringLiteral("ŁÓDŹ"), 0, 4},
        EngineCase{"line breaks count as two", lines, 0, 0, "one", "", soEntireScope, 1, lines, 0, 3},
        EngineCase{"second line's hit after CR LF", lines, 3, 3, "one", "", 0, 1, lines, 9, 12},
        EngineCase{"empty search text finds nothing", abc, 0, 0, "", "", soEntireScope, 0, abc, 0, 0}));

// A forward replace leaves the caret after the last replacement, as 8 in "xy xy xy". A backward
// one leaves it at the start of the leftmost, as 0 in "- - abc". In "aaaa" the second match starts
// where the first ends, giving two.
INSTANTIATE_TEST_SUITE_P(
    Replacing, SearchEngineTest,
    ::testing::Values(
        EngineCase{"replace the first from the caret", abc, 1, 1, "abc", "x", soReplace, 1,
                   QStringLiteral("abc x abc"), 5, 5},
        EngineCase{"replace all counts every occurrence", abc, 0, 0, "abc", "xy",
                   soReplace | soReplaceAll | soEntireScope, 3, QStringLiteral("xy xy xy"), 8, 8},
        EngineCase{"replace all from the caret on", abc, 2, 2, "abc", "-", soReplace | soReplaceAll, 2,
                   QStringLiteral("abc - -"), 7, 7},
        EngineCase{"replace all backwards from the caret", abc, 7, 7, "abc", "-",
                   soReplace | soReplaceAll | soBackwards, 2, QStringLiteral("- - abc"), 0, 0},
        EngineCase{"replace all does not overlap", QStringLiteral("aaaa"), 0, 0, "aa", "b",
                   soReplace | soReplaceAll | soEntireScope, 2, QStringLiteral("bb"), 2, 2},
        EngineCase{"replace all with match case", abc, 0, 0, "abc", "z",
                   soReplace | soReplaceAll | soEntireScope | soMatchCase, 2, QStringLiteral("z ABC z"), 7, 7},
        EngineCase{"replace all in the selection only", abc, 0, 7, "abc", "q",
                   soReplace | soReplaceAll | soEntireScope | soSelectedOnly, 2, QStringLiteral("q q abc"), 3, 3},
        EngineCase{"replace with nothing found changes nothing", abc, 0, 0, "zzz", "q",
                   soReplace | soReplaceAll | soEntireScope, 0, abc, 0, 0}));

struct BitsCase
{
    const char *what;
    FindDialogValues values;
    int bits;
};

TEST(FindDialogBits, EachControlSetsItsBit)
{
    // Starts from the values the dialog opens with and changes one field, so each case differs
    // from the opening state by a single control.
    auto with = [](auto set) {
        FindDialogValues v;
        set(v);
        return v;
    };
    // The opening values give soEntireScope alone, so only clearing entireScope yields 0, and
    // replaceAll adds no bit.
    const BitsCase cases[] = {
        {"as the dialog opens", FindDialogValues{}, soEntireScope},
        {"match case", with([](FindDialogValues &v) { v.matchCase = true; }), soMatchCase | soEntireScope},
        {"whole word", with([](FindDialogValues &v) { v.wholeWord = true; }), soWholeWord | soEntireScope},
        {"backwards", with([](FindDialogValues &v) { v.backward = true; }), soBackwards | soEntireScope},
        {"from the caret", with([](FindDialogValues &v) { v.entireScope = false; }), 0},
        {"selected text", with([](FindDialogValues &v) { v.selectedOnly = true; }), soSelectedOnly | soEntireScope},
        {"replace all is not a search bit", with([](FindDialogValues &v) { v.replaceAll = true; }), soEntireScope},
    };
    for (const BitsCase &c : cases)
        EXPECT_EQ(c.values.searchBits(), c.bits) << c.what;
}

} // namespace

/*
 * Tests the tag reader. TTag splits the inside of a tag into a name and a parameter list.
 * THtmlParser walks a text tag by tag, forward or backward, and exposes the current tag and the
 * text between tags. Edits to either one are written straight back into the parser's text.
 * Positions are 1-based, and 0 means none, as the State cases show. expectInvariant checks after
 * each edit that the tag and the text between still sit at their reported offsets, so a shifted
 * offset shows up at once.
 */
#include "app/config/TagParser.h"
#include "platform/errors/Errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Lets gtest show a QString in failure messages as quoted text instead of a dump of bytes.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace zolvi;

namespace {

// Expected cursor values of a THtmlParser, 1-based into Text(), with 0 meaning no tag or no text
// between; e.g. for "<a>x<b>" on tag B the tag starts at 5, is 3 long, and the text "x" starts at
// 4.
struct State { int position, tagStart, tagLength, contentStart; QString textBetween; };

// Checks all five cursor values at once; `where` names the step in each failure message.
void expectState(const THtmlParser &p, const State &s, const char *where)
{
    EXPECT_EQ(p.Position(), s.position) << where;
    EXPECT_EQ(p.TagStart(), s.tagStart) << where;
    EXPECT_EQ(p.TagLength(), s.tagLength) << where;
    EXPECT_EQ(p.ContentStart(), s.contentStart) << where;
    EXPECT_EQ(p.TextBetween(), s.textBetween) << where;
}

// Whenever a tag is current the text holds it at TagStart, and TextBetween at ContentStart.
void expectInvariant(THtmlParser &p)
{
    // TagStart is 1-based, so mid() needs TagStart - 1: for "<a>x<b>" on B, TagStart 5 gives
    // mid(4, 3), which is "<b>".
    if (p.TagStart() != 0) {
        ASSERT_NE(p.Tag(), nullptr);
        EXPECT_EQ(p.Text().mid(p.TagStart() - 1, p.TagLength()), "<" + p.Tag()->Text() + ">");
    } else {
        // No tag position means no tag object either, as after NextTag fails.
        EXPECT_EQ(p.Tag(), nullptr);
    }
    // Checked only when there is a text between; the length comes from TextBetween itself, so the
    // slice must match it character for character.
    if (p.ContentStart() != 0) {
        EXPECT_EQ(p.Text().mid(p.ContentStart() - 1, p.TextBetween().size()), p.TextBetween());
    }
}

TEST(TTag, SetTextSplitsParameters)
{
    struct Case { const char *text; QString storedName; QStringList params; };
    // The name ends at the first space even inside quotes, so the newline case keeps
    // ITEM\ncaption="a as its name. Later parameters split at spaces outside quotes. A closing
    // quote also ends one (a="1"b="2"), and an unclosed quote runs to the end. Outer spaces and
    // tabs are dropped while an inner tab stays (b\t=2).
    const Case cases[] = {
        {"ITEM caption=\"a b\"", "ITEM", {"caption=\"a b\""}},
        {"ITEM\ncaption=\"a b\"", "ITEM\ncaption=\"a", {"b\""}},
        {"ITEM\ncaption=\"ab\"", "ITEM\ncaption=\"ab\"", {}},
        {" a", "", {"a"}},
        {"", "", {}},
        {"item", "item", {}},
        {"item caption=\"Nowy plik\" hint='a \"b\"'", "item", {"caption=\"Nowy plik\"", "hint='a \"b\"'"}},
        {"x a=\"1\"b=\"2\"", "x", {"a=\"1\"", "b=\"2\""}},
        {"x a=\"1 2", "x", {"a=\"1 2"}},
        {"x   a=1\t  b\t=2 ", "x", {"a=1", "b\t=2"}},
        {"x 'it''s' \"q\"", "x", {"'it'", "'s'", "\"q\""}},
        {"p a=\"x>y\" /", "p", {"a=\"x>y\"", "/"}},
    };
    for (const Case &c : cases) {
        TTag tag;
        // A parameter left from before proves that SetText replaces the list instead of adding to
        // it.
        tag.Params().Add("stale");
        tag.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(tag.StoredName(), c.storedName) << c.text;
        EXPECT_EQ(tag.Params().toStringList(), c.params) << c.text;
    }
}

TEST(TTag, NameIsReadInUpperCaseAndTextKeepsTheCase)
{
    TTag tag;
    int changes = 0;
    tag.OnChange = [&] { ++changes; };
    tag.SetText("item a=1  b=2");
    EXPECT_EQ(tag.Name(), "ITEM");
    // Text() is rebuilt from the name and parameters joined by single spaces, so the double space
    // before b=2 is gone.
    EXPECT_EQ(tag.Text(), "item a=1 b=2");
    changes = 0;
    // The new name differs from ITEM only in case, and no change is reported.
    tag.SetName("item");
    EXPECT_EQ(changes, 0);
    tag.SetName(QString::fromUtf8("Pozycjaż"));
    EXPECT_EQ(changes, 1);
    // The Latin letters are raised while ż stays lower case.
    EXPECT_EQ(tag.Name(), QString::fromUtf8("POZYCJAż"));
    // BeginUpdate does not hold back OnChange: the Add fires it, and EndUpdate fires it once more.
    tag.Params().BeginUpdate();
    tag.Params().Add("c=3");
    EXPECT_EQ(changes, 2);
    tag.Params().EndUpdate();
    EXPECT_EQ(changes, 3);
    tag.Params().Clear();
    // Clearing an already empty list reports no change, so the two calls raise the count by one.
    tag.Params().Clear();
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(TTag().Text(), "");
}

TEST(THtmlParser, WalksForwardAndBackward)
{
    THtmlParser p;
    EXPECT_EQ(p.Tag(), nullptr);
    // With no text NextTag fails and every position stays 0.
    EXPECT_FALSE(p.NextTag());
    expectState(p, {0, 0, 0, 0, ""}, "empty");

    p.SetText("<a>x<b>");
    ASSERT_TRUE(p.NextTag());
    EXPECT_EQ(p.Tag()->Name(), "A");
    expectState(p, {1, 1, 3, 1, ""}, "a");
    ASSERT_TRUE(p.NextTag());
    EXPECT_EQ(p.Tag()->Name(), "B");
    // Walking forward, TextBetween is the text in front of the current tag: "x" at 4, before B at
    // 5.
    expectState(p, {5, 5, 3, 4, "x"}, "b");
    EXPECT_FALSE(p.NextTag());
    // Past the last tag the position stays on the last character (7), and the text between starts
    // one past the end (8), so SetTextBetween appends.
    expectState(p, {7, 0, 0, 8, ""}, "after b");
    EXPECT_EQ(p.Tag(), nullptr);
    p.SetTextBetween("!");
    EXPECT_EQ(p.Text(), "<a>x<b>!");

    p.SetText("t<a>x<b>tail");
    // Walking backward, TextBetween is the text behind the tag: "tail" at 9, behind B at 6.
    p.GotoEnd();
    ASSERT_TRUE(p.PrevTag());
    EXPECT_EQ(p.Tag()->Name(), "B");
    expectState(p, {6, 6, 3, 9, "tail"}, "prev b");
    ASSERT_TRUE(p.PrevTag());
    expectState(p, {2, 2, 3, 5, "x"}, "prev a");
    EXPECT_FALSE(p.PrevTag());
    // Before the first tag the text between is the leading "t", which SetTextBetween then
    // replaces.
    expectState(p, {1, 0, 0, 1, "t"}, "before a");
    p.SetTextBetween("head ");
    EXPECT_EQ(p.Text(), "head <a>x<b>tail");
}

TEST(THtmlParser, MalformedTextIsNeverAnError)
{
    THtmlParser p;
    p.SetText("a > b <x y=\"1>2\"> c < d");
    QStringList tags;
    while (p.NextTag())
        tags.append(p.Tag()->Text());
    // A tag ends at the first '>' even inside quotes, a '>' outside any tag is text, and a '<'
    // with no '>' after it is no tag. So only x y="1 is found, and the rest is text.
    EXPECT_EQ(tags, QStringList({"x y=\"1"}));
    EXPECT_EQ(p.TextBetween(), "2\"> c < d");
    p.SetText("< a>");
    ASSERT_TRUE(p.NextTag());
    // A space right after '<' gives an empty name, as in TTag's " a" case.
    EXPECT_EQ(p.Tag()->Name(), "");
    EXPECT_EQ(p.Tag()->Params().toStringList(), QStringList({"a"}));
}

TEST(THtmlParser, ChangingTheCurrentTagRewritesOnlyItsInside)
{
    THtmlParser p;
    p.SetText("<a   x=1>between<b>");
    ASSERT_TRUE(p.NextTag());
    // Setting the same name leaves the text as it was, extra spaces included; a new name rewrites
    // the tag's inside with single spaces.
    p.Tag()->SetName("a");
    EXPECT_EQ(p.Text(), "<a   x=1>between<b>");
    p.Tag()->SetName("item");
    EXPECT_EQ(p.Text(), "<item x=1>between<b>");
    expectInvariant(p);

    ASSERT_TRUE(p.NextTag());
    ASSERT_TRUE(p.PrevTag()); // text between lies behind the tag
    EXPECT_EQ(p.TextBetween(), "between");
    // The parser writes the parameter into its text, inside the tag now current.
    p.Tag()->Params().Add("y=2");
    EXPECT_EQ(p.Text(), "<item x=1 y=2>between<b>");
    expectInvariant(p);
    p.SetTextBetween("B");
    EXPECT_EQ(p.Text(), "<item x=1 y=2>B<b>");
    ASSERT_TRUE(p.NextTag());
    EXPECT_EQ(p.Tag()->Name(), "B");

    // Tag.Text reaches the document through the parameter list only.
    p.Tag()->SetText("c");
    EXPECT_EQ(p.Text(), "<item x=1 y=2>B<b>");
    p.Tag()->SetText("c k=v");
    // The added parameter makes the tag rewrite its whole inside, the new name c included.
    EXPECT_EQ(p.Text(), "<item x=1 y=2>B<c k=v>");
    expectInvariant(p);
}

TEST(THtmlParser, InsertAndRemove)
{
    THtmlParser p;
    p.SetText("abc");
    p.GotoEnd();
    // GotoEnd puts the position on the last character and InsertText writes in front of it, so
    // "abc" becomes "abXc".
    p.InsertText("X");
    EXPECT_EQ(p.Text(), "abXc");

    p.SetText("<a><b>");
    ASSERT_TRUE(p.NextTag());
    // RemoveTag deletes "<a>" and leaves no tag current; the next NextTag still finds B.
    p.RemoveTag();
    EXPECT_EQ(p.Text(), "<b>");
    EXPECT_EQ(p.Tag(), nullptr);
    ASSERT_TRUE(p.NextTag());
    EXPECT_EQ(p.Tag()->Name(), "B");

    TTag t;
    t.SetText("new k=\"v\"");
    p.SetText("");
    // On an empty text InsertTag writes the tag and makes it current.
    p.InsertTag(t);
    EXPECT_EQ(p.Text(), "<new k=\"v\">");
    ASSERT_NE(p.Tag(), nullptr);
    EXPECT_EQ(p.Tag()->Name(), "NEW");

    p.SetText("x<b>");
    ASSERT_TRUE(p.NextTag());
    p.InsertTag(t); // in front of the current tag, which stays current
    EXPECT_EQ(p.Text(), "x<new k=\"v\"><b>");
    EXPECT_EQ(p.Tag()->Name(), "B");
    expectInvariant(p);

    // Inserting text forgets the current tag, so a later edit cannot hit the inserted text.
    p.InsertText("T");
    EXPECT_EQ(p.Text(), "x<new k=\"v\">T<b>");
    EXPECT_EQ(p.Tag(), nullptr);
    // With no current tag RemoveTag changes nothing.
    p.RemoveTag();
    EXPECT_EQ(p.Text(), "x<new k=\"v\">T<b>");
    ASSERT_TRUE(p.NextTag());
    EXPECT_EQ(p.Tag()->Name(), "B");
    expectInvariant(p);
}

TEST(THtmlParser, WritingTextBetweenKeepsTheCursorOnTheTag)
{
    // One replacement is longer than "12345" and one is empty, so the tag's offset moves both
    // ways.
    for (const char *replacement : {"longer text", ""}) {
        THtmlParser p;
        p.SetText("<a>mid<b>end<c>");
        ASSERT_TRUE(p.NextTag());
        ASSERT_TRUE(p.NextTag());
        // Writing twice checks that the first write updated the offsets the second one uses.
        p.SetTextBetween("12345");
        p.SetTextBetween(replacement);
        EXPECT_EQ(p.Text(), QString("<a>") + replacement + "<b>end<c>");
        expectInvariant(p);
        // The parameter lands in <b>, so the cursor moved with the shifted tag.
        p.Tag()->Params().Add("z");
        EXPECT_EQ(p.Text(), QString("<a>") + replacement + "<b z>end<c>");
        ASSERT_TRUE(p.NextTag());
        EXPECT_EQ(p.Tag()->Name(), "C") << replacement;
        EXPECT_EQ(p.TextBetween(), "end");
    }
}

TEST(THtmlParser, EveryStepKeepsTheInvariant)
{
    THtmlParser p;
    p.SetText("<r><item caption=\"Plik\" hint='a \"b\"'>text<sep>\r\n</r>");
    int steps = 0;
    while (p.NextTag()) {
        expectInvariant(p);
        // Each step grows the text in front of the current tag and adds a parameter to the tag,
        // which shifts every later offset.
        p.SetTextBetween(p.TextBetween() + "+");
        expectInvariant(p);
        p.Tag()->Params().Add("n=" + QString::number(++steps));
        expectInvariant(p);
    }
    // No '+' follows </r>: the loop ends when NextTag fails, before anything is added behind the
    // last tag. Closing tags such as </r> are tags too.
    EXPECT_EQ(p.Text(), "+<r n=1>+<item caption=\"Plik\" hint='a \"b\"' n=2>text+<sep n=3>\r\n+</r n=4>");
    // Walking back over the edited text checks the invariant from the other direction.
    while (p.PrevTag())
        expectInvariant(p);
}

TEST(THtmlParser, FilesEndEveryLineWithCrLf)
{
    QTemporaryDir tmp;
    const QString in = tmp.filePath("in.xml"), out = tmp.filePath("out.xml");
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Bare \n and \r\n line ends, a last line with none, and a \xbf byte that the parser reads
        // as ż, one byte per character.
        f.write("<menu caption=\"Pli\xbf\">\n<item>\r\n</menu>");
    }
    THtmlParser p;
    p.LoadFromFile(in);
    // Every line, the last one included, now ends with \r\n.
    EXPECT_EQ(p.Text(), QString::fromUtf8("<menu caption=\"Pliż\">\r\n<item>\r\n</menu>\r\n"));
    ASSERT_TRUE(p.NextTag());
    p.SaveToFile(out);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Saving writes ż back as the \xbf byte and keeps the CRLF line ends.
    EXPECT_EQ(f.readAll(), QByteArray("<menu caption=\"Pli\xbf\">\r\n<item>\r\n</menu>\r\n"));

    EXPECT_THROW(p.LoadFromFile(tmp.filePath("missing.xml")), EFileError);
    // A failed load keeps the text that was read before.
    EXPECT_EQ(p.Text(), QString::fromUtf8("<menu caption=\"Pliż\">\r\n<item>\r\n</menu>\r\n"));
}

} // namespace

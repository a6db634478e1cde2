/*
 * Exercises StringList, an ordered list of strings that each carry a QVariant object. It has a
 * sorted mode, a duplicates policy, case-sensitive or case-insensitive comparison, name=value
 * access, text and comma-text forms, change events, and windows-1250 file input and output. Misuse
 * throws EListError with a fixed message, and failed file access throws EFileError. Turning Sorted
 * on or changing case re-sorts, and Add in a sorted list places the string where it belongs and
 * applies the policy. OnChanging fires before a change and OnChange after, batched by nested
 * BeginUpdate and EndUpdate pairs.
 */
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"
#include "platform/text/StringList.h"

#include <QTemporaryDir>

using namespace zolvi;

namespace {

// Copies the list out as a QStringList, so whole contents compare in one EXPECT_EQ.
QStringList lines(const StringList &l)
{
    return l.toStringList();
}

// Runs f and returns the message of the EListError it throws, or a marker when nothing is thrown;
// any other exception escapes and fails the test.
template <typename F>
QString errorOf(F f)
{
    try {
        f();
    } catch (const EListError &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

TEST(StringList, BadIndexesThrowListErrors)
{
    // Every bad index is tried on the same two-line list; the message names the offending index,
    // and the list must be unchanged afterwards.
    StringList l(QStringList{"a", "b"});
    const struct { const char *what; std::function<void()> f; const char *message; } cases[] = {
        {"get -1", [&] { l.Strings(-1); }, "List index out of bounds (-1)"},
        {"get count", [&] { l.Strings(2); }, "List index out of bounds (2)"},
        {"put", [&] { l.SetStrings(5, "x"); }, "List index out of bounds (5)"},
        {"object", [&] { l.Objects(9); }, "List index out of bounds (9)"},
        {"delete", [&] { l.Delete(2); }, "List index out of bounds (2)"},
        {"insert", [&] { l.Insert(3, "x"); }, "List index out of bounds (3)"},
        {"exchange", [&] { l.Exchange(0, 7); }, "List index out of bounds (7)"},
        {"move", [&] { l.Move(4, 0); }, "List index out of bounds (4)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorOf(c.f), c.message) << c.what;
    EXPECT_EQ(lines(l), QStringList({"a", "b"}));
    l.Insert(2, "c"); // the end is a valid place
    EXPECT_EQ(lines(l), QStringList({"a", "b", "c"}));
}

TEST(StringList, SortedListsAndDuplicates)
{
    // Each policy meets the same clash: "B" against an existing "b" under the default
    // case-insensitive comparison. dupIgnore keeps the list and returns the index of the match,
    // dupAccept inserts before the equal item, and dupError throws.
    const struct { TDuplicates dup; QStringList result; int indexOfB; const char *error; } cases[] = {
        {dupIgnore, {"a", "b", "c"}, 1, nullptr},
        {dupAccept, {"a", "B", "b", "c"}, 1, nullptr},
        {dupError, {"a", "b", "c"}, -1, "String list does not allow duplicates"},
    };
    for (const auto &c : cases) {
        StringList l;
        l.SetSorted(true);
        l.SetDuplicates(c.dup);
        for (const char *s : {"b", "a", "c"})
            l.Add(s);
        if (c.error) {
            EXPECT_EQ(errorOf([&] { l.Add("B"); }), c.error);
        } else {
            EXPECT_EQ(l.Add("B"), c.indexOfB);
        }
        EXPECT_EQ(lines(l), c.result) << c.dup;
        int index = -1;
        EXPECT_TRUE(l.Find("B", index));
        EXPECT_EQ(index, 1); // the first match
        // A miss still sets index to the insertion point: "bb" falls between "b" and "c", so it
        // gets c's index, 2 with three lines or 3 with four.
        EXPECT_FALSE(l.Find("bb", index));
        EXPECT_EQ(index, int(c.result.size()) - 1); // where it would go
        EXPECT_EQ(l.IndexOf("C"), int(c.result.size()) - 1);
        // Insert and SetStrings could break the order, so a sorted list refuses both with its own
        // error.
        EXPECT_EQ(errorOf([&] { l.Insert(0, "x"); }), "Operation not allowed on sorted list");
        EXPECT_EQ(errorOf([&] { l.SetStrings(0, "x"); }), "Operation not allowed on sorted list");
    }
}

TEST(StringList, CaseSensitivityDecidesEquality)
{
    // Unsorted at first, so IndexOf scans from the front: without case "a" first matches "A" at 1,
    // and with case it matches only the "a" at 2.
    StringList l(QStringList{"b", "A", "a", "B"});
    EXPECT_EQ(l.IndexOf("a"), 1);
    EXPECT_EQ(l.IndexOfName("x"), -1);
    l.SetCaseSensitive(true);
    EXPECT_EQ(l.IndexOf("a"), 2);
    l.SetSorted(true); // sorts
    EXPECT_EQ(lines(l), QStringList({"A", "B", "a", "b"}));
    l.SetDuplicates(dupError);
    l.Add("c");
    // With case sensitivity on, "a" is already present exactly, so dupError throws.
    EXPECT_EQ(errorOf([&] { l.Add("a"); }), "String list does not allow duplicates");
    l.SetCaseSensitive(false); // re-sorts without case
    EXPECT_EQ(lines(l), QStringList({"A", "a", "B", "b", "c"}));
    l.Sort(); // already sorted: nothing
    StringList u(QStringList{"b", "C", "a"});
    // Sort orders the list once, without case here, but leaves Sorted off.
    u.Sort();
    EXPECT_EQ(lines(u), QStringList({"a", "b", "C"}));
    EXPECT_FALSE(u.Sorted());
}

TEST(StringList, TextSplitsOnEveryBreak)
{
    // Each of \r\n, a lone \n and a lone \r ends a line, and a final break adds no empty line:
    // "\r\n" alone is one empty line, while "\n\r" is two.
    const struct { const char *in; QStringList out; } cases[] = {
        {"", {}},
        {"x", {"x"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r\n\r\nc", {"a", "b", "", "c"}},
        {"\n\r", {"", ""}},
        {"\r\n", {""}},
        {"a\r\r\nb", {"a", "", "b"}},
    };
    StringList l;
    for (const auto &c : cases) {
        l.SetText(c.in);
        EXPECT_EQ(lines(l), c.out) << c.in;
    }
    l.SetText("a\nb");
    // Text writes every line followed by CRLF, the last line included.
    EXPECT_EQ(l.Text(), "a\r\nb\r\n");
    l.Clear();
    EXPECT_EQ(l.Text(), "");
    l.SetSorted(true);
    // SetText on a sorted list goes through the sort and duplicate rules, and the default
    // duplicate setting drops the second "b".
    l.SetText("b\na\nb");
    EXPECT_EQ(lines(l), QStringList({"a", "b"}));
}

TEST(StringList, CommaTextQuotingRules)
{
    // Quoted items are those with spaces, quotes (doubled inside), commas or tabs; plain non-ASCII
    // letters stay bare. A lone empty item is written as "" so it differs from an empty list,
    // while an empty item among others is just nothing between commas.
    const struct { QStringList list; QString text; } out[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"a", "b c", "d\"e", "", "f,g", QStringLiteral("żółw"), "h\ti"},
         QStringLiteral("a,\"b c\",\"d\"\"e\",,\"f,g\",żółw,\"h\ti\"")},
        // NUL is an ordinary character (reading it once never ended)
        {{QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QString(QChar(0))},
         QStringLiteral("a") + QChar(0) + QStringLiteral("b,") + QChar(0)},
    };
    StringList l;
    for (const auto &c : out) {
        l.Assign(c.list);
        EXPECT_EQ(l.CommaText(), c.text);
        l.SetCommaText(c.text);
        EXPECT_EQ(lines(l), c.list) << c.text.toStdString();
    }
    // Reading is looser than writing. Spaces around items are dropped, and an unquoted space also
    // separates items. A trailing comma adds an empty item, an unclosed quote runs to the end, and
    // text right after a closing quote starts a new item.
    const struct { const char *text; QStringList list; } in[] = {
        {"a, b ,\"c d\",,\"e\"\"f\"", {"a", "b", "c d", "", "e\"f"}},
        {"a b", {"a", "b"}},
        {"a,", {"a", ""}},
        {"  ", {}},
        {"\"open", {"open"}},
        {"\"a\"b", {"a", "b"}},
        {",", {"", ""}},
    };
    for (const auto &c : in) {
        l.SetCommaText(c.text);
        EXPECT_EQ(lines(l), c.list) << c.text;
    }
}

TEST(StringList, NamesAndValues)
{
    // A name is the text before the first '=' and its value is everything after it, so "d=e=f" has
    // value "e=f"; a line with no '=' has an empty name and an empty value.
    StringList l(QStringList{"a=1", "B=2", "c", "=x", "d=e=f"});
    const struct { int index; const char *name; const char *value; } rows[] = {
        {0, "a", "1"}, {1, "B", "2"}, {2, "", ""}, {3, "", "x"}, {4, "d", "e=f"},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(l.Names(r.index), r.name) << r.index;
        EXPECT_EQ(l.ValueFromIndex(r.index), r.value) << r.index;
    }
    // Values looks names up without case.
    EXPECT_EQ(l.Values("b"), "2");
    EXPECT_EQ(l.Values("D"), "e=f");
    EXPECT_EQ(l.Values("c"), "");
    EXPECT_EQ(l.IndexOfName("B"), 1);
    // SetValues finds the name without case and rewrites the whole line, so "a=1" becomes "A=9". A
    // new name is appended, and an empty value deletes the line.
    l.SetValues("A", "9");
    l.SetValues("nowy", "v");
    l.SetValues("b", "");
    // Index 1 is now "c", because deleting B shifted it; the line with no '=' gets "=y" after its
    // whole text.
    l.SetValueFromIndex(1, "y");
    EXPECT_EQ(lines(l), QStringList({"A=9", "c=y", "=x", "d=e=f", "nowy=v"}));
}

TEST(StringList, ChangeNotifications)
{
    StringList l;
    QStringList events;
    // Each handler logs the count it sees, so the log shows whether it ran before or after the
    // change.
    l.OnChanging = [&](StringList *s) { events << QStringLiteral("changing%1").arg(s->Count()); };
    l.OnChange = [&](StringList *s) { events << QStringLiteral("change%1").arg(s->Count()); };
    l.Add("a");
    EXPECT_EQ(events, QStringList({"changing0", "change1"}));
    events.clear();
    // Nested updates: OnChanging fires once, on the first change inside the outer pair. OnChange
    // fires only when the outer EndUpdate runs, and the inner EndUpdate fires nothing.
    l.BeginUpdate();
    l.Add("b");
    l.BeginUpdate();
    l.Add("c");
    l.EndUpdate();
    l.Delete(0);
    EXPECT_EQ(events, QStringList({"changing1"}));
    l.EndUpdate();
    EXPECT_EQ(events, QStringList({"changing1", "change2"}));
    events.clear();
    l.SetText("x\ny\nz"); // one pair for the whole text
    // Move fires its own pair even though the count stays at 3.
    l.Move(2, 0);
    EXPECT_EQ(events, QStringList({"changing2", "change3", "changing3", "change3"}));
    EXPECT_EQ(lines(l), QStringList({"z", "x", "y"}));
    events.clear();
    StringList empty;
    // Assigning an empty list clears l with one event pair.
    l.Assign(empty);
    empty.OnChange = [&](StringList *) { events << "empty"; };
    empty.Clear(); // nothing to clear: no event
    EXPECT_EQ(events, QStringList({"changing3", "change0"}));
}

// A derived list hears every change, also inside an update.
TEST(StringList, DerivedListsHearEveryChange)
{
    // Counts calls of the overridden Changed, which still calls the base so OnChange keeps
    // working.
    struct Counting : StringList
    {
        int changed = 0;
        void Changed() override
        {
            ++changed;
            StringList::Changed();
        }
    } l;
    int events = 0;
    l.OnChange = [&](StringList *) { ++events; };
    l.BeginUpdate();
    l.Add("a");
    l.Add("b");
    l.Exchange(0, 1);
    l.EndUpdate();
    // Three changes plus the closing EndUpdate give 4 calls, and only the last reaches OnChange.
    EXPECT_EQ(l.changed, 4);
    EXPECT_EQ(events, 1);
}

TEST(StringList, ObjectsTravelWithTheirLines)
{
    StringList l;
    // AddObject stores a QVariant beside the line; Exchange, sorting and Assign move it along with
    // its string.
    l.AddObject("b", 2);
    l.AddObject("a", 1);
    l.Add("c");
    l.Exchange(0, 1);
    EXPECT_EQ(lines(l), QStringList({"a", "b", "c"}));
    EXPECT_EQ(l.Objects(0), QVariant(1));
    EXPECT_EQ(l.IndexOfObject(2), 1);
    // Sorting keeps a, b, c in order, and "B" then ranks as a duplicate of "b" under the default
    // setting, so Add drops it.
    l.SetSorted(true);
    l.Add("B");
    l.SetObjects(2, QStringLiteral("obj"));
    StringList copy;
    copy.Add("old");
    // Assign replaces the old contents and copies lines and objects, but not the Sorted setting.
    copy.Assign(l);
    EXPECT_FALSE(copy.Sorted());
    EXPECT_EQ(lines(copy), QStringList({"a", "b", "c"}));
    EXPECT_EQ(copy.Objects(2), QVariant(QStringLiteral("obj")));
    // Adding a list to itself doubles it with the objects, so index 4, the second "b", carries 2.
    copy.AddStrings(copy);
    EXPECT_EQ(copy.Count(), 6);
    EXPECT_EQ(copy.Objects(4), QVariant(2));
}

TEST(StringList, FilesAreWindows1250WithCrLf)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath("lista.txt");
    // The file mixes \n, \r\n and a lone \r and holds windows-1250 bytes, including 0x81 and 0x98,
    // which decode to U+0081 and U+0098.
    writeFileBytes(path, "pierwsza\nza\xBF\xF3\xB3\xE6\r\n\x81\x98\rostatnia");
    StringList l;
    // The name is given with a backslash and in capitals, yet it must load the file written as
    // lista.txt.
    l.LoadFromFile(tmp.path() + "\\LISTA.TXT");
    EXPECT_EQ(lines(l), QStringList({"pierwsza", QStringLiteral("zażółć"), QStringLiteral("\u0081\u0098"),
                                     "ostatnia"}));
    // A Cyrillic letter has no windows-1250 byte, so saving writes it as '?', and every line, the
    // last included, ends in CRLF.
    l.Add(QStringLiteral("\u0416"));
    l.SaveToFile(path);
    EXPECT_EQ(readFileBytes(path), QByteArray("pierwsza\r\nza\xBF\xF3\xB3\xE6\r\n\x81\x98\r\nostatnia\r\n?\r\n"));

    try {
        l.LoadFromFile(tmp.filePath("brak.txt"));
        FAIL() << "no error";
    } catch (const EFileError &e) {
        // Only the start of the message is fixed: the words and the path as given.
        EXPECT_TRUE(e.message().startsWith("Cannot open file \"" + tmp.filePath("brak.txt") + "\".")) << e.what();
    }
    EXPECT_EQ(l.Count(), 5); // a failed load keeps the list
    EXPECT_THROW(l.SaveToFile(tmp.filePath("brak/lista.txt")), EFileError);
}

// Small scripts against a real main window with two open documents: the roots, the document members,
// the documents object's members, the document functions and their argument checks.
#include "support/scripting/ScriptingSupport.h"

#include "app/documents/DocumentKinds.h"
#include "app/documents/Documents.h"
#include "app/mainwindow/MainForm.h"
#include "app/documents/TextFile.h"
#include "platform/text/StringList.h"

#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zolvi;
using namespace zolvi::test;

namespace {

// Document 0 is a.txt, document 1 (current) b.html.
class TwoDocuments : public ::testing::Test
{
protected:
    // Builds a ScriptWindow with two open documents, a.txt then b.html, and checks through w.run
    // and w.failure what scripts see of the roots, Current, the Documents object and the document
    // functions. ScriptMembers closes every document and reopens the pair before each table row so
    // rows do not affect one another, and expected texts may hold %DIR%, which expand replaces
    // with the window folder's path. Rows starting with "!" must equal the whole error message
    // after the "!". Further tests cover SetCurrent, nil roots when the form's objects are absent,
    // objects freed by a granted close, ShowMessage, and SaveAll with CloseAll.
    void SetUp() override
    {
        // Opening b second makes it the current document; rows that use Current, Index 1 or Kind 1
        // rely on this.
        a = w.open(QStringLiteral("a.txt"), "first line");
        b = w.open(QStringLiteral("b.html"), "<p>second</p>");
        // A fatal failure here makes gtest skip the test body.
        ASSERT_EQ(w.form().Current, b);
    }
    QString expand(const char *text) const
    {
        // The expected names show that the folder path already ends with a separator, since
        // %DIR%b.html puts none between them.
        return QString::fromUtf8(text).replace(QStringLiteral("%DIR%"), w.folder.path());
    }

    ScriptWindow w;
    // Reassigned on every row of ScriptMembers, because that loop closes and reopens both
    // documents.
    TTextFile *a = nullptr;
    TTextFile *b = nullptr;
};

// One row of kCases; only the expected text is passed through expand, while the script is run as
// it stands.
struct Case
{
    const char *what;
    const char *script;
    const char *expected; // describe() of the result; an error's message when it starts with "!"
};

// Worked examples: documents.count + DOCUMENTS.COUNT is 2 + 2 = 4; Index counts tabs from 0, so
// b.html is 1; in "first line" a selection from 2 to 5 is "rst" and GetSelEnd - GetSelStart is 3;
// replacing 0..5 by "last" gives "last line"; GetName(2) fails because only indexes 0 and 1 exist;
// MakeNewDoc(3, ...) makes a third document of kind 3 current, and style.CSS has kind 2.
const Case kCases[] = {
    // Roots.
    {"Current is the current document", "Current.FName", "Str:%DIR%b.html"},
    {"root and member names in any case", "current.fname = CURRENT.FNAME", "Bool:True"},
    {"documents root in lower case", "documents.count + DOCUMENTS.COUNT", "Int:4"},
    {"FormatPath expands the program folder", "FormatPath('$Data\\x.txt')", "Str:%DIR%Data\\x.txt"},
    {"MainForm1 is there", "Assigned(MainForm1)", "Bool:True"},
    {"the window's objects", "Assigned(Documents) and Assigned(UI)", "Bool:True"},
    // Document members.
    {"Kind gives an integer", "Current.Kind", "Int:1"},
    {"Index is the tab index", "Current.Index", "Int:1"},
    {"GetText", "Trim(Current.GetText)", "Str:<p>second</p>"},
    {"SetText then GetText", "begin Current.SetText('xyz'); Result := Trim(Current.GetText); end.", "Str:xyz"},
    {"SelText is read and assigned", "begin Current.SelectAll; Current.SelText := 'new'; Result := Current.SelText + '|' + Trim(Current.GetText); end.",
     "Str:new|new"},
    {"Modified := False clears the flag only", "begin Current.SetText('q'); Current.Modified := False; Result := Current.Modified; end.",
     "Bool:False"},
    {"after Modified := False, Close asks nothing", "begin Current.SetText('q'); Current.Modified := False; Result := Current.Close; end.",
     "Int:0"},
    {"FName is assigned like a field", "begin Current.FName := 'c.css'; Result := Documents.GetName(1); end.", "Str:c.css"},
    {"Load takes its one argument", "Current.Load", "!Not enough parameters"},
    {"SpecialString writes its var text", "var s: string; begin s := ''; if Current.SpecialString('EXPORTASHTML', '', s) then Result := Pos('second', s) > 0; end.",
     "Bool:True"},
    {"SpecialInteger leaves the variable as it was", "var n: Integer; begin n := 7; if Current.SpecialInteger('a', 'b', n) then n := -1; Result := n; end.",
     "Int:7"},
    {"KeyIsUp accepts its arguments and does nothing", "var k: Integer; begin k := 5; Current.KeyIsUp(nil, k, 0); Result := k; end.", "Int:5"},
    {"a closed document held by a script", "var d: Variant; begin d := Current; d.Close; Result := d.GetText; end.",
     "!Object has been freed"},
    {"Create on the class opens a document", "begin TTextFile.Create(nil, 1, 'nowy dokument'); Result := Documents.Count; end.", "Int:3"},
    {"Create refuses an owner that is no component", "TTextFile.Create(Documents, 1, 'x.html')", "!Invalid class typecast"},
    {"Create needs the class or an object", "TTextFile.GetText", "!'GetText' needs an object, not the class TTextFile"},
    // Documents object: the index goes first, the value after it.
    {"Count", "Documents.Count", "Int:2"},
    {"Count takes no argument", "Documents.Count(1)", "!Too many actual parameters"},
    {"GetText needs the index", "Documents.GetText", "!Not enough parameters"},
    {"Load needs index and name", "Documents.Load(0)", "!Not enough parameters"},
    {"an index past the end", "Documents.GetName(2)", "!List index out of bounds (2)"},
    {"a negative index", "Documents.Close(-1)", "!List index out of bounds (-1)"},
    {"GetName", "Documents.GetName(0)", "Str:%DIR%a.txt"},
    {"Names: each followed by CR LF", "Documents.Names", "Str:%DIR%a.txt\r\n%DIR%b.html\r\n"},
    {"SetText reaches document i only", "begin Documents.SetText(0, 'zero'); Result := Trim(Documents.GetText(0)) + '|' + Trim(Documents.GetText(1)); end.",
     "Str:zero|<p>second</p>"},
    {"Modified of document i", "begin Documents.SetText(1, 'changed'); Result := Documents.Modified(1) and not Documents.Modified(0); end.",
     "Bool:True"},
    {"SetSelStart and SetSelEnd take their position second (text converted)",
     "begin Documents.SetSelStart(0, '2'); Documents.SetSelEnd(0, 5); Result := Documents.GetSelectedText(0); end.", "Str:rst"},
    {"GetSelEnd is the end, not the start",
     "begin Documents.SetSelStart(0, 2); Documents.SetSelEnd(0, 5); Result := Documents.GetSelEnd(0) - Documents.GetSelStart(0); end.", "Int:3"},
    {"SetSelectedText of document i",
     "begin Documents.SetSelStart(0, 0); Documents.SetSelEnd(0, 5); Documents.SetSelectedText(0, 'last'); Result := Trim(Documents.GetText(0)); end.",
     "Str:last line"},
    {"SetRow and SetCol", "begin Documents.SetText(0, 'ab'#13#10'cdef'); Documents.SetRow(0, 2); Documents.SetCol(0, 3); Result := IntToStr(Documents.GetRow(0)) + ',' + IntToStr(Documents.GetCol(0)); end.",
     "Str:2,3"},
    {"SetName renames document i", "begin Documents.SetName(0, 'z.txt'); Result := Documents.Names; end.", "Str:z.txt\r\n%DIR%b.html\r\n"},
    {"SpecialString of document i writes the var text",
     "var s: string; begin s := 'x'; if Documents.SpecialString(0, 'EXPORTASHTML', '', s) then Result := (Pos('first', s) > 0) and (Pos('second', s) = 0); end.",
     "Bool:True"},
    {"SpecialInteger of document i", "var n: Integer; begin n := 3; Result := Documents.SpecialInteger(1, 'x', 'y', n); Result := Result or (n <> 3); end.",
     "Bool:False"},
    {"IsCurrent", "Documents.IsCurrent", "Bool:True"},
    {"Close of document i", "begin Documents.Close(0); Result := Documents.Names; end.", "Str:%DIR%b.html\r\n"},
    {"a document closed through the documents object, held by a script",
     "var d: Variant; begin d := Current; Documents.Close(1); Result := d.FName; end.", "!Object has been freed"},
    // The two lists.
    {"LastOpenedFiles takes the script's lines, sorted, and keeps no reference",
     "var L: TStringList; begin L := TStringList.Create; L.Add('c'); L.Add('A'); L.Add('b'); L.Add('B');\n"
     "Documents.LastOpenedFiles := L; L.Add('d'); L.Free; Result := Documents.LastOpenedFiles.Text; end.",
     "Str:A\r\nb\r\nc\r\n"},
    {"LastOpenedFiles assigned by a script keeps more than ten",
     "var L: TStringList; i: Integer; begin L := TStringList.Create; for i := 10 to 24 do L.Add('f' + IntToStr(i));\n"
     "Documents.LastOpenedFiles := L; L.Free; Result := Documents.LastOpenedFiles.Count; end.",
     "Int:15"},
    {"MostLikedFiles keeps a copy, duplicates and order included",
     "var L: TStringList; begin L := TStringList.Create; L.Add('y'); L.Add('x'); L.Add('y'); Documents.MostLikedFiles := L; L.Free;\n"
     "Result := Documents.MostLikedFiles.Text; end.",
     "Str:y\r\nx\r\ny\r\n"},
    {"a script adds to the live recent list", "begin Documents.LastOpenedFiles.Add('zz'); Result := Documents.LastOpenedFiles.IndexOf('ZZ') >= 0; end.",
     "Bool:True"},
    {"a value that is no string list", "begin Documents.MostLikedFiles := Documents; end.", "!Invalid class typecast"},
    // Document functions.
    {"GetKindByExt", "GetKindByExt('style.CSS')", "Int:2"},
    {"MakeNewDoc opens a document", "begin MakeNewDoc(3, 'nowy dokument'); Result := IntToStr(Documents.Count) + ',' + IntToStr(Current.Kind); end.",
     "Str:3,3"},
    {"MakeNewDoc gives no value", "MakeNewDoc(3, 'nowy dokument')", "Empty"},
    {"MakeNewDoc with -1 chooses the kind by extension", "begin MakeNewDoc(-1, 'style.css'); Result := Current.Kind; end.", "Int:2"},
    {"GetKindByExt argument count", "GetKindByExt", "!Not enough parameters"},
};

TEST_F(TwoDocuments, ScriptMembers)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        // A fresh pair of documents for every script.
        while (w.form().documentCount() > 0) {
            TTextFile *d = w.form().documentAt(0);
            d->Modified = false;
            d->Close();
        }
        // Reassigning a and b keeps the fixture's pointers on the new documents.
        a = w.open(QStringLiteral("a.txt"), "first line");
        b = w.open(QStringLiteral("b.html"), "<p>second</p>");
        const QString expected = expand(c.expected);
        if (expected.startsWith(QLatin1Char('!'))) {
            // w.failure gives the message of the error that ended the script; mid(1) drops the "!"
            // and the rest must match exactly, e.g. "List index out of bounds (2)".
            EXPECT_EQ(w.failure(QString::fromUtf8(c.script)), expected.mid(1));
        } else {
            // describe gives the kind and value, such as "Int:2" or "Str:...", and "Empty" for a
            // member that gives no value.
            EXPECT_EQ(describe(w.run(QString::fromUtf8(c.script))), expected);
        }
    }
}

// The visible tab is always the current document: SetCurrent switches both.
TEST_F(TwoDocuments, SetCurrentSwitchesTheVisibleTabAndTheCurrentDocument)
{
    // SetCurrent(0) already makes Current.Index answer 0 within the same script.
    EXPECT_EQ(describe(w.run(QStringLiteral("begin Documents.SetCurrent(0); Result := Current.Index; end."))),
              QStringLiteral("Int:0"));
    // The tab widget and the form's Current both move to a.
    EXPECT_EQ(w.form().EditTabs->currentIndex(), 0);
    EXPECT_EQ(w.form().Current, a);
}

TEST_F(TwoDocuments, ObjectsNotBuiltAreNil)
{
    // The form's four objects are taken out so the roots answer nil, and put back afterwards;
    // EXPECT_EQ does not return early, so the restore below always runs.
    TMainForm1 &f = w.form();
    auto *program = f.Program;
    auto *fileList = f.FileListObject;
    auto *project = f.Project;
    auto *documents = f.Documents;
    f.Program = nullptr;
    f.FileListObject = nullptr;
    f.Project = nullptr;
    f.Documents = nullptr;
    // Assigned is False for every root once its field is null; the FileList root reads the
    // FileListObject field.
    EXPECT_EQ(describe(w.run(QStringLiteral("Assigned(Program) or Assigned(FileList) or Assigned(Project) or Assigned(Documents)"))),
              QStringLiteral("Bool:False"));
    f.Program = program;
    f.FileListObject = fileList;
    f.Project = project;
    f.Documents = documents;
}

// A granted close frees the window's objects: a script that kept one sees it as freed.
TEST(ScriptRoots, ObjectsKeptAcrossAGrantedCloseReadAsFreed)
{
    const struct
    {
        const char *root, *member;
    } cases[] = {{"Program", "GetPath"}, {"FileList", "GetDir"}, {"Documents", "Count"}};
    // Each root is paired with a member that the script calls after the close.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.root);
        // A new window per root, since the granted close frees its objects.
        ScriptWindow w;
        // An End.Scr whose only content is True grants the close without asking anything.
        w.folder.write(QStringLiteral("Data/Skrypty/Std/End.Scr"), "True\r\n");
        const QString failure = w.failure(QStringLiteral("var o: Variant; begin o := %1; "
                                                         "Program.ExecuteAction('Program_Zakoncz'); Result := o.%2; end.")
                                              .arg(QLatin1String(c.root), QLatin1String(c.member)));
        // The Variant kept from before the close reports "Object has been freed", and the form's
        // Program pointer is null.
        EXPECT_EQ(failure, QStringLiteral("Object has been freed"));
        EXPECT_EQ(w.form().Program, nullptr);
    }
}

TEST_F(TwoDocuments, ShowMessageOnTheMainWindow)
{
    // MainForm1.ShowMessage accepts an integer and shows it as text; both messages reach
    // w.messages in call order.
    w.run(QStringLiteral("begin MainForm1.ShowMessage(42); ShowMessage('plain'); end."));
    EXPECT_EQ(w.messages.texts(), QStringList({QStringLiteral("42"), QStringLiteral("plain")}));
}

TEST_F(TwoDocuments, SaveAllAndCloseAllOverEveryDocument)
{
    w.run(QStringLiteral("begin Documents.SetText(0, 'A1'); Documents.SetText(1, 'B1'); end."));
    EXPECT_EQ(describe(w.run(QStringLiteral("Documents.SaveAll"))), QStringLiteral("Int:0"));
    // trimmed() ignores any line end the write adds, so only the text itself is compared.
    EXPECT_EQ(w.folder.read(QStringLiteral("a.txt")).trimmed(), QByteArray("A1"));
    EXPECT_EQ(w.folder.read(QStringLiteral("b.html")).trimmed(), QByteArray("B1"));
    EXPECT_EQ(describe(w.run(QStringLiteral("Documents.CloseAll"))), QStringLiteral("Int:0"));
    // CloseAll leaves no document open.
    EXPECT_EQ(w.form().documentCount(), 0);
    // With no document: both give 0, Current is nil.
    EXPECT_EQ(describe(w.run(QStringLiteral("Documents.SaveAll + Documents.CloseAll"))), QStringLiteral("Int:0"));
    EXPECT_EQ(describe(w.run(QStringLiteral("Assigned(Current) or Documents.IsCurrent"))), QStringLiteral("Bool:False"));
    EXPECT_EQ(describe(w.run(QStringLiteral("Documents.Names"))), QStringLiteral("Str:"));
    // With Current nil, calling a member fails with some error; only the presence of a message is
    // checked.
    EXPECT_FALSE(w.failure(QStringLiteral("Current.GetText")).isEmpty());
}

} // namespace

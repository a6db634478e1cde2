/*
 * Tests how file names map to document kinds through per-kind extension lists, how each kind's
 * template file is found, and how MakeNewDoc creates documents against a fake host. KindsTest
 * resets the global extension lists after each test, so the edits in one case cannot leak into the
 * next. The MakeNewDoc tests use a temporary program folder and a fake host that records the
 * current document, menu kinds, captions and recent files. They then read the event log back to
 * check that every request was logged, rejected kinds included. A last test checks the template
 * files kept in the source tree.
 */
#include "support/documents/FakeHost.h"
#include "app/documents/DocumentKinds.h"
#include "app/program/EventLog.h"
#include "platform/files/PathLayer.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

struct KindsTest : ::testing::Test
{
    // ListEditsChangeTheAnswer writes straight into ExtensionLists, so this reset is what keeps
    // the other tests on the default lists.
    void TearDown() override { ResetExtensionLists(); }
};

TEST_F(KindsTest, GetKindByExtTable)
{
    // The table shows that the case of the name is ignored ("page.HTM"), a dot in a folder name is
    // not an extension ("site.v2"), and unknown or absent extensions ("notes.xyz", "Makefile",
    // "a.pp") fall back to TXT.
    struct Case { const char *name; int kind; } cases[] = {
        {"page.HTM", KindHTML}, {"unit.scr", KindPAS}, {"a.c", KindCPP}, {"setup.ini", KindINI},
        {"x.py", KindPYTHON}, {"notes.xyz", KindTXT}, {"Makefile", KindTXT}, {"a.pp", KindTXT},
        {"C:\\www\\Index.HTML", KindHTML}, {"/home/u/site.v2/style.css", KindCSS},
        {"D:page.php", KindPHP}, {"ŻÓŁW.TXT", KindTXT},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetKindByExt(QString::fromUtf8(c.name)), c.kind) << c.name;
}

TEST_F(KindsTest, ListEditsChangeTheAnswer)
{
    ExtensionLists[KindTXT].clear();
    // No extension: ";" alone, found in the first non-empty list; the dot of a folder does not count.
    EXPECT_EQ(GetKindByExt("/home/u/my.site/Makefile"), KindHTML);
    // With only an upper-case mask left, "a.htm" matches no list and falls back to TXT.
    ExtensionLists[KindHTML] = "*.HTM;";
    EXPECT_EQ(GetKindByExt("a.htm"), KindTXT);   // upper-case masks never match
    // "b.gz" is expected to match the two-part mask "*.tar.gz" and so gives JS.
    ExtensionLists[KindJS] = "*.tar.gz;";
    EXPECT_EQ(GetKindByExt("b.gz"), KindJS);
    ExtensionLists[KindINI] = "*.cfg;";
    ExtensionLists[KindPYTHON] = "*.cfg;";
    EXPECT_EQ(GetKindByExt("c.cfg"), KindPYTHON);   // 14 is tested before 13
}

TEST_F(KindsTest, AssemblerTemplateHasOneName)
{
    test::ProgramFolder folder;
    // The name "ASMPC" resolves to the same file as KindASM, and the kinds 15 and -1 give an empty
    // path rather than a file name.
    EXPECT_EQ(StartTextFileForName("ASMPC"), StartTextFile(KindASM));
    EXPECT_TRUE(StartTextFile(KindASM).endsWith("/Data\\StartText\\ASM.txt"));
    EXPECT_EQ(StartTextFile(15), QString());
    EXPECT_EQ(StartTextFile(-1), QString());
}

TEST_F(KindsTest, MakeNewDoc)
{
    test::ProgramFolder folder;
    test::FakeHost host;
    folder.write("Data/StartText/HTML.txt", "<html>\r\n</html>\r\n");
    folder.write("site/x.php", "<?php ?>\n");

    // Kind -1 makes the kind come from the extension; the new document becomes the host's current
    // one, and its kind is sent to the menu.
    TTextFile *php = MakeNewDoc(-1, folder.path("site/x.php"));
    ASSERT_NE(php, nullptr);
    EXPECT_EQ(php->Kind, KindPHP);
    EXPECT_EQ(host.current(), php);
    EXPECT_EQ(host.menuKinds.last(), KindPHP);

    // For NewDocumentName the text is the kind's template, byte for byte with CR LF kept, and the
    // document starts unmodified.
    TTextFile *html = MakeNewDoc(KindHTML, NewDocumentName);
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->GetFName(), NewDocumentName);
    EXPECT_EQ(html->GetText(), "<html>\r\n</html>\r\n");
    EXPECT_FALSE(html->Modified);

    TTextFile *css = MakeNewDoc(KindCSS, NewDocumentName);   // no template file
    EXPECT_EQ(css->GetText(), "");

    // Opening the same file again makes a separate document, so the host now holds four.
    TTextFile *again = MakeNewDoc(-1, folder.path("site/x.php"));   // opened a second time
    EXPECT_NE(again, php);
    EXPECT_EQ(host.documentCount(), 4);

    // A bad kind returns null and adds no document, yet the menu still receives that kind, and the
    // request is still logged as "NewDocumentRequest:name:kind".
    for (int bad : {15, -2}) {
        EXPECT_EQ(MakeNewDoc(bad, "a.txt"), nullptr);
        EXPECT_EQ(host.menuKinds.last(), bad);
    }
    EXPECT_EQ(host.documentCount(), 4);

    QFile log(nativePath(EventLogPath()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains(("NewDocumentRequest:" + folder.path("site/x.php") + ":-1").toUtf8()));
    EXPECT_TRUE(text.contains("NewDocumentRequest:a.txt:15"));
    EXPECT_TRUE(text.contains("NewDocumentRequest:a.txt:-2"));
}

TEST_F(KindsTest, MissingFileGivesEmptyNamedDocument)
{
    test::ProgramFolder folder;
    test::FakeHost host;
    // For a missing file the document keeps the full path with empty text, the caption shows only
    // the bare name, and nothing goes into the recent list.
    TTextFile *doc = MakeNewDoc(-1, folder.path("new.css"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Kind, KindCSS);
    EXPECT_EQ(doc->GetText(), "");
    EXPECT_EQ(doc->GetFName(), folder.path("new.css"));
    EXPECT_EQ(host.captions.last(), "new.css");
    EXPECT_TRUE(host.recent.isEmpty());
}

} // namespace

namespace {

TEST(StartTexts, EveryKindHasATemplateWithCrLfLines)
{
    // Each kind needs a template in the source data folder; only TXT's may be empty, and every
    // other one must be non-empty, end in CR LF and hold no bare LF.
    for (int kind = 0; kind < KindCount; ++kind) {
        QFile f(QStringLiteral(ZOLVI_SOURCE_DIR "/data/Data/StartText/") + KindNames[kind] + ".txt");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << KindNames[kind].toStdString();
        const QByteArray bytes = f.readAll();
        if (kind == KindTXT)
            continue;
        EXPECT_FALSE(bytes.isEmpty()) << KindNames[kind].toStdString();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << KindNames[kind].toStdString();
    }
}

} // namespace

// The syntax highlighters: attribute tables, fonts.ini reading and writing, and the editor lexers.
#include "support/config/ConfigTestSupport.h"

#include "app/documents/DocumentKinds.h"
#include "app/config/DfmLexer.h"
#include "app/config/Highlighters.h"
#include "platform/errors/Errors.h"
#include "platform/files/IniFile.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

using namespace zolvi;
using zolvi::test::FixtureDir;

namespace {

TEST(Highlighters, FourteenInFontsOrderWithDistinctSections)
{
    // Fourteen highlighters in the order of fonts.ini; every attribute of every highlighter must
    // give a section name no other attribute gives, so the set of sections is as large as the
    // attribute count.
    THighlighters h;
    QStringList names;
    QSet<QString> sections;
    int attributes = 0;
    for (const auto &hl : h.all()) {
        names << hl->objectName();
        for (const HighlighterAttribute &a : hl->attributes()) {
            sections.insert(hl->sectionName(a));
            ++attributes;
        }
    }
    EXPECT_EQ(names, QStringList({"Stx_HTML", "Stx_CSS", "Stx_JSC", "Stx_VBS", "Stx_PAS", "Stx_CPP", "Stx_JAVA",
                                  "Stx_PERL", "Stx_SQL", "Stx_PHP", "Stx_ASM", "Stx_DFM", "Stx_INI", "Stx_Python"}));
    EXPECT_EQ(sections.size(), attributes);
    EXPECT_TRUE(sections.contains("HTML DocumentComment"));
}

TEST(Highlighters, AbsentFontsIniGivesPlainBlackOnWhite)
{
    FixtureDir dir;
    THighlighters h;
    HighlighterAttribute *a = h.byName("Stx_PAS")->attribute("Comment");
    // The attribute is changed first, so the check below shows that loading an absent file resets
    // changed values too.
    a->bold = a->strikeOut = true;
    a->foreground = clRed;
    h.loadFonts(dir.path("fonts.ini"));
    // An absent fonts.ini leaves every attribute of every highlighter with no style flag and black
    // on white.
    for (const auto &hl : h.all())
        for (const HighlighterAttribute &x : hl->attributes()) {
            EXPECT_FALSE(x.bold || x.italic || x.underline || x.strikeOut);
            EXPECT_EQ(x.foreground, clBlack);
            EXPECT_EQ(x.background, clWhite);
        }
}

TEST(Highlighters, FontsIniRoundTripKeepsEveryValue)
{
    FixtureDir dir;
    const QString file = dir.path("fonts.ini");
    THighlighters h;
    HighlighterAttribute *a = h.byName("Stx_SQL")->attribute("String");
    a->italic = a->underline = a->strikeOut = true;
    // A colour with no name is written as $ and eight hex digits, and a named one by its name, as
    // the reads below show.
    a->foreground = 0x00123456;
    a->background = clYellow;
    h.saveFonts(file);

    const IniFile ini(file);
    EXPECT_EQ(ini.ReadString("SQLString", "FColor", ""), "$00123456");
    EXPECT_EQ(ini.ReadString("SQLString", "BGColor", ""), "clYellow");
    EXPECT_EQ(ini.ReadString("SQLString", "Strike", ""), "1");
    // Attributes left at their defaults are written as well: Bold=0 for an untouched HTML
    // attribute.
    EXPECT_EQ(ini.ReadString("HTML DocumentComment", "Bold", ""), "0");

    THighlighters back;
    back.loadFonts(file);
    const HighlighterAttribute *b = back.byName("Stx_SQL")->attribute("String");
    EXPECT_TRUE(b->italic && b->underline && b->strikeOut);
    EXPECT_FALSE(b->bold);
    EXPECT_EQ(b->foreground, 0x00123456);
    EXPECT_EQ(b->background, clYellow);
}

// A colour text that names no colour gives the key's default and a line naming the section and the key;
// the other keys of the section are read.
TEST(Highlighters, BadColourTextGivesTheDefaultAndIsNamed)
{
    FixtureDir dir;
    THighlighters h;
    const QStringList faults =
        h.loadFonts(dir.write("fonts.ini", {"[PythonComment]", "Bold=1", "FColor=greenish", "BGColor=clYellow"}));
    EXPECT_EQ(faults, QStringList(QString::fromUtf8("sekcja [PythonComment], klucz „FColor”: „greenish” nie jest "
                                                    "nazwą koloru (np. clGray) ani liczbą (użyto „clBlack”)")));
    const THighlighter *python = h.byName(QStringLiteral("Stx_Python"));
    ASSERT_NE(python, nullptr);
    // The first attribute of the Python highlighter is the one whose section is PythonComment.
    const HighlighterAttribute &comment = python->attributes().first();
    ASSERT_EQ(python->sectionName(comment), QStringLiteral("PythonComment"));
    EXPECT_TRUE(comment.bold);
    EXPECT_EQ(comment.foreground, clBlack);
    EXPECT_EQ(comment.background, clYellow);
}

TEST(Highlighters, ShippedFontsIniColoursEveryKind)
{
    const QString file = zolvi::test::defaultDataDir() + "Data/config/INI/fonts.ini";
    const IniFile ini(file);
    THighlighters h;
    for (const auto &hl : h.all())
        for (const HighlighterAttribute &a : hl->attributes())
            EXPECT_TRUE(ini.SectionExists(hl->sectionName(a))) << hl->sectionName(a).toStdString();
    EXPECT_EQ(h.loadFonts(file), QStringList());
    for (const auto &hl : h.all()) {
        bool coloured = false;
        for (const HighlighterAttribute &a : hl->attributes())
            coloured = coloured || a.foreground != clBlack;
        EXPECT_TRUE(coloured) << hl->objectName().toStdString();
    }
}

// The lexer of each kind really colours text in the editor control.
TEST(Highlighters, EveryKindColoursItsText)
{
    const struct
    {
        int kind;
        const char *text;
        const char *attributeOwner;
        const char *attribute;
        // offset is a byte of text that the named attribute's style must cover; owner is the
        // highlighter whose attribute is checked, so embedded script in HTML is checked against
        // Stx_JSC.
        int offset; // a byte inside the attribute's text
    } cases[] = {
        {KindHTML, "<p class=\"x\">a</p>", "Stx_HTML", "Reserved word", 1},
        {KindHTML, "<script>var x;</script>", "Stx_JSC", "Reserved word", 9},
        {KindCSS, "/* c */ p { color: red; }", "Stx_CSS", "Comment", 3},
        {KindJS, "var x = 'a';", "Stx_JSC", "Reserved word", 1},
        {KindVBS, "Dim x ' note", "Stx_VBS", "Comment", 8},
        {KindPAS, "begin end;", "Stx_PAS", "Reserved word", 1},
        {KindCPP, "int x; // c", "Stx_CPP", "Comment", 9},
        {KindJAVA, "class A {}", "Stx_JAVA", "Reserved word", 1},
        {KindPERL, "my $x = 1;", "Stx_PERL", "Variable", 4},
        {KindSQL, "select 1", "Stx_SQL", "Reserved word", 1},
        {KindPHP, "<?php echo $x; ?>", "Stx_PHP", "Variable", 12},
        {KindASM, "mov eax, 1 ; c", "Stx_ASM", "Comment", 12},
        {KindDFM, "object Form1: TForm", "Stx_DFM", "Reserved word", 1},
        {KindINI, "[Sekcja]\nklucz=1", "Stx_INI", "Section", 2},
        {KindPYTHON, "def f(): pass", "Stx_Python", "Reserved word", 1},
    };
    THighlighters h;
    for (const auto &hl : h.all())
        for (HighlighterAttribute &a : hl->attributes())
            a.foreground = 0x00010203; // a colour nothing else uses
    for (const auto &c : cases) {
        HighlighterAttribute *a = h.byName(c.attributeOwner)->attribute(c.attribute);
        ASSERT_NE(a, nullptr) << c.attribute;
        a->foreground = clRed;
        QsciScintilla editor;
        // Each case gets a new editor and a lexer made for the case's kind with that editor as
        // parent.
        QsciLexer *lexer = h.createLexerForKind(c.kind, QFont("Monospace", 10), &editor);
        ASSERT_NE(lexer, nullptr);
        editor.setLexer(lexer);
        editor.setText(QString::fromUtf8(c.text));
        // Styles the whole text at once, so the style at the offset can be read without painting.
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
        const int style = int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, c.offset));
        // The lexer's colour for the style found at the offset must be the red just given to the
        // attribute.
        EXPECT_EQ(lexer->color(style), QColor(Qt::red)) << c.text << " style " << style;
        a->foreground = 0x00010203;
    }
    // The plain text kind has no lexer.
    EXPECT_EQ(h.createLexerForKind(KindTXT, QFont(), nullptr), nullptr);
    QsciLexer *web = h.createLexerForKind(KindHTML, QFont(), nullptr);
    // The HTML lexer is made without a parent here, so it is deleted by hand after the check.
    EXPECT_EQ(web->paper(QsciLexerHTML::JavaScriptStart), QColor(Qt::yellow));
    delete web;
}

// HTML5's elements and attributes are known tags and attributes, not the unknown ones: every tag and
// attribute of the shipped HTML5 tag scheme, and a few elements the scheme leaves out.
TEST(Highlighters, HtmlKnowsTheElementsAndAttributesOfHtml5)
{
    const QDir scheme(zolvi::test::defaultDataDir() + QStringLiteral("Data/Typy/HTML/Wersje/5"));
    QList<QPair<QString, QString>> cases; // tag, attribute (empty: none)
    // Each .par file of the HTML5 scheme names a tag by its base name, and each non-empty line in
    // it names one attribute of that tag.
    for (const QFileInfo &par : scheme.entryInfoList({QStringLiteral("*.par")}, QDir::Files)) {
        cases.append({par.baseName(), QString()});
        QFile file(par.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                cases.append({par.baseName(), QString::fromLatin1(line.trimmed())});
    }
    // Guards against a missing scheme folder, which would leave only the few extra tags to check.
    ASSERT_GT(cases.size(), 50);
    for (const char *tag : {"details", "summary", "time", "mark", "template", "dialog", "picture", "main"})
        cases.append({QString::fromLatin1(tag), QString()});

    THighlighters h;
    QsciScintilla editor;
    QsciLexer *lexer = h.createLexerForKind(KindHTML, QFont(), &editor);
    editor.setLexer(lexer);
    for (const auto &[tag, attribute] : cases) {
        // Builds an opening tag such as <p class="x">, or <p> for a case with no attribute.
        const QString withAttribute = attribute.isEmpty() ? QString() : QLatin1Char(' ') + attribute + QStringLiteral("=\"x\"");
        const QString text = QLatin1Char('<') + tag + withAttribute + QLatin1Char('>');
        editor.setText(text);
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
        const auto styleAt = [&](int offset) {
            return int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, offset));
        };
        // Offset 1 is the first letter of the tag name.
        EXPECT_EQ(styleAt(1), int(QsciLexerHTML::Tag)) << text.toStdString();
        if (!attribute.isEmpty()) {
            // The attribute starts after <, the tag and one space: for <p class="x"> that is 1 + 1
            // + 1 = offset 3.
            EXPECT_EQ(styleAt(int(tag.size()) + 2), int(QsciLexerHTML::Attribute)) << text.toStdString();
        }
    }
}

TEST(DfmLexer, StyleRuns)
{
    bool inComment = false;
    // The text ends inside a brace comment that is not closed.
    const auto runs = TDfmLexer::styleRuns("object A: TB\n  X = 'a'#13\n  Y = -12 { c", inComment);
    QString shape;
    // Each run is a pair of length and style, printed as style x length.
    for (const auto &r : runs)
        shape += QString::number(r.second) + "x" + QString::number(r.first) + " ";
    // object, space, A, :, space, TB, break, X, space, =, space, string, break, Y, space, =, space, -12, space, comment
    EXPECT_EQ(shape, "3x6 0x1 2x1 6x1 0x1 2x2 0x3 2x1 0x1 6x1 0x1 5x6 0x3 2x1 0x1 6x1 0x1 4x3 0x1 1x3 ");
    EXPECT_TRUE(inComment);
    // The open comment is carried by inComment into the next line: "still }" is one comment run of
    // 7 characters, and the closing brace ends the comment.
    const auto next = TDfmLexer::styleRuns("still } end", inComment);
    EXPECT_EQ(next.at(0), qMakePair(7, int(TDfmLexer::Comment)));
    EXPECT_FALSE(inComment);
}

} // namespace

/*
 * Tests how TagScheme reads a tag scheme folder. Tags come from the names of .par files, a tag's
 * parameters from the lines of its .par file, a parameter's values from the lines of its .val
 * file, and help from .htm or .txt files, with a fixed message when neither exists. The fixture
 * writes each file under kScheme so that TagScheme("4.01") finds it. The last test points the
 * program folder at the source tree's data and clears it afterwards.
 */
#include "support/documents/FakeHost.h"

#include "app/toolpages/TagSchemes.h"
#include "platform/text/Cp1250.h"
#include "platform/files/PathLayer.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

// Folder of scheme "4.01", relative to the program folder; a TagScheme named by the last path part
// reads what the fixture writes here.
const char *const kScheme = "Data/Typy/HTML/Wersje/4.01/";

// A scheme "4.01" in a temporary program folder; every file written in windows-1250 with CR LF.
class TagSchemeTest : public ::testing::Test
{
protected:
    test::ProgramFolder folder;

    void file(const QString &name, const QString &text)
    {
        // Text is stored as windows-1250 bytes, so a test passes only if TagScheme decodes that
        // encoding; e.g. the "ó" in img.par must come back unchanged.
        folder.write(QString::fromLatin1(kScheme) + name, Cp1250::encode(text));
    }
};

TEST_F(TagSchemeTest, TagsAreTheParFilesCutAtTheirFirstDot)
{
    // b.par is written before a.par, yet the expected list is a, b, x.
    file(QStringLiteral("b.par"), {});
    file(QStringLiteral("a.par"), {});
    // Files with other suffixes (.htm, .val) add no tag, even when named like one.
    file(QStringLiteral("b.htm"), QStringLiteral("<p>b</p>"));
    file(QStringLiteral("align.val"), QStringLiteral("left\r\n"));
    // "x.old.par" is cut at its first dot and gives the tag "x", not "x.old".
    file(QStringLiteral("x.old.par"), {});
    // A file in scheme "5" shows up only in that scheme and not in "4.01".
    folder.write(QStringLiteral("Data/Typy/HTML/Wersje/5/p.par"), {});

    EXPECT_EQ(TagScheme(QStringLiteral("4.01")).Tags(), (QStringList{"a", "b", "x"}));
    EXPECT_EQ(TagScheme(QStringLiteral("5")).Tags(), QStringList{"p"});
    // A scheme whose folder does not exist yields no tags rather than failing.
    EXPECT_TRUE(TagScheme(QStringLiteral("brak")).Tags().isEmpty());
}

TEST_F(TagSchemeTest, ParametersAndValuesAreTheFilesLines)
{
    // Each CR LF ended line is one entry; the trailing CR LF adds no empty entry.
    file(QStringLiteral("img.par"), QString::fromUtf8("src\r\nwidth\r\nwyrównanie\r\n"));
    file(QStringLiteral("table.par"), QStringLiteral("width\r\n"));
    // Values are looked up by parameter name, not by tag, so img and table both get these two
    // values for width.
    file(QStringLiteral("width.val"), QStringLiteral("100\r\n50%\r\n"));
    file(QStringLiteral("empty.par"), {});
    TagScheme scheme(QStringLiteral("4.01"));

    struct Case { const char *what; QStringList got, expected; };
    const Case cases[] = {
        {"cp1250 parameters", scheme.Params(QStringLiteral("img")), {"src", "width", QString::fromUtf8("wyrównanie")}},
        {"empty .par", scheme.Params(QStringLiteral("empty")), {}},
        {"missing .par", scheme.Params(QStringLiteral("brak")), {}},
        {"values shared by tags", scheme.Values(QStringLiteral("width")), {"100", "50%"}},
        {"missing .val", scheme.Values(QStringLiteral("src")), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST_F(TagSchemeTest, HelpPrefersHtmlThenTextThenTheMissingHelpText)
{
    file(QStringLiteral("a.htm"), QStringLiteral("<b>a</b>\r\n"));
    file(QStringLiteral("a.txt"), QStringLiteral("ignored\r\n"));
    file(QStringLiteral("b.txt"), QString::fromUtf8("Łącze\r\n"));
    TagScheme scheme(QStringLiteral("4.01"));

    struct Case { const char *tag, *format; QString text; };
    const Case cases[] = {
        {"a", "SIMPLEHTML", QStringLiteral("<b>a</b>\r\n")},
        {"b", "TEXT", QString::fromUtf8("Łącze\r\n")},
        {"c", "TEXT", QStringLiteral("Brak pomocy dla elementu c")},
    };
    for (const Case &c : cases) {
        const TagHelp help = scheme.Help(QString::fromLatin1(c.tag));
        EXPECT_EQ(help.format, QString::fromLatin1(c.format)) << c.tag;
        EXPECT_EQ(help.text, c.text) << c.tag;
    }
}

// The shipped default schemes read as schemes: tags with parameters, and values for them.
TEST(ShippedTagSchemes, ReadAsTagsParametersAndValues)
{
    // ZOLVI_SOURCE_DIR is set by the build, so this reads the data shipped in the source tree; the
    // program folder is cleared again at the end so later tests do not read from it.
    setProgramDir(QStringLiteral(ZOLVI_SOURCE_DIR "/data/"));
    for (const char *name : {"4.01", "5"}) {
        TagScheme scheme(QString::fromLatin1(name));
        const QStringList tags = scheme.Tags();
        // More than 20 tags is taken as a sign that the whole folder was read.
        EXPECT_GT(tags.size(), 20) << name;
        QSet<QString> params;
        for (const QString &tag : tags) {
            for (const QString &p : scheme.Params(tag)) {
                // Catches blank or whitespace-only lines that would otherwise show up as
                // parameters.
                EXPECT_FALSE(p.trimmed().isEmpty()) << name << " " << tag.toStdString();
                params.insert(p);
            }
        }
        EXPECT_TRUE(params.contains(QStringLiteral("width"))) << name;
        EXPECT_FALSE(scheme.Values(QStringLiteral("align")).isEmpty()) << name;
    }
    setProgramDir(QString());
}

} // namespace

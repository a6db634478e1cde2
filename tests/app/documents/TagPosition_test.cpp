/*
 * Checks CheckInTag, which reports for a position in a text whether the nearest bracket before it
 * is an opening "<", together with the 1-based position just past that bracket and the tag name
 * read from there. Each case is one parameterised run. The name runs up to a space, a CR or ">",
 * while tab, slash, equals and LF stay in it.
 */
#include "app/documents/TagPosition.h"

#include <gtest/gtest.h>

using namespace zolvi;

namespace {

struct TagCase
{
    const char *what;
    QString text;
    int pos;
    bool inTag;
    int tagStart;
    QString tagName;
};

class TagPositionTest : public ::testing::TestWithParam<TagCase>
{
};

TEST_P(TagPositionTest, AnswersFromTheNearestBracket)
{
    const TagCase &c = GetParam();
    // The outputs are pre-filled with opposite or stale values, so each case shows that CheckInTag
    // writes all three.
    bool inTag = !c.inTag;
    int tagStart = -7;
    QString name = QStringLiteral("stale");
    CheckInTag(c.pos, c.text, inTag, tagStart, name);
    EXPECT_EQ(inTag, c.inTag) << c.what;
    EXPECT_EQ(tagStart, c.tagStart) << c.what;
    EXPECT_EQ(name, c.tagName) << c.what;
}

const QString table = QStringLiteral("<table border=1>");

// For "<table border=1>" at 8, "<" sits at 0-based 0 and the start reads 2; at 16 the ">" at index
// 15 is nearest, giving false and 17.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagPositionTest,
    ::testing::Values(
        TagCase{"inside a tag's parameters", table, 8, true, 2, QStringLiteral("table")},
        TagCase{"on the closing bracket", table, 16, false, 17, QString()},
        TagCase{"after a lone greater-than", QStringLiteral("a > b"), 5, false, 4, QString()},
        TagCase{"closing tag", QStringLiteral("x</p>"), 4, true, 3, QStringLiteral("/p")},
        TagCase{"empty-element tag", QStringLiteral("<br/>"), 3, true, 2, QStringLiteral("br/")},
        TagCase{"comment start", QStringLiteral("<!-- c -->"), 3, true, 2, QStringLiteral("!--")},
        TagCase{"position 0", table, 0, false, 0, QString()},
        TagCase{"no bracket at all", QStringLiteral("plain text"), 6, false, 0, QString()},
        TagCase{"unfinished tag at the end", QStringLiteral("a <img"), 6, true, 4, QStringLiteral("img")},
        TagCase{"position beyond the text", QStringLiteral("<b"), 50, true, 2, QStringLiteral("b")},
        TagCase{"name ends at CR", QStringLiteral("<td\r\nx"), 5, true, 2, QStringLiteral("td")},
        TagCase{"tab, slash and equals stay in the name", QStringLiteral("<a\tb/c=d e"), 3, true, 2,
                QStringLiteral("a\tb/c=d")},
        TagCase{"line feed stays in the name", QStringLiteral("<a\nb>"), 2, true, 2, QStringLiteral("a\nb")},
        TagCase{"Polish letter counts as one", QStringLiteral("ż<p>"), 3, true, 3, QStringLiteral("p")}));

} // namespace

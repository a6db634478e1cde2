// Struck-out highlighter styles in an editor: the text of a struck style is struck through in its own
// colour, the rest is not, and the strike follows the highlighter and the lines in view.
#include "support/config/ConfigTestSupport.h"

#include "app/config/StruckStyles.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QImage>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

using Sci = QsciScintillaBase;

struct StruckStylesTest : ::testing::Test
{
    QsciScintilla editor;
    QsciLexerHTML *lexer = new QsciLexerHTML(&editor);
    const QFont base{QStringLiteral("Monospace"), 12};
    // A comment between two pieces of text.
    const QString text = QStringLiteral("<p>przed</p><!-- komentarz --><p>po</p>\n");

    StruckStylesTest()
    {
        editor.resize(600, 200);
        editor.setLexer(lexer);
        for (int style = 0; style < 128; ++style)
            lexer->setFont(base, style);
        lexer->setColor(Qt::darkGreen, QsciLexerHTML::HTMLComment);
        editor.setText(text);
        ShowStruckStyles(&editor);
        editor.show();
    }

    void strikeComments(bool on)
    {
        QFont f = base;
        f.setStrikeOut(on);
        lexer->setFont(f, QsciLexerHTML::HTMLComment);
    }
    long indicatorAt(const QString &piece) const
    {
        const long pos = text.indexOf(piece) + 2;
        return editor.SendScintilla(Sci::SCI_INDICATORVALUEAT, StruckStylesIndicator(&editor), pos);
    }
    QImage commentImage()
    {
        // The comment's first line of pixels from its left edge to its right one.
        const int left = int(editor.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0, text.indexOf(QStringLiteral("<!--"))));
        const int right = int(editor.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0, text.indexOf(QStringLiteral("<p>po"))));
        const int height = int(editor.SendScintilla(Sci::SCI_TEXTHEIGHT, 0));
        return editor.viewport()->grab(QRect(left, 0, right - left, height)).toImage();
    }
};

TEST_F(StruckStylesTest, TheTextOfAStruckStyleIsStruckInItsOwnColour)
{
    ASSERT_GE(StruckStylesIndicator(&editor), 0);
    EXPECT_EQ(editor.SendScintilla(Sci::SCI_INDICGETSTYLE, StruckStylesIndicator(&editor)), long(Sci::INDIC_STRIKE));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.SendScintilla(Sci::SCI_GETENDSTYLED) > 0; }));
    const QImage plain = commentImage();
    EXPECT_EQ(indicatorAt(QStringLiteral("komentarz")), 0);

    strikeComments(true);
    // The value carries the comment's colour (BGR) for the strike line.
    const long green = QColor(Qt::darkGreen).red() | QColor(Qt::darkGreen).green() << 8 | QColor(Qt::darkGreen).blue() << 16;
    EXPECT_TRUE(QTest::qWaitFor([&] { return indicatorAt(QStringLiteral("komentarz")) != 0; }));
    EXPECT_EQ(indicatorAt(QStringLiteral("komentarz")), long(Sci::SC_INDICVALUEBIT) | green);
    EXPECT_EQ(indicatorAt(QStringLiteral("przed")), 0);
    EXPECT_EQ(indicatorAt(QStringLiteral("po<")), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return commentImage() != plain; })); // the strike line is drawn

    strikeComments(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return indicatorAt(QStringLiteral("komentarz")) == 0; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return commentImage() == plain; }));
}

TEST_F(StruckStylesTest, LinesScrolledIntoViewAndTypedTextAreStruckToo)
{
    QString many;
    for (int i = 0; i < 200; ++i)
        many += QStringLiteral("<!-- wiersz %1 -->\n").arg(i);
    editor.setText(many);
    strikeComments(true);
    auto struckAt = [&](long pos) {
        return editor.SendScintilla(Sci::SCI_INDICATORVALUEAT, StruckStylesIndicator(&editor), pos + 3) != 0;
    };
    const long last = editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, 199);
    EXPECT_TRUE(QTest::qWaitFor([&] { return struckAt(0); }));
    EXPECT_FALSE(struckAt(last)); // out of view: not styled yet
    editor.setFirstVisibleLine(190);
    EXPECT_TRUE(QTest::qWaitFor([&] { return struckAt(last); }));

    editor.SendScintilla(Sci::SCI_GOTOPOS, editor.SendScintilla(Sci::SCI_GETLENGTH));
    QTest::keyClicks(&editor, QStringLiteral("<!-- nowy -->"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return struckAt(editor.SendScintilla(Sci::SCI_GETLENGTH) - 8); }));
}

} // namespace

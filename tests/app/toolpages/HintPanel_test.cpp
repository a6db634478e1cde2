// The hint panel: its pages, the script editor's templates and run, and unit sources.
#include "support/mainwindow/TestSupport.h"

#include "app/toolpages/HintPanel.h"
#include "platform/desktop/MessageService.h"
#include "script/Interpreter.h"

#include <Qsci/qsciscintilla.h>

#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

class HintPanelTest : public ::testing::Test
{
protected:
    test::ProgramFolder folder{false};
    FakeMessageService messages;
    ScopedMessageService scoped{&messages};
    Interpreter interpreter;
    THintPanel panel{interpreter};
};

TEST_F(HintPanelTest, ButtonsSwitchThePagesAndTheScriptPageComesFirst)
{
    EXPECT_EQ(panel.HintBook->currentWidget()->objectName(), QStringLiteral("Script"));
    EXPECT_EQ(panel.ScriptEd1->text(), QStringLiteral("{Tutaj możesz wpisywać skrypty}\nbegin\n\nend;"));
    panel.btnShowHint->click();
    EXPECT_EQ(panel.HintBook->currentWidget()->objectName(), QStringLiteral("Hint"));
    panel.btnShowScript->click();
    EXPECT_EQ(panel.HintBook->currentWidget()->objectName(), QStringLiteral("Script"));
}

TEST_F(HintPanelTest, UnitTemplateOnAnEmptyEditorGivesItsEightLines)
{
    panel.ScriptEd1->setText(QString());
    panel.Unit1Click();
    EXPECT_EQ(panel.ScriptEd1->text().split(QLatin1Char('\n')),
              QStringList({"Unit Unit1;", "   ", "//Uses ;", "procedure main; //główna procedura", "begin", "   ",
                           "end;", "end."}));
    panel.Standardowy1Click();
    EXPECT_EQ(panel.ScriptEd1->lines(), 13);
}

TEST_F(HintPanelTest, RunShowsScriptErrorsWithTheLine)
{
    const struct
    {
        const char *source;
        const char *line;
    } cases[] = {
        {"begin\n  x := 1;\nend;", "2"},
        {"var G: array[1..3] of Integer;\nprocedure P(var a: array of Integer);\nbegin\n  a := nil;\nend;\nbegin\n  P(G);\nend;", "4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        messages.shown.clear();
        panel.ScriptEd1->setText(QString::fromUtf8(c.source));
        panel.btnRunScript->click();
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Błąd w skrypcie\r\nbłąd:")));
        EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("\r\nNumer linii:") + QLatin1String(c.line)))
            << messages.shown[0].text.toStdString();
    }
}

TEST_F(HintPanelTest, UnitSourcesComeFromTheUnitsFolder)
{
    folder.write(QStringLiteral("Data/Skrypty/Units/Pomoc.scr"), "unit Pomoc;\r\nend.\r\n");
    QString source;
    EXPECT_TRUE(panel.ScriptCtrlGetUnitSource(QStringLiteral("Pomoc"), source));
    EXPECT_TRUE(source.startsWith(QStringLiteral("unit Pomoc;")));
    EXPECT_FALSE(panel.ScriptCtrlGetUnitSource(QStringLiteral("Brak"), source));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Nie mogę znaleźć pliku:") + folder.path() + QStringLiteral("Data/Skrypty/Units/Brak.scr"));
}

} // namespace

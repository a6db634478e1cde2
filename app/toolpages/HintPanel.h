#pragma once
// The hint panel under the document tabs: three buttons and the notebook HintBook with the pages
// "Hint" (read-only text), "Script" (the script editor) and "HTML" (a simple HTML view).
#include <QWidget>
#include <functional>

class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QTextBrowser;
class QToolButton;
class QsciLexer;
class QsciScintilla;

namespace zolvi {

class Interpreter;

class THintPanel : public QWidget
{
    Q_OBJECT
public:
    THintPanel(Interpreter &interpreter, QWidget *parent = nullptr);

    QToolButton *btnShowHint = nullptr;
    QToolButton *btnShowScript = nullptr;
    QToolButton *btnRunScript = nullptr;
    QStackedWidget *HintBook = nullptr;
    QPlainTextEdit *HintMemo = nullptr;
    QsciScintilla *ScriptEd1 = nullptr;
    QTextBrowser *HintHTML = nullptr;
    QMenu *pmScripEdit = nullptr;

    void setScriptLexer(QsciLexer *lexer);

    // Handlers.
    void btnShowHintClick();
    void btnShowScriptClick();
    void btnRunScriptClick();   // runs the editor's text; errors are shown, nothing is logged
    void Standardowy1Click();   // appends the standard template
    void Unit1Click();          // appends the unit template

    // The interpreter's unit sources: "$Data\Skrypty\Units\" + name + ".scr".
    bool ScriptCtrlGetUnitSource(const QString &unitName, QString &source);

private:
    void appendLines(const QStringList &lines);
    Interpreter &m_interpreter;
};

} // namespace zolvi

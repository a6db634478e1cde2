/*
 * Builds a panel of three flat buttons beside a stacked notebook whose pages hold a read-only hint
 * text, a script editor and an HTML view, and runs the editor's text through the interpreter
 * passed to the constructor. The buttons switch pages by index, so their handlers depend on the
 * order in which the constructor adds the pages. The editor's popup offers clipboard actions, two
 * templates appended through appendLines, and the same run action as the button.
 * ScriptCtrlGetUnitSource reads a named unit's source from the data folder for the interpreter.
 */
#include "app/toolpages/HintPanel.h"

#include "app/mainwindow/ErrorHandler.h"
#include "app/program/PathMacros.h"
#include "platform/desktop/MessageService.h"
#include "platform/files/PathLayer.h"
#include "script/Interpreter.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace zolvi {

namespace {

// The button shows only a symbol, so the hint serves as its tool tip, status-bar text and
// accessible name at once.
QToolButton *stripButton(const char *name, const char *text, const char *hint)
{
    auto *b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    b->setStatusTip(QString::fromUtf8(hint));
    b->setAccessibleName(QString::fromUtf8(hint));
    b->setAutoRaise(true);
    return b;
}

} // namespace

THintPanel::THintPanel(Interpreter &interpreter, QWidget *parent) : QWidget(parent), m_interpreter(interpreter)
{
    setObjectName(QStringLiteral("HintPanel"));

    btnShowHint = stripButton("btnShowHint", "?", "Pokaż psek podpowiedzi");
    btnShowScript = stripButton("btnShowScript", "{}", "Pokaż edytor skryptów");
    btnRunScript = stripButton("btnRunScript", "▶", "Uruchom skrypt");
    connect(btnShowHint, &QToolButton::clicked, this, [this] { btnShowHintClick(); });
    connect(btnShowScript, &QToolButton::clicked, this, [this] { btnShowScriptClick(); });
    // Running goes through guardedCall: btnRunScriptClick catches only std::exception, and
    // anything else it throws reaches this wrapper.
    connect(btnRunScript, &QToolButton::clicked, this, [this] { guardedCall([this] { btnRunScriptClick(); }); });
    auto *strip = new QVBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(1);
    strip->addWidget(btnShowHint);
    strip->addWidget(btnShowScript);
    strip->addWidget(btnRunScript);
    strip->addStretch(1);

    HintMemo = new QPlainTextEdit;
    HintMemo->setObjectName(QStringLiteral("HintMemo"));
    HintMemo->setReadOnly(true);
    HintMemo->setAccessibleName(QString::fromUtf8("Podpowiedź"));
    // With wrapping off and both bars always on, a long hint line scrolls sideways instead of
    // breaking.
    HintMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    HintMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    HintMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette pal = HintMemo->palette();
    pal.setColor(QPalette::Base, QColor(0x3a, 0x6e, 0xa5)); // the desktop colour
    pal.setColor(QPalette::Text, Qt::white);
    HintMemo->setPalette(pal);

    ScriptEd1 = new QsciScintilla;
    ScriptEd1->setObjectName(QStringLiteral("ScriptEd1"));
    ScriptEd1->setAccessibleName(QString::fromUtf8("Edytor skryptów"));
    ScriptEd1->setUtf8(true);
    ScriptEd1->setEolMode(QsciScintilla::EolUnix);
    ScriptEd1->setFont(QFont(QStringLiteral("Courier New"), 10));
    ScriptEd1->setMarginType(0, QsciScintilla::NumberMargin);
    // The margin is measured on a sample of four digits, wide enough for line numbers up to 9999.
    ScriptEd1->setMarginWidth(0, QStringLiteral("0000"));
    ScriptEd1->setText(QStringLiteral("{Tutaj możesz wpisywać skrypty}\nbegin\n\nend;"));
    // A custom menu policy makes right clicks emit customContextMenuRequested, which the
    // connection below turns into the pmScripEdit popup.
    ScriptEd1->setContextMenuPolicy(Qt::CustomContextMenu);

    HintHTML = new QTextBrowser;
    HintHTML->setObjectName(QStringLiteral("HintHTML"));
    HintHTML->setOpenLinks(false);
    HintHTML->setAccessibleName(QString::fromUtf8("Podpowiedź HTML"));

    HintBook = new QStackedWidget;
    HintBook->setObjectName(QStringLiteral("HintBook"));
    const struct
    {
        const char *name;
        QWidget *content;
    } pages[] = {{"Hint", HintMemo}, {"Script", ScriptEd1}, {"HTML", HintHTML}};
    for (const auto &p : pages) {
        // Each content widget sits on its own named page with zero margins, so the page and not
        // the bare widget carries the page name.
        auto *page = new QWidget;
        page->setObjectName(QString::fromLatin1(p.name));
        auto *l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(p.content);
        HintBook->addWidget(page);
    }
    // The panel opens on the script page.
    btnShowScriptClick();

    // The script editor's popup.
    pmScripEdit = new QMenu(this);
    pmScripEdit->setObjectName(QStringLiteral("pmScripEdit"));
    pmScripEdit->addAction(QStringLiteral("Wytnij"), ScriptEd1, &QsciScintilla::cut);
    pmScripEdit->addAction(QStringLiteral("Kopiuj"), ScriptEd1, &QsciScintilla::copy);
    pmScripEdit->addAction(QStringLiteral("Wklej"), ScriptEd1, &QsciScintilla::paste);
    pmScripEdit->addSeparator();
    QMenu *templates = pmScripEdit->addMenu(QStringLiteral("Szablony"));
    templates->addAction(QStringLiteral("Standardowy"), this, [this] { Standardowy1Click(); });
    templates->addAction(QStringLiteral("Unit"), this, [this] { Unit1Click(); });
    pmScripEdit->addSeparator();
    pmScripEdit->addAction(QStringLiteral("Wykonaj"), this, [this] { guardedCall([this] { btnRunScriptClick(); }); });
    connect(ScriptEd1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmScripEdit->popup(ScriptEd1->mapToGlobal(p)); });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addLayout(strip);
    layout->addWidget(HintBook, 1);
}

void THintPanel::setScriptLexer(QsciLexer *lexer)
{
    ScriptEd1->setLexer(lexer);
}

void THintPanel::btnShowHintClick()
{
    HintBook->setCurrentIndex(0);
}

void THintPanel::btnShowScriptClick()
{
    HintBook->setCurrentIndex(1);
}

void THintPanel::btnRunScriptClick()
{
    try {
        // The source is set anew before every run, so each run uses the editor's current text.
        m_interpreter.setSource(ScriptEd1->text());
        m_interpreter.run();
    } catch (const std::exception &) {
        // The interpreter's last error and its line number are read after the throw, so they
        // describe the run that just failed.
        messageService().showMessage(QStringLiteral("Błąd w skrypcie\r\nbłąd:") + m_interpreter.lastError() +
                                     QStringLiteral("\r\nNumer linii:") +
                                     QString::number(m_interpreter.lastErrorLine()));
    }
}

void THintPanel::appendLines(const QStringList &lines)
{
    // Example: the text "begin\nend;" gains a "\n" before the template, so the template starts on
    // its own line; an empty editor, or one already ending in a newline, gets nothing added.
    QString text = ScriptEd1->text();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    ScriptEd1->setText(text + lines.join(QLatin1Char('\n')));
}

void THintPanel::Standardowy1Click()
{
    appendLines({QStringLiteral("//var str1:string; int1:integer;"), QStringLiteral("//int1:integer;"),
                 QStringLiteral("begin"), QStringLiteral("   "), QStringLiteral("end;")});
}

void THintPanel::Unit1Click()
{
    appendLines({QStringLiteral("Unit Unit1;"), QStringLiteral("   "), QStringLiteral("//Uses ;"),
                 QStringLiteral("procedure main; //główna procedura"), QStringLiteral("begin"), QStringLiteral("   "),
                 QStringLiteral("end;"), QStringLiteral("end.")});
}

bool THintPanel::ScriptCtrlGetUnitSource(const QString &unitName, QString &source)
{
    // The folder comes from the "$Data" macro expanded by FormatPath; the unit name is used as
    // given, with ".scr" appended.
    const QString path = FormatPath(QStringLiteral("$Data\\Skrypty\\Units\\")) + unitName + QStringLiteral(".scr");
    // A missing file is reported with its native path and false is returned, leaving `source`
    // unchanged.
    if (!fileExists(path)) {
        messageService().showMessage(QStringLiteral("Nie mogę znaleźć pliku:") + nativePath(path));
        return false;
    }
    source = Interpreter::readScriptFile(path);
    return true;
}

} // namespace zolvi

// Toolbars and buttons made at run time on the real main window: finding by name, the add-ons
// tree, a click through the dispatcher, the automation members and the script functions.
#include "support/mainwindow/TestSupport.h"

#include "app/mainwindow/MainForm.h"
#include "app/plugins/PlugRec.h"
#include "app/plugins/PluginToolbars.h"
#include "app/config/ToolbarFiles.h"
#include "automation/Dispatcher.h"
#include "automation/scripting/ScriptAdapters.h"
#include "platform/errors/Errors.h"
#include "platform/desktop/MessageService.h"
#include "script/Interpreter.h"
#include "script/ScriptErrors.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace zolvi;

namespace {

// Fixture helpers over the real main window of MainWindowTest; every call goes through the same
// Plugins_ routines the script and automation paths use.
class PluginToolbarsTest : public test::MainWindowTest
{
protected:
    // Finds the add-ons tree node by exact caption and returns the toolbar stored on it, or
    // nullptr when there is no node or it holds something else.
    QToolBar *toolbar(const QString &caption)
    {
        QTreeWidgetItem *node = FindToolbarNode(*form, caption, Qt::CaseSensitive);
        return node ? qobject_cast<QToolBar *>(toolbarNodeObject(node)) : nullptr;
    }
    // Counts real toolbars with this title, independently of the tree, to show that a refused
    // duplicate created no widget.
    int toolbarsNamed(const QString &caption)
    {
        int n = 0;
        for (QToolBar *bar : form->findChildren<QToolBar *>())
            n += bar->windowTitle() == caption;
        return n;
    }
    // Fixed numeric arguments and the shortcut target "ALL"; only the name and the place vary
    // between tests.
    int create(const QString &name, const QString &place = QStringLiteral("top"))
    {
        return Plugins_CreateToolbar(*form, name, place, 1, 10, 20, 1, QStringLiteral("ALL"));
    }
    // A button of kind "action" whose data names no known command, with the shortcut Ctrl+K.
    int button(const QString &bar, const QString &name, const QString &icon = {})
    {
        return Plugins_CreateButton(*form, bar, name, QStringLiteral("action"), QStringLiteral("Nie_Ma_Takiej"),
                                    icon, QStringLiteral("ALL"), QStringLiteral("Ctrl+K"));
    }
};

// Plugins_CreateToolbar answers 0 for a new toolbar and -2 when the exact caption exists, so
// "moje" is a new one.
TEST_F(PluginToolbarsTest, ToolbarsByExactCaptionWithTheirNodes)
{
    EXPECT_EQ(create(QStringLiteral("Moje")), 0);
    EXPECT_EQ(create(QStringLiteral("Moje"), QStringLiteral("left")), -2);
    EXPECT_EQ(toolbarsNamed(QStringLiteral("Moje")), 1);
    EXPECT_EQ(create(QStringLiteral("moje")), 0); // captions compare exactly

    QToolBar *bar = toolbar(QStringLiteral("Moje"));
    ASSERT_NE(bar, nullptr);
    // A toolbar made at run time carries the tag -1.
    EXPECT_EQ(toolbarTag(bar), -1);
    EXPECT_EQ(form->toolBarArea(bar), Qt::TopToolBarArea);
    QTreeWidgetItem *node = FindToolbarNode(*form, QStringLiteral("Moje"), Qt::CaseSensitive);
    EXPECT_EQ(node->parent(), form->ToolbarsRoot);
    EXPECT_EQ(node->text(0), QStringLiteral("Moje"));
    // Role UserRole + 1 marks the node's kind: 3 for a toolbar, and 2 for a button, as checked
    // below.
    EXPECT_EQ(node->data(0, Qt::UserRole + 1).toInt(), 3);

    // Place names compare exactly too: "Top" floats.
    EXPECT_EQ(create(QStringLiteral("Pływak"), QStringLiteral("Top")), 0);
    QToolBar *floating = toolbar(QStringLiteral("Pływak"));
    ASSERT_NE(floating, nullptr);
    // A place name that does not match exactly leaves the toolbar floating as its own window.
    EXPECT_TRUE(floating->isWindow());
}

// Creating a button finds the bar in any case and answers -3 for a name already there in any case
// and -1 for a missing bar. Removing answers -3 for an unknown button, -2 for a missing bar and 0
// when removed.
TEST_F(PluginToolbarsTest, ButtonsCreatedAndRemoved)
{
    ASSERT_EQ(create(QStringLiteral("Moje")), 0);
    EXPECT_EQ(button(QStringLiteral("moje"), QStringLiteral("Przycisk")), 0);
    EXPECT_EQ(button(QStringLiteral("Moje"), QStringLiteral("PRZYCISK")), -3);
    EXPECT_EQ(button(QStringLiteral("Brak"), QStringLiteral("Przycisk")), -1);

    QToolBar *bar = toolbar(QStringLiteral("Moje"));
    QAction *a = FindToolbarButton(bar, QStringLiteral("przycisk"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(bar->actions().contains(a));
    EXPECT_EQ(a->toolTip(), QStringLiteral("Przycisk"));
    // Without a picture the button shows its hint, which is also what a screen reader names it by.
    EXPECT_EQ(a->text(), QStringLiteral("Przycisk"));
    QWidget *shown = bar->widgetForAction(a);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name), QStringLiteral("Przycisk"));
    EXPECT_EQ(helpContext(a), -1);
    EXPECT_TRUE(isToolbarButton(a));
    ASSERT_NE(plugRec(a), nullptr);
    EXPECT_EQ(plugRec(a)->typ, QStringLiteral("action"));
    EXPECT_EQ(plugRec(a)->data, QStringLiteral("Nie_Ma_Takiej"));
    QTreeWidgetItem *barNode = FindToolbarNode(*form, QStringLiteral("Moje"), Qt::CaseSensitive);
    ASSERT_EQ(barNode->childCount(), 1);
    EXPECT_EQ(barNode->child(0)->text(0), QStringLiteral("Przycisk"));
    EXPECT_EQ(toolbarNodeObject(barNode->child(0)), a);
    EXPECT_EQ(barNode->child(0)->data(0, Qt::UserRole + 1).toInt(), 2);

    EXPECT_EQ(Plugins_RemoveButton(*form, QStringLiteral("Moje"), QStringLiteral("Inny")), -3);
    EXPECT_EQ(Plugins_RemoveButton(*form, QStringLiteral("Brak"), QStringLiteral("Przycisk")), -2);
    // QPointer becomes null once the action is deleted, which shows the deferred deletion.
    QPointer<QAction> gone = a;
    EXPECT_EQ(Plugins_RemoveButton(*form, QStringLiteral("MOJE"), QStringLiteral("przycisk")), 0);
    EXPECT_FALSE(bar->actions().contains(a));
    EXPECT_EQ(FindToolbarButton(bar, QStringLiteral("przycisk")), nullptr);
    // Removal deletes with deleteLater, so posted DeferredDelete events are delivered before
    // checking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(barNode->childCount(), 0);
}

// Plugins_RemoveToolBar matches the caption exactly, answers -1 when nothing matches and -2 when
// it removed the toolbar. The bar is hidden at once, and it, its buttons and its tree node go away
// on deferred deletion.
TEST_F(PluginToolbarsTest, RemovingAToolbarTakesItsButtonsAndNodes)
{
    ASSERT_EQ(create(QStringLiteral("Moje"), QStringLiteral("edit")), 0);
    ASSERT_EQ(button(QStringLiteral("Moje"), QStringLiteral("A")), 0);
    QPointer<QToolBar> bar = toolbar(QStringLiteral("Moje"));
    QPointer<QAction> a = FindToolbarButton(bar, QStringLiteral("A"));
    const int nodes = form->ToolbarsRoot->childCount();

    EXPECT_EQ(Plugins_RemoveToolBar(*form, QStringLiteral("moje")), -1);
    EXPECT_EQ(Plugins_RemoveToolBar(*form, QStringLiteral("Moje")), -2);
    EXPECT_TRUE(bar->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bar.isNull());
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(form->ToolbarsRoot->childCount(), nodes - 1);
    EXPECT_EQ(Plugins_RemoveToolBar(*form, QStringLiteral("Moje")), -1);
    // After removal the caption is free again, and buttons can no longer be added to it.
    EXPECT_EQ(button(QStringLiteral("Moje"), QStringLiteral("A")), -1);
    // Moving the edit dock's toolbars skips the removed one.
    ConfigurationHost &host = *form;
    // Turning on RightTabs and applying it moves the edit dock's toolbars, which must not touch
    // the deleted toolbar; recreating the caption afterwards must succeed.
    host.settings().RightTabs = true;
    host.applyViewSettings();
    EXPECT_EQ(create(QStringLiteral("Moje")), 0);
}

// Triggering the button sends its kind and data to the dispatcher, and the last log line shows the
// command it ran.
TEST_F(PluginToolbarsTest, AClickRunsTheButtonsCommandThroughTheDispatcher)
{
    ASSERT_EQ(create(QStringLiteral("Moje")), 0);
    ASSERT_EQ(button(QStringLiteral("Moje"), QStringLiteral("Przycisk")), 0);
    FindToolbarButton(toolbar(QStringLiteral("Moje")), QStringLiteral("Przycisk"))->trigger();
    EXPECT_EQ(test::logMessages().value(test::logMessages().size() - 1),
              QStringLiteral("RunIt:Type:action:Data:Nie_Ma_Takiej"));
}

// A button whose own script removes it, or its whole toolbar: hidden at once, freed only after
// the click has finished with it.
TEST_F(PluginToolbarsTest, AButtonMayRemoveItselfWhileItsClickRuns)
{
    // Two scripts run from the button itself: one removes the button, the other removes its whole
    // toolbar.
    const struct
    {
        const char *script;
    } cases[] = {{"begin Plugins_RemoveButton('Moje', 'Sam'); end."}, {"begin Plugins_RemoveToolBar('Moje'); end."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        folder.write(QStringLiteral("usun.scr"), c.script);
        ASSERT_EQ(create(QStringLiteral("Moje")), 0);
        // A "script" button whose data is the script's path, without icon, target or shortcut.
        ASSERT_EQ(Plugins_CreateButton(*form, QStringLiteral("Moje"), QStringLiteral("Sam"), QStringLiteral("script"),
                                       folder.path() + QStringLiteral("usun.scr"), {}, {}, {}),
                  0);
        QPointer<QToolBar> bar = toolbar(QStringLiteral("Moje"));
        QPointer<QAction> a = FindToolbarButton(bar, QStringLiteral("Sam"));
        QPointer<QWidget> tool = bar->widgetForAction(a);
        ASSERT_NE(tool, nullptr);
        bool aliveAfterRemoval = false;
        // Connected after the button's own command handler, so Qt runs it after the script has
        // removed the button; it records whether the action and its widget still exist at that
        // point.
        QObject::connect(a, &QAction::triggered, a, [&] { aliveAfterRemoval = !a.isNull() && !tool.isNull(); });
        a->trigger();
        EXPECT_TRUE(aliveAfterRemoval);
        // After the click the button is deleted, hidden, or on a hidden toolbar.
        EXPECT_TRUE(a.isNull() || !a->isVisible() || bar->isHidden());
        EXPECT_EQ(FindToolbarButton(toolbar(QStringLiteral("Moje")), QStringLiteral("Sam")), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(a.isNull());
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
        // Cleanup for the next case; after the second script the toolbar is already gone and the
        // result is ignored.
        Plugins_RemoveToolBar(*form, QStringLiteral("Moje"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The toolbar's own show-and-hide action has no name: an empty or unknown name removes nothing,
// and the toolbar can still be hidden and removed afterwards.
TEST_F(PluginToolbarsTest, OnlyButtonsMadeForTheToolbarAreFoundByName)
{
    // Runs the routines through the script interpreter; onWrite collects what Write prints.
    Interpreter script;
    QString output;
    script.onWrite = [&](const QString &text) { output += text; };
    script.run(QStringLiteral("begin Plugins_CreateToolbar('T', 'top', 0, 0, 0, 1, ''); end."));
    QPointer<QToolBar> bar = toolbar(QStringLiteral("T"));
    ASSERT_NE(bar, nullptr);
    // The toolbar's own show-and-hide action, which must never be taken for a button.
    QPointer<QAction> own = bar->toggleViewAction();
    // An empty name, the toolbar's caption and an unknown name must each answer -3 and leave the
    // own action alive.
    for (const char *name : {"", "T", "Nie ma"}) {
        SCOPED_TRACE(name);
        output.clear();
        script.run(QStringLiteral("begin Write(Plugins_RemoveButton('T', '%1')); end.").arg(QLatin1String(name)));
        EXPECT_EQ(output, QStringLiteral("-3"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(own.isNull());
    }
    // Showing the window and toggling the bar exercises the own action before removal, which must
    // still answer -2 and delete the bar.
    form->show();
    bar->hide();
    bar->show();
    output.clear();
    script.run(QStringLiteral("begin Write(Plugins_RemoveToolBar('T')); end."));
    EXPECT_EQ(output, QStringLiteral("-2"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bar.isNull());
}

// LoadConfiguration rebuilds the configured toolbars; the plug-in's toolbar survives as the same
// object, is still found through its node, and its button still dispatches.
TEST_F(PluginToolbarsTest, ReloadingTheConfigurationKeepsThemWorking)
{
    ASSERT_EQ(create(QStringLiteral("Moje"), QStringLiteral("edit")), 0);
    ASSERT_EQ(button(QStringLiteral("Moje"), QStringLiteral("Przycisk")), 0);
    QPointer<QToolBar> bar = toolbar(QStringLiteral("Moje"));
    LoadConfiguration(*form);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(bar.isNull());
    EXPECT_EQ(toolbar(QStringLiteral("Moje")), bar);
    FindToolbarButton(bar, QStringLiteral("Przycisk"))->trigger();
    EXPECT_EQ(test::logMessages().value(test::logMessages().size() - 1),
              QStringLiteral("RunIt:Type:action:Data:Nie_Ma_Takiej"));
    EXPECT_EQ(Plugins_RemoveToolBar(*form, QStringLiteral("Moje")), -2);
}

// The docked toolbars of the top dock, line by line from the top, left to right: "caption@line".
QStringList topDock(QMainWindow &window)
{
    // Lets pending layout run so that positions and visibility are current.
    QApplication::processEvents();
    QList<QToolBar *> bars;
    // Only the window's own visible toolbars docked at the top.
    for (QToolBar *bar : window.findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly))
        if (bar->isVisible() && window.toolBarArea(bar) == Qt::TopToolBarArea)
            bars << bar;
    // Sorted by row, then by position within it.
    std::sort(bars.begin(), bars.end(), [](const QToolBar *a, const QToolBar *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QStringList placed;
    // A new line starts when y changes: bars at y 0, 0 and 30 give "@0", "@0" and "@1".
    int line = -1, lastY = -1;
    for (const QToolBar *bar : bars) {
        if (bar->y() != lastY) {
            ++line;
            lastY = bar->y();
        }
        placed << bar->windowTitle() + QLatin1Char('@') + QString::number(line);
    }
    return placed;
}

// A reload of the configuration leaves the program's toolbars in their rows and order; toolbars of
// plug-ins follow them in the rows they asked for.
TEST_F(PluginToolbarsTest, ReloadingKeepsTheProgramsToolbarsInTheirRowsAndOrder)
{
    form->show();
    const QStringList program = topDock(*form);
    ASSERT_FALSE(program.isEmpty());
    // The third argument picks the row: Druga asks for 1 and Moje for 0, and they end up at "@1"
    // and "@0".
    ASSERT_EQ(Plugins_CreateToolbar(*form, QStringLiteral("Druga"), QStringLiteral("top"), 1, 0, 0, 1, QString()), 0);
    ASSERT_EQ(Plugins_CreateToolbar(*form, QStringLiteral("Moje"), QStringLiteral("top"), 0, 0, 0, 1, QString()), 0);
    const QStringList expected = QStringList(program) << QStringLiteral("Moje@0") << QStringLiteral("Druga@1");
    EXPECT_EQ(topDock(*form), expected);
    // Two reloads in a row, so the order must also survive a reload of an already reloaded layout.
    for (int reload = 0; reload < 2; ++reload) {
        LoadConfiguration(*form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(topDock(*form), expected) << "reload " << reload;
    }
}

// A readable bitmap gives the button an icon. An unreadable one throws EFileError, and the button
// is left in the bar without a command record and without a tree node, so the toolbar node keeps
// one child.
TEST_F(PluginToolbarsTest, GlyphFromABitmapFile)
{
    ASSERT_EQ(create(QStringLiteral("Moje")), 0);
    const QString good = folder.path() + QStringLiteral("ikona.bmp");
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(good, "BMP"));
    EXPECT_EQ(button(QStringLiteral("Moje"), QStringLiteral("Z ikoną"), good), 0);
    EXPECT_FALSE(FindToolbarButton(toolbar(QStringLiteral("Moje")), QStringLiteral("Z ikoną"))->icon().isNull());

    // An unreadable file reaches the caller; the button stays without command and node.
    EXPECT_THROW(button(QStringLiteral("Moje"), QStringLiteral("Bez"), folder.path() + QStringLiteral("brak.bmp")),
                 EFileError);
    QAction *left = FindToolbarButton(toolbar(QStringLiteral("Moje")), QStringLiteral("Bez"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(plugRec(left), nullptr);
    EXPECT_EQ(FindToolbarNode(*form, QStringLiteral("Moje"), Qt::CaseSensitive)->childCount(), 1);
}

// The automation members pass their arguments in order and answer the routine's code.
class RecordingToolbars : public automation::AutomationToolbars
{
public:
    // Each member stores its arguments as strings and answers a fixed code through the comma
    // operator. The codes differ between members, so the dispatched result shows which member ran.
    int CreateToolbar(const QString &a, const QString &b, int c, int d, int e, int f, const QString &g) override
    {
        return log({a, b, QString::number(c), QString::number(d), QString::number(e), QString::number(f), g}), 0;
    }
    int CreateButton(const QString &a, const QString &b, const QString &c, const QString &d, const QString &e,
                     const QString &f, const QString &g) override
    {
        return log({a, b, c, d, e, f, g}), -3;
    }
    int RemoveButton(const QString &a, const QString &b) override { return log({a, b}), -2; }
    int RemoveToolBar(const QString &a) override { return log({a}), -2; }
    int ChangeButtonProperties(const QString &a, const QString &b, const QString &c, const QString &d,
                               int e) override
    {
        return log({a, b, c, d, QString::number(e)}), 0;
    }
    int ChangeToolBarProperties(const QString &a, const QString &b, const QString &c, int d) override
    {
        return log({a, b, c, QString::number(d)}), 0;
    }
    QStringList last;

private:
    void log(const QStringList &args) { last = args; }
};

// Object model whose only working part is toolbars(); withToolbars switched off makes it answer
// nullptr.
class ToolbarModel : public automation::ObjectModel
{
public:
    automation::AutomationDocument *current() override { return nullptr; }
    void makeNewDoc(int, const QString &) override {}
    int registerFunction(const QString &, const QString &, const QString &, const QString &) override { return 0; }
    int removeFunction(const QString &, const QString &) override { return 0; }
    automation::AutomationProgram *program() override { return nullptr; }
    automation::AutomationToolbars *toolbars() override { return withToolbars ? &recording : nullptr; }
    RecordingToolbars recording;
    bool withToolbars = true;
};

// Each member is resolved by name and argument count, dispatched with the table's arguments, and
// must forward them in order as strings (the integer 1 becomes "1") and return the member's code.
TEST(PluginToolbarMembers, ForwardInOrderAndAnswerTheCode)
{
    struct Case { const char *member; QVariantList args; int result; };
    const Case cases[] = {
        {"Plugins_CreateToolbar", {"T", "top", 1, 2, 3, 4, "ALL"}, 0},
        {"Plugins_CreateButton", {"T", "B", "dll", "x.zpl", "i.bmp", "ALL", "Ctrl+K"}, -3},
        {"Plugins_RemoveButton", {"T", "B"}, -2},
        {"Plugins_RemoveToolBar", {"T"}, -2},
        {"Plugins_ChangeButtonProperties", {"T", "B", "hint", "x", 5}, 0},
        {"Plugins_ChangeToolbarProperties", {"T", "caption", "x", 6}, 0},
    };
    ToolbarModel model;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.member);
        const automation::MemberInfo *m = automation::resolveCall(QString::fromLatin1(c.member), int(c.args.size()));
        ASSERT_NE(m, nullptr);
        QVariantList args = c.args;
        EXPECT_EQ(automation::dispatch(model, *m, args).toInt(), c.result);
        QStringList expected;
        for (const QVariant &v : c.args)
            expected << v.toString();
        EXPECT_EQ(model.recording.last, expected);
    }
    // Without a toolbars object, dispatching a toolbar member must throw.
    model.withToolbars = false;
    QVariantList args{"T"};
    EXPECT_ANY_THROW(automation::dispatch(model, *automation::resolveCall(QStringLiteral("Plugins_RemoveToolBar"), 1), args));
}

TEST_F(PluginToolbarsTest, ScriptFunctions)
{
    Interpreter script;
    QString output;
    script.onWrite = [&](const QString &text) { output += text; };
    // Runs one body inside begin/end and answers what it wrote, or "error: " plus the message of a
    // ScriptError.
    auto run = [&](const QString &body) {
        output.clear();
        try {
            script.run(QStringLiteral("begin\n") + body + QStringLiteral("\nend."));
        } catch (const ScriptError &e) {
            return QStringLiteral("error: ") + e.message();
        }
        return output;
    };
    struct Case { const char *body; const char *output; };
    // Script names match in any case, as the lowercase plugins_createbutton shows. The two
    // property changes answer -1 here, and the remaining codes follow the native routines.
    const Case cases[] = {
        {"Write(Plugins_CreateToolbar('Skrypt', 'down', 0, 0, 0, 1, 'ALL'))", "0"},
        {"Write(Plugins_CreateToolbar('Skrypt', 'down', 0, 0, 0, 1, 'ALL'))", "-2"},
        {"Write(Plugins_CreateButton('skrypt', 'B', 'script', '$Pascript\\a.scr', '', 'ALL', ''))", "0"},
        {"Write(plugins_createbutton('Skrypt', 'b', 'script', '', '', '', ''))", "-3"},
        {"Write(Plugins_ChangeButtonProperties('Skrypt', 'B', 'hint', 'x', 1))", "-1"}, // nothing changed
        {"Write(Plugins_ChangeToolBarProperties('Skrypt', 'caption', 'x', 1))", "-1"},
        {"Write(Plugins_RemoveButton('Skrypt', 'C'))", "-3"},
        {"Write(Plugins_RemoveButton('Skrypt', 'B'))", "0"},
        {"Write(Plugins_RemoveToolBar('Nie ma'))", "-1"},
        {"Write(Plugins_RemoveToolBar('Skrypt'))", "-2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(run(QString::fromUtf8(c.body)), QString::fromUtf8(c.output));
    }
    // An unreadable icon file surfaces in the script as a ScriptError, not as a return code.
    EXPECT_TRUE(run(QStringLiteral("Plugins_CreateToolbar('G', 'top', 0, 0, 0, 1, '');"
                                   "Plugins_CreateButton('G', 'B', 'action', '', '/nie/ma.bmp', '', '')"))
                    .startsWith(QStringLiteral("error: ")));
}

} // namespace

// The command dispatcher: the four kinds, the action-index cache and the case rules.
#include "support/mainwindow/TestSupport.h"

#include "app/mainwindow/Actions.h"
#include "app/plugins/CommandDispatch.h"
#include "app/program/EventLog.h"
#include "app/plugins/PlugRec.h"
#include "app/config/MenuFiles.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

// Every action in the table gets a handler that records its name, and every service records its
// call in `ran`, so each case is checked by what `ran` ends up holding.
class DispatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log header is written first, so the lines the dispatcher adds are read from an
        // existing log.
        WriteLogHeader();
        for (const ActionDef &def : actionTable()) {
            const QString name = QString::fromLatin1(def.name);
            actions.setHandler(name, [this, name] { ran << name; });
        }
        services.actions = &actions;
        services.runScriptFile = [this](const QString &p) { ran << QStringLiteral("script:") + p; };
        services.runPlugin = [this](const QString &p) { ran << QStringLiteral("dll:") + p; };
        services.openWithDesktop = [this](const QString &f, const QString &dir) {
            ran << QStringLiteral("open:") + f + QLatin1Char('|') + dir;
        };
        services.showMessage = [this](const QString &t) { ran << QStringLiteral("message:") + t; };
    }

    // The help context holds the cached action index; -1 means none is cached yet.
    QObject *item(QObject *obj, const QString &typ, const QString &data, int help = -1)
    {
        attachPlugRec(obj, {typ, data, {}, QString()});
        setHelpContext(obj, help);
        return obj;
    }

    // Without the default data, but the folder still becomes the program folder, so "$" paths
    // resolve inside it.
    test::ProgramFolder folder{false};
    QObject owner;
    TActionList actions{&owner};
    CommandServices services;
    QStringList ran;
};

TEST_F(DispatchTest, KindsTable)
{
    folder.write(QStringLiteral("Data/doc.txt"), "x");
    const QString dir = folder.path();
    struct Case
    {
        const char *typ;
        QString data;
        QStringList expected;
    };
    // Paths starting with "$" resolve against the program folder: a script keeps its backslashes,
    // a plugin path is passed on untouched, and exec resolves a file with slashes and also passes
    // its folder, or reports the missing path with backslashes.
    const Case cases[] = {
        {"action", QStringLiteral("Plik_Zapisz"), {QStringLiteral("Plik_Zapisz")}},
        {"action", QStringLiteral("plik_zapisz"), {}},   // names compare with case
        {"action", QStringLiteral("Nie_Ma_Takiej"), {}}, // unknown: nothing, silently
        {"Action", QStringLiteral("Plik_Zapisz"), {}},   // the kind compares with case too
        {"script", QStringLiteral("$Pascript\\a.scr"), {QStringLiteral("script:") + dir + QStringLiteral("Pascript\\a.scr")}},
        {"dll", QStringLiteral("$Wtyczki\\x.zpl"), {QStringLiteral("dll:$Wtyczki\\x.zpl")}},
        {"exec", QStringLiteral("$Data\\doc.txt"), {QStringLiteral("open:") + dir + QStringLiteral("Data/doc.txt|") + dir + QStringLiteral("Data")}},
        {"exec", QStringLiteral("$Data\\brak.txt"), {QStringLiteral("message:Nie mogę znaleźć pliku: ") + dir + QStringLiteral("Data\\brak.txt")}},
        {"other", QStringLiteral("x"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typ) + " " + c.data.toStdString());
        ran.clear();
        QAction a;
        RunMenuCommand(services, item(&a, QString::fromLatin1(c.typ), c.data));
        EXPECT_EQ(ran, c.expected);
        // Every kind, unknown ones included, writes a RunIt line with the kind and the data.
        EXPECT_EQ(test::logMessages().last(),
                  QStringLiteral("RunIt:Type:") + QString::fromLatin1(c.typ) + QStringLiteral(":Data:") + c.data);
    }
}

// The first run looks the name up and stores the index in the help context; later runs use that
// index and ignore the data.
TEST_F(DispatchTest, MenuItemsAndControlsCacheTheActionIndex)
{
    QAction menuItem;
    QPushButton control;
    for (QObject *sender : {static_cast<QObject *>(&menuItem), static_cast<QObject *>(&control)}) {
        ran.clear();
        item(sender, QStringLiteral("action"), QStringLiteral("Edycja_Cofnij"));
        RunMenuCommand(services, sender);
        EXPECT_EQ(helpContext(sender), actions.indexOf(QStringLiteral("Edycja_Cofnij")));
        // The second click runs the cached index without comparing names again.
        plugRec(sender)->data = QStringLiteral("Plik_Nowy");
        // The data now names another action, but the cached index still runs Edycja_Cofnij.
        RunMenuCommand(services, sender);
        EXPECT_EQ(ran, QStringList({QStringLiteral("Edycja_Cofnij"), QStringLiteral("Edycja_Cofnij")}));
    }
}

// Zero counts as a cached index, so the first action of the table, Plik_Nowy, runs instead of the
// named one.
TEST_F(DispatchTest, HelpContextZeroRunsTheFirstAction)
{
    QAction menuItem;
    RunMenuCommand(services, item(&menuItem, QStringLiteral("action"), QStringLiteral("Edycja_Cofnij"), 0));
    EXPECT_EQ(ran, QStringList{QStringLiteral("Plik_Nowy")});
}

// A marked toolbar button never caches: its help context stays -1 and every click uses the current
// data.
TEST_F(DispatchTest, ToolbarButtonsLookTheActionUpAtEveryClick)
{
    QAction button;
    markToolbarButton(&button);
    item(&button, QStringLiteral("action"), QStringLiteral("Edycja_Cofnij"));
    RunMenuCommand(services, &button);
    EXPECT_EQ(helpContext(&button), -1);
    plugRec(&button)->data = QStringLiteral("Edycja_Powtorz");
    RunMenuCommand(services, &button);
    EXPECT_EQ(ran, QStringList({QStringLiteral("Edycja_Cofnij"), QStringLiteral("Edycja_Powtorz")}));
}

TEST_F(DispatchTest, SenderWithoutRecordDoesNothing)
{
    QAction bare;
    const int before = int(test::logLines().size());
    RunMenuCommand(services, &bare);
    EXPECT_TRUE(ran.isEmpty());
    // A sender without a record adds no log line either.
    EXPECT_EQ(test::logLines().size(), before);
}

TEST_F(DispatchTest, ActionWithoutHandlerDoesNothing)
{
    TActionList bare(&owner);
    // A list without handlers still holds all 50 actions; running an action that has no handler,
    // or the out-of-range index 99, is expected to return quietly.
    EXPECT_EQ(bare.count(), 50);
    EXPECT_FALSE(bare.hasHandler(bare.indexOf(QStringLiteral("Plik_Importuj"))));
    bare.execute(bare.indexOf(QStringLiteral("Plik_Importuj")));
    bare.execute(99);
    // The four actions without a caption.
    QStringList uncaptioned;
    for (int i = 0; i < bare.count(); ++i)
        if (bare.at(i)->text().isEmpty())
            uncaptioned << bare.at(i)->objectName();
    EXPECT_EQ(uncaptioned, QStringList({QStringLiteral("Plik_Zapisz"), QStringLiteral("Plik_Drukuj"),
                                        QStringLiteral("Program_Zakoncz"), QStringLiteral("Edycja_Znajdz")}));
}

// Every "action" entry of the shipped menu and toolbar files names an action that does something.
class ShippedMenuTest : public test::MainWindowTest
{
};

// Reads every shipped XML file and requires each ITEM of type "action" to name an action of the
// form's list that has a handler.
TEST_F(ShippedMenuTest, EveryActionEntryHasAHandler)
{
    const QDir xml(QStringLiteral(ZOLVI_SOURCE_DIR "/data/Data/config/XML"));
    const QStringList files = xml.entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    const QStringList keys = {QStringLiteral("typ"), QStringLiteral("data"), QStringLiteral("caption"),
                              QStringLiteral("hint")};
    for (const QString &file : files) {
        ForEachTagInFile(xml.filePath(file), [&](const QString &tag, const QStringList &params) {
            if (tag != QLatin1String("ITEM"))
                return;
            // Filled in the order of keys: typ, data, caption, hint; ApplyParams passes the key's
            // position as k.
            QString values[4];
            ApplyParams(params, keys, [&](int k, const QString &value) { values[k] = value; });
            if (values[0] != QLatin1String("action"))
                return;
            const int index = form->alAkcje->indexOf(values[1]);
            // The caption and hint are printed so a failure points at the menu entry.
            EXPECT_TRUE(index >= 0 && form->alAkcje->hasHandler(index))
                << file.toStdString() << ": " << (values[2] + values[3]).toStdString() << " -> "
                << values[1].toStdString();
        });
    }
}

} // namespace

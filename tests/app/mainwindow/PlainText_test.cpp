// Names and hints a user or a file supplied, in the main window's lists, trees, tool tips and status
// panel: shown as written, never as formatting.
#include "support/ShownText.h"
#include "support/mainwindow/TestSupport.h"

#include "app/documents/DocumentKinds.h"
#include "app/documents/TextFile.h"
#include "app/plugins/PluginToolbars.h"
#include "app/project/Project.h"
#include "app/project/ProjectPage.h"

#include <QAccessible>
#include <QApplication>
#include <QTabBar>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>

using namespace zolvi;
using zolvi::test::shownText;
using zolvi::test::shownLineToolTip;
using zolvi::test::shownToolTip;

namespace {

// A name a file can carry (no "/") that formatting would change.
const QString kName = QStringLiteral("<i>x & <a>");
// The toolbar button's hint, also carrying tags that rich-text display would drop, so each case
// below can compare what is shown with this string character for character.
const QString kHint = QStringLiteral("Zapisz <b>teraz</b> <a>");

class PlainTextTest : public test::MainWindowTest
{
};

} // namespace

// One project, one page file and one plugin toolbar button all carry the marked-up strings; each
// case then reads back what one widget shows and expects the text unchanged.
TEST_F(PlainTextTest, NamesAndHintsShowAsWritten)
{
    // The page's file name carries kName, so both the project tree and the open documents list get
    // an entry whose visible name holds the tags and the ampersand.
    const QString page = QStringLiteral("Projekty/strona/") + kName + QStringLiteral(".html");
    folder.write(page, "<html>");
    // The project file is named after kName as well, so the project list's entry reads kName
    // followed by ".zpr", as the first case expects.
    ASSERT_EQ(form->Project->New(QStringLiteral("$Projekty\\") + kName + QStringLiteral(".zpr")), 0);
    form->Project->SetDir(QStringLiteral("$Projekty\\strona\\"));
    MakeNewDoc(-1, folder.path() + page);
    ASSERT_EQ(Plugins_CreateToolbar(*form, QStringLiteral("Moje"), QStringLiteral("top"), 1, 10, 20, 1,
                                    QStringLiteral("ALL")), 0);
    ASSERT_EQ(Plugins_CreateButton(*form, QStringLiteral("Moje"), kHint, QStringLiteral("action"),
                                   QStringLiteral("Nie_Ma_Takiej"), QString(), QStringLiteral("ALL"), QString()), 0);
    // The toolbar is found by its window title, because the plugin call returns only a status
    // code, 0 on success.
    QToolBar *bar = nullptr;
    for (QToolBar *b : form->findChildren<QToolBar *>())
        if (b->windowTitle() == QLatin1String("Moje"))
            bar = b;
    ASSERT_TRUE(bar);
    QAction *button = FindToolbarButton(bar, kHint);
    ASSERT_TRUE(button);
    // The window is shown and the project tab made current, and pending events are processed, so
    // the lists and the tree are laid out before their tool tips are asked for.
    form->show();
    form->MainTabs->setCurrentWidget(form->tbProjekt);
    QApplication::processEvents();

    const struct
    {
        const char *what;
        std::function<QString()> shown;
        QString expected;
    } cases[] = {
        {"project list's tool tip", [&] { return shownLineToolTip(form->ProjectPage->lbProjekty, kName); },
         kName + QStringLiteral(".zpr")},
        {"project tree's tool tip", [&] { return shownLineToolTip(form->ProjectPage->tvProject, kName); },
         kName + QStringLiteral(".html")},
        {"open documents' tool tip", [&] { return shownLineToolTip(form->OpenFiles, kName); },
         folder.path() + page},
        {"toolbar button's tool tip", [&] { return shownToolTip(bar->widgetForAction(button)); }, kHint},
        {"hint in the status panel",
         [&] {
             // The action's status tip goes to the status bar first; the loop then looks for a
             // label whose text equals kHint exactly, and "(no panel)" makes a missing panel fail
             // with a readable value.
             button->showStatusText(bar);
             for (QLabel *panel : form->statusBar()->findChildren<QLabel *>())
                 if (panel->text() == kHint)
                     return shownText(panel);
             return QStringLiteral("(no panel)");
         },
         kHint},
    };
    // Each case is checked separately, and its description goes into the failure message so a
    // failure names the widget.
    for (const auto &c : cases)
        EXPECT_EQ(c.shown(), c.expected) << c.what;
}

// A document's tab shows its file's name as written: "&" marks no key, on opening and on a new name.
TEST_F(PlainTextTest, DocumentTabsShowFileNamesAsWritten)
{
    const QString names[] = {QStringLiteral("Moj snip & <x>.txt"), QStringLiteral("a&&b.txt"),
                             QStringLiteral("&start.txt"), QStringLiteral("koniec&.txt"), QStringLiteral("[*] x.txt")};
    form->show();
    QTabBar *tabs = form->EditTabs->tabBar();
    const auto shownTab = [tabs](int i) {
        return QAccessible::queryAccessibleInterface(tabs)->child(i)->text(QAccessible::Name);
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        folder.write(name, "x");
        TTextFile *doc = MakeNewDoc(-1, folder.path() + name);
        ASSERT_TRUE(doc);
        EXPECT_EQ(shownTab(doc->Index()), name);
        doc->SetFName(folder.path() + QStringLiteral("nowa ") + name);
        EXPECT_EQ(shownTab(doc->Index()), QStringLiteral("nowa ") + name);
    }
}

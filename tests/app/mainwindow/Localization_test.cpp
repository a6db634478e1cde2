// The main window as a Polish desktop user meets it: captions, Qt's own texts in Polish, the tool tabs
// all in view, menu separators and labelled fields.
#include "support/mainwindow/TestSupport.h"

#include "app/documents/DocumentKinds.h"
#include "app/mainwindow/FilePanel.h"
#include "app/mainwindow/MainForm.h"
#include "support/AccessibleTree.h"
#include "support/Buddies.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QTreeView>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTreeWidget>
#include <QFileSystemModel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using namespace zolvi;

namespace {

class DesktopTest : public test::MainWindowTest
{
};

// Every entry of a menu and its submenus that shows "-": as an entry, or as a separator's title (the
// style draws a separator's text).
void collectDashEntries(const QWidget *menu, QStringList &out)
{
    for (const QAction *a : menu->actions()) {
        if (a->text() == QLatin1String("-"))
            out << menu->objectName();
        if (const QMenu *sub = a->menu())
            collectDashEntries(sub, out);
    }
}

TEST_F(DesktopTest, DashEntriesAreSeparatorLines)
{
    QList<const QWidget *> menus = {form->MainMenu, form->DirPopup, form->FilelistPopup, form->FiltersPopup};
    for (int kind = 0; kind < KindCount; ++kind)
        menus << form->editorPopup(kind);
    int separators = 0;
    QStringList dashes;
    for (const QWidget *menu : menus) {
        collectDashEntries(menu, dashes);
        for (const QAction *a : menu->actions())
            separators += a->isSeparator();
    }
    EXPECT_EQ(dashes, QStringList());
    EXPECT_GT(separators, 0);
}

TEST_F(DesktopTest, AllToolTabsShowWithoutScrollArrowsAtTheDefaultSize)
{
    form->resize(787, 589); // where the screen has room for it
    form->show();
    QApplication::processEvents();
    QTabBar *bar = form->ToolTabs->tabBar();
    ASSERT_EQ(bar->count(), 7);
    for (int i = 0; i < bar->count(); ++i) {
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
        EXPECT_EQ(bar->tabText(i), form->ToolTabs->tabText(i));
    }
    for (const QToolButton *arrow : bar->findChildren<QToolButton *>())
        EXPECT_FALSE(arrow->isVisible());
}

// A 1024x768 screen at scale 1.5 leaves 683x512 logical pixels, less the frame: the window fits, and
// the seven tool tabs still show whole, each page reachable.
TEST_F(DesktopTest, WindowAndToolTabsFitASmallScreen)
{
    const QSize room(1024 * 2 / 3 - 8, 768 * 2 / 3 - 32);
    const QSize least = form->minimumSizeHint();
    EXPECT_LE(least.width(), room.width());
    EXPECT_LE(least.height(), room.height());
    form->resize(room);
    form->show();
    QApplication::processEvents();
    QTabBar *bar = form->ToolTabs->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
    for (const QToolButton *arrow : bar->findChildren<QToolButton *>())
        EXPECT_FALSE(arrow->isVisible());
    // The hint panel takes its own height, the documents all the rest: no empty strip between them.
    const QWidget *hints = form->EditSplitter->widget(1);
    EXPECT_EQ(form->EditSplitter->sizes().value(1), hints->height());
    EXPECT_EQ(hints->geometry().bottom(), form->EditSplitter->height() - 1);
    // The search page is taller than the panel: it scrolls down to its last line.
    form->ToolTabs->setCurrentIndex(6);
    QApplication::processEvents();
    auto *area = qobject_cast<QScrollArea *>(form->ToolTabs->currentWidget());
    QWidget *count = form->findChild<QWidget *>(QStringLiteral("tbFind_CountLabel"));
    ASSERT_TRUE(area && count);
    area->ensureWidgetVisible(count);
    const int top = count->mapTo(area->viewport(), QPoint(0, 0)).y();
    EXPECT_GE(top, 0);
    EXPECT_LE(top + count->height(), area->viewport()->height());
}

// The tool panel at its width on start holds its captions: the search page's check boxes and labels
// stand whole and the page never scrolls sideways, wherever the focus goes; the trees of add-ons and
// snippets show their entries whole.
TEST_F(DesktopTest, ToolPanelHoldsItsCaptions)
{
    form->resize(787, 589);
    test::ShowActive(*form);
    form->ToolTabs->setCurrentIndex(6);
    QApplication::processEvents();
    auto *area = qobject_cast<QScrollArea *>(form->ToolTabs->currentWidget());
    ASSERT_TRUE(area);
    const QWidget *viewport = area->viewport();
    QList<QWidget *> captions;
    for (QAbstractButton *b : area->widget()->findChildren<QAbstractButton *>())
        captions << b;
    for (QLabel *l : area->widget()->findChildren<QLabel *>())
        captions << l;
    ASSERT_GE(captions.size(), 7);
    for (const QWidget *c : captions) {
        const QString what = c->property("text").toString();
        EXPECT_GE(c->width(), c->sizeHint().width()) << what.toStdString();
        const QRect shown(c->mapTo(viewport, QPoint(0, 0)), c->size());
        EXPECT_GE(shown.left(), 0) << what.toStdString();
        EXPECT_LE(shown.right(), viewport->width() - 1) << what.toStdString();
    }
    for (QWidget *w : area->widget()->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(area->horizontalScrollBar()->value(), 0) << w->objectName().toStdString();
    }
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());

    // The trees of add-ons and snippets show their entries whole at start, without scrolling.
    for (const char *name : {"PluginsTree", "tvZasoby"}) {
        SCOPED_TRACE(name);
        auto *tree = form->findChild<QTreeWidget *>(QString::fromLatin1(name));
        ASSERT_TRUE(tree);
        for (int i = 0; i < form->ToolTabs->count(); ++i)
            if (form->ToolTabs->widget(i)->isAncestorOf(tree))
                form->ToolTabs->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0);
    }
}

TEST_F(DesktopTest, FieldsWithALabelHaveItAsBuddy)
{
    // The fields that stand without a caption (the preview's size chooser and address, the hint memo, the
    // tag-scheme and word-list choosers) carry a name of their own.
    EXPECT_EQ(test::FieldsWithoutLabel(form.get()), QStringList());
    const QWidget *findMemo = form->findChild<QWidget *>(QStringLiteral("tbFind_FindMemo"));
    EXPECT_EQ(test::LabelOf(form.get(), findMemo), QStringLiteral("Znajdź tekst:"));
}

// What a screen reader finds on each page of the window: a name for every control, none twice.
TEST_F(DesktopTest, EveryControlOfEveryPageHasANameOfItsOwn)
{
    form->show();
    struct Page
    {
        int mainTab, toolTab;
    };
    QList<Page> pages;
    for (int tool = 0; tool < form->ToolTabs->count(); ++tool)
        pages.append({0, tool});
    for (int main = 1; main < form->MainTabs->count(); ++main)
        pages.append({main, 0});
    for (const Page &p : pages) {
        form->MainTabs->setCurrentIndex(p.mainTab);
        form->ToolTabs->setCurrentIndex(p.toolTab);
        SCOPED_TRACE(form->MainTabs->tabText(p.mainTab).toStdString() + " / " +
                     form->ToolTabs->tabText(p.toolTab).toStdString());
        EXPECT_EQ(test::UnnamedControls(form.get()), QStringList());
        EXPECT_EQ(test::SameNamedControls(form.get()), QStringList());
        EXPECT_EQ(test::SameMnemonics(form.get()), QStringList());
    }
    // The project page's fields each have a key of their own beside the menu bar's.
    form->MainTabs->setCurrentWidget(form->tbProjekt);
    EXPECT_EQ(test::LabelsWithoutMnemonic(form.get()), QStringList());
}

// What a screen reader reads on each page of the window is Polish words: no bare number, no name without
// a letter ("[*.?]"), no column header "1" of a tree, no "Stop".
TEST_F(DesktopTest, ScreenReaderReadsWordsOnEveryPage)
{
    form->show();
    // The tag schemes are named by their folders ("5"): read as the user named them.
    const QStringList schemes = QDir(folder.path() + QStringLiteral("Data/Typy/HTML/Wersje")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (int main = 0; main < form->MainTabs->count(); ++main) {
        for (int tool = 0; tool < form->ToolTabs->count(); ++tool) {
            form->MainTabs->setCurrentIndex(main);
            form->ToolTabs->setCurrentIndex(tool);
            SCOPED_TRACE(form->MainTabs->tabText(main).toStdString() + " / " + form->ToolTabs->tabText(tool).toStdString());
            EXPECT_EQ(test::UnreadableNames(form.get(), schemes), QStringList());
        }
    }
}

// Every entry of the shipped menus that has an Alt key has it alone in its menu.
TEST_F(DesktopTest, ShippedMenusTakeEachKeyOnce)
{
    std::function<void(const QWidget *, QStringList &)> collect = [&](const QWidget *menu, QStringList &out) {
        QMap<QString, QStringList> byKey;
        for (const QAction *a : menu->actions()) {
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            if (!key.isEmpty())
                byKey[key.toString()] << a->text();
            if (const QMenu *sub = a->menu())
                collect(sub, out);
        }
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
            if (it.value().size() > 1)
                out << menu->objectName() + QLatin1Char(' ') + it.value().join(QStringLiteral(", "));
    };
    QStringList twice;
    QList<const QWidget *> menus = {form->MainMenu, form->DirPopup, form->FilelistPopup, form->FiltersPopup};
    for (int kind = 0; kind < KindCount; ++kind)
        menus << form->editorPopup(kind);
    for (const QWidget *menu : menus)
        collect(menu, twice);
    EXPECT_EQ(twice, QStringList());
}

// "Otwarte" names a document by its file name first; the line keeps the full path as its text.
TEST_F(DesktopTest, OpenDocumentsListShowsTheFileNameFirst)
{
    const QString path = folder.path() + QStringLiteral("strona.html");
    folder.write(QStringLiteral("strona.html"), "<html>");
    MakeNewDoc(-1, path);
    ASSERT_EQ(form->OpenFiles->count(), 1);
    QListWidgetItem *line = form->OpenFiles->item(0);
    EXPECT_EQ(line->text(), path);
    EXPECT_EQ(line->toolTip(), path);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(form->OpenFiles);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->childCount(), 1);
    const QString spoken = list->child(0)->text(QAccessible::Name);
    EXPECT_TRUE(spoken.startsWith(QStringLiteral("strona.html"))) << spoken.toStdString();
    EXPECT_TRUE(spoken.endsWith(QDir::cleanPath(folder.path()))) << spoken.toStdString();
}

// The context-menu key and Shift+F10 open the file panel's popups at the current item.
TEST_F(DesktopTest, FilePanelPopupsOpenFromTheKeyboard)
{
    form->show();
    form->ToolTabs->setCurrentWidget(form->FilePanel);
    QList<QMenu *> shown;
    form->FilePanel->popupMenu = [&](QMenu *menu, const QPoint &) { shown << menu; };
    form->FilePanel->setDirectory(folder.path());
    QApplication::processEvents();
    QTreeView *tree = form->FilePanel->DirTree;
    QListView *files = form->FilePanel->FileList->findChild<QListView *>();
    ASSERT_NE(files, nullptr);
    ASSERT_TRUE(tree->currentIndex().isValid());

    QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
    const struct
    {
        QWidget *view;
        QEvent *event;
        const char *what;
    } cases[] = {{tree, &shiftF10, "tree, Shift+F10"},
                 {tree, &menuKey, "tree, menu key"},
                 {files, &shiftF10, "file list, Shift+F10"},
                 {files, &menuKey, "file list, menu key"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        QApplication::sendEvent(c.view, c.event);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_FALSE(shown[0]->actions().isEmpty());
    }
    EXPECT_EQ(tree->currentIndex().data(QFileSystemModel::FilePathRole).toString(), QDir::cleanPath(folder.path()));
}

// The program's application object names itself and loads Qt's Polish texts.
TEST_F(DesktopTest, QtSpeaksPolishAndWindowsAreCaptionedZolvi)
{
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Zolvi"));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Tak"));

    QCoreApplication::setApplicationName(QStringLiteral("zolvi"));
    QString caption;
    QTimer::singleShot(0, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            caption = box->windowTitle();
            box->close();
        }
    });
    QtMessageService().showMessage(QStringLiteral("Nie mogę zapisać dokumentu: x"));
    EXPECT_EQ(caption, QStringLiteral("Zolvi"));
    QCoreApplication::setApplicationName(QStringLiteral("Zolvi"));
}

} // namespace

// The main window as a Polish desktop user meets it: captions, Qt's own texts in Polish, the tool tabs
// all in view, menu separators and labelled fields.
#include "support/mainwindow/TestSupport.h"

#include "app/documents/DocumentKinds.h"
#include "app/mainwindow/MainForm.h"
#include "support/Buddies.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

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
    EXPECT_EQ(form->size(), QSize(787, 589));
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

TEST_F(DesktopTest, FieldsWithALabelHaveItAsBuddy)
{
    // The fields that stand without a caption: the preview's size chooser and address, the hint memo and
    // the tag-scheme and word-list choosers.
    EXPECT_EQ(test::FieldsWithoutLabel(form.get()),
              QStringList({"HintMemo", "IEResizer", "cbHTMLTagsDir", "cbListy", "ieTabAdresEdit"}));
    const QWidget *findMemo = form->findChild<QWidget *>(QStringLiteral("tbFind_FindMemo"));
    EXPECT_EQ(test::LabelOf(form.get(), findMemo), QStringLiteral("Znajdź tekst:"));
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

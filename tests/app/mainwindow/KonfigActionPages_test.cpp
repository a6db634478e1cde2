// The menu, toolbar and tag-scheme pages of "Konfiguracja" over the real main window: OK rebuilds the
// running menus and toolbars from what the pages wrote.
#include "support/mainwindow/TestSupport.h"

#include "app/config/dialog/KonfigForm.h"
#include "app/config/editors/MenuEditorPage.h"
#include "app/config/editors/TagSchemePage.h"
#include "app/config/editors/ToolbarEditorPage.h"
#include "app/mainwindow/Actions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

using namespace zolvi;

namespace {

// Tests here use the base fixture's form, the running main window, and its messages. Each test
// opens "Konfiguracja" twice over the same window, so the second opening sees what the first one's
// OK applied.
class KonfigPagesTest : public test::MainWindowTest
{
protected:
    // Opens "Konfiguracja" through its action and runs `inside` on the modal window.
    void konfiguruj(const std::function<void(TKonfigForm &)> &inside)
    {
        // ASSERT_TRUE inside a helper returns only from the helper, not from the test. When the
        // dialog cannot be run, the failure shows every message text the window reported, joined
        // with '|'.
        ASSERT_TRUE(test::RunKonfiguracja(*form, inside)) << messages.texts().join(QLatin1Char('|')).toStdString();
    }
    QStringList fileMenuCaptions() const
    {
        QStringList captions;
        // Only a top-level entry with a submenu and the exact caption "&Plik" counts. If there is
        // none, the list is empty and the contains checks below fail.
        for (QAction *top : form->MainMenu->actions()) {
            if (top->menu() && top->text() == QStringLiteral("&Plik")) {
                for (QAction *a : top->menu()->actions())
                    captions << a->text();
            }
        }
        return captions;
    }
};

TEST_F(KonfigPagesTest, ANewCaptionOfAMenuEntryAndAToolbarReachTheRunningWindowAfterOk)
{
    // The shipped menu must hold "&Nowy" before the run. Otherwise the check after OK would not
    // show a rename.
    ASSERT_TRUE(fileMenuCaptions().contains(QStringLiteral("&Nowy")));
    konfiguruj([](TKonfigForm &dialog) {
        auto *menu = dynamic_cast<MenuEditorPage *>(dialog.pageByCaption(QStringLiteral("Menu")));
        ASSERT_NE(menu, nullptr);
        menu->tree()->setCurrentItem(menu->tree()->topLevelItem(0)->child(0));
        auto *caption = menu->findChild<QLineEdit *>(QStringLiteral("KFMenuText"));
        ASSERT_EQ(caption->text(), QStringLiteral("&Nowy"));
        // Selecting all and inserting replaces the whole caption, so the entry ends up exactly
        // "&Nowy plik".
        caption->selectAll();
        caption->insert(QStringLiteral("&Nowy plik"));

        auto *bars = dynamic_cast<ToolbarEditorPage *>(dialog.pageByCaption(QStringLiteral("Paski narzędziowe")));
        ASSERT_NE(bars, nullptr);
        // The new toolbar gets one button, which the search after OK matches by title together
        // with an action count of exactly 1.
        bars->addToolbar();
        bars->findChild<QLineEdit *>(QStringLiteral("kfTbCaption"))->setText(QStringLiteral("Mój pasek"));
        bars->addButton();

        // The tag-scheme page is only checked to be there; nothing on it is changed.
        EXPECT_NE(dynamic_cast<TagSchemePage *>(dialog.pageByCaption(QStringLiteral("Znaczniki HTML"))), nullptr);
        dialog.btnOK->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(fileMenuCaptions().contains(QStringLiteral("&Nowy plik")));
    bool found = false;
    // Any toolbar of the window may match. The loop keeps going after a match but the result stays
    // true.
    for (QToolBar *bar : form->findChildren<QToolBar *>())
        found = found || (bar->windowTitle() == QStringLiteral("Mój pasek") && bar->actions().size() == 1);
    EXPECT_TRUE(found);

    // Switching menus without a change writes nothing; Anuluj discards an unsaved edit.
    konfiguruj([](TKonfigForm &dialog) {
        auto *menu = dynamic_cast<MenuEditorPage *>(dialog.pageByCaption(QStringLiteral("Menu")));
        // A freshly opened dialog starts unmodified, even though the previous OK wrote the menu.
        EXPECT_FALSE(menu->editor().modified());
        menu->tree()->setCurrentItem(menu->tree()->topLevelItem(0)->child(0));
        EXPECT_EQ(menu->findChild<QLineEdit *>(QStringLiteral("KFMenuText"))->text(), QStringLiteral("&Nowy plik"));
        menu->removeEntry();
        dialog.BtnAnuluj->click();
    });
    EXPECT_TRUE(fileMenuCaptions().contains(QStringLiteral("&Nowy plik")));
}

} // namespace

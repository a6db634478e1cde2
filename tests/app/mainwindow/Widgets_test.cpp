// The window's smaller pieces: the multi-clipboard popup, the file panel, the single-instance lock
// and the application's error handler.
#include "support/mainwindow/TestSupport.h"

#include "app/mainwindow/AboutBox.h"
#include "app/mainwindow/ErrorHandler.h"
#include "app/mainwindow/FilePanel.h"
#include "app/clipboard/MegaClip.h"
#include "app/mainwindow/SingleInstance.h"
#include "platform/desktop/Desktop.h"
#include "platform/errors/Errors.h"
#include "platform/desktop/MessageService.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

// Slot items are found by the object name "MClip" followed by the index, so a missing slot gives
// null.
QAction *slotItem(QMenu &menu, int i)
{
    return menu.findChild<QAction *>(QStringLiteral("MClip") + QString::number(i));
}

TEST(MegaClip, CopyModeStoresTheSelectionAndShortensTheCaption)
{
    QMenu menu;
    QList<int> clicked;
    // The callback gets the index of the clicked slot.
    buildMegaClipMenu(&menu, [&](int i) { clicked << i; });
    // Slot 9 existing means the popup holds slots 0 to 9.
    ASSERT_NE(slotItem(menu, 9), nullptr);
    EXPECT_EQ(slotItem(menu, 0)->text(), QStringLiteral("0:"));
    slotItem(menu, 4)->trigger();
    EXPECT_EQ(clicked, QList<int>{4});

    // ClipSlots is shared global storage, reset to ten empty slots so no earlier state leaks in.
    ClipSlots() = QStringList(10);
    QString selection = QStringLiteral("abcdefghijklmnopqrst"); // 20 characters
    QString pasted;
    const MegaClipTarget target{[&] { return selection; }, [&](const QString &t) { pasted = t; }};
    // Copy mode stores the whole selection, but the caption is the index, a colon and at most 12
    // characters: the 20 characters become "3:abcdefghijkl".
    megaClipSlotClicked(&menu, 3, target);
    EXPECT_EQ(slotItem(menu, 3)->text(), QStringLiteral("3:abcdefghijkl"));
    EXPECT_EQ(ClipSlots()[3], selection);
    selection = QStringLiteral("abcdefghijkl"); // 12: kept whole
    megaClipSlotClicked(&menu, 2, target);
    EXPECT_EQ(slotItem(menu, 2)->text(), QStringLiteral("2:abcdefghijkl"));

    // Paste mode (the popup's tag non-zero) replaces the selection with the slot's text.
    menu.setProperty("tag", 1);
    // Slot 3 still holds the full 20 characters, so the paste uses the stored text and not the
    // shortened caption.
    megaClipSlotClicked(&menu, 3, target);
    EXPECT_EQ(pasted, QStringLiteral("abcdefghijklmnopqrst"));

    // A slot beyond the current slot count does nothing.
    ClipSlots() = QStringList(2);
    pasted.clear();
    // With two slots, index 3 is out of range in paste mode, and index 5 in copy mode, so neither
    // pastes nor renames.
    megaClipSlotClicked(&menu, 3, target);
    menu.setProperty("tag", 0);
    megaClipSlotClicked(&menu, 5, target);
    EXPECT_TRUE(pasted.isEmpty());
    EXPECT_EQ(slotItem(menu, 5)->text(), QStringLiteral("5:"));
    // Restored to ten slots for the tests that follow.
    ClipSlots() = QStringList(10);
}

// Three files in a temporary folder; the panel's open and popup hooks only record what they are
// given, so no document or menu is really opened.
class FilePanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Mixed case is deliberate: the listing is expected in case-insensitive order, so "C.css"
        // comes last and not first.
        for (const char *name : {"b.html", "a.txt", "C.css"})
            touch(QString::fromLatin1(name));
        // The menus are passed in the order folder, file list, filters.
        panel.setMenus({&dirPopup, &filelistPopup, &filtersPopup});
        dirPopup.addAction(QStringLiteral("Nowy katalog"));
        panel.openDocument = [this](const QString &f) { opened << f; };
        panel.popupMenu = [this](QMenu *m, const QPoint &) { shown << m; };
        panel.FileList->setDirectory(dir.path());
        panel.resize(300, 500);
        panel.show();
    }
    void touch(const QString &name)
    {
        QFile f(dir.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // FileListMouseUp takes panel coordinates, so the item's centre is mapped from the view's
    // viewport into the panel.
    QPoint fileListPoint(const QString &name)
    {
        // The centre of the item, in panel coordinates.
        auto *view = qobject_cast<QAbstractItemView *>(panel.FileList->currentView());
        const int row = panel.FileList->fileNames().indexOf(name);
        const QRect r = view->visualRect(view->model()->index(row, 0));
        return view->viewport()->mapTo(&panel, r.center());
    }

    QTemporaryDir dir;
    TFilePanel panel;
    QMenu dirPopup, filelistPopup, filtersPopup;
    QStringList opened;
    QList<QMenu *> shown;
    FakeDesktop fakeDesktop;
};

TEST_F(FilePanelTest, ListsFilesInNameOrderWithTheMask)
{
    EXPECT_EQ(panel.FileList->fileNames(), QStringList({"a.txt", "b.html", "C.css"}));
    // Patterns are separated by semicolons and matched without case, so "*.CSS" takes "C.css".
    panel.FileList->setMask(QStringLiteral("*.htm;*.html;*.CSS"));
    EXPECT_EQ(panel.FileList->fileNames(), QStringList({"b.html", "C.css"}));
}

TEST_F(FilePanelTest, DoubleClickOpensTheSelectionInOrder)
{
    panel.FileList->selectFile(QStringLiteral("C.css"));
    panel.FileList->selectFile(QStringLiteral("a.txt"));
    panel.FileList->selectFile(QStringLiteral("b.html"));
    panel.FileListDblClick();
    const QString d = dir.path() + QLatin1Char('/');
    // Files open in the order they were selected, not in name order.
    EXPECT_EQ(opened, QStringList({d + "C.css", d + "a.txt", d + "b.html"}));
}

TEST_F(FilePanelTest, ViewButtonsSetTheViewStyle)
{
    const struct
    {
        const char *button;
        int style;
    } cases[] = {{"RxSpeedButton16", 0}, {"RxSpeedButton17", 1}, {"RxSpeedButton18", 3}, {"RxSpeedButton2", 2}};
    for (const auto &c : cases) {
        panel.findChild<QToolButton *>(QString::fromLatin1(c.button))->click();
        EXPECT_EQ(panel.FileList->viewStyle(), c.style) << c.button;
    }
    panel.findChild<QToolButton *>(QStringLiteral("RxSpeedButton1"))->click();
    // This button opens the filters popup rather than changing the view.
    EXPECT_EQ(shown, QList<QMenu *>{&filtersPopup});
}

// The mouse itself: a right button released on the list's viewport, over a file and over empty space.
TEST_F(FilePanelTest, RightMouseButtonInTheFileListShowsThePopup)
{
    auto *view = qobject_cast<QAbstractItemView *>(panel.FileList->currentView());
    QWidget *vp = view->viewport();
    const QPoint overFile = vp->mapFrom(&panel, fileListPoint(QStringLiteral("a.txt")));
    // The second point, near the viewport's bottom-left corner, lies below the three items, so it
    // is over empty space.
    for (const QPoint &pos : {overFile, QPoint(5, vp->height() - 5)}) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), QPointF(vp->mapToGlobal(pos)),
                            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        // Sent straight to the viewport, so the real mouse path of the view is exercised rather
        // than the panel's handler.
        QApplication::sendEvent(vp, &release);
    }
    // Releasing the right button over a file makes it the focused file.
    EXPECT_EQ(panel.FileList->focusedFile(), QStringLiteral("a.txt"));
    EXPECT_EQ(shown, (QList<QMenu *>{&filelistPopup, &filelistPopup}));
}

TEST_F(FilePanelTest, RightClickInTheFileList)
{
    // Program popup, over an item (which becomes the focused one) and over empty space.
    panel.FileListMouseUp(fileListPoint(QStringLiteral("b.html")));
    EXPECT_EQ(panel.FileList->focusedFile(), QStringLiteral("b.html"));
    // The item becomes focused but not selected.
    EXPECT_TRUE(panel.FileList->selectedFiles().isEmpty());
    panel.FileListMouseUp(QPoint(5, panel.height() - 40));
    EXPECT_EQ(shown, (QList<QMenu *>{&filelistPopup, &filelistPopup}));

    // With "Menu systemowe" only the desktop's entries appear.
    shown.clear();
    // The fake desktop records launches instead of starting programs; it is unset again before the
    // checks.
    setDesktop(&fakeDesktop);
    panel.UseSysMenu->setChecked(true);
    QMenu *menu = panel.contextMenuForFileList(fileListPoint(QStringLiteral("a.txt")), &panel);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    menu->actions()[0]->trigger();
    menu->actions()[1]->trigger();
    setDesktop(nullptr);
    ASSERT_EQ(fakeDesktop.launches.size(), 2);
    // The first entry launches the file itself, the second its folder.
    EXPECT_EQ(fakeDesktop.launches[0].target, dir.path() + QStringLiteral("/a.txt"));
    EXPECT_EQ(fakeDesktop.launches[1].target, dir.path());
    // The returned menu belongs to the caller.
    delete menu;
}

// The box closes on the key release, not on the press, and counts as accepted.
TEST(AboutBox, EscReleasedClosesIt)
{
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Informacje  programie:"));
    box.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    EXPECT_TRUE(box.isVisible()); // not on the press
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&box, &release);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(SingleInstanceLock, SecondHolderSeesTheFirst)
{
    QTemporaryDir runtime;
    // Held in a unique_ptr so the first lock can be released by reset while the test goes on.
    auto first = std::make_unique<SingleInstance>(runtime.path());
    EXPECT_FALSE(first->alreadyRunning());
    {
        SingleInstance second(runtime.path());
        EXPECT_TRUE(second.alreadyRunning());
    }
    // Once the first holder is gone the lock is free again, so a new holder does not see a running
    // instance.
    first.reset();
    SingleInstance third(runtime.path());
    EXPECT_FALSE(third.alreadyRunning());
}

// Throws from event() for a User event, so the exception leaves an event handler.
class Thrower : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw EFileError(QStringLiteral("Nie można zapisać"));
        return QObject::event(e);
    }
};

TEST(ErrorHandler, ExceptionLeavingAnEventHandlerIsShown)
{
    FakeMessageService messages;
    // The fake message service is installed only for this scope and collects the shown texts.
    ScopedMessageService scoped(&messages);
    Thrower t;
    QEvent e(QEvent::User);
    QApplication::sendEvent(&t, &e);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Nie można zapisać")});
    // guardedCall returns false when its callable throws and shows the exception's what() text.
    EXPECT_FALSE(guardedCall([] { throw std::runtime_error("x"); }));
    EXPECT_EQ(messages.texts().last(), QStringLiteral("x"));
}

} // namespace

// F6 and Shift+F6 in the real main window: the focus goes from the document to the tool panel's page
// and on to the document again, by real key presses.
#include "support/mainwindow/TestSupport.h"

#include "app/documents/DocumentKinds.h"
#include "app/documents/EditorControl.h"
#include "app/documents/TextFile.h"
#include "app/mainwindow/MainForm.h"
#include "app/search/SearchPage.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace zolvi;

namespace {

class PaneKeysTest : public test::MainWindowTest
{
protected:
    // The key pressed where the focus is now, as a user presses it.
    static void press(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClick(focused, Qt::Key_F6, modifiers);
    }
    bool inToolPage() const
    {
        const QWidget *page = form->ToolTabs->currentWidget();
        const QWidget *focused = QApplication::focusWidget();
        return focused && page->isAncestorOf(focused);
    }
    QWidget *editor() const { return form->Current->Editor.data(); }
    // The focus reaches `widget` (focus changes arrive through the window system).
    static bool focusOn(const QWidget *widget)
    {
        return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; });
    }
};

TEST_F(PaneKeysTest, F6GoesRoundTheDocumentAndTheToolPanel)
{
    ASSERT_TRUE(MakeNewDoc(KindTXT, NewDocumentName));
    test::ShowActive(*form);
    struct Case
    {
        const char *page;
        const char *firstField;   // the object name of where the focus lands first on the page
    };
    const Case cases[] = {{"tsOtwarte", "OpenFiles"}, {"tsZnajdz", "tbFind_FindMemo"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        QWidget *page = form->ToolTabs->findChild<QWidget *>(QString::fromLatin1(c.page));
        ASSERT_TRUE(page);
        for (int i = 0; i < form->ToolTabs->count(); ++i)
            if (form->ToolTabs->widget(i) == page || form->ToolTabs->widget(i)->isAncestorOf(page))
                form->ToolTabs->setCurrentIndex(i);
        editor()->setFocus();
        ASSERT_TRUE(focusOn(editor()));

        for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            press(modifiers);
            ASSERT_TRUE(QTest::qWaitFor([this] { return inToolPage(); }));
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.firstField));
            press(modifiers);
            ASSERT_TRUE(focusOn(editor()));
        }
    }

    // The page keeps the field last used there.
    form->ToolTabs->setCurrentIndex(form->ToolTabs->count() - 1);
    auto *search = form->ToolTabs->findChild<TSearchPage *>();
    ASSERT_TRUE(search);
    QWidget *button = search->tbFind_FindBtn;
    button->setFocus();
    ASSERT_TRUE(focusOn(button));
    press();
    ASSERT_TRUE(focusOn(editor()));
    press();
    ASSERT_TRUE(focusOn(button));
}

} // namespace

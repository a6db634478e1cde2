// F6 and Shift+F6 in the real main window: the focus goes from the document to the tool panel's page
// and on to the document again, by real key presses; Ctrl+Tab leaves the multi-line fields.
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
#include <Qsci/qsciscintilla.h>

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

// Tab types into a multi-line field; Ctrl+Tab and Ctrl+Shift+Tab take the focus out of it, typing nothing:
// the document, the script editor and the search text.
TEST_F(PaneKeysTest, CtrlTabLeavesEveryMultiLineField)
{
    ASSERT_TRUE(MakeNewDoc(KindTXT, NewDocumentName));
    test::ShowActive(*form);
    auto *search = form->ToolTabs->findChild<TSearchPage *>();
    ASSERT_TRUE(search);
    const auto textOf = [](QWidget *field) {
        if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
            return plain->toPlainText();
        return static_cast<QsciScintilla *>(field)->text();
    };
    const struct
    {
        QWidget *field;
        QWidget *toolPage; // shown first, when the field is on one
    } fields[] = {{editor(), nullptr},
                  {form->findChild<QsciScintilla *>(QStringLiteral("ScriptEd1")), nullptr},
                  {search->tbFind_FindMemo, search}};
    const Qt::KeyboardModifiers back = Qt::ControlModifier | Qt::ShiftModifier;
    for (const auto &f : fields) {
        ASSERT_TRUE(f.field);
        SCOPED_TRACE(f.field->objectName().toStdString());
        if (f.toolPage)
            for (int i = 0; i < form->ToolTabs->count(); ++i)
                if (form->ToolTabs->widget(i)->isAncestorOf(f.toolPage))
                    form->ToolTabs->setCurrentIndex(i);
        for (const auto &[key, modifiers] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                             std::pair{Qt::Key_Backtab, back}}) {
            f.field->setFocus();
            ASSERT_TRUE(focusOn(f.field));
            const QString before = textOf(f.field);
            QTest::keyClick(f.field, key, modifiers);
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != f.field; })) << int(modifiers);
            EXPECT_EQ(textOf(f.field), before);
        }
        // Tab alone stays text.
        f.field->setFocus();
        ASSERT_TRUE(focusOn(f.field));
        const QString before = textOf(f.field);
        QTest::keyClick(f.field, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.field);
        EXPECT_NE(textOf(f.field), before);
    }
}

} // namespace

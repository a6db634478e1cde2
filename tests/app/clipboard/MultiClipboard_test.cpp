/*
 * Tests the multi-slot clipboard: MegaClipModel driven by a scripted user through the host's
 * megaClipUser hook, the document's MegaCopy and MegaPaste, the TFrmMegaClip window over the
 * model, the main window's slot popup, and EditorWholeText. ClipSlots is shared, process-wide
 * state, so each test starts and ends with ten empty slots. Copy stores the current document's
 * selection in the chosen slot and ignores any edited text. Paste replaces the selection with the
 * editor's text ending in CRLF and leaves the slot as it was.
 */
#include "support/search/SearchHost.h"

#include "app/clipboard/MegaClip.h"
#include "app/clipboard/MegaClipWindow.h"
#include "platform/desktop/MessageService.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

class MultiClipboardTest : public ::testing::Test
{
protected:
    // The slots are global, so they are reset on construction and again on destruction, leaving no
    // text for the next test.
    MultiClipboardTest() { ClipSlots() = QStringList(10); }
    ~MultiClipboardTest() override { ClipSlots() = QStringList(10); }

    test::ProgramFolder folder;
    test::SearchHost host;
    FakeMessageService messages;
    ScopedMessageService scopedMessages{&messages};

    // The user picks `slot`, optionally edits the shown text, and presses OK.
    void pickAndOk(int slot, const QString &edited = QString())
    {
        // The callback runs later, when the model is shown, so slot and edited are captured by
        // value.
        host.megaClipUser = [slot, edited](MegaClipModel &m) {
            m.show();
            m.select(slot);
            // A null string keeps the slot's text as shown; an empty string would clear it
            // instead.
            if (!edited.isNull())
                m.editorText = edited;
            m.ok();
        };
    }
    TTextFile *docWithSelection(const QString &text, int from, int to)
    {
        TTextFile *d = host.doc(text);
        d->SetSelStart(from);
        d->SetSelEnd(to);
        d->Modified = false;   // setting a position marks the document
        return d;
    }
};

TEST_F(MultiClipboardTest, OpensWithTenEmptySlotsAndSlotZeroSelected)
{
    // No slot is selected until show, which selects slot 0 and loads its empty text.
    MegaClipModel copy(host, MegaClipModel::CopyMode);
    EXPECT_EQ(copy.items(), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(copy.selected(), -1);
    copy.show();
    EXPECT_EQ(copy.selected(), 0);
    EXPECT_EQ(copy.editorText, QString());
    EXPECT_EQ(copy.okCaption(), QStringLiteral("&Kopiuj"));
    EXPECT_EQ(MegaClipModel(host, MegaClipModel::PasteMode).okCaption(), QStringLiteral("&Wstaw"));
}

TEST_F(MultiClipboardTest, CopyStoresTheSelectionAndLeavesTheDocumentAlone)
{
    TTextFile *d = docWithSelection(QStringLiteral("x abc y"), 2, 5);
    // Copy ignores the edited text: slot 3 receives "abc", positions 2 to 5 of "x abc y", and the
    // document stays unmodified.
    pickAndOk(3, QStringLiteral("edited in the window"));
    d->MegaCopy();
    EXPECT_EQ(ClipSlots()[3], QStringLiteral("abc"));
    EXPECT_EQ(d->GetText(), QStringLiteral("x abc y\r\n"));
    EXPECT_FALSE(d->Modified);
}

TEST_F(MultiClipboardTest, PasteReplacesTheSelectionWithTheEditorsWholeText)
{
    struct Case
    {
        const char *what;
        QString slot;
        QString edited;    // null: as shown
        QString after;
        QString selected;
    };
    // "old" at positions 2 to 5 is replaced. Slot text gains a final CRLF, an empty slot simply
    // deletes the selection, and text already ending in CRLF keeps a single one.
    const Case cases[] = {
        {"slot text gets a line break", "abc", QString(), "x abc\r\n y\r\n", "abc\r\n"},
        {"empty slot deletes the selection", "", QString(), "x  y\r\n", ""},
        {"edited text is pasted", "abc", "new\r\nlines\r\n", "x new\r\nlines\r\n y\r\n", "new\r\nlines\r\n"},
        {"Polish text", "żółw", QString(), "x żółw\r\n y\r\n", "żółw\r\n"},
    };
    for (const Case &c : cases) {
        ClipSlots()[3] = c.slot;
        TTextFile *d = docWithSelection(QStringLiteral("x old y"), 2, 5);
        pickAndOk(3, c.edited);
        d->MegaPaste();
        EXPECT_EQ(d->GetText(), c.after) << c.what;
        EXPECT_EQ(d->GetSelectedText(), c.selected) << c.what;
        EXPECT_TRUE(d->Modified) << c.what;
        EXPECT_EQ(ClipSlots()[3], c.slot) << c.what;
    }
}

TEST_F(MultiClipboardTest, WorksOnTheCurrentDocumentWhicheverAsked)
{
    TTextFile *asking = docWithSelection(QStringLiteral("first"), 0, 5);
    TTextFile *current = docWithSelection(QStringLiteral("second"), 0, 6);
    pickAndOk(1);
    // Copy acts on the host's current document, the last one made, not on the document it was
    // called on. With no current document, copy and paste change nothing.
    asking->MegaCopy();
    EXPECT_EQ(ClipSlots()[1], QStringLiteral("second"));
    host.setCurrent(nullptr);
    pickAndOk(2);
    current->MegaCopy();
    current->MegaPaste();
    EXPECT_EQ(ClipSlots()[2], QString());
    EXPECT_FALSE(current->Modified);
}

TEST_F(MultiClipboardTest, SlotCountBoundsTheList)
{
    ClipSlots() = QStringList{"a", "b", "c", "d", "e"};
    MegaClipModel five(host, MegaClipModel::PasteMode);
    EXPECT_EQ(five.items(), (QStringList{"0", "1", "2", "3", "4"}));
    five.select(4);
    EXPECT_EQ(five.editorText, QStringLiteral("e"));
    // Selecting past the slot count leaves nothing selected.
    five.select(5);
    EXPECT_EQ(five.selected(), -1);

    // No slot at all: nothing selected, OK in copy mode stores nothing and closes.
    ClipSlots() = QStringList();
    TTextFile *d = docWithSelection(QStringLiteral("abc"), 0, 3);
    MegaClipModel none(host, MegaClipModel::CopyMode);
    none.show();
    EXPECT_TRUE(none.items().isEmpty());
    EXPECT_EQ(none.selected(), -1);
    none.ok();
    EXPECT_TRUE(none.closed());
    EXPECT_TRUE(ClipSlots().isEmpty());
    EXPECT_FALSE(d->Modified);

    // The main window's popup refuses a slot item beyond the count.
    ClipSlots() = QStringList(2);
    QMenu popup;
    buildMegaClipMenu(&popup, [](int) {});
    MegaClipTarget target{[] { return QStringLiteral("sel"); }, [](const QString &) {}};
    // Item 9 is beyond the two slots and is ignored; item 1 stores the target's selection.
    megaClipSlotClicked(&popup, 9, target);
    EXPECT_EQ(ClipSlots(), QStringList(2));
    megaClipSlotClicked(&popup, 1, target);
    EXPECT_EQ(ClipSlots()[1], QStringLiteral("sel"));
}

TEST_F(MultiClipboardTest, WindowEnterPastesTheEditedTextAndEscCancels)
{
    ClipSlots()[0] = QStringLiteral("zero");
    TTextFile *d = docWithSelection(QStringLiteral("x old y"), 2, 5);
    MegaClipModel model(host, MegaClipModel::PasteMode);
    TFrmMegaClip window(model);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("MegaSchowek"));
    EXPECT_EQ(window.ListBox1->count(), 10);
    EXPECT_EQ(window.ListBox1->currentRow(), 0);
    EXPECT_EQ(window.SynEdit1->toPlainText(), QStringLiteral("zero"));
    EXPECT_EQ(window.btnOK->text(), QStringLiteral("&Wstaw"));
    window.SynEdit1->setPlainText(QStringLiteral("one\ntwo"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter in the editor acts as OK and pastes "one\ntwo" with CRLF line ends.
    QApplication::sendEvent(window.SynEdit1, &enter);
    EXPECT_TRUE(model.closed());
    EXPECT_EQ(d->GetText(), QStringLiteral("x one\r\ntwo\r\n y\r\n"));

    MegaClipModel copy(host, MegaClipModel::CopyMode);
    TFrmMegaClip copyWindow(copy);
    copyWindow.show();
    copyWindow.ListBox1->setCurrentRow(4);
    EXPECT_EQ(copy.selected(), 4);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape closes the copy window without storing anything in slot 4.
    QApplication::sendEvent(copyWindow.ListBox1, &esc);
    EXPECT_TRUE(copy.closed());
    EXPECT_EQ(ClipSlots()[4], QString());
}

TEST(EditorWholeText, EveryLineEndsWithCrLf)
{
    // Empty text stays empty, a missing final CRLF is added, a bare "\n" becomes CRLF, and an
    // existing CRLF is not doubled.
    const std::pair<QString, QString> cases[] = {
        {"", ""}, {"a", "a\r\n"}, {"a\r\n", "a\r\n"}, {"a\nb", "a\r\nb\r\n"}, {"a\r\n\r\n", "a\r\n\r\n"},
        {"\r\n", "\r\n"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(EditorWholeText(in), out) << in.toStdString();
}

} // namespace

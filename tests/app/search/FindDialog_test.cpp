/*
 * Tests the search commands on text documents, the find dialog's controls and the word proposed
 * from the caret. The document tests build documents through a test::SearchHost, which records
 * every find dialog shown (findShown) and every message (texts) and plays the user through the
 * findUser and megaClipUser callbacks. Search options, last search text and last replace text live
 * in the global searchState(), which carries over from one call or document to the next. Results
 * from a Find or Replace therefore drive every later FindNext, in whatever document it runs.
 */
#include "support/search/SearchHost.h"

#include "app/mainwindow/Actions.h"
#include "app/documents/DocumentActions.h"
#include "app/documents/EditorControl.h"
#include "app/search/FindDialog.h"
#include "platform/errors/Errors.h"
#include "platform/desktop/MessageService.h"
#include "platform/desktop/ComboBoxNames.h"

#include "support/AccessibleTree.h"
#include "support/Buddies.h"

#include <Qsci/qscilexerhtml.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>
#include <QGroupBox>
#include <QObject>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

// Compared whole against the entries of host.texts, which hold one caption-and-text pair per
// message the host showed.
const QString notFound = QStringLiteral("Ważna wiadomość|Nie znaleziono wyrażenia");

class DocumentSearchTest : public ::testing::Test
{
protected:
    // searchState() is global, so it is reset to keep options and texts left by an earlier test
    // out of this one.
    DocumentSearchTest() { test::resetSearchState(); }

    test::ProgramFolder folder;
    test::SearchHost host;

    static void select(TTextFile *d, int from, int to)
    {
        d->SetSelStart(from);
        d->SetSelEnd(to);
    }
    // Wraps a dialog edit so the dialog is always confirmed; a findUser that returns false stands
    // for a cancelled dialog, as in the replace test below.
    static std::function<bool(FindDialogValues &)> answer(std::function<void(FindDialogValues &)> edit)
    {
        return [edit](FindDialogValues &v) {
            edit(v);
            return true;
        };
    }
};

TEST_F(DocumentSearchTest, FindProposesTheWordAtTheCaretAndCancelKeepsTheRest)
{
    TTextFile *d = host.doc(QStringLiteral("alpha beta gamma"));
    searchState().SearchOptions = soMatchCase;
    d->SetSelStart(8);   // inside "beta"
    // No findUser is set here, so the dialog is shown with the proposed word and, as the test name
    // says, cancelled. The word still becomes LastSearchText, while SearchOptions and the text are
    // left alone.
    d->Find();
    ASSERT_EQ(host.findShown.size(), 1);
    EXPECT_EQ(host.findShown[0].text, QStringLiteral("beta"));
    EXPECT_FALSE(host.findShown[0].replaceMode);
    EXPECT_EQ(searchState().LastSearchText, QStringLiteral("beta"));
    EXPECT_EQ(searchState().SearchOptions, soMatchCase);
    EXPECT_EQ(d->GetSelStart(), 9);
    EXPECT_EQ(d->GetSelEnd(), 9);
    EXPECT_TRUE(host.texts.isEmpty());
}

TEST_F(DocumentSearchTest, FindFromTheStartThenFindNextGoesOnFromTheCaret)
{
    TTextFile *d = host.doc(QStringLiteral("ab x ab x ab"));
    d->SetSelStart(6);
    d->Modified = false;   // setting a position marks the document
    host.findUser = answer([](FindDialogValues &v) { v.text = QStringLiteral("ab"); });
    d->Find();
    EXPECT_EQ(d->GetSelectedText(), QStringLiteral("ab"));
    EXPECT_EQ(d->GetSelStart(), 1);
    // The dialog's default from-the-start choice saves soEntireScope, so the first match is the
    // one at 1 even though the caret was at 6.
    EXPECT_EQ(searchState().SearchOptions, soEntireScope);
    d->FindNext();
    EXPECT_EQ(d->GetSelStart(), 6);
    EXPECT_EQ(searchState().SearchOptions, 0);   // the from-the-start bit is gone for good
    d->FindNext();
    EXPECT_EQ(d->GetSelStart(), 11);
    // The fourth search finds nothing after 11: it shows the not-found message once and leaves the
    // selection where it was.
    d->FindNext();
    EXPECT_EQ(host.texts, QStringList{notFound});
    EXPECT_EQ(d->GetSelStart(), 11);
    // Navigating and selecting matches does not mark the document as modified.
    EXPECT_FALSE(d->Modified);
}

TEST_F(DocumentSearchTest, FindWithNothingFoundTellsTheUser)
{
    TTextFile *d = host.doc(QStringLiteral("abc\r\n"));
    host.findUser = answer([](FindDialogValues &v) { v.text = QStringLiteral("zz"); });
    d->Find();
    EXPECT_EQ(host.texts, QStringList{notFound});
    // The search text is saved even when nothing matches.
    EXPECT_EQ(searchState().LastSearchText, QStringLiteral("zz"));
}

TEST_F(DocumentSearchTest, ReplaceAllThenFindNextInAnotherDocumentReplacesFromTheCaretOn)
{
    TTextFile *first = host.doc(QStringLiteral("cat dog cat\r\ncat"));
    host.findUser = answer([](FindDialogValues &v) {
        v.text = QStringLiteral("cat");
        v.replaceText = QStringLiteral("cow");
        v.replaceAll = true;
    });
    first->Replace();
    ASSERT_EQ(host.findShown.size(), 1);
    EXPECT_TRUE(host.findShown[0].replaceMode);
    // GetText ends the last line with CRLF, so the expected text carries one the input did not.
    // The match after the line break is replaced as well.
    EXPECT_EQ(first->GetText(), QStringLiteral("cow dog cow\r\ncow\r\n"));
    EXPECT_TRUE(first->Modified);
    EXPECT_EQ(searchState().LastReplaceText, QStringLiteral("cow"));
    // Both replace bits and the from-the-start bit are saved, so a later FindNext replaces instead
    // of only selecting.
    EXPECT_EQ(searchState().SearchOptions, soReplace | soReplaceAll | soEntireScope);

    TTextFile *second = host.doc(QStringLiteral("cat cat cat"));
    second->SetSelStart(2);
    // The saved replace-all options now act on this document, but without the from-the-start bit:
    // with the caret at 2 the first "cat" is skipped, giving "cat cow cow".
    second->FindNext();
    EXPECT_EQ(second->GetText(), QStringLiteral("cat cow cow\r\n"));
    EXPECT_TRUE(second->Modified);
    EXPECT_TRUE(host.texts.isEmpty());
}

TEST_F(DocumentSearchTest, ReplaceOneAtATimeAndCancelledReplaceChangesNothing)
{
    TTextFile *d = host.doc(QStringLiteral("a1 a1 a1"));
    host.findUser = answer([](FindDialogValues &v) {
        v.text = QStringLiteral("a1");
        v.replaceText = QStringLiteral("b22");
    });
    d->Replace();
    // Without replaceAll only the first match is replaced; each FindNext then replaces the next
    // one.
    EXPECT_EQ(d->GetText(), QStringLiteral("b22 a1 a1\r\n"));
    d->FindNext();
    EXPECT_EQ(d->GetText(), QStringLiteral("b22 b22 a1\r\n"));

    // Answering false discards what was typed in the dialog: neither LastSearchText nor the text
    // change.
    host.findUser = [](FindDialogValues &v) {
        v.text = QStringLiteral("zzz");
        return false;
    };
    d->Replace();
    EXPECT_EQ(searchState().LastSearchText, QStringLiteral("a1"));
    EXPECT_EQ(d->GetText(), QStringLiteral("b22 b22 a1\r\n"));
}

TEST_F(DocumentSearchTest, SelectedOnlyReplaceAllStaysInTheSelection)
{
    TTextFile *d = host.doc(QStringLiteral("xx\r\nxx\r\nxx"));
    // With CRLF line ends, 0..8 spans exactly the first two lines (x0 x1 \r2 \n3 x4 x5 \r6 \n7),
    // so the third line must stay "xx".
    select(d, 0, 8);
    host.findUser = answer([](FindDialogValues &v) {
        v.text = QStringLiteral("x");
        v.replaceText = QStringLiteral("ó");
        v.replaceAll = true;
        v.selectedOnly = true;
    });
    d->Replace();
    EXPECT_EQ(d->GetText(), QStringLiteral("óó\r\nóó\r\nxx\r\n"));
}

// The dialogs run an event loop in which an automation client may close the document that opened
// them (and its editor goes with the loop's deferred deletes): confirming them then answers the
// closed-document error instead of searching a freed editor.
TEST_F(DocumentSearchTest, ADocumentClosedWhileItsDialogIsOpen)
{
    // Closes the document from inside the dialog callback. Flushing DeferredDelete frees it as the
    // dialog's event loop would, so the QPointer turns null.
    const auto closeUnder = [](QPointer<TTextFile> d) {
        d->Modified = false;
        d->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Each search command is run through a member pointer, so one loop checks that every command
    // answers a document closed under its dialog.
    const struct
    {
        const char *what;
        void (TTextFile::*op)();
    } cases[] = {{"Find", &TTextFile::Find}, {"Replace", &TTextFile::Replace},
                 {"MegaCopy", &TTextFile::MegaCopy}, {"MegaPaste", &TTextFile::MegaPaste}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<TTextFile> d = host.doc(QStringLiteral("one two one"));
        // The lambdas capture the loop's QPointer by reference and are replaced on each pass. Find
        // and Replace close through findUser, the clipboard commands through megaClipUser.
        host.findUser = [&](FindDialogValues &v) {
            closeUnder(d);
            v.text = QStringLiteral("one");
            v.replaceText = QStringLiteral("1");
            return true;
        };
        host.megaClipUser = [&](MegaClipModel &m) {
            m.show();
            closeUnder(d);
            m.ok();
        };
        try {
            ((*d).*c.op)();
            // Reached only if the command returned normally after its document was closed.
            ADD_FAILURE() << "no error";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Dokument został już zamknięty"));
        }
        // The document is gone and the host holds none, so no freed editor was searched
        // afterwards.
        EXPECT_TRUE(d.isNull());
        EXPECT_EQ(host.documentCount(), 0);
    }
}

TEST_F(DocumentSearchTest, ActionsCallTheCurrentDocument)
{
    QObject owner;
    TActionList actions(&owner);
    installDocumentActions(actions);
    TTextFile *d = host.doc(QStringLiteral("one two one"));
    // The action for the next search uses the saved text. With the caret at 1 it skips the "one"
    // at the start and selects the one at 9.
    searchState().LastSearchText = QStringLiteral("one");
    d->SetSelStart(1);
    actions.execute(actions.indexOf(QStringLiteral("Edycja_Znajdz_Nastepny")));
    EXPECT_EQ(d->GetSelStart(), 9);
    actions.execute(actions.indexOf(QStringLiteral("Edycja_Znajdz")));
    actions.execute(actions.indexOf(QStringLiteral("Edycja_Znajdz_Zastap")));
    // The other two actions each opened a find dialog; the second was opened in replace mode.
    EXPECT_EQ(host.findShown.size(), 2);
    EXPECT_TRUE(host.findShown[1].replaceMode);
    int megaClipRuns = 0;
    host.megaClipUser = [&](MegaClipModel &m) {
        ++megaClipRuns;
        // While the clipboard dialog runs, FrmMegaClip() points at the model being shown; after
        // the cancel it is null again.
        EXPECT_EQ(FrmMegaClip(), &m);
        m.cancel();
    };
    actions.execute(actions.indexOf(QStringLiteral("Edycja_Kopiuj_Do_Megaschowka")));
    actions.execute(actions.indexOf(QStringLiteral("Edycja_Wstaw_Z_Megaschowka")));
    EXPECT_EQ(megaClipRuns, 2);
    EXPECT_EQ(FrmMegaClip(), nullptr);
}

} // namespace

namespace {

// The dialog shows its values and gives them back unchanged; each control maps to its own value.
TEST(FindDialogView, ControlsRoundTripTheirValues)
{
    const zolvi::ComboBoxNames names; // as the main window holds for the whole program
    FindDialogValues in;
    in.text = QStringLiteral("słowo");
    in.history = QStringList{QStringLiteral("old")};
    in.replaceText = QStringLiteral("r");
    in.replaceAll = true;
    in.wholeWord = true;
    in.entireScope = false;
    in.backward = true;
    // The dialog is built from the values: entireScope false checks rbFromCursor, and backward
    // checks rbBackward.
    TfrmFind find(in);
    EXPECT_EQ(find.windowTitle(), QStringLiteral("Znajdź tekst..."));
    // The replace panel stays hidden unless replaceMode is set.
    EXPECT_TRUE(find.PanelRep->isHidden());
    EXPECT_TRUE(find.rbFromCursor->isChecked());
    EXPECT_TRUE(find.rbGlobal->isChecked());
    EXPECT_TRUE(find.rbBackward->isChecked());
    EXPECT_FALSE(find.cbMatchCase->isChecked());
    const FindDialogValues out = find.values();
    EXPECT_EQ(out.text, in.text);
    EXPECT_EQ(out.history, in.history);
    EXPECT_EQ(out.searchBits(), in.searchBits());
    EXPECT_EQ(out.replaceText, in.replaceText);
    EXPECT_TRUE(out.replaceAll);

    // Confirming a search appends the current text at the end of the history and keeps it in the
    // field.
    find.btnFindClick();
    EXPECT_EQ(find.values().history, (QStringList{QStringLiteral("old"), QStringLiteral("słowo")}));
    EXPECT_EQ(find.values().text, QStringLiteral("słowo"));

    FindDialogValues replaceIn;
    replaceIn.replaceMode = true;
    TfrmFind replace(replaceIn);
    EXPECT_FALSE(replace.PanelRep->isHidden());
    // Showing the replace panel makes the window exactly 30 pixels taller.
    EXPECT_EQ(replace.height(), find.height() + 30);
    replace.cbMatchCase->setChecked(true);
    replace.rbSelectedOnly->setChecked(true);
    // searchBits has no replace bit even in replace mode. soEntireScope comes from the default of
    // a fresh FindDialogValues, since replaceIn never set it.
    EXPECT_EQ(replace.values().searchBits(), soMatchCase | soSelectedOnly | soEntireScope);
    // Every input field has a label attached, checked through the accessible tree.
    EXPECT_EQ(test::FieldsWithoutLabel(&replace), QStringList());
    EXPECT_EQ(test::LabelOf(&replace, replace.cbFindText), QStringLiteral("Tekst:"));
    EXPECT_EQ(test::LabelOf(&replace, replace.edReplace), QStringLiteral("Zastąp tekstem:"));
    replace.show(); // laid out: both fields take most of the window's width
    EXPECT_GE(replace.edReplace->width(), replace.width() / 2);
    EXPECT_GE(replace.cbFindText->width(), replace.width() / 2);
    find.show();
    for (TfrmFind *dialog : {&find, &replace}) {
        // Each control must have a name, and no two controls in a dialog may share one.
        EXPECT_EQ(test::UnnamedControls(dialog), QStringList());
        EXPECT_EQ(test::SameNamedControls(dialog), QStringList());
    }
}

} // namespace

namespace {

TEST(WordProposal, TheWordAroundTheCaret)
{
    struct Case
    {
        int caret;
        QString word;
    };
    // Offsets count characters, not bytes: ż is at 4, w at 7, '_' at 8, '2' at 9, '.' at 10, 'x'
    // at 11 and "next" starts at 14 after CRLF.
    const QString line = QStringLiteral("ab  żółw_2.x\r\nnext");
    // A caret just after a word still takes that word (2 gives "ab", 10 gives "żółw_2"), and a
    // caret between spaces gives an empty word. '_' and digits count as word characters, while '.'
    // does not.
    const Case cases[] = {{0, "ab"}, {1, "ab"}, {2, "ab"}, {3, ""}, {4, "żółw_2"}, {7, "żółw_2"}, {10, "żółw_2"},
                          {11, "x"}, {14, "next"}};
    EditorControl editor;
    QsciLexerHTML html;
    // The same answers are required with no lexer and with the HTML lexer attached; the text is
    // reset after each attach.
    for (QsciLexer *lexer : {static_cast<QsciLexer *>(nullptr), static_cast<QsciLexer *>(&html)}) {
        editor.attachLexer(lexer);
        editor.setModelText(line);
        for (const Case &c : cases) {
            editor.setSelStart(c.caret);
            EXPECT_EQ(editor.wordAtCaret(), c.word) << c.caret << (lexer ? " html" : "");
        }
        editor.setSelStart(1);
        editor.setSelEnd(8);
        // Asking for the word with a selection present must leave that selection unchanged; 1..8
        // reads "b  żółw", with the end exclusive.
        editor.wordAtCaret();
        EXPECT_EQ(editor.selectedModelText(), QStringLiteral("b  żółw"));
    }
    // html is destroyed before editor because locals are destroyed in reverse order, so the lexer
    // is detached first.
    editor.attachLexer(nullptr);
}

} // namespace

/*
 * Exercises EditorControl, a QsciScintilla-derived editor, through its model view. Loaded text
 * comes back with CR LF after every line. Offsets are written 0-based and read 1-based, and they
 * map to rows and columns that may lie in virtual space past a line's end. Undo keeps a
 * configurable depth for calls and typed keys alike. Further tests cover the accessibility text
 * interface, smart tab, the clipboard, settings, and reads that walk the buffer in place, each
 * compared with what the whole model text gives. Every test gets a fresh control from the fixture.
 */
#include "support/documents/TestApp.h"
#include "app/documents/EditorControl.h"
#include "platform/text/Cp1250.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <climits>
#include <utility>

using zolvi::EditorControl;

namespace {

class EditorControlTest : public ::testing::Test
{
protected:
    // Runs before each test body; by then the fixture's constructor has already built the control
    // member.
    void SetUp() override { zolvi::test::app(); }
    EditorControl ed;
};

TEST_F(EditorControlTest, ModelTextEndsEveryLineWithCrLf)
{
    // Every non-empty line, the last one included, ends in CR LF, whether it had LF, CR, CR LF or
    // no break at all; empty input stays empty rather than gaining a line.
    struct Case { QString in, out; } cases[] = {
        {"", ""},
        {"abc", "abc\r\n"},
        {"abc\n", "abc\r\n"},
        {"abc\r\nde\r\n", "abc\r\nde\r\n"},
        {"a\rb", "a\r\nb\r\n"},
        {"\n", "\r\n"},
        {"x\n\ny", "x\r\n\r\ny\r\n"},
    };
    for (const auto &c : cases) {
        // Each load replaces the previous case's text, so the cases stay independent on one
        // control.
        ed.loadModelText(c.in);
        EXPECT_EQ(ed.modelText(), c.out) << c.in.toStdString();
    }
}

TEST_F(EditorControlTest, OffsetTable)
{
    ed.loadModelText("abc\r\nde");
    ed.setCaretRow(2);
    ed.setCaretCol(1);
    // Row 2, column 1 follows "abc" and CR LF, five characters, so the 1-based read is 6.
    EXPECT_EQ(ed.selStart(), 6);
    EXPECT_EQ(ed.caretRow(), 2);
    EXPECT_EQ(ed.caretCol(), 1);

    // 0-based write -> (row, col, 1-based read)
    struct Case { int write, row, col, read; } cases[] = {
        {5, 2, 1, 6}, {6, 2, 2, 7}, {0, 1, 1, 1}, {3, 1, 4, 4},
        {4, 1, 4, 4},      // inside the line break: just after the line's last character
        {1000, 2, 3, 8},   // beyond the text: end of the last line
        {-5, 1, 1, 1},
    };
    for (const auto &c : cases) {
        // Writing the start also collapses the selection, which is why selEnd reads the same
        // value; for example, write 1000 clamps to just after "de", giving 5 + 2 + 1 = 8.
        ed.setSelStart(c.write);
        EXPECT_EQ(ed.caretRow(), c.row) << c.write;
        EXPECT_EQ(ed.caretCol(), c.col) << c.write;
        EXPECT_EQ(ed.selStart(), c.read) << c.write;
        EXPECT_EQ(ed.selEnd(), c.read) << c.write;
    }
}

TEST_F(EditorControlTest, EmptyDocument)
{
    ed.loadModelText("");
    // Even with no text, the 1-based read starts at 1, and no CR LF is added.
    EXPECT_EQ(ed.selStart(), 1);
    EXPECT_EQ(ed.modelText(), "");
}

TEST_F(EditorControlTest, PolishLettersCountAsOneCharacter)
{
    ed.loadModelText(QString::fromUtf8("żółć\nąę"));
    ed.setSelStart(6);   // ż ó ł ć CR LF -> start of line 2
    EXPECT_EQ(ed.caretRow(), 2);
    EXPECT_EQ(ed.caretCol(), 1);
    ed.setSelStart(7);
    EXPECT_EQ(ed.caretCol(), 2);
    // Write 7 is the character after "ą", that is 6 + 1, in column 2; the read adds one, giving 8.
    EXPECT_EQ(ed.selStart(), 8);
    ed.setSelStart(1);
    // setSelEnd keeps the start, so 0-based 1 to 3 selects the second and third letters and reads
    // back as 2 and 4.
    ed.setSelEnd(3);
    EXPECT_EQ(ed.selectedModelText(), QString::fromUtf8("ół"));
    EXPECT_EQ(ed.selStart(), 2);
    EXPECT_EQ(ed.selEnd(), 4);
}

TEST_F(EditorControlTest, CaretInVirtualSpace)
{
    ed.loadModelText("ab\ncdef");
    ed.setCaretRow(1);
    ed.setCaretCol(6);   // three columns beyond "ab"
    EXPECT_EQ(ed.caretCol(), 6);
    // Virtual columns count in the read: column 6 of row 1 reads as 6, although the row holds only
    // "ab".
    EXPECT_EQ(ed.selStart(), 6);
    ed.setCaretRow(2);   // keeps the column
    EXPECT_EQ(ed.caretCol(), 6);
    // Row 2 starts after "ab" and CR LF, four characters, so the same column reads 4 + 6.
    EXPECT_EQ(ed.selStart(), 4 + 6);
    ed.setCaretRow(1);
    // Replacing at a virtual column first fills the gap with spaces, three after "ab", and then
    // puts X in column 6.
    ed.replaceSelectionText("X");
    EXPECT_EQ(ed.modelText(), "ab   X\r\ncdef\r\n");
}

// Any int is a column or a row: far beyond the line's end the caret stops at a bounded virtual column.
TEST_F(EditorControlTest, CaretAtTheEdgesOfTheIntRange)
{
    ed.loadModelText("ab\ncdef");
    // Row 1 "ab" ends at column 3, and 100000 virtual columns beyond that give 100003.
    const int edge = 2 + 100000 + 1; // the line's end plus the most virtual columns
    const struct
    {
        int row, col;
        int wantRow, wantCol;
    } cases[] = {
        {1, 800000, 1, edge},
        {1, INT_MAX, 1, edge},
        {1, INT_MIN, 1, 1},
        {INT_MIN, 3, 1, 3},
        {INT_MAX, 2, 2, 2},
    };
    // The cases run in order on one caret, and the row is set before the column, so each column is
    // bounded by the chosen row; INT_MIN rows fall to row 1 and INT_MAX rows to the last row, 2.
    for (const auto &c : cases) {
        ed.setCaretRow(c.row);
        ed.setCaretCol(c.col);
        EXPECT_EQ(ed.caretRow(), c.wantRow) << c.row << "," << c.col;
        EXPECT_EQ(ed.caretCol(), c.wantCol) << c.row << "," << c.col;
    }
}

TEST_F(EditorControlTest, SelectionTextAndReplace)
{
    ed.loadModelText("one\ntwo\nthree");
    ed.setSelStart(2);
    ed.setSelEnd(7);
    // 0-based 2 to 7 covers "e", CR, LF, "t" and "w", so a line break counts as two characters
    // here.
    EXPECT_EQ(ed.selectedModelText(), "e\r\ntw");
    ed.replaceSelectionText("E\r\nT");
    EXPECT_EQ(ed.modelText(), "onE\r\nTo\r\nthree\r\n");
}

TEST_F(EditorControlTest, UndoDepthIsKeptAndChangeable)
{
    zolvi::EditorSettings s;
    s.maxUndo = 2;
    ed.applySettings(s);
    ed.loadModelText("");
    for (const char *t : {"a", "b", "c"}) {
        // Each call inserts at the caret, which then stands after the insert, so the three calls
        // build "abc" as three undo steps.
        ed.replaceSelectionText(t);
    }
    EXPECT_EQ(ed.modelText(), "abc\r\n");
    for (int i = 0; i < 3; ++i)
        ed.undoEdit();
    EXPECT_EQ(ed.modelText(), "a\r\n");
    ed.redoEdit();
    ed.redoEdit();
    EXPECT_EQ(ed.modelText(), "abc\r\n");

    s.maxUndo = 5;
    ed.applySettings(s);   // text and history remain
    EXPECT_EQ(ed.modelText(), "abc\r\n");
    ed.undoEdit();
    EXPECT_EQ(ed.modelText(), "ab\r\n");
    ed.redoEdit();
    for (const char *t : {"d", "e", "f", "g"})
        ed.replaceSelectionText(t);
    for (int i = 0; i < 10; ++i)
        ed.undoEdit();
    EXPECT_EQ(ed.modelText(), "ab\r\n");   // five steps back: g f e d c

    // The undo key keeps the depth too.
    s.maxUndo = 1;
    ed.applySettings(s);
    ed.replaceSelectionText("x");
    ed.replaceSelectionText("y");
    // After "x" and "y", a depth of 1 lets Ctrl+Z undo only "y", so the second press leaves "abx".
    QKeyEvent undoKey(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QApplication::sendEvent(&ed, &undoKey);
    QApplication::sendEvent(&ed, &undoKey);
    EXPECT_EQ(ed.modelText(), "abx\r\n");
}

// Typed keys are undone in the steps the control groups them in, within the undo depth, and every change
// they make is reported; the same with and without an accessibility client.
TEST_F(EditorControlTest, TypedKeysUndoInStepsAndReportChanges)
{
    // Sends a press and then its release, as a real keystroke does, with the given text and
    // modifiers.
    const auto press = [this](int key, const QString &text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(&ed, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(&ed, &up);
    };
    for (const bool client : {false, true}) {
        // The same key sequence runs once without and once with an accessibility client active.
        QAccessible::setActive(client);
        zolvi::EditorSettings s;
        s.maxUndo = 2;
        ed.applySettings(s);
        ed.loadModelText("x");
        // 0-based 1 puts the caret after "x".
        ed.setSelStart(1);
        int changes = 0, lineChanges = 0;
        const auto c1 = QObject::connect(&ed, &QsciScintilla::textChanged, [&] { ++changes; });
        const auto c2 = QObject::connect(&ed, &QsciScintilla::linesChanged, [&] { ++lineChanges; });

        press(Qt::Key_A, "a");   // one step: "ab", the line break and "c"
        EXPECT_GT(changes, 0) << client;
        press(Qt::Key_Shift, {}, Qt::ShiftModifier);
        press(Qt::Key_B, "B", Qt::ShiftModifier);
        press(Qt::Key_Return, "\r");
        EXPECT_GT(lineChanges, 0) << client;
        press(Qt::Key_C, "c");
        press(Qt::Key_Backspace, "\b");   // one step: both deletions
        // Reset so that the check below sees only the second Backspace, which removes the line
        // break once the first has removed "c".
        lineChanges = 0;
        press(Qt::Key_Backspace, "\b");
        EXPECT_GT(lineChanges, 0) << client;
        press(Qt::Key_D, "d");   // one step
        press(Qt::Key_E, "e");
        EXPECT_EQ(ed.modelText(), "xaBde\r\n") << client;

        changes = 0;
        // Depth 2 stops the five undos after two steps, "de" and the pair of Backspaces, leaving
        // the typed "aB", the break and "c".
        for (int i = 0; i < 5; ++i)
            ed.undoEdit();
        EXPECT_EQ(ed.modelText(), "xaB\r\nc\r\n") << client;   // two steps back
        EXPECT_GT(changes, 0) << client;
        // Without disconnecting, these lambdas would keep counting into this iteration's counters
        // after those go out of scope.
        QObject::disconnect(c1);
        QObject::disconnect(c2);
    }
    // Leaves later tests without an accessibility client.
    QAccessible::setActive(false);
}

// A screen reader reads the text by UTF-16 offsets (a line break one unit): characters, words and lines
// around an offset, the selection, and edits.
TEST_F(EditorControlTest, AccessibleTextAnswersOffsetsAndHearsTypedKeys)
{
    ed.loadModelText(QString::fromUtf8("zażółć\ngęślą 😀 jaźń\n"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&ed);
    ASSERT_NE(iface, nullptr);
    QAccessibleTextInterface *text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    const QString whole = QString::fromUtf8("zażółć\ngęślą 😀 jaźń\n");
    // In UTF-16 units, "z" to "ć" occupy 0 to 5, the LF is 6 and "g" is 7, the emoji spans 13 and
    // 14 as a surrogate pair, "j" is 16 and the final LF is 20, making 21 units, while the model
    // holds CR LF.
    EXPECT_EQ(text->characterCount(), whole.size());
    EXPECT_EQ(text->text(0, -1), whole);
    int start = 0, end = 0;
    const struct
    {
        int offset;
        QAccessible::TextBoundaryType type;
        int direction; // -1 before, 0 at, 1 after
        const char *piece;
        int start;
    } cases[] = {
        {3, QAccessible::CharBoundary, 0, "ó", 3},
        {9, QAccessible::LineBoundary, 0, "gęślą 😀 jaźń\n", 7},
        {9, QAccessible::LineBoundary, -1, "zażółć\n", 0},
        {2, QAccessible::LineBoundary, 1, "gęślą 😀 jaźń\n", 7},
        {17, QAccessible::WordBoundary, 0, "jaźń", 16},
        {8, QAccessible::WordBoundary, 0, "gęślą", 7},
        {13, QAccessible::CharBoundary, 0, "😀", 13},
    };
    for (const auto &c : cases) {
        QString piece;
        if (c.direction < 0)
            piece = text->textBeforeOffset(c.offset, c.type, &start, &end);
        else if (c.direction > 0)
            piece = text->textAfterOffset(c.offset, c.type, &start, &end);
        else
            piece = text->textAtOffset(c.offset, c.type, &start, &end);
        EXPECT_EQ(piece, QString::fromUtf8(c.piece)) << c.offset << " " << c.type << " " << c.direction;
        EXPECT_EQ(start, c.start) << c.offset << " " << c.type << " " << c.direction;
        // The end is the start plus the piece's UTF-16 length, for example 13 + 2 = 15 for the
        // emoji.
        EXPECT_EQ(end, c.start + QString::fromUtf8(c.piece).size());
    }
    // Offsets 7 to 12 cover exactly "gęślą", and the model selection must agree with the one
    // reported back.
    text->setSelection(0, 7, 12);
    EXPECT_EQ(ed.selectedModelText(), QString::fromUtf8("gęślą"));
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(7, 12));

    // Typing through the accessible interface edits the text.
    text->setCursorPosition(20);
    // Offset 20 lies just before the final LF, after "ń", so the x lands at the end of "jaźń".
    iface->editableTextInterface()->insertText(20, QStringLiteral("x"));
    EXPECT_EQ(text->text(16, 21), QString::fromUtf8("jaźńx"));
}

TEST_F(EditorControlTest, SmartTabGoesBelowNextWordOfLineAbove)
{
    ed.loadModelText("if  (a)   then\n");
    ed.setCaretRow(2);
    ed.setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(&ed, &tab);
    // Words in row 1 start at columns 1, 5 and 11, so the first Tab from column 1 goes to 5, under
    // "(a)", and the second goes to 11, under "then".
    EXPECT_EQ(ed.caretCol(), 5);
    QApplication::sendEvent(&ed, &tab);
    EXPECT_EQ(ed.caretCol(), 11);
    QApplication::sendEvent(&ed, &tab);   // nothing further above: next tab stop
    EXPECT_EQ(ed.caretCol(), 17);
    // The caret moved by inserting spaces, 16 of them, up to column 17.
    EXPECT_EQ(ed.modelText(), "if  (a)   then\r\n                \r\n");
}

TEST_F(EditorControlTest, ClipboardCommands)
{
    ed.loadModelText("hello\nworld");
    ed.setSelStart(0);
    ed.setSelEnd(0);
    ed.copyToClipboard();
    // An empty selection copies nothing, so the clipboard reads empty.
    EXPECT_EQ(QApplication::clipboard()->text(), "");
    ed.setSelEnd(9);
    ed.cutToClipboard();
    // 0-based 0 to 9 covers "hello", CR LF and "wo", and the clipboard receives a bare LF.
    EXPECT_EQ(QApplication::clipboard()->text(), "hello\nwo");
    EXPECT_EQ(ed.modelText(), "rld\r\n");
    // The caret stays at the cut point, so pasting puts the text back in place.
    ed.pasteFromClipboard();
    EXPECT_EQ(ed.modelText(), "hello\r\nworld\r\n");
    // The paste undoes as a single step.
    ed.undoEdit();
    EXPECT_EQ(ed.modelText(), "rld\r\n");
}

TEST_F(EditorControlTest, NulCharactersSurvive)
{
    const QString text = QString("a") + QChar(0) + "b\n";
    ed.loadModelText(text);
    // The NUL survives loading and reading; only the line break changes.
    EXPECT_EQ(ed.modelText(), QString("a") + QChar(0) + "b\r\n");
}

// Length, file bytes and the tag-position test read the buffer in place; each must answer what the
// whole model text gives, also with the buffer's gap inside the text.
TEST_F(EditorControlTest, InPlaceReadsAgreeWithTheWholeText)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString texts[] = {
        "",
        "\n",
        "<table border=1>",
        "x</p>\n<br/> a > b\n",
        "<td\r\nx<a\tb/c=d e>",
        QString::fromUtf8("ż<p>zażółć <b class=x>") + emoji + "<i>\n",
        QString::fromUtf8("€ 中 <img ") + QChar(0) + QString::fromUtf8("ąęĄŚśŹź"),
        "plain text without brackets\n\n",
    };
    for (const QString &text : texts) {
        // -1 loads without an edit, while 1 and 7 insert "<u" at that offset, leaving the buffer's
        // gap inside the text.
        for (const int gapAt : {-1, 1, 7}) {
            ed.loadModelText(text);
            if (gapAt >= 0) {
                // Short texts such as "" or "\n" clamp the insert to their end.
                ed.setSelStart(std::min(gapAt, int(ed.modelText().size())));
                ed.replaceSelectionText("<u");
            }
            const QString model = ed.modelText();
            const std::string what = model.toStdString() + " gap " + std::to_string(gapAt);
            // modelLength counts the model's UTF-16 units, with CR LF as two.
            EXPECT_EQ(ed.modelLength(), model.size()) << what;
            for (const char *lineBreak : {"\r\n", "\n", "\r"}) {
                bool lossy = false, wholeLossy = false;
                const QByteArray whole =
                    zolvi::Cp1250::encode(QString(model).replace("\r\n", lineBreak), &wholeLossy);
                EXPECT_EQ(ed.modelBytesCp1250(lineBreak, &lossy), whole) << what;
                EXPECT_EQ(lossy, wholeLossy) << what;
                // The table variant must equal converting the whole CP1250 bytes afterwards.
                EXPECT_EQ(ed.modelBytesCp1250(lineBreak, nullptr, &zolvi::Win2IsoTable()), zolvi::ConvertWin2Iso(whole))
                    << what;
            }
            // Positions -1 and size + 1 also test both ends beyond the text.
            for (int pos = -1; pos <= model.size() + 1; ++pos) {
                bool inTag = false, inTagWhole = false;
                int start = -1, startWhole = -1;
                QString name, nameWhole;
                zolvi::CheckInTag(pos, zolvi::EditorTagText(ed), inTag, start, name);
                zolvi::CheckInTag(pos, model, inTagWhole, startWhole, nameWhole);
                EXPECT_EQ(inTag, inTagWhole) << what << " pos " << pos;
                EXPECT_EQ(start, startWhole) << what << " pos " << pos;
                EXPECT_EQ(name, nameWhole) << what << " pos " << pos;
            }
        }
    }
}

} // namespace

namespace {

// Saving encodes the text in pieces: characters, line breaks and the buffer's gap fall on every
// piece's edge somewhere in these texts, and every byte is still the whole text's.
TEST_F(EditorControlTest, LongTextsEncodeAsTheWholeText)
{
    const QString texts[] = {
        QString::fromUtf8("ą\n").repeated(50000),
        QString::fromUtf8("ż").repeated(70000) + QString::fromUtf8("€ 中"),
        QString(70001, QChar('a')) + QString::fromUtf8("\nŁ").repeated(30000) + "\n\n",
    };
    for (const QString &text : texts) {
        ed.loadModelText(text);
        // Offset 65535 lies inside each text, since all of them exceed 65535 characters, so the
        // edit and the gap sit there.
        ed.setSelStart(65535);
        ed.replaceSelectionText(QString::fromUtf8("ś"));
        const QString model = ed.modelText();
        for (const char *lineBreak : {"\r\n", "\n", "\r"}) {
            const QString onDisk = QString(model).replace("\r\n", lineBreak);
            const std::string what = std::to_string(text.size()) + " " + QByteArray(lineBreak).toHex().toStdString();
            bool lossy = false, wholeLossy = false;
            const QByteArray whole = zolvi::Cp1250::encode(onDisk, &wholeLossy);
            EXPECT_TRUE(ed.modelBytesCp1250(lineBreak, &lossy) == whole) << what;
            EXPECT_EQ(lossy, wholeLossy) << what;
            // Passing true makes the UTF-8 bytes start with the EF BB BF byte-order mark.
            EXPECT_TRUE(ed.modelBytesUtf8(lineBreak, true) == "\xEF\xBB\xBF" + onDisk.toUtf8()) << what;
        }
    }
}

TEST_F(EditorControlTest, SetUpAndSettings)
{
    // The defaults before any settings are applied: tab width, spaces, an edge line at column 80,
    // and auto-indent.
    EXPECT_EQ(ed.tabWidth(), EditorControl::TabWidth);
    EXPECT_FALSE(ed.indentationsUseTabs());
    EXPECT_EQ(ed.edgeColumn(), 80);
    EXPECT_EQ(ed.edgeMode(), QsciScintilla::EdgeLine);
    EXPECT_TRUE(ed.autoIndent());

    ed.loadModelText("a\nb\nc");
    zolvi::EditorSettings s;
    s.editorFontName = "DejaVu Sans Mono";
    s.editorFontSize = 13;
    s.editorColor = QColor(0x10, 0x20, 0x30);
    s.gutterColor = QColor(0x40, 0x50, 0x60);
    // A hidden gutter has no width; line numbers show as a number margin, or as right-justified
    // margin text when numbering starts at 0.
    struct Case { bool visible, numbers, zero; int type; bool hasWidth; QString line1; } cases[] = {
        {false, true, false, -1, false, ""},
        {true, false, false, QsciScintilla::SymbolMargin, true, ""},
        {true, true, false, QsciScintilla::NumberMargin, true, ""},
        {true, true, true, QsciScintilla::TextMarginRightJustified, true, "1"},
    };
    for (const auto &c : cases) {
        s.gutterVisible = c.visible;
        s.gutterLineNumbers = c.numbers;
        s.gutterZeroStart = c.zero;
        ed.applySettings(s);
        EXPECT_EQ(ed.marginWidth(0) > 0, c.hasWidth);
        if (c.type >= 0) {
            EXPECT_EQ(ed.marginType(0), c.type);
        }
        char buffer[16] = {};
        // Margin text is read for line index 1; the other margin types leave the buffer empty.
        ed.SendScintilla(QsciScintillaBase::SCI_MARGINGETTEXT, 1UL, buffer);
        EXPECT_EQ(QString::fromLatin1(buffer), c.line1);   // numbering from 0: line 2 shows "1"
    }
    char font[64] = {};
    ed.SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, QsciScintillaBase::STYLE_DEFAULT, font);
    EXPECT_STREQ(font, "DejaVu Sans Mono");
    EXPECT_EQ(ed.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, QsciScintillaBase::STYLE_DEFAULT), 13);
    // Scintilla returns colours as 0xBBGGRR, so RGB 10 20 30 reads as 0x302010, and the gutter
    // colour sets the line-number style.
    EXPECT_EQ(ed.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_DEFAULT), 0x302010);
    EXPECT_EQ(ed.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_LINENUMBER), 0x605040);
    // Applying settings leaves the text untouched.
    EXPECT_EQ(ed.modelText(), "a\r\nb\r\nc\r\n");
}

} // namespace

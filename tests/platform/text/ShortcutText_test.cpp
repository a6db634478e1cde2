/*
 * Checks the conversions between three forms: a TShortCut (modifier flags ORed onto a
 * windows-style virtual-key code), its text such as "Shift+Ctrl+F", and a QKeySequence. The first
 * test runs each case all four ways, so naming, parsing and key mapping must agree with one
 * another. The second test covers what reading and converting accept or reject; failure gives 0 or
 * an empty result.
 */
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "platform/text/ShortcutText.h"

using namespace zolvi;

TEST(ShortcutText, TextsBothWays)
{
    // Letters and digits are their own characters as key codes; 0x72 is F3 and 0x87 is F24, so the
    // function keys run up from 0x70. 0x6B is the keypad plus, which maps to Qt's Key_Plus with
    // KeypadModifier.
    const struct { TShortCut sc; const char *text; QKeySequence keys; } cases[] = {
        {scCtrl | 'S', "Ctrl+S", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {scShift | scCtrl | 'F', "Shift+Ctrl+F", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F)},
        {scAlt | 'X', "Alt+X", QKeySequence(Qt::ALT | Qt::Key_X)},
        {scShift | scCtrl | scAlt | '1', "Shift+Ctrl+Alt+1", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_1)},
        {0x72, "F3", QKeySequence(Qt::Key_F3)},
        {scShift | 0x87, "Shift+F24", QKeySequence(Qt::SHIFT | Qt::Key_F24)},
        {0x2D, "Ins", QKeySequence(Qt::Key_Insert)},
        {scShift | 0x2E, "Shift+Del", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {scAlt | 0x08, "Alt+BkSp", QKeySequence(Qt::ALT | Qt::Key_Backspace)},
        {0x21, "PgUp", QKeySequence(Qt::Key_PageUp)},
        {scCtrl | 0x22, "Ctrl+PgDn", QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        {0x24, "Home", QKeySequence(Qt::Key_Home)},
        {0x23, "End", QKeySequence(Qt::Key_End)},
        {0x26, "Up", QKeySequence(Qt::Key_Up)},
        {0x28, "Down", QKeySequence(Qt::Key_Down)},
        {scCtrl | 0x25, "Ctrl+Left", QKeySequence(Qt::CTRL | Qt::Key_Left)},
        {0x27, "Right", QKeySequence(Qt::Key_Right)},
        {0x1B, "Esc", QKeySequence(Qt::Key_Escape)},
        {scCtrl | 0x0D, "Ctrl+Enter", QKeySequence(Qt::CTRL | Qt::Key_Return)},
        {0x09, "Tab", QKeySequence(Qt::Key_Tab)},
        {scCtrl | 0x20, "Ctrl+Space", QKeySequence(Qt::CTRL | Qt::Key_Space)},
        {scCtrl | 0x6B, "Ctrl+Num +", QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus))},
        {scCtrl | 0xBD, "Ctrl+-", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {scCtrl | 0xDC, "Ctrl+\\", QKeySequence(Qt::CTRL | Qt::Key_Backslash)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ShortCutToText(c.sc), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(TextToShortCut(QString::fromLatin1(c.text)), c.sc) << c.text;
        EXPECT_EQ(toKeySequence(c.sc), c.keys) << c.text;
        EXPECT_EQ(fromKeySequence(c.keys), c.sc) << c.text;
    }
    // The flag form must produce the same value as the ORed constants.
    EXPECT_EQ(ShortCut('S', true, true, false), TShortCut(scShift | scCtrl | 'S'));
}

TEST(ShortcutText, ReadingIsLenient)
{
    // Names and modifiers are matched without case and in any order. An unknown key name, a
    // missing key or an unknown modifier gives 0 rather than a partial shortcut.
    const struct { const char *text; TShortCut sc; } cases[] = {
        {"ctrl+s", scCtrl | 'S'},
        {"Ctrl+Shift+F", scShift | scCtrl | 'F'}, // any modifier order
        {"ALT+CTRL+del", scAlt | scCtrl | 0x2E},
        {"f12", 0x7B},
        {"", 0},
        {"Ctrl+", 0},
        {"Ctrl+Nic", 0},
        {"Hyper+A", 0},
        {"Shift+", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextToShortCut(c.text), c.sc) << c.text;
    // 0 means no shortcut, and its name is the empty string.
    EXPECT_EQ(ShortCutToText(0), QString());
    EXPECT_EQ(ShortCutToText(scCtrl | 0xFF), QString()); // no name: no text
    EXPECT_TRUE(toKeySequence(0).isEmpty());
    // Modifiers are written in the fixed Shift, Ctrl, Alt order, whatever order the sequence was
    // built in.
    EXPECT_EQ(keySequenceToText(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)), "Shift+Ctrl+Z");
    EXPECT_EQ(textToKeySequence("Shift+Ctrl+Z"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // A Qt key with no virtual-key counterpart maps to 0.
    EXPECT_EQ(fromKeySequence(QKeySequence(Qt::Key_Launch0)), 0);
    // The keypad Enter folds into the ordinary Enter code 0x0D, while a keypad digit keeps a
    // keypad code: Ctrl with keypad 5 becomes scCtrl | 0x65.
    EXPECT_EQ(fromKeySequence(QKeySequence(QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter))), 0x0D);
    EXPECT_EQ(fromKeySequence(QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_5))),
              TShortCut(scCtrl | 0x65));
}

/*
 * Converts shortcut values between three forms: the packed value (key code in the low byte,
 * modifier bits above), a text such as "Ctrl+F1", and a QKeySequence. Every conversion goes
 * through one 256-entry table, built on first use and indexed by key code, holding each key's
 * name, its Qt key and whether it is a keypad key; modifiers go through kModifiers in a fixed
 * order. Text and sequence forms meet only through the packed value, as textToKeySequence and
 * keySequenceToText show.
 */
#include "platform/text/ShortcutText.h"

#include <array>

namespace zolvi {

namespace {

struct KeyRow
{
    int vk;
    const char *name;
    int qtKey;
    // Marks rows whose Qt key a main key also uses, told apart only by KeypadModifier: Num 5 and 5
    // both give Qt::Key_5.
    bool keypad;
};

// Every key a shortcut text can name. Letters, digits and F1..F24 are added below.
const KeyRow kKeys[] = {
    {0x08, "BkSp", Qt::Key_Backspace, false},
    {0x09, "Tab", Qt::Key_Tab, false},
    {0x0D, "Enter", Qt::Key_Return, false},
    {0x13, "Pause", Qt::Key_Pause, false},
    {0x1B, "Esc", Qt::Key_Escape, false},
    {0x20, "Space", Qt::Key_Space, false},
    {0x21, "PgUp", Qt::Key_PageUp, false},
    {0x22, "PgDn", Qt::Key_PageDown, false},
    {0x23, "End", Qt::Key_End, false},
    {0x24, "Home", Qt::Key_Home, false},
    {0x25, "Left", Qt::Key_Left, false},
    {0x26, "Up", Qt::Key_Up, false},
    {0x27, "Right", Qt::Key_Right, false},
    {0x28, "Down", Qt::Key_Down, false},
    {0x2D, "Ins", Qt::Key_Insert, false},
    {0x2E, "Del", Qt::Key_Delete, false},
    {0x60, "Num 0", Qt::Key_0, true},
    {0x61, "Num 1", Qt::Key_1, true},
    {0x62, "Num 2", Qt::Key_2, true},
    {0x63, "Num 3", Qt::Key_3, true},
    {0x64, "Num 4", Qt::Key_4, true},
    {0x65, "Num 5", Qt::Key_5, true},
    {0x66, "Num 6", Qt::Key_6, true},
    {0x67, "Num 7", Qt::Key_7, true},
    {0x68, "Num 8", Qt::Key_8, true},
    {0x69, "Num 9", Qt::Key_9, true},
    {0x6A, "Num *", Qt::Key_Asterisk, true},
    {0x6B, "Num +", Qt::Key_Plus, true},
    {0x6D, "Num -", Qt::Key_Minus, true},
    {0x6E, "Num Del", Qt::Key_Period, true},
    {0x6F, "Num /", Qt::Key_Slash, true},
    {0xBA, ";", Qt::Key_Semicolon, false},
    {0xBB, "=", Qt::Key_Equal, false},
    {0xBC, ",", Qt::Key_Comma, false},
    {0xBD, "-", Qt::Key_Minus, false},
    {0xBE, ".", Qt::Key_Period, false},
    {0xBF, "/", Qt::Key_Slash, false},
    {0xC0, "`", Qt::Key_QuoteLeft, false},
    {0xDB, "[", Qt::Key_BracketLeft, false},
    {0xDC, "\\", Qt::Key_Backslash, false},
    {0xDD, "]", Qt::Key_BracketRight, false},
    {0xDE, "'", Qt::Key_Apostrophe, false},
};

struct Entry
{
    QString name;
    int qtKey = 0;
    bool keypad = false;
};

// Indexed by virtual key.
const std::array<Entry, 256> &keyTable()
{
    // Built once on first call; codes with no row keep an empty name and qtKey 0, which the
    // lookups read as "no such key".
    static const std::array<Entry, 256> table = [] {
        std::array<Entry, 256> t;
        for (const KeyRow &k : kKeys)
            t[k.vk] = {QString::fromLatin1(k.name), k.qtKey, k.keypad};
        for (int d = 0; d <= 9; ++d)
            t[0x30 + d] = {QString(QChar(u'0' + d)), Qt::Key_0 + d, false};
        for (int l = 0; l < 26; ++l)
            t[0x41 + l] = {QString(QChar(u'A' + l)), Qt::Key_A + l, false};
        for (int f = 0; f < 24; ++f)
            t[0x70 + f] = {QStringLiteral("F%1").arg(f + 1), Qt::Key_F1 + f, false};
        return t;
    }();
    return table;
}

struct Modifier
{
    TShortCut bit;
    const char *text;
    Qt::KeyboardModifier qt;
};

// In the order the texts are written.
const Modifier kModifiers[] = {
    {scShift, "Shift+", Qt::ShiftModifier},
    {scCtrl, "Ctrl+", Qt::ControlModifier},
    {scAlt, "Alt+", Qt::AltModifier},
};

} // namespace

TShortCut ShortCut(int virtualKey, bool shift, bool ctrl, bool alt)
{
    // Bits between the low byte and scShift stay 0. Example: ShortCut(0x70, false, true, false)
    // gives 0x4070, written "Ctrl+F1".
    return TShortCut((virtualKey & 0xFF) | (shift ? scShift : 0) | (ctrl ? scCtrl : 0) | (alt ? scAlt : 0));
}

QString ShortCutToText(TShortCut shortCut)
{
    const QString &name = keyTable()[shortCut & 0xFF].name;
    // An unknown key gives "" even when modifier bits are set.
    if (name.isEmpty())
        return QString();
    QString text;
    for (const Modifier &m : kModifiers)
        if (shortCut & m.bit)
            text += QLatin1String(m.text);
    return text + name;
}

TShortCut TextToShortCut(const QString &text)
{
    QStringView rest(text);
    TShortCut mods = 0;
    // Repeats until no prefix matches, so modifiers may come in any order. Example: "ctrl+shift+f"
    // loses "ctrl+" and then "shift+", leaving "f", which matches key 0x46 and gives 0x46 |
    // scShift | scCtrl = 0x6046.
    for (bool found = true; found;) {
        found = false;
        for (const Modifier &m : kModifiers) {
            const QLatin1String prefix(m.text);
            // The rest must stay longer than the prefix, so a key name is always left to match; a
            // repeated prefix just sets its bit again.
            if (rest.size() > prefix.size() && rest.startsWith(prefix, Qt::CaseInsensitive)) {
                mods |= m.bit;
                rest = rest.mid(prefix.size());
                found = true;
            }
        }
    }
    if (rest.isEmpty())
        return 0;
    const auto &table = keyTable();
    // Names are compared whole and case-insensitively, lowest key code first.
    for (int vk = 0; vk < 256; ++vk)
        if (!table[vk].name.isEmpty() && rest.compare(table[vk].name, Qt::CaseInsensitive) == 0)
            return TShortCut(vk | mods);
    return 0;
}

QKeySequence toKeySequence(TShortCut shortCut)
{
    const Entry &e = keyTable()[shortCut & 0xFF];
    if (e.qtKey == 0)
        return QKeySequence();
    // Keypad rows add KeypadModifier so the sequence matches the keypad key and not its main twin.
    Qt::KeyboardModifiers mods = e.keypad ? Qt::KeypadModifier : Qt::NoModifier;
    for (const Modifier &m : kModifiers)
        if (shortCut & m.bit)
            mods |= m.qt;
    return QKeySequence(QKeyCombination(mods, Qt::Key(e.qtKey)));
}

TShortCut fromKeySequence(const QKeySequence &sequence)
{
    if (sequence.isEmpty())
        return 0;
    const QKeyCombination combo = sequence[0];
    const bool keypad = combo.keyboardModifiers() & Qt::KeypadModifier;
    const auto &table = keyTable();
    int found = -1;
    // First pass: the same Qt key with the same keypad state, so Key_Minus with KeypadModifier
    // finds 0x6D and without it 0xBD.
    for (int vk = 0; vk < 256 && found < 0; ++vk)
        if (table[vk].qtKey == int(combo.key()) && table[vk].keypad == keypad)
            found = vk;
    // Keys Qt tells apart that share one virtual key.
    if (found < 0 && combo.key() == Qt::Key_Enter)
        found = 0x0D;
    // A keypad key without its own name counts as the main key.
    for (int vk = 0; vk < 256 && found < 0; ++vk)
        if (table[vk].qtKey == int(combo.key()) && !table[vk].keypad)
            found = vk;
    if (found < 0)
        return 0;
    TShortCut sc = TShortCut(found);
    // Only Shift, Ctrl and Alt carry over; KeypadModifier and any other modifier are dropped,
    // since the key code already tells keypad keys apart.
    for (const Modifier &m : kModifiers)
        if (combo.keyboardModifiers() & m.qt)
            sc |= m.bit;
    return sc;
}

QKeySequence textToKeySequence(const QString &text)
{
    return toKeySequence(TextToShortCut(text));
}

QString keySequenceToText(const QKeySequence &sequence)
{
    return ShortCutToText(fromKeySequence(sequence));
}

} // namespace zolvi

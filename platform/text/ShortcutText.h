#pragma once
// Shortcut values as settings files store them (virtual key in the low byte, scShift/scCtrl/scAlt bits) and their
// texts ("Shift+Ctrl+F", "F3", "BkSp", "PgUp", ...), mapped to and from QKeySequence.
#include <QKeySequence>
#include <QString>
#include <cstdint>

namespace zolvi {

using TShortCut = std::uint16_t;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;

// Modifiers in the order "Shift+Ctrl+Alt+", then the key's name; "" for a key without a name.
QString ShortCutToText(TShortCut shortCut);
// Modifier prefixes in any order and case, then a key name (case ignored); 0 when not understood.
TShortCut TextToShortCut(const QString &text);
TShortCut ShortCut(int virtualKey, bool shift, bool ctrl, bool alt);

QKeySequence toKeySequence(TShortCut shortCut); // empty for 0 or a key Qt cannot name
TShortCut fromKeySequence(const QKeySequence &sequence); // first key combination only
QKeySequence textToKeySequence(const QString &text);
QString keySequenceToText(const QKeySequence &sequence);

} // namespace zolvi

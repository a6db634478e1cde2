#pragma once
// Conversion of the six Polish letters whose codes differ between windows-1250 and ISO-8859-2.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace zolvi {

using ByteTable = std::array<std::uint8_t, 256>;

const ByteTable &Win2IsoTable();
const ByteTable &Iso2WinTable();
// Win2IsoTable for a page written as ISO-8859-2: a byte whose character ISO-8859-2 does not hold at
// that code (the quotes, dashes and the euro sign of windows-1250, among others) becomes "?".
const ByteTable &Win2IsoPageTable();

// A copy of text of the same length with every byte b replaced by table[b].
QByteArray TranslateBytes(const QByteArray &text, const ByteTable &table);

QByteArray ConvertWin2Iso(const QByteArray &text);
QByteArray ConvertIso2Win(const QByteArray &text);

// Text held as decoded windows-1250: encoded, converted and decoded again through the codec.
QString ConvertWin2Iso(const QString &text);
QString ConvertIso2Win(const QString &text);

} // namespace zolvi

/*
 * Gives scripts the Classes unit: TStrings members for the host StringList, TList, the TStream
 * family and the file-mode and seek constants. Every member row is a lambda that gets a value slot
 * `v` and the arguments `a`; reading rows fill `v`, writing rows take the new value from it.
 * Stream Read and Write turn a script variable into raw bytes (toBuffer, bufferSize) and back
 * (fromBuffer, valueFrom), with records laid out field by field. Both stream kinds keep a shared
 * `position` that each read and write moves forward, and endOfWrite guards it against overflow.
 * RegisterClassesUnit must run before scripts can see any of these classes.
 */
#include "script/lib/ClassesUnit.h"

#include "script/lib/FileAccess.h"
#include "script/lib/MemberTable.h"
#include "script/Ast.h"
#include "script/SystemRoutines.h"
#include "script/ScriptErrors.h"
#include "platform/text/Cp1250.h"
#include "platform/files/PathLayer.h"
#include "platform/text/StringList.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <limits>

namespace zolvi {

namespace {

// Short names for the type codes in the member rows; V marks a parameter passed by reference, as
// Read's Buffer.
constexpr int I = stInteger, T = stText, O = stObject, V = stVar;

// Raises EStreamError; setSize uses it when a size is refused.
[[noreturn]] void streamError(const QString &message) { scriptError(message, "EStreamError"); }

// ---- buffers of Read and Write ----
// A variable's bytes as streams store them: integers little-endian in their declared
// size (8 for an untyped one), Double and TDateTime 8 bytes, Boolean and Char one, texts their windows-1250
// bytes, records their fields in order.

int fieldSize(const TypeDesc *t)
{
    // An untyped field takes 8 bytes, as byteSize gives for a missing type.
    if (!t)
        return 8;
    if (const int n = scalarByteSize(*t); n >= 0)
        return n;
    ScriptValue::throwConversion(); // texts, objects and arrays inside a record have no fixed bytes
}

// Declared early because toBuffer needs it before its definition.
qint64 bufferSize(const ScriptValue &v);

// `size` counts only for integers, Booleans and one-character texts; reals always take 8 bytes.
void appendValue(QByteArray &out, const ScriptValue &v, int size)
{
    // The double's 8 bytes are copied in the host's memory order.
    if (v.kind() == ScriptValue::Double || v.kind() == ScriptValue::Date) {
        const double d = v.toDouble();
        out.append(reinterpret_cast<const char *>(&d), 8);
        return;
    }
    // A Char field keeps the first windows-1250 byte and pads an empty text with NUL, so it is
    // always exactly one byte.
    if (v.isString() && size == 1) {
        out.append(Cp1250::encode(v.rawString()).left(1).leftJustified(1, '\0'));
        return;
    }
    // The value becomes a 64-bit pattern written low byte first and cut to `size`: 258 in 2 bytes
    // gives 02 01, and -1 in 4 bytes gives FF FF FF FF. A text in a non-Char field goes through
    // toInt.
    const quint64 n = quint64(v.kind() == ScriptValue::Bool ? (v.rawBool() ? 1 : 0) : v.toInt());
    for (int i = 0; i < size; ++i)
        out.append(char((n >> (8 * i)) & 0xFF));
}

// A text's buffer is its whole windows-1250 encoding, with no length limit of its own.
QByteArray toBuffer(const ScriptValue &v)
{
    if (v.isString())
        return Cp1250::encode(v.rawString());
    QByteArray out;
    if (const ScriptRecordType *rt = v.recordType()) {
        const ScriptArray *a = v.arrayData();
        // Field i of a record is stored in items[i], so fields are written in declaration order.
        for (size_t i = 0; i < rt->fields.size(); ++i)
            appendValue(out, a->items[i], fieldSize(rt->fields[i].type.get()));
        return out;
    }
    // Objects, arrays, sets and class references have no byte form.
    if (v.kind() == ScriptValue::Object || v.kind() == ScriptValue::Array || v.kind() == ScriptValue::Set
        || v.kind() == ScriptValue::Class)
        ScriptValue::throwConversion();
    appendValue(out, v, int(bufferSize(v)));
    return out;
}

// Gives the byte count that caps Read; a record holding a text, object or array field throws
// through fieldSize.
qint64 bufferSize(const ScriptValue &v)
{
    if (const ScriptRecordType *rt = v.recordType()) {
        qint64 n = 0;
        for (const auto &f : rt->fields)
            n += fieldSize(f.type.get());
        return n;
    }
    return v.kind() == ScriptValue::Bool ? 1 : 8;
}

// The value read back into a variable shaped like `like`; bytes missing at the end read as zero.
ScriptValue valueFrom(const ScriptValue &like, const QByteArray &bytes, int at, int size, bool isChar)
{
    // Bytes past the end of the data read as zero, so a short read fills the high bytes of a
    // number with zeros.
    const auto byte = [&](int i) { return at + i < bytes.size() ? quint64(quint8(bytes[at + i])) : quint64(0); };
    if (like.kind() == ScriptValue::Double || like.kind() == ScriptValue::Date) {
        // Fewer than 8 bytes are padded with NUL before the copy.
        QByteArray eight = bytes.mid(at, 8).leftJustified(8, '\0');
        double d;
        std::memcpy(&d, eight.constData(), 8);
        return like.kind() == ScriptValue::Date ? ScriptValue::date(d) : ScriptValue(d);
    }
    if (isChar)
        return Cp1250::decode(QByteArray(1, char(byte(0))));
    quint64 n = 0;
    // Little-endian reassembly: bytes 02 01 with size 2 give 258. No sign extension happens here,
    // so FF FF FF FF reads as 4294967295.
    for (int i = 0; i < size; ++i)
        n |= byte(i) << (8 * i);
    // Any nonzero byte makes True.
    if (like.kind() == ScriptValue::Bool)
        return ScriptValue(n != 0);
    return ScriptValue(qint64(n));
}

// An Empty or text target takes all the bytes as windows-1250 text. A record target gets a fresh
// record of the same type, which the caller then stores in place of the old value.
ScriptValue fromBuffer(const ScriptValue &like, const QByteArray &bytes)
{
    if (like.isString() || like.isEmpty())
        return Cp1250::decode(bytes);
    if (const ScriptRecordType *rt = like.recordType()) {
        ScriptValue out = ScriptValue::record(like.arrayData()->record);
        ScriptArray *a = out.arrayData();
        int at = 0;
        for (size_t i = 0; i < rt->fields.size(); ++i) {
            const TypeDesc *t = rt->fields[i].type.get();
            const int size = fieldSize(t);
            // The old field value decides the shape (real or not); coerceInto then fits the result
            // to the declared field type, and `at` moves past the field's bytes.
            ScriptValue v = valueFrom(like.arrayData()->items[i], bytes, at, size, t && t->isChar);
            coerceInto(a->items[i], std::move(v), t);
            at += size;
        }
        return out;
    }
    // Any other target reads every byte given, which Read has already capped at bufferSize.
    return valueFrom(like, bytes, 0, int(bytes.size()), false);
}

// ---- TStrings ----

StringList *listOf(ScriptArgs &a) { return a.object<StringList>(); }

// Delimiter and QuoteChar take exactly one character; any other length raises a conversion error.
QChar charArg(const ScriptValue &v)
{
    const QString s = v.toString();
    if (s.size() != 1)
        ScriptValue::throwConversion();
    return s[0];
}

// A nil stream raises through throwNil; toObject itself raises for a freed object or an object of
// another class.
TStream &streamArg(const ScriptValue &v)
{
    TStream *s = v.toObject<TStream>();
    if (!s)
        ScriptArgs::throwNil();
    return *s;
}

// Objects compare by identity, other values by value; values of different kinds differ.
bool sameItem(const ScriptValue &a, const ScriptValue &b)
{
    // An object never matches a non-object. Two objects match when they hold the same address,
    // even through different handles.
    if (a.isObject() || b.isObject()) {
        auto pointer = [](const ScriptValue &v) { return v.handle() ? v.handle()->pointer() : nullptr; };
        return a.isObject() && b.isObject() && pointer(a) == pointer(b);
    }
    // The kinds must match first, so Integer 1 and Double 1.0 are different items.
    return a.kind() == b.kind() && ScriptValue::equals(a, b);
}

ScriptValue objectAt(const StringList &list, int index)
{
    // Only entries stored as a ScriptValue come back as themselves; any other QVariant, or an
    // empty slot, reads as nil.
    const QVariant o = list.Objects(index);
    if (o.canConvert<ScriptValue>() && o.userType() == qMetaTypeId<ScriptValue>())
        return o.value<ScriptValue>();
    return ScriptValue::nil();
}

// Columns: name, true for a writing row, parameter count, parameter types, result type, body.
const ScriptMemberRow kStringsMembers[] = {
    {"Delimiter", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = QString(listOf(a)->Delimiter()); }},
    {"Delimiter", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { listOf(a)->SetDelimiter(charArg(v)); }},
    {"QuoteChar", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = QString(listOf(a)->QuoteChar()); }},
    {"QuoteChar", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { listOf(a)->SetQuoteChar(charArg(v)); }},
    {"DelimitedText", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = listOf(a)->DelimitedText(); }},
    {"DelimitedText", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { listOf(a)->SetDelimitedText(v.toString()); }},
    {"Objects", false, 1, {I}, O, [](ScriptValue &v, ScriptArgs &a) { v = objectAt(*listOf(a), intArg(a, 0)); }},
    {"Objects", true, 1, {I}, 0, [](ScriptValue &v, ScriptArgs &a) {
         // The whole ScriptValue goes into the QVariant so that objectAt can give it back
         // unchanged.
         listOf(a)->SetObjects(intArg(a, 0), QVariant::fromValue(v));
     }},
    {"AddObject", false, 2, {T, 0}, I, [](ScriptValue &v, ScriptArgs &a) {
         v = listOf(a)->AddObject(textArg(a, 0), QVariant::fromValue(a[1]));
     }},
    {"InsertObject", false, 3, {I, T, 0}, 0, [](ScriptValue &, ScriptArgs &a) {
         listOf(a)->InsertObject(intArg(a, 0), textArg(a, 1), QVariant::fromValue(a[2]));
     }},
    {"IndexOfObject", false, 1, {0}, I, [](ScriptValue &v, ScriptArgs &a) {
         // Linear scan that stops at the first match; -1 when nothing matches.
         StringList *list = listOf(a);
         int found = -1;
         for (int i = 0; i < list->Count() && found < 0; ++i)
             if (sameItem(objectAt(*list, i), a[0]))
                 found = i;
         v = found;
     }},
    {"LoadFromFile", false, 1, {T}, 0, [](ScriptValue &, ScriptArgs &a) {
         checkReadableFile(textArg(a, 0));
         listOf(a)->LoadFromFile(textArg(a, 0));
     }},
    {"LoadFromStream", false, 1, {O}, 0, [](ScriptValue &, ScriptArgs &a) {
         TStream &s = streamArg(a[0]);
         // Reads from the stream's position to its end, decodes windows-1250 and replaces the
         // list's whole text.
         listOf(a)->SetText(Cp1250::decode(s.read(s.size() - s.position)));
     }},
    {"SaveToStream", false, 1, {O}, 0, [](ScriptValue &, ScriptArgs &a) {
         // The encoded text is written at the stream's current position.
         streamArg(a[0]).write(Cp1250::encode(listOf(a)->Text()));
     }},
};

// ---- TList ----

TList *tlist(ScriptArgs &a) { return a.object<TList>(); }

// Raises EListError with the index for anything outside 0..Count-1. Delete, Exchange and Move also
// call it only to check an index.
ScriptValue &itemAt(TList &list, qint64 index)
{
    if (index < 0 || index >= qint64(list.items.size()))
        scriptError(QStringLiteral("List index out of bounds (%1)").arg(index), "EListError");
    return list.items[size_t(index)];
}

// Compares with sameItem, so objects are found by identity.
qint64 indexOf(const TList &list, const ScriptValue &item)
{
    for (size_t i = 0; i < list.items.size(); ++i)
        if (sameItem(list.items[i], item))
            return qint64(i);
    return -1;
}

// An index equal to Count is allowed, which appends.
void checkInsertIndex(const TList &list, qint64 index)
{
    if (index < 0 || index > qint64(list.items.size()))
        scriptError(QStringLiteral("List index out of bounds (%1)").arg(index), "EListError");
}

// Create makes a script-owned list, freed by Free or at the end of the run.
const ScriptMemberRow kListMembers[] = {
    {"Create", false, 0, {0}, O, [](ScriptValue &v, ScriptArgs &) { v = ScriptValue::fromOwned(std::make_unique<TList>()); }},
    {"Add", false, 1, {0}, I, [](ScriptValue &v, ScriptArgs &a) {
         tlist(a)->items.push_back(a[0]);
         // The new item's index is always Count-1 after the push.
         v = qint64(tlist(a)->items.size()) - 1;
     }},
    {"Insert", false, 2, {I, 0}, 0, [](ScriptValue &, ScriptArgs &a) {
         TList &l = *tlist(a);
         checkInsertIndex(l, a[0].toInt());
         l.items.insert(l.items.begin() + a[0].toInt(), a[1]);
     }},
    {"Delete", false, 1, {I}, 0, [](ScriptValue &, ScriptArgs &a) {
         TList &l = *tlist(a);
         // Called for its bounds check only; the erase that follows relies on it.
         itemAt(l, a[0].toInt());
         l.items.erase(l.items.begin() + a[0].toInt());
     }},
    {"Remove", false, 1, {0}, I, [](ScriptValue &v, ScriptArgs &a) {
         TList &l = *tlist(a);
         const qint64 i = indexOf(l, a[0]);
         if (i >= 0)
             l.items.erase(l.items.begin() + i);
         v = i;
     }},
    {"IndexOf", false, 1, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = indexOf(*tlist(a), a[0]); }},
    {"Clear", false, 0, {0}, 0, [](ScriptValue &, ScriptArgs &a) { tlist(a)->items.clear(); }},
    {"Count", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = qint64(tlist(a)->items.size()); }},
    {"Items", false, 1, {I}, 0, [](ScriptValue &v, ScriptArgs &a) { v = itemAt(*tlist(a), a[0].toInt()); }},
    {"Items", true, 1, {I}, 0, [](ScriptValue &v, ScriptArgs &a) { itemAt(*tlist(a), a[0].toInt()) = v; }},
    {"First", false, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { v = itemAt(*tlist(a), 0); }},
    {"Last", false, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) {
         // On an empty list this asks for index -1, which raises EListError.
         v = itemAt(*tlist(a), qint64(tlist(a)->items.size()) - 1);
     }},
    {"Exchange", false, 2, {I, I}, 0, [](ScriptValue &, ScriptArgs &a) {
         TList &l = *tlist(a);
         // Both indices are checked before the swap, so a bad second index leaves the list
         // unchanged.
         std::swap(itemAt(l, a[0].toInt()), itemAt(l, a[1].toInt()));
     }},
    {"Move", false, 2, {I, I}, 0, [](ScriptValue &, ScriptArgs &a) {
         TList &l = *tlist(a);
         const qint64 from = a[0].toInt(), to = a[1].toInt();
         if (from == to)
             return;
         // The item is copied, erased, then inserted at `to` in the shortened list. With [a,b,c],
         // Move(0,2) leaves [b,c] after the erase and [b,c,a] after the insert.
         ScriptValue item = itemAt(l, from);
         // Checks `to` against the length before the erase, so `to` = Count raises.
         itemAt(l, to);
         l.items.erase(l.items.begin() + from);
         l.items.insert(l.items.begin() + to, std::move(item));
     }},
};

// ---- streams ----

TStream *stream(ScriptArgs &a) { return a.object<TStream>(); }

const ScriptMemberRow kStreamMembers[] = {
    {"Size", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = stream(a)->size(); }},
    {"Size", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { stream(a)->setSize(v.toInt()); }},
    {"Position", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = stream(a)->position; }},
    {"Position", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { stream(a)->position = std::max<qint64>(0, v.toInt()); }},
    // Origin: 0 from the beginning, 1 from the position, 2 from the end.
    {"Seek", false, 2, {I, I}, I, [](ScriptValue &v, ScriptArgs &a) {
         TStream *s = stream(a);
         const qint64 offset = a[0].toInt(), origin = a[1].toInt();
         // Any origin other than 1 or 2 counts from the beginning.
         const qint64 base = origin == 1 ? s->position : origin == 2 ? s->size() : 0;
         qint64 target = 0;
         // A sum that overflows saturates; negative targets become 0. Positions past the end are
         // allowed.
         if (__builtin_add_overflow(base, offset, &target)) // past either end of the numbers: the nearer end
             target = offset > 0 ? std::numeric_limits<qint64>::max() : 0;
         s->position = std::max<qint64>(0, target);
         v = s->position;
     }},
    // The bytes read become the characters of Buffer (windows-1250).
    {"Read", false, 2, {V, I}, I, [](ScriptValue &v, ScriptArgs &a) {
         // Count is clamped to 0..kMaxScriptFile. Text and Empty buffers read up to Count bytes;
         // other buffers read at most their own byte size.
         const qint64 count = std::clamp<qint64>(a[1].toInt(), 0, kMaxScriptFile);
         const QByteArray bytes = stream(a)->read(a[0].isString() || a[0].isEmpty() ? count : std::min<qint64>(count, bufferSize(a[0])));
         // The buffer is replaced by a value shaped like its old one; the result is the number of
         // bytes actually read.
         a[0] = fromBuffer(a[0], bytes);
         v = qint64(bytes.size());
     }},
    {"Write", false, 2, {0, I}, I, [](ScriptValue &v, ScriptArgs &a) {
         const QByteArray bytes = toBuffer(a[0]);
         // Count is clamped to the buffer's length, so a negative Count writes nothing and a large
         // one writes the whole buffer.
         v = stream(a)->write(bytes.left(qsizetype(std::clamp<qint64>(a[1].toInt(), 0, bytes.size()))));
     }},
    // Count 0 copies the whole source from its beginning.
    {"CopyFrom", false, 2, {O, I}, I, [](ScriptValue &v, ScriptArgs &a) {
         TStream &src = streamArg(a[0]);
         qint64 count = a[1].toInt();
         // Count 0 rewinds the source and takes all of it. A negative Count reads nothing, passes
         // the check and writes nothing.
         if (count == 0) {
             src.position = 0;
             count = src.size();
         }
         const QByteArray bytes = src.read(std::clamp<qint64>(count, 0, kMaxScriptFile));
         // Fewer bytes than asked for raise EReadError before anything is written.
         if (bytes.size() < count)
             scriptError(QStringLiteral("Stream read error"), "EReadError");
         v = stream(a)->write(bytes);
     }},
};

TMemoryStream *memory(ScriptArgs &a) { return a.object<TMemoryStream>(); }

const ScriptMemberRow kMemoryStreamMembers[] = {
    {"Create", false, 0, {0}, O, [](ScriptValue &v, ScriptArgs &) {
         // Registered with base TStream so that the TStream members apply to it.
         v = ScriptValue::fromOwned(std::make_unique<TMemoryStream>(), ClassRef::of<TMemoryStream, TStream>());
     }},
    {"Clear", false, 0, {0}, 0, [](ScriptValue &, ScriptArgs &a) {
         // Clear empties the bytes and also rewinds the position.
         memory(a)->bytes.clear();
         memory(a)->position = 0;
     }},
    {"SetSize", false, 1, {I}, 0, [](ScriptValue &, ScriptArgs &a) { memory(a)->setSize(a[0].toInt()); }},
    {"LoadFromFile", false, 1, {T}, 0, [](ScriptValue &, ScriptArgs &a) {
         // The file's bytes replace the content, and reading starts again at 0.
         memory(a)->bytes = readScriptFile(textArg(a, 0));
         memory(a)->position = 0;
     }},
    {"SaveToFile", false, 1, {T}, 0, [](ScriptValue &, ScriptArgs &a) {
         QString error;
         // tryWriteFile's error text becomes the EFCreateError message.
         if (!tryWriteFile(textArg(a, 0), memory(a)->bytes, &error))
             scriptError(error, "EFCreateError");
     }},
};

const ScriptMemberRow kFileStreamMembers[] = {
    {"Create", false, 2, {T, I}, O, [](ScriptValue &v, ScriptArgs &a) {
         // The file is opened by the constructor, so Create raises at once when opening fails.
         v = ScriptValue::fromOwned(std::make_unique<TFileStream>(textArg(a, 0), intArg(a, 1)),
                                    ClassRef::of<TFileStream, TStream>());
     }},
};

// Constants are exposed as functions without arguments. The share values are plain numbers, and
// TFileStream ignores those bits.
const ScriptFunctionRow kConstants[] = {
    {"fmCreate", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(fmCreate); }},
    {"fmOpenRead", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(fmOpenRead); }},
    {"fmOpenWrite", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(fmOpenWrite); }},
    {"fmOpenReadWrite", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(fmOpenReadWrite); }},
    {"fmShareCompat", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = 0; }},
    {"fmShareExclusive", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = 0x10; }},
    {"fmShareDenyWrite", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = 0x20; }},
    {"fmShareDenyNone", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = 0x40; }},
    {"soFromBeginning", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = 0; }},
    {"soFromCurrent", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = 1; }},
    {"soFromEnd", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = 2; }},
};

} // namespace

void TMemoryStream::setSize(qint64 size)
{
    // Sizes outside 0..kMaxScriptFile raise EStreamError. Growing pads with zeros, and a position
    // past the new size is pulled back to it.
    if (size < 0 || size > kMaxScriptFile)
        streamError(QStringLiteral("Out of memory while expanding memory stream"));
    bytes.resize(qsizetype(size), '\0');
    position = std::min(position, size);
}

QByteArray TMemoryStream::read(qint64 count)
{
    // Reading at or past the end, or with a count of 0 or less, returns nothing and leaves the
    // position where it is.
    if (position >= bytes.size() || count <= 0)
        return {};
    // mid stops at the end, so the position only moves by the bytes actually read.
    const QByteArray out = bytes.mid(qsizetype(position), qsizetype(count));
    position += out.size();
    return out;
}

// Where a write of `count` bytes at the position ends; a write past the largest position is an error.
qint64 TStream::endOfWrite(qint64 count) const
{
    qint64 end = 0;
    // A position plus count past the largest qint64 raises EWriteError.
    if (__builtin_add_overflow(position, count, &end))
        scriptError(QStringLiteral("Stream write error"), "EWriteError");
    return end;
}

qint64 TMemoryStream::write(const QByteArray &data)
{
    // A write past the end grows the buffer first. With size 4 and position 6, writing 2 bytes
    // calls setSize(8), leaves bytes 4..5 zero and ends at position 8.
    const qint64 end = endOfWrite(data.size());
    if (end > bytes.size())
        setSize(end);
    bytes.replace(qsizetype(position), data.size(), data);
    position = end;
    return data.size();
}

TFileStream::TFileStream(const QString &systemPath, int mode)
{
    // The low 16 bits equal to fmCreate mean create; otherwise the access mode is in the low two
    // bits, and the share bits 0x10..0x40 do not change how the file opens.
    const bool create = (mode & 0xFFFF) == fmCreate;
    const int access = mode & 3;
    if (!create)
        checkReadableFile(systemPath);
    m_file.setFileName(nativePath(systemPath));
    QIODevice::OpenMode how = create ? (QIODevice::ReadWrite | QIODevice::Truncate)
                              : access == fmOpenWrite ? QIODevice::WriteOnly
                              : access == fmOpenReadWrite ? QIODevice::ReadWrite
                                                          : QIODevice::ReadOnly;
    // Write access adds ExistingOnly, so opening without fmCreate never makes a new file.
    if (!create && access != fmOpenRead)
        how |= QIODevice::ExistingOnly;
    // A directory is refused before the open so that the message can say so.
    if (create && QFileInfo(m_file.fileName()).isDir())
        scriptError(QStringLiteral("Cannot create file \"%1\". Is a directory").arg(systemPath), "EFCreateError");
    if (!m_file.open(how)) {
        if (create)
            scriptError(QStringLiteral("Cannot create file \"%1\". %2").arg(systemPath, m_file.errorString()), "EFCreateError");
        // Failures in the other modes are reported through cannotOpen.
        cannotOpen(systemPath, m_file.errorString());
    }
}

void TFileStream::setSize(qint64 size)
{
    // A negative size or a failed resize raises EStreamError; the position is then clamped to the
    // new size.
    if (size < 0 || !m_file.resize(size))
        streamError(QStringLiteral("Stream write error"));
    position = std::min(position, size);
}

QByteArray TFileStream::read(qint64 count)
{
    // The file is seeked on every read because scripts may set Position freely; a failed seek
    // reads nothing.
    if (count <= 0 || !m_file.seek(position))
        return {};
    const QByteArray out = m_file.read(count);
    position += out.size();
    return out;
}

qint64 TFileStream::write(const QByteArray &data)
{
    const qint64 end = endOfWrite(data.size());
    // A failed seek or a short write raises EWriteError.
    if (!m_file.seek(position) || m_file.write(data) != data.size())
        scriptError(QStringLiteral("Stream write error"), "EWriteError");
    position = end;
    return data.size();
}

void RegisterClassesUnit(HostRegistry &adapter)
{
    // The TStrings members are added to StringList in the runtime's class registry. The other
    // classes are registered with the adapter under the unit name Classes.
    RegisterMembers(runtimeClassRegistry(), ClassRef::of<StringList>(), kStringsMembers);
    const QString unit = QStringLiteral("Classes");
    ClassRef listRef = ClassRef::of<TList>();
    RegisterMemberTable(adapter, unit, listRef, QStringLiteral("TList"), kListMembers);
    RegisterMemberTable(adapter, unit, ClassRef::of<TStream>(), QStringLiteral("TStream"), kStreamMembers);
    RegisterMemberTable(adapter, unit, ClassRef::of<TMemoryStream, TStream>(), QStringLiteral("TMemoryStream"),
                        kMemoryStreamMembers);
    RegisterMemberTable(adapter, unit, ClassRef::of<TFileStream, TStream>(), QStringLiteral("TFileStream"),
                        kFileStreamMembers);
    RegisterFunctionTable(adapter, unit, kConstants);
}

} // namespace zolvi

/*
 * Implements the script runtime's dynamic value, a tagged union whose kind selects the active
 * slot: an in-place QString, a reference-counted ObjectHandle, a reference-counted heap payload
 * for arrays and sets, a class pointer, or a scalar. The factories, copyFrom and releaseSlow keep
 * the reference counts, and destroyHeap frees payloads without recursion. The conversions rely on
 * the parsing and formatting routines of ScriptFormat and raise script errors on failure. compare
 * gives a three-way result that equals also uses, and it treats nil, Empty and integer 0 alike for
 * objects.
 */
#include "script/ScriptValue.h"
#include "script/Ast.h"
#include "script/HostRegistry.h"
#include "script/ScriptErrors.h"
#include "script/ScriptFormat.h"
#include "script/CharCode.h"
#include <cmath>
#include <cstring>

namespace zolvi {

// A metaobject on either side decides the result alone. Otherwise type names match by pointer and
// then by text, so two copies of one name still match, and a null name matches only a null name.
bool ClassRef::operator==(const ClassRef &o) const
{
    if (meta || o.meta)
        return meta == o.meta;
    if (!typeName || !o.typeName)
        return typeName == o.typeName;
    return typeName == o.typeName || std::strcmp(typeName, o.typeName) == 0;
}

// When qobject() yields an object, the class comes from its live metaobject; otherwise the stored
// m_class is returned.
ClassRef ObjectHandle::classRef() const
{
    if (QObject *o = qobject()) {
        ClassRef r;
        r.meta = o->metaObject();
        return r;
    }
    return m_class;
}

void ScriptValue::throwInvalidCast() { scriptError(QStringLiteral("Invalid class typecast"), "EInvalidCast"); }
void ScriptValue::throwConversion() { scriptError(QStringLiteral("Invalid variant type conversion"), "EVariantError"); }

// nil has the Object kind with no handle, not Empty; livePointer returns nullptr for it and
// compare treats it as a null pointer.
ScriptValue ScriptValue::nil()
{
    ScriptValue v;
    v.m_kind = Object;
    v.m_h = nullptr;
    return v;
}

// Every value holding a handle owns one reference, which releaseSlow gives back.
ScriptValue ScriptValue::fromHandle(ObjectHandle *h)
{
    ScriptValue v;
    v.m_kind = Object;
    v.m_h = h;
    if (h)
        ++h->refs;
    return v;
}

ScriptValue ScriptValue::fromQObject(QObject *o, ObjectHandle::Ownership own)
{
    // A null QObject becomes nil rather than a handle wrapping null.
    if (!o)
        return nil();
    return fromHandle(new QObjectHandle(o, own));
}

ScriptValue ScriptValue::classValue(const ScriptClass *c)
{
    ScriptValue v;
    v.m_kind = Class;
    v.m_c = c;
    return v;
}

// The payload's count is incremented without a check, so heap must not be null.
ScriptValue ScriptValue::withHeap(Kind kind, ScriptHeap *heap)
{
    ScriptValue v;
    v.m_kind = kind;
    v.m_heap = heap;
    ++heap->refs;
    return v;
}

ScriptValue ScriptValue::array(ScriptArray *a) { return withHeap(Array, a); }

// Linear search over the declared fields; callers pass a lowercased name, which makes field lookup
// case-insensitive. Returns -1 when the name is absent.
int ScriptRecordType::indexOf(const QString &lower) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].lower == lower)
            return int(i);
    return -1;
}

const ScriptRecordType *ScriptValue::recordType() const
{
    ScriptArray *a = arrayData();
    return a ? a->record.get() : nullptr;
}

// Record fields are the array payload's items by position. Returns nullptr for non-records and
// unknown names, otherwise a pointer into items that is valid while the payload lives and items is
// not resized.
ScriptValue *ScriptValue::field(const QString &name) const
{
    ScriptArray *a = arrayData();
    if (!a || !a->record)
        return nullptr;
    const int i = a->record->indexOf(name.toLower());
    return i < 0 ? nullptr : &a->items[size_t(i)];
}
ScriptValue ScriptValue::set(ScriptSet *s) { return withHeap(Set, s); }

// The string is constructed in place, so the target must hold no live string; Array and Set always
// carry a payload, so their count is bumped unchecked. The remaining kinds copy the m_i slot.
void ScriptValue::copyFrom(const ScriptValue &o)
{
    m_kind = o.m_kind;
    switch (m_kind) {
    case String:
        new (&m_s) QString(o.m_s);
        break;
    case Object:
        m_h = o.m_h;
        if (m_h)
            ++m_h->refs;
        break;
    case Array:
    case Set:
        m_heap = o.m_heap;
        ++m_heap->refs;
        break;
    case Class:
        m_c = o.m_c;
        break;
    default:
        m_i = o.m_i;
    }
}

// Deletes a payload without recursion: payloads its values free meanwhile wait in a list.
static void destroyHeap(ScriptHeap *h)
{
    // pending is set only while an outermost call drains its list. A delete that releases further
    // payloads re-enters here and only queues them, so long chains of nested arrays never deepen
    // the stack. thread_local keeps each thread's list apart.
    static thread_local std::vector<ScriptHeap *> *pending = nullptr;
    if (pending) {
        pending->push_back(h);
        return;
    }
    std::vector<ScriptHeap *> list{h};
    pending = &list;
    while (!list.empty()) {
        ScriptHeap *next = list.back();
        list.pop_back();
        delete next;
    }
    pending = nullptr;
}

// Leaving the value Empty with a zero slot makes a second release do nothing.
void ScriptValue::releaseSlow()
{
    switch (m_kind) {
    case String:
        m_s.~QString();
        break;
    case Object:
        if (m_h && --m_h->refs == 0)
            destroyHeap(m_h);
        break;
    case Array:
    case Set:
        if (--m_heap->refs == 0)
            destroyHeap(m_heap);
        break;
    default:
        break;
    }
    m_kind = Empty;
    m_i = 0;
}

int ScriptValue::typeCode() const
{
    switch (m_kind) {
    case Empty: return 0;
    case Null: return 1;
    case Int: return stInteger;
    case Double: return stDouble;
    case Date: return stDate;
    case Bool: return stBoolean;
    case String: return stText;
    case Object: return stObject;
    case Class: return stClass;
    // Arrays report 8192 above stAny, while sets report stAny alone.
    case Array: return 8192 + stAny;
    case Set: return stAny;
    }
    return 0;
}

qint64 ScriptValue::toIntSlow() const
{
    switch (m_kind) {
    case Empty: return 0;
    case Double:
    case Date: {
        // Values beyond about ±9.2e18, or not finite, cannot fit a qint64 and fail. nearbyint
        // under the default rounding mode rounds half to even, so 2.5 gives 2 and 3.5 gives 4.
        if (!std::isfinite(m_d) || std::fabs(m_d) > 9.2e18)
            throwConversion();
        return qint64(std::nearbyint(m_d)); // round half to even
    }
    // True converts to -1, not 1.
    case Bool: return m_b ? -1 : 0;
    // Integer text is tried first, so "$1F" gives 31; after that float text, so "2.5" gives 2.
    case String: {
        qint64 v;
        if (parseScriptInt(m_s, v))
            return v;
        double d;
        if (parseScriptFloat(m_s, d) && std::isfinite(d) && std::fabs(d) < 9.2e18)
            return qint64(std::nearbyint(d));
        throwConversion();
    }
    default: throwConversion();
    }
}

double ScriptValue::toDouble() const
{
    switch (m_kind) {
    case Empty: return 0;
    case Int: return double(m_i);
    case Double:
    case Date: return m_d;
    case Bool: return m_b ? -1 : 0;
    case String: {
        double d;
        if (parseScriptFloat(m_s, d))
            return d;
        throwConversion();
    }
    default: throwConversion();
    }
}

bool ScriptValue::toBoolSlow() const
{
    switch (m_kind) {
    case Empty: return false;
    case Int: return m_i != 0;
    case Double:
    case Date: return m_d != 0;
    case String: {
        // Surrounding blanks are dropped and "TRUE" or "false" match in any case; otherwise
        // numeric text decides, so "0.0" gives false and "abc" throws.
        const QString t = m_s.trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        double d;
        if (parseScriptFloat(t, d))
            return d != 0;
        throwConversion();
    }
    default: throwConversion();
    }
}

QString ScriptValue::toStringSlow() const
{
    switch (m_kind) {
    case Empty:
    // Empty and Null both give an empty string, and the remaining kinds not listed throw.
    case Null: return QString();
    case Int: return QString::number(m_i);
    case Double: return formatFloat(m_d);
    case Date: return formatDateTimeDefault(m_d);
    case Bool: return m_b ? QStringLiteral("True") : QStringLiteral("False");
    default: throwConversion();
    }
}

ScriptValue ScriptValue::convertedTo(int code) const
{
    // The stVar bit is masked off before choosing. For the object code, Empty, Null and integer 0
    // become nil while other kinds throw; codes not listed return the value unchanged.
    switch (code & ~stVar) {
    case stInteger: return m_kind == Int ? *this : ScriptValue(toInt());
    case stDouble: return m_kind == Double ? *this : ScriptValue(toDouble());
    case stDate: return m_kind == Date ? *this : date(toDouble());
    case stBoolean: return m_kind == Bool ? *this : ScriptValue(toBool());
    case stText: return m_kind == String ? *this : ScriptValue(toString());
    case stObject:
        if (m_kind == Object)
            return *this;
        if (m_kind == Empty || m_kind == Null || (m_kind == Int && m_i == 0))
            return nil();
        throwInvalidCast();
    default: return *this;
    }
}

void *ScriptValue::livePointer() const
{
    // Empty, Null and nil give nullptr, other non-object kinds throw, and a handle whose pointer
    // is gone raises EAccessViolation.
    if (m_kind == Empty || m_kind == Null)
        return nullptr;
    if (m_kind != Object)
        throwInvalidCast();
    if (!m_h)
        return nullptr;
    void *p = m_h->pointer();
    if (!p)
        scriptError(QStringLiteral("Object has been freed"), "EAccessViolation");
    return p;
}

QObject *ScriptValue::toQObject() const
{
    if (!livePointer())
        return nullptr;
    QObject *o = m_h->qobject();
    if (!o)
        throwInvalidCast();
    return o;
}

void *ScriptValue::objectPointer(const ClassRef &cls) const
{
    void *p = livePointer();
    if (!p)
        return nullptr;
    // A QObject passes only if its metaobject inherits the requested one.
    if (m_h->qobject()) {
        if (!cls.meta || !m_h->qobject()->metaObject()->inherits(cls.meta))
            throwInvalidCast();
        return p;
    }
    // Walk the plain class chain through the registry's knowledge of bases.
    ClassRef r = m_h->classRef();
    // The walk stops after 64 steps, which guards against a cyclic parent chain. Each class is
    // looked up in the global adapter first and then in the runtime registry, and reaching the
    // chain's end without a match throws.
    for (int guard = 0; guard < 64 && !r.isNull(); ++guard) {
        if (r == cls)
            return p;
        const ScriptClass *c = GlobalScriptAdapter().findClass(r);
        if (!c)
            c = runtimeClassRegistry().findClass(r);
        if (!c || !c->parent)
            break;
        r = c->parent->ref;
    }
    throwInvalidCast();
}

static int kindRank(ScriptValue::Kind k)
{
    // Null ranks below every other kind, so compare(Null, 5) is -1 and two Nulls are equal.
    return k == ScriptValue::Null ? 0 : 1;
}

bool ScriptValue::equals(const ScriptValue &a, const ScriptValue &b)
{
    if (a.m_kind == Int && b.m_kind == Int)
        return a.m_i == b.m_i;
    return compare(a, b) == 0;
}

int ScriptValue::compare(const ScriptValue &a, const ScriptValue &b)
{
    const Kind ka = a.m_kind, kb = b.m_kind;
    if (ka == Int && kb == Int)
        return a.m_i < b.m_i ? -1 : (a.m_i > b.m_i ? 1 : 0);
    // Null is ordered before the string and object cases, so it never raises a type mismatch.
    if (ka == Null || kb == Null)
        return kindRank(ka) - kindRank(kb);
    if (ka == String && kb == String)
        return compareByCode(a.m_s, b.m_s);
    // nil equals an empty dynamic array and differs from a non-empty one; static arrays and
    // records fall through.
    if ((ka == Array && kb == Object && !b.m_h) || (kb == Array && ka == Object && !a.m_h)) {
        const ScriptArray *arr = (ka == Array ? a : b).arrayData();
        if (!arr->isStatic && !arr->record) // nil is the empty dynamic array
            return arr->items.empty() ? 0 : 1;
    }
    if (ka == Object || kb == Object) {
        void *pa = ka == Object && a.m_h ? a.m_h->pointer() : nullptr;
        void *pb = kb == Object && b.m_h ? b.m_h->pointer() : nullptr;
        // Against an object, only Empty or integer 0 may stand in as nil; any other kind raises a
        // type mismatch.
        if ((ka != Object && !(ka == Empty || (ka == Int && a.m_i == 0)))
            || (kb != Object && !(kb == Empty || (kb == Int && b.m_i == 0))))
            scriptError(QStringLiteral("Type mismatch"), "EVariantError");
        return pa == pb ? 0 : (pa < pb ? -1 : 1);
    }
    // Classes, sets and arrays only report equal (0) or different (1) and have no ordering.
    if (ka == Class || kb == Class)
        return (ka == kb && a.m_c == b.m_c) ? 0 : 1;
    if (ka == Set || kb == Set || ka == Array || kb == Array) {
        if (ka == Array && kb == Array) {
            const auto &x = a.arrayData()->items, &y = b.arrayData()->items;
            if (x.size() != y.size())
                return 1;
            // depth caps recursion through arrays nested inside arrays, and Leave restores it on
            // every exit, including an exception.
            static thread_local int depth = 0;
            if (depth >= kMaxValueNesting)
                valueNestingError();
            ++depth;
            struct Leave
            {
                ~Leave() { --depth; }
            } leave;
            for (size_t i = 0; i < x.size(); ++i)
                if (!equals(x[i], y[i]))
                    return 1;
            return 0;
        }
        return setBits(a) == setBits(b) ? 0 : 1;
    }
    // True is stored as -1, so compare(True, False) gives -1.
    if (ka == Bool && kb == Bool)
        return int(a.m_b ? 1 : 0) - int(b.m_b ? 1 : 0) == 0 ? 0 : (a.m_b ? -1 : 1); // True (-1) < False (0)
    // Empty equals an empty string and sorts below any other string.
    if (ka == String && kb == Empty)
        return a.m_s.isEmpty() ? 0 : 1;
    if (ka == Empty && kb == String)
        return b.m_s.isEmpty() ? 0 : -1;
    // Int, Bool and Empty compare as integers, so True (-1) sorts below Empty (0).
    if ((ka == Int || ka == Bool || ka == Empty) && (kb == Int || kb == Bool || kb == Empty)) {
        const qint64 x = a.toInt(), y = b.toInt();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace zolvi

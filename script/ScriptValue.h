#pragma once
// The interpreter's variant value: Empty, Null, Integer (64 bits), Double, Date, Boolean, String, object,
// class reference, array and set, with the usual variant conversion rules (locale-independent).
#include <QString>
#include <QPointer>
#include <QObject>
#include <memory>
#include <typeinfo>
#include <vector>
#include <bitset>

namespace zolvi {

// Type codes of parameters and results.
enum ScriptType : int {
    stAny = 0,
    stInteger = 3,
    stDouble = 5,
    stDate = 7,
    stBoolean = 11,
    stObject = 16,
    stClass = 17,
    stText = 256,
    stVar = 16384, // added to a code: passed by reference
};

class ScriptClass;  // a registered class (opaque outside the registry)
class ScriptValue;

// Identifies a host class. QObject classes carry their meta-object (derivation comes from it); other
// classes carry their type name and the type name of their registered base (single inheritance only).
struct ClassRef
{
    const QMetaObject *meta = nullptr;
    const char *typeName = nullptr;
    const char *baseTypeName = nullptr;

    template <class T> static ClassRef of()
    {
        ClassRef r;
        if constexpr (std::is_base_of_v<QObject, T>)
            r.meta = &T::staticMetaObject;
        else
            r.typeName = typeid(T).name();
        return r;
    }
    template <class T, class Base> static ClassRef of()
    {
        static_assert(!std::is_base_of_v<QObject, T>, "QObject classes know their base");
        static_assert(std::is_base_of_v<Base, T>);
        ClassRef r;
        r.typeName = typeid(T).name();
        r.baseTypeName = typeid(Base).name();
        return r;
    }
    bool operator==(const ClassRef &o) const;
    bool isNull() const { return !meta && !typeName; }
};

// A reference-counted payload of a value (objects, arrays, sets).
struct ScriptHeap
{
    int refs = 0;
    virtual ~ScriptHeap() = default;
};

// An object reference. Host objects are held weakly: a closed document gives "Object has been freed".
class ObjectHandle : public ScriptHeap
{
public:
    enum Ownership { HostOwned, ScriptOwned };
    ObjectHandle(ClassRef cls, Ownership own) : m_class(cls), m_ownership(own) {}
    // The object, or nullptr once it has been freed.
    virtual void *pointer() const = 0;
    virtual QObject *qobject() const { return nullptr; }
    // Frees a script-owned object; a no-op on host-owned ones.
    virtual void free() = 0;
    // The class of the object (for QObjects: the meta-object of the live object).
    ClassRef classRef() const;
    Ownership ownership() const { return m_ownership; }
    bool tracked = false; // already known to the run that frees script-owned objects at its end

protected:
    ClassRef m_class;
    Ownership m_ownership;
};

class QObjectHandle final : public ObjectHandle
{
public:
    QObjectHandle(QObject *o, Ownership own) : ObjectHandle(ClassRef{}, own), m_object(o) {}
    void *pointer() const override { return m_object.data(); }
    QObject *qobject() const override { return m_object.data(); }
    void free() override
    {
        if (m_ownership == ScriptOwned)
            delete m_object.data();
    }

private:
    QPointer<QObject> m_object;
};

template <class T> class OwnedHandle final : public ObjectHandle
{
public:
    OwnedHandle(std::unique_ptr<T> p, ClassRef cls) : ObjectHandle(cls, ScriptOwned), m_p(std::move(p)) {}
    void *pointer() const override { return m_p.get(); }
    void free() override { m_p.reset(); }

private:
    std::unique_ptr<T> m_p;
};

// A host-owned object that is no QObject; `alive` (when given) tells whether it still exists.
class BorrowedHandle final : public ObjectHandle
{
public:
    BorrowedHandle(void *p, ClassRef cls, std::weak_ptr<void> alive, bool watched)
        : ObjectHandle(cls, HostOwned), m_p(p), m_alive(std::move(alive)), m_watched(watched) {}
    void *pointer() const override { return (m_watched && m_alive.expired()) ? nullptr : m_p; }
    void free() override {}

private:
    void *m_p;
    std::weak_ptr<void> m_alive;
    bool m_watched;
};

struct ScriptArray;
struct ScriptSet;
struct TypeDesc;

// A record type: its fields in declaration order, each with its declared type.
struct ScriptRecordType
{
    QString name;
    struct Field
    {
        QString name, lower;
        std::shared_ptr<TypeDesc> type;
    };
    std::vector<Field> fields;
    int indexOf(const QString &lower) const;
};
using RecordTypeRef = std::shared_ptr<const ScriptRecordType>;

class ScriptValue
{
public:
    enum Kind : quint8 { Empty, Null, Int, Double, Date, Bool, String, Object, Class, Array, Set };

    ScriptValue() : m_kind(Empty) { m_i = 0; }
    ScriptValue(qint64 v) : m_kind(Int) { m_i = v; }
    ScriptValue(int v) : m_kind(Int) { m_i = v; }
    ScriptValue(long v) : m_kind(Int) { m_i = qint64(v); }
    ScriptValue(unsigned v) : m_kind(Int) { m_i = qint64(v); }
    template <class T> ScriptValue(T *) = delete; // no silent pointer-to-Boolean values: use fromQObject etc.
    ScriptValue(double v) : m_kind(Double) { m_d = v; }
    ScriptValue(bool v) : m_kind(Bool) { m_b = v; }
    ScriptValue(const QString &s) : m_kind(String) { new (&m_s) QString(s); }
    ScriptValue(QString &&s) : m_kind(String) { new (&m_s) QString(std::move(s)); }
    ScriptValue(const char *s) : ScriptValue(QString::fromUtf8(s)) {}
    ScriptValue(const ScriptValue &o)
    {
        if (o.m_kind < String) {
            m_kind = o.m_kind;
            m_i = o.m_i;
        } else {
            copyFrom(o);
        }
    }
    ScriptValue(ScriptValue &&o) noexcept { moveFrom(std::move(o)); }
    ~ScriptValue() { release(); }
    ScriptValue &operator=(const ScriptValue &o)
    {
        if (m_kind < String && o.m_kind < String) {
            m_kind = o.m_kind;
            m_i = o.m_i;
            return *this;
        }
        if (this != &o) {
            if (m_kind == String && o.m_kind == String) {
                m_s = o.m_s;
                return *this;
            }
            release();
            copyFrom(o);
        }
        return *this;
    }
    ScriptValue &operator=(ScriptValue &&o) noexcept
    {
        if (this != &o) {
            release();
            moveFrom(std::move(o));
        }
        return *this;
    }

    static ScriptValue null() { ScriptValue v; v.m_kind = Null; return v; }
    static ScriptValue date(double d) { ScriptValue v(d); v.m_kind = Date; return v; }
    static ScriptValue nil(); // an object value holding no object
    // A host QObject, held weakly; ScriptOwned objects are deleted by Free or at the end of the run.
    static ScriptValue fromQObject(QObject *o, ObjectHandle::Ownership own = ObjectHandle::HostOwned);
    // A new object that belongs to the script (freed by Free or at the end of the top-level run).
    template <class T> static ScriptValue fromOwned(std::unique_ptr<T> p, ClassRef cls = ClassRef::of<T>())
    {
        return fromHandle(new OwnedHandle<T>(std::move(p), cls));
    }
    // A host-owned plain object; with `alive` the script sees "Object has been freed" once it expires.
    template <class T>
    static ScriptValue fromBorrowed(T *p, ClassRef cls = ClassRef::of<T>(), std::weak_ptr<void> alive = {})
    {
        if (!p)
            return nil();
        const bool watched = !alive.expired();
        return fromHandle(new BorrowedHandle(p, cls, std::move(alive), watched));
    }
    static ScriptValue fromHandle(ObjectHandle *h);
    static ScriptValue classValue(const ScriptClass *c);
    static ScriptValue array(ScriptArray *a);
    static ScriptValue set(ScriptSet *s);
    // A new record of the type, every field at its type's initial value. Records are copied on assignment.
    static ScriptValue record(const RecordTypeRef &type);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Empty; }
    bool isNull() const { return m_kind == Null; }
    bool isString() const { return m_kind == String; }
    bool isObject() const { return m_kind == Object; }
    bool isNumber() const { return m_kind == Int || m_kind == Double || m_kind == Date; }
    // Type code of the value (0 Empty, 1 Null, 3, 5, 7, 11, 16, 17, 256; arrays 8192).
    int typeCode() const;

    // Conversions; failures raise "Invalid variant type conversion".
    qint64 toInt() const { return m_kind == Int ? m_i : toIntSlow(); }
    double toDouble() const;
    bool toBool() const { return m_kind == Bool ? m_b : toBoolSlow(); }
    QString toString() const { return m_kind == String ? m_s : toStringSlow(); }
    // Converts by a type code (0 leaves the value as it is).
    ScriptValue convertedTo(int typeCode) const;

    void clear()
    {
        release();
        m_kind = Empty;
    }
    void setBool(bool v)
    {
        if (m_kind != Bool) {
            release();
            m_kind = Bool;
            m_i = 0;
        }
        m_b = v;
    }
    void setInt(qint64 v)
    {
        if (m_kind != Int) {
            release();
            m_kind = Int;
        }
        m_i = v;
    }

    // A value that holds nothing on the heap (Empty, Null, numbers, dates, Booleans).
    bool isPlain() const { return m_kind < String; }
    // Stores a plain value into a slot that holds no heap value either.
    void setPlain(const ScriptValue &o)
    {
        m_kind = o.m_kind;
        m_i = o.m_i;
    }

    // Raw access (no conversion).
    qint64 rawInt() const { return m_i; }
    double rawDouble() const { return m_d; }
    bool rawBool() const { return m_b; }
    const QString &rawString() const { return m_s; }
    QString &rawString() { return m_s; }
    ObjectHandle *handle() const { return m_kind == Object ? m_h : nullptr; }
    const ScriptClass *scriptClass() const { return m_kind == Class ? m_c : nullptr; }
    ScriptArray *arrayData() const { return m_kind == Array ? reinterpret_cast<ScriptArray *>(m_heap) : nullptr; }
    ScriptSet *setData() const { return m_kind == Set ? reinterpret_cast<ScriptSet *>(m_heap) : nullptr; }
    // The record's type (nullptr for any other value) and the storage of one of its fields (nullptr when
    // there is none). The storage is shared with every holder of this value: write only into a value the
    // caller owns, such as a var parameter's.
    const ScriptRecordType *recordType() const;
    ScriptValue *field(const QString &name) const;

    // The object carried by an object value: nullptr for nil, Null or Empty; "Object has been freed" for a
    // closed object; "Invalid class typecast" for another kind of value or an object of another class.
    QObject *toQObject() const;
    template <class T> T *toObject() const
    {
        if constexpr (std::is_base_of_v<QObject, T>) {
            QObject *o = toQObject();
            if (!o)
                return nullptr;
            T *t = qobject_cast<T *>(o);
            if (!t)
                throwInvalidCast();
            return t;
        } else {
            return static_cast<T *>(objectPointer(ClassRef::of<T>()));
        }
    }
    // Pointer of the object when it is of class `cls` or derived from it (rules of toObject).
    void *objectPointer(const ClassRef &cls) const;
    // The held object's address; nullptr for nil; throws for a freed object or a non-object.
    void *livePointer() const;

    // Variant equality and order as the `=` and `<` operators see them.
    static bool equals(const ScriptValue &a, const ScriptValue &b);
    static int compare(const ScriptValue &a, const ScriptValue &b);

    [[noreturn]] static void throwInvalidCast();
    [[noreturn]] static void throwConversion();

private:
    static ScriptValue withHeap(Kind kind, ScriptHeap *heap);
    qint64 toIntSlow() const;
    bool toBoolSlow() const;
    QString toStringSlow() const;
    void copyFrom(const ScriptValue &o);
    void moveFrom(ScriptValue &&o) noexcept
    {
        m_kind = o.m_kind;
        if (m_kind == String) {
            new (&m_s) QString(std::move(o.m_s));
            o.m_s.~QString();
        } else {
            m_i = o.m_i;
        }
        o.m_kind = Empty;
        o.m_i = 0;
    }
    void release()
    {
        if (m_kind >= String)
            releaseSlow();
    }
    void releaseSlow();

    Kind m_kind;
    union {
        qint64 m_i;
        double m_d;
        bool m_b;
        QString m_s;
        ObjectHandle *m_h;
        const ScriptClass *m_c;
        ScriptHeap *m_heap;
    };
};

// Array payload: dynamic arrays share it, static arrays are copied on assignment.
struct ScriptArray : ScriptHeap
{
    std::vector<ScriptValue> items;
    qint64 low = 0;
    bool isStatic = false;
    bool charIndex = false; // indexed by characters (their windows-1250 values)
    int elementType = stAny;
    std::shared_ptr<const TypeDesc> element; // initial value of elements SetLength adds (nullptr: Empty)
    RecordTypeRef record;                    // a record value: items are its fields
    int depth = 1;                           // nesting of arrays in it, as it was built
};

struct ScriptSet : ScriptHeap
{
    std::bitset<256> bits;
};

} // namespace zolvi

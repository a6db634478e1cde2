#pragma once
// What the host makes visible to scripts: classes, their members (getters and setters) and global
// functions, each with a callback. Registration order and argument order follow the adapter's four
// operations; names are matched without regard to case.
#include "script/ScriptValue.h"
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <initializer_list>

namespace zolvi {

// The actual arguments of one call, in script order, and for members the object (or class) it is made on.
// A var parameter's slot is written in place; the interpreter copies it back into the script's variable.
class ScriptArgs
{
public:
    int count() const { return int(values.size()); }
    ScriptValue &operator[](int i) { return values[size_t(i)]; }
    const ScriptValue &operator[](int i) const { return values[size_t(i)]; }

    // The object the member is called on (an object value, or a class value for class members).
    ScriptValue self;
    bool isClassCall() const { return self.kind() == ScriptValue::Class; }
    // The object of `self` as T: "Object reference is nil" when there is none, "Object has been freed" when
    // it is gone.
    template <class T> T *object() const
    {
        T *p = self.toObject<T>();
        if (!p)
            throwNil();
        return p;
    }

    std::vector<ScriptValue> values;

    [[noreturn]] static void throwNil();
};

// value: the result of a getter or function (leave it untouched to give the script no value), or the
// assigned value of a setter.
using ScriptCallback = std::function<void(ScriptValue &value, ScriptArgs &args)>;

class ScriptClass
{
public:
    QString unitName;
    QString name;
    ClassRef ref;
    const ScriptClass *parent = nullptr; // nearest registered base class
    bool isA(const ScriptClass *other) const;
};

struct ScriptMember
{
    QString name;
    ScriptCallback callback;
    int paramCount = 0;          // -1: no count check
    std::vector<int> paramTypes; // one code per parameter (missing ones are 0)
    int resultType = 0;          // stored only
    int paramType(int i) const { return i < int(paramTypes.size()) ? paramTypes[size_t(i)] : 0; }
};

class HostRegistry
{
public:
    // interpreterOwn: the registry of the interpreter's own classes (no further registry behind it).
    explicit HostRegistry(bool interpreterOwn = false);
    ~HostRegistry();

    void RegisterScriptClass(const QString &unitName, ClassRef cls, const QString &scriptName);
    void RegisterScriptGetter(ClassRef cls, const QString &member, ScriptCallback callback, int paramCount,
                              std::initializer_list<int> paramTypes, int resultType);
    void RegisterScriptSetter(ClassRef cls, const QString &member, ScriptCallback callback, int paramCount,
                              std::initializer_list<int> paramTypes);
    void RegisterScriptFunction(const QString &unitName, const QString &name, ScriptCallback callback,
                                int paramCount, std::initializer_list<int> paramTypes, int resultType);
    // A record type scripts can declare variables of; fields by name and type code (stAny, stInteger,
    // stDouble, stDate, stBoolean, stText, stObject). Values: ScriptValue::record(type), field().
    RecordTypeRef RegisterScriptRecord(const QString &unitName, const QString &name,
                                       std::initializer_list<std::pair<const char *, int>> fields);

    // Lookup by lower-case name. Objects: the most-derived registration of their class chain; class values:
    // only the registrations of exactly that class.
    const ScriptClass *findClass(const QString &name) const;
    const ScriptClass *findClass(const ClassRef &ref) const;
    const ScriptClass *classOf(const ObjectHandle *h) const; // nearest registered class of a live object
    const ScriptMember *findGetter(const ScriptClass *cls, const QString &name, bool exactClass) const;
    const ScriptMember *findSetter(const ScriptClass *cls, const QString &name, bool exactClass) const;
    const ScriptMember *findFunction(const QString &name) const;
    RecordTypeRef findRecord(const QString &name) const;
    bool isUnit(const QString &name) const;

private:
    struct ClassEntry;
    ScriptClass *classFor(const ClassRef &ref, const char *what);
    const ScriptMember *findMember(const ScriptClass *cls, const QString &name, bool exactClass, bool setter) const;
    QHash<QString, ScriptClass *> m_classesByName;
    std::vector<std::unique_ptr<ClassEntry>> m_classes;
    QHash<QString, ScriptMember *> m_functions;
    std::vector<std::unique_ptr<ScriptMember>> m_functionStore;
    QHash<QString, RecordTypeRef> m_records;
    QStringList m_units;
    bool m_interpreterOwn = false;
};

// The process-wide registry that the program fills once at start.
HostRegistry &GlobalScriptAdapter();
// The interpreter's own classes (TObject, TStringList, the Exception family); searched after the host's.
HostRegistry &runtimeClassRegistry();

} // namespace zolvi

/*
 * Holds the interpreter tests' shared state and host registrations. trace and nestedInterpreter
 * are function-local statics, so every test reaches the same list and pointer; nothing here clears
 * the list or sets the pointer. describe turns a script value into a short "Kind:value" text for
 * assertions. registerTestHost adds the testunit functions and the THostList, TBaseThing and
 * TThing classes to the global registry, and only its first call does so.
 */
#include "support/script/ScriptFixture.h"
#include "script/ScriptFormat.h"

namespace zolvi::test {

QStringList &trace()
{
    static QStringList t;
    return t;
}

Interpreter *&nestedInterpreter()
{
    // This is returned by reference so a test can set it; NestedRun uses it unchecked, so it must
    // point at an interpreter before a script calls NestedRun.
    static Interpreter *ip = nullptr;
    return ip;
}

QString describe(const ScriptValue &v)
{
    switch (v.kind()) {
    case ScriptValue::Empty: return QStringLiteral("Empty");
    case ScriptValue::Null: return QStringLiteral("Null");
    // rawInt reads the stored integer, e.g. 5 describes as "Int:5".
    case ScriptValue::Int: return QStringLiteral("Int:") + QString::number(v.rawInt());
    case ScriptValue::Double: return QStringLiteral("Double:") + v.toString();
    case ScriptValue::Date: return QStringLiteral("Date:") + v.toString();
    case ScriptValue::Bool: return QStringLiteral("Bool:") + v.toString();
    case ScriptValue::String: return QStringLiteral("Str:") + v.rawString();
    // An Object value without a handle describes as "nil", not "Object".
    case ScriptValue::Object: return v.handle() ? QStringLiteral("Object") : QStringLiteral("nil");
    case ScriptValue::Class: return QStringLiteral("Class:") + v.scriptClass()->name;
    case ScriptValue::Array: return QStringLiteral("Array");
    case ScriptValue::Set: return QStringLiteral("Set");
    }
    // Reached only for a kind value outside the listed ones, which gives an empty text.
    return QString();
}

void registerTestHost()
{
    static bool done = false;
    // The registry is process-wide, and the flag keeps these registrations to the first call.
    if (done)
        return;
    done = true;
    HostRegistry &r = GlobalScriptAdapter();
    const QString unit = QStringLiteral("testunit");
    // After the lambda come a parameter count, one type per parameter and a result type; Trace
    // uses 0 because it gives no result.
    r.RegisterScriptFunction(unit, QStringLiteral("Trace"), [](ScriptValue &, ScriptArgs &a) {
        trace() << a[0].toString();
    }, 1, {stText}, 0);
    r.RegisterScriptFunction(unit, QStringLiteral("Twice"), [](ScriptValue &v, ScriptArgs &a) {
        // Twice(4) gives 8.
        v = a[0].toInt() * 2;
    }, 1, {stInteger}, stInteger);
    r.RegisterScriptFunction(unit, QStringLiteral("SetTo"), [](ScriptValue &v, ScriptArgs &a) {
        // The first parameter is declared stText + stVar and is assigned here, so after SetTo(s,
        // "x") s holds "set:x" and the call answers True.
        a[0] = QStringLiteral("set:") + a[1].toString();
        v = true;
    }, 2, {stText + stVar, stText}, stBoolean);
    r.RegisterScriptFunction(unit, QStringLiteral("AddTo"), [](ScriptValue &, ScriptArgs &a) {
        // With n = 4, AddTo(n, 3) leaves 7 in n.
        a[0] = a[0].toInt() + a[1].toInt();
    }, 2, {stInteger + stVar, stInteger}, 0);
    // v is never set, even though a text result is declared.
    r.RegisterScriptFunction(unit, QStringLiteral("NoValue"), [](ScriptValue &, ScriptArgs &) {}, 0, {0}, stText);
    r.RegisterScriptFunction(unit, QStringLiteral("NestedRun"), [](ScriptValue &v, ScriptArgs &a) {
        v = nestedInterpreter()->run(a[0].toString());
    }, 1, {stText}, 0);
    r.RegisterScriptFunction(unit, QStringLiteral("HostFail"), [](ScriptValue &, ScriptArgs &) {
        // The host call throws a platform list error with a fixed message.
        throw EListError(QStringLiteral("List index out of bounds (7)"));
    }, 0, {0}, 0);

    // The class reference names THostList together with StringList, and Extra reads one object
    // through both, e.g. 3 + Count() gives 3 for an empty list.
    const ClassRef hostList = ClassRef::of<THostList, StringList>();
    r.RegisterScriptClass(unit, hostList, QStringLiteral("THostList"));
    r.RegisterScriptGetter(hostList, QStringLiteral("Create"), [](ScriptValue &v, ScriptArgs &) {
        // fromOwned hands the new list to the script value.
        v = ScriptValue::fromOwned(std::make_unique<THostList>(), ClassRef::of<THostList, StringList>());
    }, 0, {0}, stObject);
    r.RegisterScriptGetter(hostList, QStringLiteral("Extra"), [](ScriptValue &v, ScriptArgs &a) {
        v = qint64(a.object<THostList>()->extra + a.object<StringList>()->Count());
    }, 0, {0}, stInteger);

    // TBaseThing and TThing each register their own Kind getter, answering "base" and "thing".
    r.RegisterScriptClass(unit, ClassRef::of<TBaseThing>(), QStringLiteral("TBaseThing"));
    r.RegisterScriptGetter(ClassRef::of<TBaseThing>(), QStringLiteral("Name"), [](ScriptValue &v, ScriptArgs &a) {
        v = a.object<TBaseThing>()->name;
    }, 0, {0}, stText);
    r.RegisterScriptSetter(ClassRef::of<TBaseThing>(), QStringLiteral("Name"), [](ScriptValue &v, ScriptArgs &a) {
        a.object<TBaseThing>()->name = v.toString();
    }, 0, {0});
    r.RegisterScriptGetter(ClassRef::of<TBaseThing>(), QStringLiteral("Kind"), [](ScriptValue &v, ScriptArgs &) {
        v = QStringLiteral("base");
    }, 0, {0}, stText);
    r.RegisterScriptGetter(ClassRef::of<TBaseThing>(), QStringLiteral("Bump"), [](ScriptValue &, ScriptArgs &a) {
        // Bump has one parameter and no result; its argument is narrowed to int before it is added
        // to counter.
        a.object<TBaseThing>()->counter += int(a[0].toInt());
    }, 1, {stInteger}, 0);
    r.RegisterScriptGetter(ClassRef::of<TBaseThing>(), QStringLiteral("Counter"), [](ScriptValue &v, ScriptArgs &a) {
        v = qint64(a.object<TBaseThing>()->counter);
    }, 0, {0}, stInteger);
    r.RegisterScriptClass(unit, ClassRef::of<TThing>(), QStringLiteral("TThing"));
    r.RegisterScriptGetter(ClassRef::of<TThing>(), QStringLiteral("Kind"), [](ScriptValue &v, ScriptArgs &) {
        v = QStringLiteral("thing");
    }, 0, {0}, stText);
    r.RegisterScriptGetter(ClassRef::of<TThing>(), QStringLiteral("Create"), [](ScriptValue &v, ScriptArgs &a) {
        auto *t = new TThing;
        t->name = a[0].toString();
        // The new TThing is marked ScriptOwned, and nothing here deletes it.
        v = ScriptValue::fromQObject(t, ObjectHandle::ScriptOwned);
    }, 1, {stText}, stObject);
    r.RegisterScriptGetter(ClassRef::of<TThing>(), QStringLiteral("NameOf"), [](ScriptValue &v, ScriptArgs &a) {
        TThing *t = a[0].toObject<TThing>();
        // A null object, e.g. nil passed in, answers "nil".
        v = t ? t->name : QStringLiteral("nil");
    }, 1, {stObject}, stText);
}

} // namespace zolvi::test

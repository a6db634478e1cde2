/*
 * The interpreter's runtime library lives here: it maps type names to base kinds and integer
 * widths, gives ordinal bounds, names the units the runtime supplies, keeps the exception class
 * tree, registers the host classes TObject, the exceptions, TStrings and TStringList, and holds
 * the named constants and the built-in routines. Each built-in receives a BuiltinCall with the
 * evaluated arguments, their expressions (to read a declared type or spot a literal) and writable
 * places for the var parameters its mask marks. Every lookup table is built once, on its first
 * call, and looked up by exact lowercase name. Lengths that allocate are checked against a fixed
 * bound and the memory budget before anything is made.
 */
#include "script/Runtime.h"
#include "script/RunState.h"
#include "script/ScriptFormat.h"
#include "script/CharCode.h"
#include "script/FormatSettings.h"
#include "script/SystemRoutines.h"
#include "platform/desktop/MessageService.h"
#include "platform/errors/MemoryBudget.h"
#include "platform/files/PathLayer.h"
#include "platform/text/StringList.h"
#include <QCollator>
#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <cmath>
#include <limits>
#include <cstring>

namespace zolvi {

// ---- types and units ----

TypeDesc::Base typeBaseForName(const QString &n)
{
    // The keys are lowercase and the lookup is exact, so a name must arrive lowered to match.
    static const QHash<QString, TypeDesc::Base> table = {
        {QStringLiteral("integer"), TypeDesc::Int},    {QStringLiteral("longint"), TypeDesc::Int},
        {QStringLiteral("int64"), TypeDesc::Int},      {QStringLiteral("cardinal"), TypeDesc::Int},
        {QStringLiteral("smallint"), TypeDesc::Int},   {QStringLiteral("shortint"), TypeDesc::Int},
        {QStringLiteral("word"), TypeDesc::Int},       {QStringLiteral("byte"), TypeDesc::Int},
        {QStringLiteral("longword"), TypeDesc::Int},   {QStringLiteral("dword"), TypeDesc::Int},
        {QStringLiteral("uint64"), TypeDesc::Int},     {QStringLiteral("nativeint"), TypeDesc::Int},
        {QStringLiteral("real"), TypeDesc::Double},    {QStringLiteral("double"), TypeDesc::Double},
        {QStringLiteral("single"), TypeDesc::Double},  {QStringLiteral("extended"), TypeDesc::Double},
        {QStringLiteral("currency"), TypeDesc::Double}, {QStringLiteral("comp"), TypeDesc::Double},
        {QStringLiteral("string"), TypeDesc::Str},     {QStringLiteral("ansistring"), TypeDesc::Str},
        {QStringLiteral("widestring"), TypeDesc::Str}, {QStringLiteral("shortstring"), TypeDesc::Str},
        {QStringLiteral("char"), TypeDesc::Str},       {QStringLiteral("ansichar"), TypeDesc::Str},
        {QStringLiteral("widechar"), TypeDesc::Str},   {QStringLiteral("pchar"), TypeDesc::Str},
        {QStringLiteral("boolean"), TypeDesc::Bool},   {QStringLiteral("bool"), TypeDesc::Bool},
        {QStringLiteral("longbool"), TypeDesc::Bool},  {QStringLiteral("tdatetime"), TypeDesc::Date},
        {QStringLiteral("tdate"), TypeDesc::Date},     {QStringLiteral("ttime"), TypeDesc::Date},
        {QStringLiteral("variant"), TypeDesc::Any},    {QStringLiteral("olevariant"), TypeDesc::Any},
    };
    auto it = table.constFind(n);
    if (it != table.constEnd())
        return it.value();
    // A name outside the table counts as an object type if it starts with a lowercase 't' or
    // either registry knows it, so "tform" is Obj even when unregistered, while "tdatetime" was
    // already caught as Date above.
    if (n.startsWith(u't') || GlobalScriptAdapter().findClass(n) || runtimeClassRegistry().findClass(n))
        return TypeDesc::Obj;
    return TypeDesc::Any;
}

TypeRef builtinType(const QString &n)
{
    struct Entry
    {
        const char *name;
        TypeDesc::Base base;
        TypeDesc::Width width;
        bool isChar;
    };
    // Only these names get a width; any other name, such as "real" or "string", finds nothing and
    // returns an empty TypeRef. Char entries set isChar, which gives them the bounds 0..255 in
    // ordinalBounds.
    static const Entry entries[] = {
        {"integer", TypeDesc::Int, TypeDesc::I32, false},   {"longint", TypeDesc::Int, TypeDesc::I32, false},
        {"cardinal", TypeDesc::Int, TypeDesc::U32, false},  {"longword", TypeDesc::Int, TypeDesc::U32, false},
        {"dword", TypeDesc::Int, TypeDesc::U32, false},     {"smallint", TypeDesc::Int, TypeDesc::I16, false},
        {"word", TypeDesc::Int, TypeDesc::U16, false},      {"shortint", TypeDesc::Int, TypeDesc::I8, false},
        {"byte", TypeDesc::Int, TypeDesc::U8, false},       {"int64", TypeDesc::Int, TypeDesc::W64, false},
        {"uint64", TypeDesc::Int, TypeDesc::W64, false},    {"nativeint", TypeDesc::Int, TypeDesc::W64, false},
        {"char", TypeDesc::Str, TypeDesc::W64, true},       {"ansichar", TypeDesc::Str, TypeDesc::W64, true},
        {"widechar", TypeDesc::Str, TypeDesc::W64, true},   {"boolean", TypeDesc::Bool, TypeDesc::W64, false},
    };
    // The table is built once, so every call for the same name returns a pointer to the same
    // shared descriptor.
    static const QHash<QString, TypeRef> table = [] {
        QHash<QString, TypeRef> t;
        for (const Entry &e : entries) {
            auto d = std::make_shared<TypeDesc>();
            d->base = e.base;
            d->width = e.width;
            d->isChar = e.isChar;
            t.insert(QString::fromLatin1(e.name), d);
        }
        return t;
    }();
    return table.value(n);
}

namespace {

// The one-character text of a code; "Range check error" for a code no character has.
ScriptValue charValue(qint64 code)
{
    QChar ch;
    // rangeCheck raises ERangeError, so the return below is reached only for a code that has a
    // character.
    if (!codeChar(code, ch))
        rangeCheck();
    return QString(ch);
}

// Succ, Pred, Inc and Dec of a character: within the code page's 256 values they wrap as a byte does.
ScriptValue stepChar(QChar ch, qint64 delta)
{
    const qint64 code = charCode(ch);
    // A code below 256 is stepped in 8-bit unsigned arithmetic: 255 + 1 gives 0, 0 - 1 gives 255,
    // and 250 + 10 gives 4. A higher code is stepped plainly, e.g. 300 + 1 gives 301.
    return charValue(code < 256 ? qint64(quint8(quint64(code) + quint64(delta))) : code + delta);
}

} // namespace

bool ordinalBounds(const TypeDesc &t, ScriptValue &low, ScriptValue &high)
{
    // Explicit subrange bounds win, e.g. 1..10 gives 1 and 10. Otherwise a char gives 0..255, a
    // Boolean False..True, an integer the range of its width; any other base has no bounds and
    // returns false.
    if (t.ordHigh >= t.ordLow) {
        const auto value = [&t](qint64 n) {
            return t.isChar ? charValue(n) : t.base == TypeDesc::Bool ? ScriptValue(n != 0) : ScriptValue(n);
        };
        low = value(t.ordLow);
        high = value(t.ordHigh);
        return true;
    }
    if (t.isChar) {
        low = charValue(0);
        high = charValue(255);
        return true;
    }
    if (t.base == TypeDesc::Bool) {
        low = false;
        high = true;
        return true;
    }
    if (t.base != TypeDesc::Int)
        return false;
    // t.width indexes these rows directly, so each row must sit at its width's enum value: full
    // 64-bit first, then I32, U32, I16, U16, I8 and U8. uint64 shares the 64-bit row, so its High
    // is the signed maximum.
    static const std::pair<qint64, qint64> ranges[] = {
        {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()},
        {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()},
        {0, std::numeric_limits<quint32>::max()},
        {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()},
        {0, std::numeric_limits<quint16>::max()},
        {std::numeric_limits<qint8>::min(), std::numeric_limits<qint8>::max()},
        {0, std::numeric_limits<quint8>::max()},
    };
    low = ranges[t.width].first;
    high = ranges[t.width].second;
    return true;
}

bool isRuntimeUnit(const QString &n)
{
    // The names are lowercase and contains() is exact and case-sensitive, so the caller passes a
    // lowered unit name.
    static const QStringList units = {
        "system", "sysutils", "classes", "windows", "messages", "dialogs", "forms", "controls", "graphics",
        "stdctrls", "extctrls", "comctrls", "menus", "grids", "math", "strutils", "dateutils", "variants",
        "db", "dbtables", "dbctrls", "dbgrids", "quickrpt", "rautils", "raeditor", "raregauto", "fileutil",
        "shellapi", "registry", "inifiles", "types", "buttons",
    };
    return units.contains(n);
}

// ---- exceptions ----

namespace {

struct ExceptionClass
{
    const char *name;
    const char *parent;
};
// Each entry names a class and its parent. parentOf, exceptionInherits, makeExceptionObject and
// exceptionOf all read this table, and registerRuntimeClasses makes one script class per entry.
const ExceptionClass kExceptionClasses[] = {
    {"Exception", "TObject"},         {"EAbort", "Exception"},          {"EConvertError", "Exception"},
    {"EVariantError", "Exception"},   {"EListError", "Exception"},      {"EStringListError", "Exception"},
    {"EInOutError", "Exception"},     {"EFileError", "Exception"},      {"EDLLLoadError", "Exception"},
    {"EAccessViolation", "Exception"}, {"EInvalidCast", "Exception"},   {"EInvalidOperation", "Exception"},
    {"EStackOverflow", "Exception"},  {"EOutOfMemory", "Exception"},    {"EMathError", "Exception"},
    {"EIntError", "Exception"},       {"EDivByZero", "EIntError"},      {"ERangeError", "EIntError"},
    {"EIntOverflow", "EIntError"},    {"EZeroDivide", "EMathError"},    {"EOverflow", "EMathError"},
    {"EInvalidArgument", "EMathError"}, {"EFOpenError", "EFileError"},  {"EFCreateError", "EFileError"},
    {"EInvalidOp", "EMathError"},     {"EOleError", "Exception"},       {"EParserError", "Exception"},
};

// The scan is linear and lowers each entry's name on every call. TObject is not an entry, so its
// parent is nullptr, as for any unknown name.
const char *parentOf(const QString &lower)
{
    for (const ExceptionClass &e : kExceptionClasses)
        if (lower == QLatin1String(e.name).toString().toLower())
            return e.parent;
    return nullptr;
}

ClassRef plainRef(const char *name, const char *base)
{
    ClassRef r;
    r.typeName = name;
    r.baseTypeName = base;
    return r;
}

} // namespace

bool isExceptionClass(const QString &lower) { return parentOf(lower) != nullptr; }

// The walk climbs the parent chain for at most 16 steps. EDivByZero against "exception" goes
// edivbyzero, eintError, exception and matches on the third check. Against "tobject" the walk goes
// one step further, since Exception's parent is TObject.
bool exceptionInherits(const QString &className, const QString &lowerBase)
{
    QString cur = className.toLower();
    for (int guard = 0; guard < 16; ++guard) {
        if (cur == lowerBase)
            return true;
        const char *p = parentOf(cur);
        if (!p) // unknown classes (the host's own errors) derive from Exception
            return lowerBase == QLatin1String("exception") || lowerBase == QLatin1String("tobject");
        cur = QString::fromLatin1(p).toLower();
    }
    return false;
}

ScriptValue makeExceptionObject(const QString &className, const QString &message)
{
    // The call is made only for its side effect: it ensures the registry, and with it the
    // exception classes, exists before an exception object is made.
    runtimeClassRegistry();
    // An unknown class name, such as one of the host's own errors, gets the Exception ClassRef but
    // keeps its own className in the object, so ClassName reports the real name.
    const char *refName = "Exception";
    for (const ExceptionClass &e : kExceptionClasses)
        if (className.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) {
            refName = e.name;
            break;
        }
    auto x = std::make_unique<ScriptException>();
    x->className = className;
    x->message = message;
    // The ClassRef holds the table's own static spelling of the name, which exceptionOf later
    // compares with strcmp.
    return ScriptValue::fromOwned(std::move(x), plainRef(refName, nullptr));
}

ScriptException *exceptionOf(const ScriptValue &v)
{
    // Only an object with a live pointer and no QObject behind it qualifies, and its ClassRef name
    // must equal one of the table's names exactly, case included.
    ObjectHandle *h = v.handle();
    if (!h || !h->pointer() || h->qobject())
        return nullptr;
    const ClassRef r = h->classRef();
    if (!r.typeName)
        return nullptr;
    for (const ExceptionClass &e : kExceptionClasses)
        if (std::strcmp(r.typeName, e.name) == 0)
            return static_cast<ScriptException *>(h->pointer());
    return nullptr;
}

// ---- the interpreter's own classes ----

namespace {

// An empty payload gives a plain TObject instance something to own.
struct TObjectData
{
};

const char *const kTStrings = "TStrings";
const char *const kTStringList = "TStringList";

ClassRef stringsRef() { return ClassRef::of<StringList>(); }
// TStringList carries its own script name, but its base type name is StringList's typeid name.
ClassRef stringListRef() { return plainRef(kTStringList, typeid(StringList).name()); }

// The member lambdas below act on the script's self, read as a StringList.
StringList *listOf(ScriptArgs &a) { return a.object<StringList>(); }
int intArg(ScriptArgs &a, int i) { return int(a[i].toInt()); }

void registerRuntimeClasses(HostRegistry &r)
{
    const QString unit = QStringLiteral("Classes");
    const ClassRef obj = plainRef("TObject", nullptr);
    r.RegisterScriptClass(QStringLiteral("System"), obj, QStringLiteral("TObject"));
    // Create is registered as a getter with no parameters and an object result; each call makes a
    // fresh owned TObjectData.
    r.RegisterScriptGetter(obj, QStringLiteral("Create"), [](ScriptValue &v, ScriptArgs &) {
        v = ScriptValue::fromOwned(std::make_unique<TObjectData>(), plainRef("TObject", nullptr));
    }, 0, {0}, stObject);

    // Exceptions: Create(Msg), CreateFmt(Fmt, Args), Message, ClassName.
    for (const ExceptionClass &e : kExceptionClasses) {
        const ClassRef ref = plainRef(e.name, std::strcmp(e.name, "Exception") == 0 ? "TObject" : e.parent);
        r.RegisterScriptClass(QStringLiteral("SysUtils"), ref, QString::fromLatin1(e.name));
        const QString name = QString::fromLatin1(e.name);
        // The class name is captured by value, so each exception class's Create builds an object
        // named after that class, with the first argument as its message.
        r.RegisterScriptGetter(ref, QStringLiteral("Create"), [name](ScriptValue &v, ScriptArgs &a) {
            v = makeExceptionObject(name, a[0].toString());
        }, 1, {stText}, stObject);
        r.RegisterScriptGetter(ref, QStringLiteral("CreateFmt"), [name](ScriptValue &v, ScriptArgs &a) {
            // A non-array second argument leaves the format argument list empty.
            std::vector<ScriptValue> args;
            if (ScriptArray *arr = a[1].arrayData())
                args = arr->items;
            v = makeExceptionObject(name, formatScript(a[0].toString(), args));
        }, 2, {stText, 0}, stObject);
        // Message and ClassName are registered on Exception alone. The Message getter yields empty
        // text, and its setter does nothing, when self is not an exception object.
        if (std::strcmp(e.name, "Exception") == 0) {
            r.RegisterScriptGetter(ref, QStringLiteral("Message"), [](ScriptValue &v, ScriptArgs &a) {
                v = exceptionOf(a.self) ? exceptionOf(a.self)->message : QString();
            }, 0, {0}, stText);
            r.RegisterScriptSetter(ref, QStringLiteral("Message"), [](ScriptValue &v, ScriptArgs &a) {
                if (ScriptException *x = exceptionOf(a.self))
                    x->message = v.toString();
            }, 0, {0});
            r.RegisterScriptGetter(ref, QStringLiteral("ClassName"), [](ScriptValue &v, ScriptArgs &a) {
                v = exceptionOf(a.self) ? exceptionOf(a.self)->className : QStringLiteral("Exception");
            }, 0, {0}, stText);
        }
    }

    // TStrings (the platform string list) and TStringList.
    const ClassRef strings = stringsRef();
    // This copy of the TStrings ref names TObject as its base, and every list member below is
    // registered on it.
    ClassRef stringsWithBase = strings;
    stringsWithBase.baseTypeName = "TObject";
    r.RegisterScriptClass(unit, stringsWithBase, QString::fromLatin1(kTStrings));
    const ClassRef sl = stringListRef();
    r.RegisterScriptClass(unit, sl, QString::fromLatin1(kTStringList));
    r.RegisterScriptGetter(sl, QStringLiteral("Create"), [](ScriptValue &v, ScriptArgs &) {
        v = ScriptValue::fromOwned(std::make_unique<StringList>(), stringListRef());
    }, 0, {0}, stObject);

    // One member: its script name, parameter count, parameter type codes and handler.
    struct M
    {
        const char *name;
        int count;
        std::initializer_list<int> types;
        void (*fn)(ScriptValue &, ScriptArgs &);
    };
    // Methods and property reads alike are registered as getters; those that return nothing leave
    // v untouched.
    const M getters[] = {
        {"Add", 1, {stText}, [](ScriptValue &v, ScriptArgs &a) { v = qint64(listOf(a)->Add(a[0].toString())); }},
        {"Append", 1, {stText}, [](ScriptValue &, ScriptArgs &a) { listOf(a)->Add(a[0].toString()); }},
        {"Insert", 2, {stInteger, stText}, [](ScriptValue &, ScriptArgs &a) { listOf(a)->Insert(intArg(a, 0), a[1].toString()); }},
        {"Delete", 1, {stInteger}, [](ScriptValue &, ScriptArgs &a) { listOf(a)->Delete(intArg(a, 0)); }},
        {"Clear", 0, {0}, [](ScriptValue &, ScriptArgs &a) { listOf(a)->Clear(); }},
        {"Exchange", 2, {stInteger, stInteger}, [](ScriptValue &, ScriptArgs &a) { listOf(a)->Exchange(intArg(a, 0), intArg(a, 1)); }},
        {"Move", 2, {stInteger, stInteger}, [](ScriptValue &, ScriptArgs &a) { listOf(a)->Move(intArg(a, 0), intArg(a, 1)); }},
        {"IndexOf", 1, {stText}, [](ScriptValue &v, ScriptArgs &a) { v = qint64(listOf(a)->IndexOf(a[0].toString())); }},
        {"IndexOfName", 1, {stText}, [](ScriptValue &v, ScriptArgs &a) { v = qint64(listOf(a)->IndexOfName(a[0].toString())); }},
        {"Count", 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = qint64(listOf(a)->Count()); }},
        {"Strings", 1, {stInteger}, [](ScriptValue &v, ScriptArgs &a) { v = listOf(a)->Strings(intArg(a, 0)); }},
        {"Names", 1, {stInteger}, [](ScriptValue &v, ScriptArgs &a) { v = listOf(a)->Names(intArg(a, 0)); }},
        {"Values", 1, {stText}, [](ScriptValue &v, ScriptArgs &a) { v = listOf(a)->Values(a[0].toString()); }},
        {"ValueFromIndex", 1, {stInteger}, [](ScriptValue &v, ScriptArgs &a) { v = listOf(a)->ValueFromIndex(intArg(a, 0)); }},
        {"Text", 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = listOf(a)->Text(); }},
        {"CommaText", 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = listOf(a)->CommaText(); }},
        {"Sorted", 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = listOf(a)->Sorted(); }},
        {"CaseSensitive", 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = listOf(a)->CaseSensitive(); }},
        {"Duplicates", 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = qint64(listOf(a)->Duplicates()); }},
        {"Sort", 0, {0}, [](ScriptValue &, ScriptArgs &a) { listOf(a)->Sort(); }},
        {"BeginUpdate", 0, {0}, [](ScriptValue &, ScriptArgs &a) { listOf(a)->BeginUpdate(); }},
        {"EndUpdate", 0, {0}, [](ScriptValue &, ScriptArgs &a) { listOf(a)->EndUpdate(); }},
        {"LoadFromFile", 1, {stText}, [](ScriptValue &, ScriptArgs &a) { listOf(a)->LoadFromFile(a[0].toString()); }},
        {"SaveToFile", 1, {stText}, [](ScriptValue &, ScriptArgs &a) { listOf(a)->SaveToFile(a[0].toString()); }},
        {"AddStrings", 1, {stObject}, [](ScriptValue &, ScriptArgs &a) {
             StringList *src = a[0].toObject<StringList>();
             // A nil or non-StringList argument raises through throwNil instead of being used.
             if (!src)
                 ScriptArgs::throwNil();
             listOf(a)->AddStrings(*src);
         }},
        {"Assign", 1, {stObject}, [](ScriptValue &, ScriptArgs &a) {
             StringList *src = a[0].toObject<StringList>();
             if (!src)
                 ScriptArgs::throwNil();
             listOf(a)->Assign(*src);
         }},
        {"Find", 2, {stText, stInteger + stVar}, [](ScriptValue &v, ScriptArgs &a) {
             int idx = 0;
             v = listOf(a)->Find(a[0].toString(), idx);
             a[1] = qint64(idx);
         }},
    };
    for (const M &m : getters)
        r.RegisterScriptGetter(stringsWithBase, QString::fromLatin1(m.name), m.fn, m.count, m.types, 0);
    // For a setter, v holds the assigned value, and an indexed property takes its index or name in
    // a[0].
    const M setters[] = {
        {"Strings", 1, {stInteger}, [](ScriptValue &v, ScriptArgs &a) { listOf(a)->SetStrings(intArg(a, 0), v.toString()); }},
        {"Values", 1, {stText}, [](ScriptValue &v, ScriptArgs &a) { listOf(a)->SetValues(a[0].toString(), v.toString()); }},
        {"ValueFromIndex", 1, {stInteger}, [](ScriptValue &v, ScriptArgs &a) { listOf(a)->SetValueFromIndex(intArg(a, 0), v.toString()); }},
        {"Text", 0, {0}, [](ScriptValue &v, ScriptArgs &a) { listOf(a)->SetText(v.toString()); }},
        {"CommaText", 0, {0}, [](ScriptValue &v, ScriptArgs &a) { listOf(a)->SetCommaText(v.toString()); }},
        {"Sorted", 0, {0}, [](ScriptValue &v, ScriptArgs &a) { listOf(a)->SetSorted(v.toBool()); }},
        {"CaseSensitive", 0, {0}, [](ScriptValue &v, ScriptArgs &a) { listOf(a)->SetCaseSensitive(v.toBool()); }},
        {"Duplicates", 0, {0}, [](ScriptValue &v, ScriptArgs &a) { listOf(a)->SetDuplicates(TDuplicates(v.toInt())); }},
    };
    for (const M &m : setters)
        r.RegisterScriptSetter(stringsWithBase, QString::fromLatin1(m.name), m.fn, m.count, m.types);
}

} // namespace

HostRegistry &runtimeClassRegistry()
{
    // The registry is built on first use and never freed, so it lasts for the life of the process.
    static HostRegistry *registry = [] {
        auto *r = new HostRegistry(true);
        registerRuntimeClasses(*r);
        return r;
    }();
    return *registry;
}

// ---- constants ----

bool findRuntimeConstant(const QString &n, ScriptValue &value)
{
    // Keys are lowercase. Dialog types, buttons and modal results take their position in these
    // lists as their value, e.g. "mbok" is 2 and "mrcancel" is 2.
    static const QHash<QString, ScriptValue> table = [] {
        QHash<QString, ScriptValue> t;
        const char *const dlgTypes[] = {"mtwarning", "mterror", "mtinformation", "mtconfirmation", "mtcustom"};
        for (int i = 0; i < 5; ++i)
            t.insert(QLatin1String(dlgTypes[i]), qint64(i));
        const char *const buttons[] = {"mbyes", "mbno", "mbok", "mbcancel", "mbabort", "mbretry",
                                       "mbignore", "mball", "mbnotoall", "mbyestoall", "mbhelp"};
        for (int i = 0; i < 11; ++i)
            t.insert(QLatin1String(buttons[i]), qint64(i));
        // The combined button constants are sets whose bits are the button values, e.g. mbYesNo
        // holds bits mbYes and mbNo.
        auto setOf = [](std::initializer_list<int> bits) {
            auto *s = new ScriptSet;
            for (int b : bits)
                s->bits.set(size_t(b));
            return ScriptValue::set(s);
        };
        t.insert(QStringLiteral("mbyesnocancel"), setOf({mbYes, mbNo, mbCancel}));
        t.insert(QStringLiteral("mbokcancel"), setOf({mbOK, mbCancel}));
        t.insert(QStringLiteral("mbabortretryignore"), setOf({mbAbort, mbRetry, mbIgnore}));
        t.insert(QStringLiteral("mbyesno"), setOf({mbYes, mbNo}));
        const char *const results[] = {"mrnone", "mrok", "mrcancel", "mrabort", "mrretry", "mrignore",
                                       "mryes", "mrno", "mrall", "mrnotoall", "mryestoall"};
        for (int i = 0; i < 11; ++i)
            t.insert(QLatin1String(results[i]), qint64(i));
        // These two are bit positions, matching fStringReplace's tests of bits 0 and 1 of its flag
        // set.
        t.insert(QStringLiteral("rfreplaceall"), qint64(0));
        t.insert(QStringLiteral("rfignorecase"), qint64(1));
        t.insert(QStringLiteral("dupignore"), qint64(dupIgnore));
        t.insert(QStringLiteral("dupaccept"), qint64(dupAccept));
        t.insert(QStringLiteral("duperror"), qint64(dupError));
        t.insert(QStringLiteral("varempty"), qint64(0));
        t.insert(QStringLiteral("varnull"), qint64(1));
        t.insert(QStringLiteral("varinteger"), qint64(stInteger));
        t.insert(QStringLiteral("vardouble"), qint64(stDouble));
        t.insert(QStringLiteral("vardate"), qint64(stDate));
        t.insert(QStringLiteral("varboolean"), qint64(stBoolean));
        t.insert(QStringLiteral("varstring"), qint64(stText));
        t.insert(QStringLiteral("vararray"), qint64(8192));
        t.insert(QStringLiteral("maxint"), qint64(2147483647));
        t.insert(QStringLiteral("maxlongint"), qint64(2147483647));
        t.insert(QStringLiteral("null"), ScriptValue::null());
        t.insert(QStringLiteral("unassigned"), ScriptValue());
        t.insert(QStringLiteral("pi"), ScriptValue(M_PI));
        return t;
    }();
    auto it = table.constFind(n);
    // An unknown name returns false and leaves value untouched.
    if (it == table.constEnd())
        return false;
    value = it.value();
    return true;
}

// ---- built-in routines ----

namespace {

// 2^28 is 268,435,456 elements.
constexpr qint64 kMaxLength = qint64(1) << 28; // most elements SetLength and StringOfChar make
constexpr double kHeapBlock = 16;               // what the allocator adds to each block

[[noreturn]] void outOfMemory() { scriptError(QStringLiteral("Out of memory"), "EOutOfMemory"); }

// Bytes one new value of type t holds: its slot and the arrays, records and sets it owns.
double valueCost(const TypeDesc *t, int depth = 0)
{
    // For example, an array[1..10] of Integer costs one slot, plus the array header and a heap
    // block, plus ten slots. A dynamic array counts only its empty header, and past
    // kMaxValueNesting only the slot is counted.
    double cost = sizeof(ScriptValue);
    if (!t || depth > kMaxValueNesting)
        return cost;
    switch (t->base) {
    case TypeDesc::StaticArray:
        return cost + sizeof(ScriptArray) + kHeapBlock + double(t->high - t->low + 1) * valueCost(t->element.get(), depth + 1);
    case TypeDesc::Record:
        cost += sizeof(ScriptArray) + kHeapBlock;
        if (t->record)
            for (const auto &f : t->record->fields)
                cost += valueCost(f.type.get(), depth + 1);
        return cost;
    case TypeDesc::DynArray: return cost + sizeof(ScriptArray) + kHeapBlock;
    case TypeDesc::Set: return cost + sizeof(ScriptSet) + kHeapBlock;
    default: return cost;
    }
}

// A length SetLength or StringOfChar may make from `old` elements: negative is a range error; more than
// the bound, or new elements costing more memory than the machine can spare, is "Out of memory" (before
// anything is allocated).
void checkLength(qint64 n, double elementCost, qint64 old = 0)
{
    // Only growth costs anything: resizing a string from 10 to 100 characters costs 90 * 2 = 180
    // bytes. Shrinking costs 0, because old caps the count through min().
    if (n < 0)
        rangeCheck();
    // The memory budget is asked only above 64 MiB, while the element bound always applies.
    constexpr double kSmall = 64.0 * 1024 * 1024; // always fits; spares asking the system
    const double cost = double(n - std::min(n, old)) * elementCost;
    if (n > kMaxLength || (cost > kSmall && !fitsMemoryBudget(cost)))
        outOfMemory();
}

using V = ScriptValue;
using C = BuiltinCall;

QString str(C &c, int i) { return c.args[i].toString(); }
qint64 num(C &c, int i) { return c.args[i].toInt(); }
double dbl(C &c, int i) { return c.args[i].toDouble(); }

[[noreturn]] void convertError(const QString &msg) { scriptError(msg, "EConvertError"); }

// A call made outside a run has no interpreter, so the helpers below check for nullptr.
Interpreter *interp(C &c) { return c.ctx.run ? c.ctx.run->interp : nullptr; }
MessageService &dialogs(C &c)
{
    Interpreter *ip = interp(c);
    // The dialogs come from the interpreter's own message service when it has one, else from the
    // process-wide one.
    return ip && ip->messageService() ? *ip->messageService() : messageService();
}

bool isSep(QChar ch) { return ch == u'\\' || ch == u'/'; }
// A colon counts as a separator too, so "C:a.txt" splits after the colon. The result is -1 when
// there is none.
int lastSep(const QString &p)
{
    for (int i = int(p.size()) - 1; i >= 0; --i)
        if (isSep(p[i]) || p[i] == u':')
            return i;
    return -1;
}

V fLength(C &c)
{
    // Arrays give their element count and raw strings their size. Empty and Null give 0, and any
    // other value gives the length of its text, e.g. 123 gives 3.
    const V &v = c.args[0];
    if (ScriptArray *a = v.arrayData())
        return qint64(a->items.size());
    if (v.kind() == V::String)
        return qint64(v.rawString().size());
    if (v.kind() == V::Empty || v.kind() == V::Null)
        return qint64(0);
    return qint64(v.toString().size());
}

// A new dynamic array's elements after they were copied from another: records and static arrays become
// its own, inner dynamic arrays stay shared.
void ownElements(std::vector<V> &items)
{
    // Static arrays (records included) are replaced by their own copies through storeCopy; nested
    // dynamic arrays keep pointing at the same data.
    for (V &x : items)
        if (const ScriptArray *a = x.arrayData(); a && a->isStatic)
            storeCopy(x, V(x));
}

// Copy(A[, Index[, Count]]) of a dynamic array: a new array of those elements.
V copyOfArray(C &c, const ScriptArray &a)
{
    const qint64 size = qint64(a.items.size());
    // Indices are 0-based and clamped: with 5 items, Copy(A, 3, 10) gives from = 3 and n = min(10,
    // 5 - 3) = 2, so the result holds items 3 and 4. Copy(A) copies everything.
    const qint64 from = std::clamp<qint64>(c.count > 1 ? num(c, 1) : 0, 0, size);
    const qint64 n = std::clamp<qint64>(c.count > 2 ? num(c, 2) : size, 0, size - from);
    auto *copy = new ScriptArray;
    copy->elementType = a.elementType;
    copy->element = a.element;
    copy->depth = a.depth;
    V result = V::array(copy);
    copy->items.assign(a.items.begin() + from, a.items.begin() + from + n);
    ownElements(copy->items);
    return result;
}

V fCopy(C &c)
{
    // Only dynamic arrays take the array path; static arrays and records fall through to the text
    // path below.
    if (const ScriptArray *a = c.args[0].arrayData(); a && !a->isStatic && !a->record)
        return copyOfArray(c, *a);
    if (c.count < 2)
        scriptError(QStringLiteral("Not enough parameters"));
    const QString s = str(c, 0);
    qint64 from = num(c, 1);
    qint64 n = c.count > 2 ? num(c, 2) : qint64(s.size());
    // The start is 1-based and raised to 1: Copy('hello', 2, 3) gives 'ell', Copy('hello', 0, 2)
    // gives 'he', and Copy('hello', 9) gives ''.
    if (from < 1)
        from = 1;
    if (from > s.size() || n <= 0)
        return QString();
    return s.mid(from - 1, qsizetype(std::min<qint64>(n, s.size())));
}

V fPos(C &c)
{
    const V &sub = c.args[0], &s = c.args[1];
    // The fast path skips converting when both are raw strings. An empty needle gives 0, and a
    // miss gives -1 + 1 = 0, e.g. Pos('l', 'hello') is 3 and Pos('z', 'hello') is 0.
    if (sub.kind() == V::String && s.kind() == V::String)
        return sub.rawString().isEmpty() ? qint64(0) : qint64(s.rawString().indexOf(sub.rawString()) + 1);
    const QString needle = sub.toString();
    if (needle.isEmpty())
        return qint64(0);
    return qint64(s.toString().indexOf(needle) + 1);
}

V fPosEx(C &c)
{
    const QString needle = str(c, 0), s = str(c, 1);
    const qint64 from = c.count > 2 ? num(c, 2) : 1;
    // A start past the end makes indexOf return -1, so the result is 0.
    if (needle.isEmpty() || from < 1)
        return qint64(0);
    return qint64(s.indexOf(needle, qsizetype(from - 1)) + 1);
}

V fDelete(C &c)
{
    // Delete('hello', 2, 2) leaves 'hlo'. An out-of-range start or a count of 0 or less removes
    // nothing, but the place is still rewritten as text.
    V &p = c.place(0);
    QString s = p.toString();
    const qint64 from = num(c, 1), n = num(c, 2);
    if (from >= 1 && from <= s.size() && n > 0)
        s.remove(from - 1, qsizetype(std::min<qint64>(n, s.size())));
    p = V(std::move(s));
    return V();
}

V fInsert(C &c)
{
    V &p = c.place(1);
    QString s = p.toString();
    qint64 at = num(c, 2);
    // The position is clamped to 1..length + 1, so with 'abc', a position of 0 prepends and a
    // position of 10 appends.
    at = std::clamp<qint64>(at, 1, s.size() + 1);
    s.insert(at - 1, str(c, 0));
    p = V(std::move(s));
    return V();
}

V fSetLength(C &c)
{
    V &p = c.place(0);
    const qint64 n = num(c, 1);
    // A string is padded with spaces when it grows.
    if (p.kind() == V::String) {
        checkLength(n, sizeof(QChar), p.rawString().size());
        QString s = p.rawString();
        s.resize(qsizetype(n), u' ');
        p = V(std::move(s));
        return V();
    }
    const ScriptArray *was = p.arrayData();
    const TypeDesc *element = was ? was->element.get() : nullptr;
    const qint64 inner = c.count > 2 ? num(c, 2) : 0;
    if (c.count <= 2) {
        checkLength(n, valueCost(element), was ? qint64(was->items.size()) : 0);
    } else { // more dimensions: every row is made anew
        checkLength(inner, 0);
        // The total cell count is bounded too: 2^20 rows of 2^9 cells is 2^29, which fails even
        // though each length alone is within bounds.
        if (double(n) * double(inner) > double(kMaxLength))
            outOfMemory();
        const TypeDesc *cell = element ? element->element.get() : nullptr;
        checkLength(n, sizeof(V) + sizeof(ScriptArray) + kHeapBlock + double(inner) * valueCost(cell));
    }
    ScriptArray *a = p.arrayData();
    if (!a) {
        a = new ScriptArray;
        p = V::array(a);
    } else if (a->refs > 1) { // another variable shares it: give this one its own copy
        auto *copy = new ScriptArray(*a);
        copy->refs = 0;
        p = V::array(copy);
        a = copy;
        ownElements(a->items);
    }
    const size_t old = a->items.size();
    // For one dimension, a plain element type gets one initial value copied into every new slot.
    // Arrays, records and sets call initial() per slot, so each slot gets its own container.
    const TypeDesc *et = c.count <= 2 ? a->element.get() : nullptr;
    const bool shared = et && et->base != TypeDesc::StaticArray && et->base != TypeDesc::DynArray
        && et->base != TypeDesc::Record && et->base != TypeDesc::Set;
    a->items.resize(size_t(n), shared ? et->initial() : ScriptValue()); // plain values: one initial value for all
    if (et && !shared)
        for (size_t i = old; i < a->items.size(); ++i)
            a->items[i] = et->initial();
    if (c.count > 2) { // more dimensions
        for (V &item : a->items) {
            auto *row = new ScriptArray;
            // Each row's element type is the element type of the array's element type, so its
            // cells start from that type's initial value.
            row->element = a->element ? a->element->element : nullptr;
            row->items.resize(size_t(inner));
            if (row->element)
                for (V &x : row->items)
                    x = row->element->initial();
            item = V::array(row);
        }
        a->depth = 2;
    }
    return V();
}

[[noreturn]] void rangeCheckError() { scriptError(QStringLiteral("Range check error"), "ERangeError"); }

// The declared type of argument i when it is a typed place or a literal (nullptr: not known).
const TypeDesc *argType(C &c, int i) { return (*c.exprs)[size_t(i)]->placeType(); }
bool isCharLiteral(C &c, int i)
{
    auto *k = dynamic_cast<ConstExpr *>((*c.exprs)[size_t(i)]);
    return k && k->value.kind() == V::String && k->value.rawString().size() == 1;
}
// A character argument: a Char place, a one-character literal, or a one-letter text that is no number.
bool isCharArg(C &c, int i, const V &v)
{
    // A one-character text counts as a character when its place is typed Char or it was written as
    // a literal. Otherwise it counts only if it is not a digit, so an untyped '5' steps as the
    // number 5 while 'a' steps as a character.
    if (v.kind() != V::String || v.rawString().size() != 1)
        return false;
    const TypeDesc *t = argType(c, i);
    return (t && t->isChar) || isCharLiteral(c, i) || !v.rawString()[0].isDigit();
}

// High and Low of an ordinal variable are its type's, of a static array its index type's.
bool ordinalArgBounds(C &c, V &low, V &high)
{
    // High of a Byte variable is 255. For a static array, the bounds come from its index type.
    const TypeDesc *t = argType(c, 0);
    if (t && t->base == TypeDesc::StaticArray)
        t = t->index.get();
    return t && ordinalBounds(*t, low, high);
}

// The first index of an array argument: 0 through an open array parameter, whatever array it holds.
qint64 arrayArgLow(C &c, const ScriptArray *a)
{
    const TypeDesc *t = argType(c, 0);
    // Through an open array parameter the first index is 0, whatever low the passed array had.
    return t && t->open != TypeDesc::NotOpen ? 0 : a->low;
}

V fHigh(C &c)
{
    V low, high;
    if (ordinalArgBounds(c, low, high))
        return high;
    const V &v = c.args[0];
    if (ScriptArray *a = v.arrayData())
        return qint64(arrayArgLow(c, a) + qint64(a->items.size()) - 1);
    if (v.kind() == V::String)
        return qint64(v.rawString().size());
    return qint64(v.toString().size());
}

V fLow(C &c)
{
    V low, high;
    if (ordinalArgBounds(c, low, high))
        return low;
    const V &v = c.args[0];
    if (ScriptArray *a = v.arrayData())
        return arrayArgLow(c, a);
    // A string's Low is 1; anything else without bounds gives 0.
    return qint64(v.kind() == V::String ? 1 : 0);
}

V fIncDec(C &c, int sign)
{
    V &p = c.place(0);
    // Unsigned arithmetic lets the step wrap instead of overflowing, and Dec negates it as 0 -
    // step.
    const quint64 step = quint64(c.count > 1 ? num(c, 1) : 1);
    const quint64 delta = sign > 0 ? step : 0 - step;
    if (isCharArg(c, 0, p)) {
        p = stepChar(p.rawString()[0], qint64(delta));
    } else if (p.kind() == V::Double) {
        p = V(p.rawDouble() + double(qint64(delta)));
    } else {
        const TypeDesc *t = argType(c, 0);
        const qint64 v = qint64(quint64(p.toInt()) + delta);
        // A place declared with an integer type wraps to its width through t->wrap, e.g. a Byte at
        // 255 after Inc. An untyped place wraps only at 64 bits.
        p.setInt(t && t->base == TypeDesc::Int ? t->wrap(v) : v);
    }
    return V();
}
V fInc(C &c) { return fIncDec(c, 1); }
V fDec(C &c) { return fIncDec(c, -1); }

V fIntToStr(C &c)
{
    const V &v = c.args[0];
    if (v.kind() == V::Int)
        return QString::number(v.rawInt());
    // A Double is refused with a conversion error. Any other kind converts through toInt.
    if (v.kind() == V::Double)
        ScriptValue::throwConversion();
    return QString::number(v.toInt());
}

template <bool Wide> V fStrToIntOf(C &c)
{
    const QString s = str(c, 0);
    qint64 v;
    if (!textToInteger(s, Wide, v))
        convertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return v;
}
V fStrToInt(C &c) { return fStrToIntOf<false>(c); }
V fStrToInt64(C &c) { return fStrToIntOf<true>(c); }

V fStrToIntDef(C &c)
{
    qint64 v;
    // On failure the second argument's integer value is returned.
    return textToInteger(str(c, 0), false, v) ? V(v) : V(num(c, 1));
}

V fStrToFloat(C &c)
{
    const QString s = str(c, 0);
    double d;
    if (!strToFloat(s, d))
        convertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return d;
}

V fStrToFloatDef(C &c)
{
    double d;
    return strToFloat(str(c, 0), d) ? V(d) : V(dbl(c, 1));
}

V fFloatToStr(C &c) { return floatToStr(dbl(c, 0)); }

V fFormatFloat(C &c) { return formatFloatPattern(str(c, 0), dbl(c, 1)); }

V fFormat(C &c)
{
    std::vector<V> args;
    if (c.count > 1) {
        // An array second argument supplies the items as the format arguments; any other value
        // becomes the single argument.
        if (ScriptArray *a = c.args[1].arrayData())
            args = a->items;
        else
            args.push_back(c.args[1]);
    }
    return formatScript(str(c, 0), args);
}

// These convert every letter, and they back the Ansi names in the table.
V fUpper(C &c) { return str(c, 0).toUpper(); }
V fLower(C &c) { return str(c, 0).toLower(); }
// UpperCase / LowerCase change only the ASCII letters.
QString asciiCase(QString s, bool upper)
{
    // With UpperCase, 'ąb' becomes 'ąB': characters from code 128 up are left alone.
    for (QChar &ch : s)
        if (ch.unicode() < 128)
            ch = upper ? ch.toUpper() : ch.toLower();
    return s;
}
V fAsciiUpper(C &c) { return asciiCase(str(c, 0), true); }
V fAsciiLower(C &c) { return asciiCase(str(c, 0), false); }
// Space and every control code are trimmed; other blanks are kept.
bool isTrimmed(QChar ch) { return ch.unicode() <= 32; }
V fTrim(C &c)
{
    const QString s = str(c, 0);
    int a = 0, b = int(s.size());
    while (a < b && isTrimmed(s[a]))
        ++a;
    while (b > a && isTrimmed(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}
V fTrimLeft(C &c)
{
    const QString s = str(c, 0);
    int a = 0;
    while (a < s.size() && isTrimmed(s[a]))
        ++a;
    return s.mid(a);
}
V fTrimRight(C &c)
{
    QString s = str(c, 0);
    while (!s.isEmpty() && isTrimmed(s.back()))
        s.chop(1);
    return s;
}

V fStringReplace(C &c)
{
    QString s = str(c, 0);
    const QString from = str(c, 1), to = str(c, 2);
    bool all = false, ignore = false;
    if (c.count > 3) {
        // Flag bit 0 replaces all matches and bit 1 ignores case. Without bit 0 only the first
        // match changes: ('a-b-c', '-', '+', []) gives 'a+b-c'. An empty search text returns the
        // input unchanged.
        const auto bits = setBits(c.args[3]);
        all = bits.test(0);
        ignore = bits.test(1);
    }
    if (from.isEmpty())
        return s;
    const Qt::CaseSensitivity cs = ignore ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (all)
        return s.replace(from, to, cs);
    const int i = int(s.indexOf(from, 0, cs));
    if (i >= 0)
        s.replace(i, from.size(), to);
    return s;
}

V fStringOfChar(C &c)
{
    const QString ch = str(c, 0);
    const qint64 n = num(c, 1);
    // Only the first character of the argument is repeated, and a count of 0 or less gives empty
    // text before any length check.
    if (ch.isEmpty() || n <= 0)
        return QString();
    checkLength(n, sizeof(QChar));
    return QString(qsizetype(n), ch[0]);
}

V fQuotedStr(C &c)
{
    QString s = str(c, 0);
    // Quotes inside are doubled, so it's becomes 'it''s'.
    s.replace(QStringLiteral("'"), QStringLiteral("''"));
    return QStringLiteral("'") + s + QStringLiteral("'");
}

// CompareStr / CompareText: the difference of the first differing character codes (CompareText folds
// only the ASCII letters), else of the lengths.
qint64 compareCodes(const QString &a, const QString &b, bool foldAscii)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // CompareText('abc', 'ABD') compares 67 with 68 and gives -1. CompareStr('ab', 'abc')
        // finds no differing character and gives -1 from the lengths.
        qint64 x = charCode(a[i]), y = charCode(b[i]);
        if (foldAscii) {
            x = x >= 'a' && x <= 'z' ? x - 32 : x;
            y = y >= 'a' && y <= 'z' ? y - 32 : y;
        }
        if (x != y)
            return x - y;
    }
    return qint64(a.size() - b.size());
}
// AnsiCompareStr / AnsiCompareText: the Polish desktop's order (-1, 0, 1).
qint64 comparePolish(const QString &a, const QString &b, Qt::CaseSensitivity cs)
{
    // There is one collator per case mode and per thread, because a QCollator's settings are
    // changed in place on every call.
    static thread_local QCollator collators[2] = {QCollator(QLocale(QLocale::Polish, QLocale::Poland)),
                                                  QCollator(QLocale(QLocale::Polish, QLocale::Poland))};
    QCollator &coll = collators[cs == Qt::CaseSensitive ? 1 : 0];
    coll.setCaseSensitivity(cs);
    const int r = coll.compare(a, b);
    // When the case-blind collator calls two texts equal but their lowercase forms differ, code
    // order breaks the tie. Texts that differ only in case still give 0.
    if (r == 0 && cs == Qt::CaseInsensitive && a.toLower() != b.toLower())
        return compareCodes(a.toLower(), b.toLower(), false) < 0 ? -1 : 1;
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
V fCompareText(C &c) { return compareCodes(str(c, 0), str(c, 1), true); }
V fCompareStr(C &c) { return compareCodes(str(c, 0), str(c, 1), false); }
V fSameText(C &c) { return compareCodes(str(c, 0), str(c, 1), true) == 0; }
V fAnsiCompareText(C &c) { return comparePolish(str(c, 0), str(c, 1), Qt::CaseInsensitive); }
V fAnsiCompareStr(C &c) { return comparePolish(str(c, 0), str(c, 1), Qt::CaseSensitive); }

V fChr(C &c)
{
    QChar ch;
    // A code no character has raises ERangeError.
    if (!codeChar(num(c, 0), ch))
        rangeCheckError();
    return QString(ch);
}

V fOrd(C &c)
{
    const V &v = c.args[0];
    if (v.kind() == V::String) {
        // A text argument must be exactly one character, else a conversion error is raised; a
        // Boolean gives 0 or 1.
        if (v.rawString().size() != 1)
            ScriptValue::throwConversion();
        return charCode(v.rawString()[0]);
    }
    if (v.kind() == V::Bool)
        return qint64(v.rawBool() ? 1 : 0);
    return v.toInt();
}

V fUpCase(C &c)
{
    const QString s = str(c, 0);
    // Only the first character is returned, uppercased if it is an ASCII letter.
    return s.isEmpty() ? s : asciiCase(s.left(1), true);
}

V fIntToHex(C &c)
{
    // Digits sets a minimum width, clamped to 0..64. Padding never truncates, so IntToHex(255, 1)
    // gives 'FF'.
    const qint64 digits = c.count > 1 ? std::clamp<qint64>(num(c, 1), 0, 64) : 0;
    const qint64 v = num(c, 0);
    // The width comes from the argument's static type when known, else from the value. Below 64
    // bits only the low 32 bits print, so -1 at width 32 gives FFFFFFFF.
    int width = staticIntWidth((*c.exprs)[0]);
    if (width == 0)
        width = valueIntWidth(v);
    const quint64 bits = width == 64 ? quint64(v) : quint64(quint32(quint64(v)));
    return QString::number(bits, 16).toUpper().rightJustified(qsizetype(digits), u'0');
}

V fLastDelimiter(C &c)
{
    const QString delims = str(c, 0), s = str(c, 1);
    // The result is the 1-based position of the last character found in the delimiter set, or 0
    // when there is none.
    for (int i = int(s.size()) - 1; i >= 0; --i)
        if (delims.contains(s[i]))
            return qint64(i + 1);
    return qint64(0);
}

V fBoolToStr(C &c)
{
    const bool b = c.args[0].toBool();
    // By default True prints as -1 and False as 0; a true second argument gives the words instead.
    if (c.count > 1 && c.args[1].toBool())
        return b ? QStringLiteral("True") : QStringLiteral("False");
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

V fStrToBool(C &c)
{
    // 'True' and 'False' are accepted in any case and with surrounding blanks; other text must be
    // a number, and nonzero means True.
    const QString s = str(c, 0).trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    double d;
    if (parseScriptFloat(s, d))
        return d != 0;
    convertError(QStringLiteral("'%1' is not a valid boolean value").arg(s));
}

// maths
// Integer results wrap at 64 bits: Abs(Low(Int64)) is Low(Int64).
V fAbs(C &c)
{
    const V &v = c.args[0];
    if (v.kind() == V::Int)
        return v.rawInt() < 0 ? qint64(0 - quint64(v.rawInt())) : v.rawInt();
    return std::fabs(v.toDouble());
}
V fSqr(C &c)
{
    const V &v = c.args[0];
    // Integers are squared in unsigned 64-bit arithmetic, so a large value wraps instead of
    // overflowing.
    if (v.kind() == V::Int)
        return qint64(quint64(v.rawInt()) * quint64(v.rawInt()));
    const double d = v.toDouble();
    return d * d;
}
V fSqrt(C &c) { return std::sqrt(dbl(c, 0)); }
qint64 toIntChecked(double d)
{
    // The bound sits just under the 64-bit limit, about 9.22e18, so the conversion cannot
    // overflow; NaN and infinities also raise EInvalidOp.
    if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
        scriptError(QStringLiteral("Invalid floating point operation"), "EInvalidOp");
    return qint64(d);
}
// nearbyint follows the current rounding mode; under the default, halves go to the even neighbour,
// so 2.5 gives 2 and 3.5 gives 4.
V fRound(C &c) { return toIntChecked(std::nearbyint(dbl(c, 0))); }
V fTrunc(C &c) { return toIntChecked(std::trunc(dbl(c, 0))); }
V fFrac(C &c)
{
    const double d = dbl(c, 0);
    return d - std::trunc(d);
}
V fInt(C &c) { return std::trunc(dbl(c, 0)); }
V fRandom(C &c)
{
    // With no argument the result is a double in [0, 1); Random(n) is in [0, n), and n of 0 or
    // less gives 0.
    if (c.count == 0)
        return QRandomGenerator::global()->generateDouble();
    const qint64 n = num(c, 0);
    return n <= 0 ? qint64(0) : qint64(QRandomGenerator::global()->bounded(quint64(n)));
}
V fRandomize(C &) { return V(); }
// On a tie, Min and Max return the first argument.
V fMin(C &c) { return V::compare(c.args[0], c.args[1]) <= 0 ? c.args[0] : c.args[1]; }
V fMax(C &c) { return V::compare(c.args[0], c.args[1]) >= 0 ? c.args[0] : c.args[1]; }
V fPower(C &c) { return std::pow(dbl(c, 0), dbl(c, 1)); }
V fExp(C &c) { return std::exp(dbl(c, 0)); }
V fLn(C &c)
{
    const double d = dbl(c, 0);
    // Zero and negative arguments raise EInvalidOp instead of returning infinity or NaN.
    if (d <= 0)
        scriptError(QStringLiteral("Invalid floating point operation"), "EInvalidOp");
    return std::log(d);
}
V fSin(C &c) { return std::sin(dbl(c, 0)); }
V fCos(C &c) { return std::cos(dbl(c, 0)); }
V fArcTan(C &c) { return std::atan(dbl(c, 0)); }
V fOdd(C &c) { return (num(c, 0) & 1) != 0; }
V fSuccPred(C &c, qint64 step)
{
    const V &v = c.args[0];
    if (isCharArg(c, 0, v))
        return stepChar(v.rawString()[0], step);
    // A Boolean ignores its own value: Succ gives True and Pred gives False.
    if (v.kind() == V::Bool)
        return V(step > 0);
    // Other ordinals step in 64-bit unsigned arithmetic, with no width wrap.
    return qint64(quint64(num(c, 0)) + quint64(step));
}
V fSucc(C &c) { return fSuccPred(c, 1); }
V fPred(C &c) { return fSuccPred(c, -1); }

// dates
V fNow(C &) { return V::date(nowDateTime()); }
// Date keeps the whole days and Time only the fraction, so a negative date-time still splits at
// the day before it.
V fDate(C &) { return V::date(std::floor(nowDateTime())); }
V fTime(C &)
{
    const double d = nowDateTime();
    return V::date(d - std::floor(d));
}
V fDateToStr(C &c) { return formatDateTime(formatSettings().text("shortdateformat"), dbl(c, 0)); }
V fTimeToStr(C &c) { return formatDateTime(formatSettings().text("longtimeformat"), dbl(c, 0)); }
V fDateTimeToStr(C &c) { return formatDateTimeDefault(dbl(c, 0)); }
V fFormatDateTime(C &c) { return formatDateTime(str(c, 0), dbl(c, 1)); }
V fStrToDate(C &c)
{
    double d;
    const QString s = str(c, 0);
    if (!parseDateTime(s, d))
        convertError(QStringLiteral("'%1' is not a valid date").arg(s));
    return V::date(d);
}
V fEncodeDate(C &c) { return V::date(encodeDate(int(num(c, 0)), int(num(c, 1)), int(num(c, 2)))); }
V fEncodeTime(C &c) { return V::date(encodeTime(int(num(c, 0)), int(num(c, 1)), int(num(c, 2)), int(num(c, 3)))); }
V fDecodeDate(C &c)
{
    int y, m, d;
    decodeDate(dbl(c, 0), y, m, d);
    c.place(1) = qint64(y);
    c.place(2) = qint64(m);
    c.place(3) = qint64(d);
    return V();
}
V fDecodeTime(C &c)
{
    int h, m, s, ms;
    decodeTime(dbl(c, 0), h, m, s, ms);
    c.place(1) = qint64(h);
    c.place(2) = qint64(m);
    c.place(3) = qint64(s);
    c.place(4) = qint64(ms);
    return V();
}
V fDayOfWeek(C &c)
{
    // 1 = Sunday; day 0 (1899-12-30) was a Saturday
    const qint64 d = qint64(std::floor(dbl(c, 0)));
    // Day 0 gives (6 % 7 + 7) % 7 + 1 = 7, Saturday, and day -1 gives 6. The double modulo keeps
    // negative days in 1..7.
    return qint64(((d + 6) % 7 + 7) % 7 + 1);
}

// files and paths (through the path layer)
V fFileExists(C &c) { return fileExists(str(c, 0)); }
V fDirectoryExists(C &c) { return directoryExists(str(c, 0)); }
V fExtractFileName(C &c)
{
    const QString p = str(c, 0);
    // For C:\dir\a.txt, ExtractFileName gives a.txt and ExtractFilePath gives C:\dir\.
    return p.mid(lastSep(p) + 1);
}
V fExtractFilePath(C &c)
{
    const QString p = str(c, 0);
    return p.left(lastSep(p) + 1);
}
V fExtractFileDir(C &c)
{
    const QString p = str(c, 0);
    const int i = lastSep(p);
    return i > 0 && isSep(p[i]) ? p.left(i) : p.left(i + 1);
}
V fExtractFileExt(C &c)
{
    const QString p = str(c, 0);
    const int dot = int(p.lastIndexOf(u'.'));
    // Only a dot after the last separator counts: a.tar.gz gives .gz, while dir.x\file gives empty
    // text.
    return dot > lastSep(p) ? p.mid(dot) : QString();
}
V fChangeFileExt(C &c)
{
    const QString p = str(c, 0);
    const int dot = int(p.lastIndexOf(u'.'));
    return (dot > lastSep(p) ? p.left(dot) : p) + str(c, 1);
}
V fIncludeTrailing(C &c)
{
    const QString p = str(c, 0);
    // A backslash is appended unless the path already ends in either separator; an empty path
    // becomes a single backslash.
    return (!p.isEmpty() && isSep(p.back())) ? p : p + u'\\';
}
V fExcludeTrailing(C &c)
{
    QString p = str(c, 0);
    // A lone separator is kept, so the root stays a path.
    if (p.size() > 1 && isSep(p.back()))
        p.chop(1);
    return p;
}
V fDeleteFile(C &c)
{
    const QString p = str(c, 0);
    // Existence is checked through the path layer, and only then is the native path removed.
    return fileExists(p) && QFile::remove(nativePath(p));
}
V fRenameFile(C &c) { return renameNoReplace(str(c, 0), str(c, 1)); }
V fCreateDir(C &c) { return QDir().mkdir(nativePath(str(c, 0))); }
V fForceDirectories(C &c) { return makePath(str(c, 0)); }
V fGetCurrentDir(C &) { return QDir::currentPath(); }

// variants
V fVarType(C &c) { return qint64(c.args[0].typeCode()); }
V fVarIsNull(C &c) { return c.args[0].isNull(); }
V fVarIsEmpty(C &c) { return c.args[0].isEmpty(); }
V fVarToStr(C &c) { return c.args[0].isNull() ? QString() : c.args[0].toString(); }
V fVarArrayOf(C &c)
{
    auto *a = new ScriptArray;
    V r = V::array(a);
    if (ScriptArray *src = c.args[0].arrayData())
        a->items = src->items;
    return r;
}
V fAssigned(C &c)
{
    const V &v = c.args[0];
    // An object value is assigned when its handle holds a live pointer. A class reference is
    // always assigned, and any other value is assigned unless it is an object without a handle,
    // Empty or Null.
    if (ObjectHandle *h = v.handle())
        return h->pointer() != nullptr;
    return v.kind() == V::Class || (v.kind() != V::Object && v.kind() != V::Empty && v.kind() != V::Null);
}
// Integer(x), Byte(x)...: a character gives its code, a Boolean 0 or 1, other values convert and wrap.
qint64 castOrdinal(C &c)
{
    const V &v = c.args[0];
    auto *k = dynamic_cast<ConstExpr *>((*c.exprs)[0]);
    const TypeDesc *t = argType(c, 0);
    // A text literal longer than one character cannot be cast to an ordinal and raises
    // EInvalidCast.
    if (k && k->value.kind() == V::String && k->value.rawString().size() != 1)
        scriptError(QStringLiteral("Invalid typecast"), "EInvalidCast");
    if (isCharArg(c, 0, v))
        return charCode(v.rawString()[0]);
    if ((k && k->value.kind() == V::Bool) || (t && t->base == TypeDesc::Bool))
        return v.toBool() ? 1 : 0;
    if (v.kind() == V::Double || v.kind() == V::Date) {
        // A Double or Date is refused when it is a literal or comes from a place with a declared
        // non-Variant type; from a Variant it converts through toInt.
        if (k || (t && t->base != TypeDesc::Any))
            scriptError(QStringLiteral("Invalid typecast"), "EInvalidCast");
    }
    return v.toInt();
}
template <TypeDesc::Width W> V fCastInt(C &c)
{
    TypeDesc t;
    t.width = W;
    // The result is wrapped to the target width, so Byte and Word casts fold out-of-range values
    // into their range.
    return t.wrap(castOrdinal(c));
}
V fToInteger(C &c) { return fCastInt<TypeDesc::I32>(c); }
V fToDouble(C &c) { return c.args[0].toDouble(); }
V fToString(C &c) { return c.args[0].toString(); }
V fToBoolean(C &c) { return c.args[0].toBool(); }
V fToVariant(C &c) { return c.args[0]; }
V fToChar(C &c)
{
    if (c.args[0].kind() == V::String && c.args[0].rawString().size() == 1)
        return c.args[0];
    // Anything else is cast to an ordinal and cut to 8 bits, so 321 becomes code 65.
    return charValue(quint8(castOrdinal(c)));
}

V fIncludeExclude(C &c, bool include)
{
    V &p = c.place(0);
    const TypeDesc *t = argType(c, 0);
    // An Empty place starts as the empty set. Both operands are checked against the place's
    // declared set type, and a new ScriptSet replaces the old one.
    std::bitset<256> bits = p.kind() == V::Empty ? std::bitset<256>() : checkedSetBits(p, t);
    const std::bitset<256> one = checkedSetBits(c.args[1], t);
    bits = include ? (bits | one) : (bits & ~one);
    auto *s = new ScriptSet;
    s->bits = bits;
    p = V::set(s);
    return V();
}
V fInclude(C &c) { return fIncludeExclude(c, true); }
V fExclude(C &c) { return fIncludeExclude(c, false); }
V fToDate(C &c) { return V::date(c.args[0].toDouble()); }

// program parameters
V fParamCount(C &c)
{
    Interpreter *ip = interp(c);
    // The first parameter is the program itself, so ParamCount excludes it; ParamStr(0) returns
    // it, and an index out of range gives empty text.
    return qint64(ip ? std::max<qsizetype>(0, ip->params().size() - 1) : 0);
}
V fParamStr(C &c)
{
    Interpreter *ip = interp(c);
    const qint64 i = num(c, 0);
    if (!ip || i < 0 || i >= ip->params().size())
        return QString();
    return ip->params().at(qsizetype(i));
}

// dialogs
V fShowMessage(C &c)
{
    dialogs(c).showMessage(str(c, 0));
    return V();
}
V fMessageDlg(C &c)
{
    TMsgDlgButtons buttons = 0;
    const auto bits = setBits(c.args[2]);
    // Set bits 0..10 map one by one onto dialog buttons, and the dialog type is clamped to the
    // five known kinds.
    for (int i = 0; i < 11; ++i)
        if (bits.test(size_t(i)))
            buttons |= msgButton(TMsgDlgBtn(i));
    return qint64(dialogs(c).messageDlg(str(c, 0), TMsgDlgType(std::clamp<qint64>(num(c, 1), 0, 4)), buttons));
}
bool askInput(C &c, const QString &caption, const QString &prompt, QString &value)
{
    return dialogs(c).inputQuery(caption, prompt, value);
}
V fInputBox(C &c)
{
    QString value = str(c, 2);
    // On cancel the default is returned, even if the user edited the text.
    return askInput(c, str(c, 0), str(c, 1), value) ? value : str(c, 2);
}
V fInputQuery(C &c)
{
    V &p = c.place(2);
    QString value = p.toString();
    // The var argument is written only when the user confirms; otherwise it keeps its value.
    if (!askInput(c, str(c, 0), str(c, 1), value))
        return false;
    p = V(value);
    return true;
}

// output
QString joined(C &c)
{
    QString s;
    // The arguments are joined with no separator between them.
    for (int i = 0; i < c.count; ++i)
        s += c.args[i].toString();
    return s;
}
V fWrite(C &c)
{
    Interpreter *ip = interp(c);
    if (ip && ip->onWrite)
        ip->onWrite(joined(c));
    return V();
}
V fWriteLn(C &c)
{
    Interpreter *ip = interp(c);
    if (ip && ip->onWrite)
        ip->onWrite(joined(c) + u'\n');
    return V();
}
// Sleeps in slices, asking the run's watch between them: a stop ends a long sleep too.
V fSleep(C &c)
{
    // The wait is clamped to 0..60000 ms and taken in slices of at most kAskMs, so a stop request
    // is seen within one slice.
    const QDeadlineTimer until(std::clamp<qint64>(num(c, 0), 0, 60000));
    Interpreter *ip = interp(c);
    while (!until.hasExpired()) {
        QThread::msleep(ulong(std::min<qint64>(until.remainingTime(), RunWatch::kAskMs)));
        if (ip)
            ip->askWatch();
    }
    return V();
}

// The var mask marks parameter i as a place by bit i: delete 1 is argument 0, insert 2 is argument
// 1, decodedate 0xE is arguments 1 to 3, decodetime 0x1E is arguments 1 to 4, and inputquery 4 is
// argument 2. A max of -1 allows any number of arguments.
const Builtin kBuiltins[] = {
    // name, min, max, var mask, function, pure
    {"length", 1, 1, 0, fLength, true},
    {"copy", 1, 3, 0, fCopy, true},
    {"pos", 2, 2, 0, fPos, true},
    {"ansipos", 2, 2, 0, fPos, true},
    {"posex", 2, 3, 0, fPosEx, true},
    {"delete", 3, 3, 1, fDelete, false},
    {"insert", 3, 3, 2, fInsert, false},
    {"setlength", 2, 3, 1, fSetLength, false},
    {"high", 1, 1, 0, fHigh, true},
    {"low", 1, 1, 0, fLow, true},
    {"inc", 1, 2, 1, fInc, false},
    {"dec", 1, 2, 1, fDec, false},
    {"inttostr", 1, 1, 0, fIntToStr, true},
    {"strtoint", 1, 1, 0, fStrToInt, true},
    {"strtoint64", 1, 1, 0, fStrToInt64, true},
    {"strtointdef", 2, 2, 0, fStrToIntDef, true},
    {"strtofloat", 1, 1, 0, fStrToFloat, true},
    {"strtofloatdef", 2, 2, 0, fStrToFloatDef, true},
    {"floattostr", 1, 1, 0, fFloatToStr, true},
    {"formatfloat", 2, 2, 0, fFormatFloat, true},
    {"format", 1, 2, 0, fFormat, true},
    {"uppercase", 1, 1, 0, fAsciiUpper, true},
    {"lowercase", 1, 1, 0, fAsciiLower, true},
    {"ansiuppercase", 1, 1, 0, fUpper, true},
    {"ansilowercase", 1, 1, 0, fLower, true},
    {"trim", 1, 1, 0, fTrim, true},
    {"trimleft", 1, 1, 0, fTrimLeft, true},
    {"trimright", 1, 1, 0, fTrimRight, true},
    {"stringreplace", 3, 4, 0, fStringReplace, true},
    {"stringofchar", 2, 2, 0, fStringOfChar, true},
    {"quotedstr", 1, 1, 0, fQuotedStr, true},
    {"comparetext", 2, 2, 0, fCompareText, true},
    {"comparestr", 2, 2, 0, fCompareStr, true},
    {"ansicomparetext", 2, 2, 0, fAnsiCompareText, true},
    {"ansicomparestr", 2, 2, 0, fAnsiCompareStr, true},
    {"sametext", 2, 2, 0, fSameText, true},
    {"chr", 1, 1, 0, fChr, true},
    {"ord", 1, 1, 0, fOrd, true},
    {"upcase", 1, 1, 0, fUpCase, true},
    {"inttohex", 1, 2, 0, fIntToHex, true},
    {"lastdelimiter", 2, 2, 0, fLastDelimiter, true},
    {"booltostr", 1, 2, 0, fBoolToStr, true},
    {"strtobool", 1, 1, 0, fStrToBool, true},
    {"abs", 1, 1, 0, fAbs, true},
    {"sqr", 1, 1, 0, fSqr, true},
    {"sqrt", 1, 1, 0, fSqrt, true},
    {"round", 1, 1, 0, fRound, true},
    {"trunc", 1, 1, 0, fTrunc, true},
    {"frac", 1, 1, 0, fFrac, true},
    {"int", 1, 1, 0, fInt, true},
    {"random", 0, 1, 0, fRandom, true},
    {"randomize", 0, 0, 0, fRandomize, true},
    {"min", 2, 2, 0, fMin, true},
    {"max", 2, 2, 0, fMax, true},
    {"power", 2, 2, 0, fPower, true},
    {"exp", 1, 1, 0, fExp, true},
    {"ln", 1, 1, 0, fLn, true},
    {"sin", 1, 1, 0, fSin, true},
    {"cos", 1, 1, 0, fCos, true},
    {"arctan", 1, 1, 0, fArcTan, true},
    {"odd", 1, 1, 0, fOdd, true},
    {"succ", 1, 1, 0, fSucc, true},
    {"pred", 1, 1, 0, fPred, true},
    {"now", 0, 0, 0, fNow, true},
    {"date", 0, 0, 0, fDate, true},
    {"time", 0, 0, 0, fTime, true},
    {"datetostr", 1, 1, 0, fDateToStr, true},
    {"timetostr", 1, 1, 0, fTimeToStr, true},
    {"datetimetostr", 1, 1, 0, fDateTimeToStr, true},
    {"formatdatetime", 2, 2, 0, fFormatDateTime, true},
    {"strtodate", 1, 1, 0, fStrToDate, true},
    {"strtodatetime", 1, 1, 0, fStrToDate, true},
    {"strtotime", 1, 1, 0, fStrToDate, true},
    {"encodedate", 3, 3, 0, fEncodeDate, true},
    {"encodetime", 4, 4, 0, fEncodeTime, true},
    {"decodedate", 4, 4, 0xE, fDecodeDate, false},
    {"decodetime", 5, 5, 0x1E, fDecodeTime, false},
    {"dayofweek", 1, 1, 0, fDayOfWeek, true},
    {"fileexists", 1, 1, 0, fFileExists, true},
    {"directoryexists", 1, 1, 0, fDirectoryExists, true},
    {"extractfilename", 1, 1, 0, fExtractFileName, true},
    {"extractfilepath", 1, 1, 0, fExtractFilePath, true},
    {"extractfiledir", 1, 1, 0, fExtractFileDir, true},
    {"extractfileext", 1, 1, 0, fExtractFileExt, true},
    {"changefileext", 2, 2, 0, fChangeFileExt, true},
    {"includetrailingbackslash", 1, 1, 0, fIncludeTrailing, true},
    {"includetrailingpathdelimiter", 1, 1, 0, fIncludeTrailing, true},
    {"excludetrailingbackslash", 1, 1, 0, fExcludeTrailing, true},
    {"excludetrailingpathdelimiter", 1, 1, 0, fExcludeTrailing, true},
    {"deletefile", 1, 1, 0, fDeleteFile, true},
    {"renamefile", 2, 2, 0, fRenameFile, true},
    {"createdir", 1, 1, 0, fCreateDir, true},
    {"forcedirectories", 1, 1, 0, fForceDirectories, true},
    {"getcurrentdir", 0, 0, 0, fGetCurrentDir, true},
    {"vartype", 1, 1, 0, fVarType, true},
    {"varisnull", 1, 1, 0, fVarIsNull, true},
    {"varisempty", 1, 1, 0, fVarIsEmpty, true},
    {"vartostr", 1, 1, 0, fVarToStr, true},
    {"vararrayof", 1, 1, 0, fVarArrayOf, true},
    {"assigned", 1, 1, 0, fAssigned, true},
    {"integer", 1, 1, 0, fToInteger, true},
    {"longint", 1, 1, 0, fToInteger, true},
    {"int64", 1, 1, 0, fCastInt<TypeDesc::W64>, true},
    {"cardinal", 1, 1, 0, fCastInt<TypeDesc::U32>, true},
    {"longword", 1, 1, 0, fCastInt<TypeDesc::U32>, true},
    {"smallint", 1, 1, 0, fCastInt<TypeDesc::I16>, true},
    {"word", 1, 1, 0, fCastInt<TypeDesc::U16>, true},
    {"shortint", 1, 1, 0, fCastInt<TypeDesc::I8>, true},
    {"byte", 1, 1, 0, fCastInt<TypeDesc::U8>, true},
    {"include", 2, 2, 1, fInclude, false},
    {"exclude", 2, 2, 1, fExclude, false},
    {"double", 1, 1, 0, fToDouble, true},
    {"extended", 1, 1, 0, fToDouble, true},
    {"string", 1, 1, 0, fToString, true},
    {"boolean", 1, 1, 0, fToBoolean, true},
    {"variant", 1, 1, 0, fToVariant, true},
    {"char", 1, 1, 0, fToChar, true},
    {"tdatetime", 1, 1, 0, fToDate, true},
    {"paramcount", 0, 0, 0, fParamCount, true},
    {"paramstr", 1, 1, 0, fParamStr, true},
    {"showmessage", 1, 1, 0, fShowMessage, false},
    {"messagedlg", 4, 4, 0, fMessageDlg, false},
    {"inputbox", 3, 3, 0, fInputBox, false},
    {"inputquery", 3, 3, 4, fInputQuery, false},
    {"write", 0, -1, 0, fWrite, false},
    {"writeln", 0, -1, 0, fWriteLn, false},
    {"sleep", 1, 1, 0, fSleep, false},
};

} // namespace

void rangeCheck() { rangeCheckError(); }

const Builtin *findBuiltin(const QString &n)
{
    // The table is built once. systemBuiltins() entries are inserted after this file's and replace
    // any entry with the same name.
    static const QHash<QString, const Builtin *> table = [] {
        QHash<QString, const Builtin *> t;
        for (const Builtin &b : kBuiltins)
            t.insert(QLatin1String(b.name), &b);
        for (const Builtin &b : systemBuiltins())
            t.insert(QLatin1String(b.name), &b);
        return t;
    }();
    return table.value(n);
}

} // namespace zolvi

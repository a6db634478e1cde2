// Scripts' view of the document classes TBaseFile and TTextFile: one row per member, each calling one
// operation of the document the script holds (a closed document is "Object has been freed").
#include "automation/scripting/ScriptAdapters.h"

#include "app/documents/TextFile.h"
#include "script/HostRegistry.h"

#include <initializer_list>

namespace zolvi {

namespace {

// Sentinel in the onBase and onText columns: registerMembers skips a row for the class whose
// column holds it, so Print and SpecialString reach only TBaseFile, while Modified, Kind and
// Create reach only TTextFile.
constexpr int kNo = -1; // not registered for that class

using Callback = void (*)(ScriptValue &, ScriptArgs &);

// One script-visible member of TBaseFile and/or TTextFile; a name may appear in two rows, a getter
// and a setter (setter true), as SelText, FName and Modified do.
struct Member
{
    const char *name;
    // True sends the row through RegisterScriptSetter, whose callback reads the assigned value
    // from v; the row's result columns are then only compared with kNo and never passed on.
    bool setter;
    int onBase;  // declared result on TBaseFile (kNo: not registered there)
    int onText;  // declared result on TTextFile (kNo: not registered there)
    // Number of script arguments the member takes; types holds their types, and rows with no
    // arguments carry {0}.
    int count;
    // A type with V added (T + V, I + V) marks an argument the callback writes back into after the
    // call, so the script sees the new value in its variable.
    std::initializer_list<int> types;
    Callback call;
};

// The document the script called the member on; every callback fetches it again through this
// rather than keeping it.
TBaseFile *doc(ScriptArgs &a)
{
    return a.object<TBaseFile>();
}

// Converts script argument i to text; rows number their own arguments from 0, as there is no index
// argument on a single document.
QString text(ScriptArgs &a, int i)
{
    return a[i].toString();
}

// Narrows the argument's integer to int with a plain cast before it reaches the document.
int integer(ScriptArgs &a, int i)
{
    return int(a[i].toInt());
}

// Short aliases so each row fits on one line; V is added to another type rather than used alone.
constexpr int I = stInteger, T = stText, B = stBoolean, O = stObject, V = stVar;

// Shared by TBaseFile and TTextFile where both have a member of that name (a document uses the
// TTextFile one); the declared results differ as the two registrations do.
const Member kMembers[] = {
    {"Index", false, I, I, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->Index(); }},
    {"GetSelectedText", false, T, T, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->GetSelectedText(); }},
    {"SetSelectedText", false, T, T, 1, {T}, [](ScriptValue &, ScriptArgs &a) { doc(a)->SetSelectedText(text(a, 0)); }},
    {"SelText", false, T, I, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->GetSelectedText(); }},
    {"SelText", true, 0, 0, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { doc(a)->SetSelectedText(v.toString()); }},
    {"Save", false, I, I, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->Save(); }},
    {"SaveAs", false, I, I, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->SaveAs(); }},
    {"Close", false, I, I, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->Close(); }},
    {"Refresh", false, T, T, 0, {0}, [](ScriptValue &, ScriptArgs &a) { doc(a)->Refresh(); }},
    {"Load", false, I, I, 1, {T}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->Load(text(a, 0)); }},
    {"Preview", false, I, I, 1, {T}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->Preview(text(a, 0)); }},
    {"Find", false, T, I, 0, {0}, [](ScriptValue &, ScriptArgs &a) { doc(a)->Find(); }},
    {"FindNext", false, T, I, 0, {0}, [](ScriptValue &, ScriptArgs &a) { doc(a)->FindNext(); }},
    {"Replace", false, T, I, 0, {0}, [](ScriptValue &, ScriptArgs &a) { doc(a)->Replace(); }},
    {"Undo", false, T, I, 0, {0}, [](ScriptValue &, ScriptArgs &a) { doc(a)->Undo(); }},
    {"Redo", false, T, I, 0, {0}, [](ScriptValue &, ScriptArgs &a) { doc(a)->Redo(); }},
    {"Copy", false, T, I, 0, {0}, [](ScriptValue &, ScriptArgs &a) { doc(a)->Copy(); }},
    {"Paste", false, T, I, 0, {0}, [](ScriptValue &, ScriptArgs &a) { doc(a)->Paste(); }},
    {"Cut", false, T, I, 0, {0}, [](ScriptValue &, ScriptArgs &a) { doc(a)->Cut(); }},
    {"SelectAll", false, T, I, 0, {0}, [](ScriptValue &, ScriptArgs &a) { doc(a)->SelectAll(); }},
    {"MegaCopy", false, T, I, 0, {0}, [](ScriptValue &, ScriptArgs &a) { doc(a)->MegaCopy(); }},
    {"MegaPaste", false, T, I, 0, {0}, [](ScriptValue &, ScriptArgs &a) { doc(a)->MegaPaste(); }},
    {"SetFocus", false, T, I, 0, {0}, [](ScriptValue &, ScriptArgs &a) { doc(a)->SetFocus(); }},
    {"Print", false, I, kNo, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->Print(); }},
    // The arguments are accepted; nothing is called.
    {"KeyIsUp", false, T, I, 3, {O, 2 + V, 0}, [](ScriptValue &, ScriptArgs &a) { doc(a); }},
    {"GetText", false, T, T, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->GetText(); }},
    {"SetText", false, T, T, 1, {T}, [](ScriptValue &, ScriptArgs &a) { doc(a)->SetText(text(a, 0)); }},
    {"GetSelStart", false, I, I, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->GetSelStart(); }},
    {"SetSelStart", false, I, I, 1, {I}, [](ScriptValue &, ScriptArgs &a) { doc(a)->SetSelStart(integer(a, 0)); }},
    {"GetSelEnd", false, I, I, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->GetSelEnd(); }},
    {"SetSelEnd", false, I, I, 1, {I}, [](ScriptValue &, ScriptArgs &a) { doc(a)->SetSelEnd(integer(a, 0)); }},
    {"GetRow", false, I, I, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->GetRow(); }},
    {"GetCol", false, I, I, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->GetCol(); }},
    {"SetRow", false, I, I, 1, {I}, [](ScriptValue &, ScriptArgs &a) { doc(a)->SetRow(integer(a, 0)); }},
    {"SetCol", false, I, I, 1, {I}, [](ScriptValue &, ScriptArgs &a) { doc(a)->SetCol(integer(a, 0)); }},
    {"SpecialString", false, B, kNo, 3, {T, T, T + V}, [](ScriptValue &v, ScriptArgs &a) {
         QString value = text(a, 2);
         v = doc(a)->SpecialString(text(a, 0), text(a, 1), value);
         a[2] = value;
     }},
    {"SpecialInteger", false, B, kNo, 3, {T, T, I + V}, [](ScriptValue &v, ScriptArgs &a) {
         // Same write-back as SpecialString, for an integer: a[2] gets the local's value after
         // SpecialInteger returns.
         int value = integer(a, 2);
         v = doc(a)->SpecialInteger(text(a, 0), text(a, 1), value);
         a[2] = value;
     }},
    {"FName", false, T, kNo, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->GetFName(); }},
    {"FName", true, 0, kNo, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { doc(a)->SetFName(v.toString()); }},
    {"Modified", false, kNo, B, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = doc(a)->Modified; }},
    {"Modified", true, kNo, 0, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { doc(a)->Modified = v.toBool(); }},
    {"Kind", false, kNo, T, 0, {0}, [](ScriptValue &v, ScriptArgs &a) { v = int(doc(a)->Kind); }},
    // On the class TTextFile; the owner must be a component or nil and is not used.
    {"Create", false, kNo, T, 3, {O, I, T}, [](ScriptValue &v, ScriptArgs &a) {
         // Create runs on the class, not on an instance, so doc(a) is not used here; the new
         // TTextFile is wrapped with ScriptValue::fromQObject and returned as the result.
         QObject *owner = a[0].toQObject();
         v = ScriptValue::fromQObject(TTextFile::Create(owner, integer(a, 1), text(a, 2)));
     }},
};

void registerMembers(HostRegistry &adapter, ClassRef cls, bool base)
{
    for (const Member &m : kMembers) {
        // kNo in the chosen column means the row is skipped for this class; any other value is the
        // declared result passed to RegisterScriptGetter.
        const int declared = base ? m.onBase : m.onText;
        if (declared == kNo)
            continue;
        const QString name = QString::fromLatin1(m.name);
        // Setters are registered without a declared result; getters and methods go through the
        // same RegisterScriptGetter call.
        if (m.setter)
            adapter.RegisterScriptSetter(cls, name, m.call, m.count, m.types);
        else
            adapter.RegisterScriptGetter(cls, name, m.call, m.count, m.types, declared);
    }
}

} // namespace

// Each class is registered in the const_classes unit before its members are added to it, and
// TTextFile receives its own full set of rows from the same table rather than only the ones
// TBaseFile lacks.
void RegisterDocumentClasses(HostRegistry &adapter)
{
    const QString unit = QStringLiteral("const_classes");
    adapter.RegisterScriptClass(unit, ClassRef::of<TBaseFile>(), QStringLiteral("TBaseFile"));
    registerMembers(adapter, ClassRef::of<TBaseFile>(), true);
    adapter.RegisterScriptClass(unit, ClassRef::of<TTextFile>(), QStringLiteral("TTextFile"));
    registerMembers(adapter, ClassRef::of<TTextFile>(), false);
}

} // namespace zolvi

// Scripts' view of the documents object: one row per member, in registration order. Members by index
// take the document index first; an index outside the open documents ends the script with the list's
// index error.
#include "automation/scripting/ScriptAdapters.h"
#include "automation/scripting/ScriptMemberTable.h"

#include "app/documents/Documents.h"
#include "platform/text/StringList.h"
#include "script/HostRegistry.h"

namespace zolvi {

namespace {

using Member = ScriptMemberRow;

// The TDocuments object the script called the member on, fetched again on each call.
TDocuments *docs(ScriptArgs &a)
{
    return a.object<TDocuments>();
}

// Argument 0 read as the document index; every by-index row puts the index first, so its own
// arguments start at 1 (text(a, 1), integer(a, 1)).
int index(ScriptArgs &a)
{
    return int(a[0].toInt());
}

QString text(ScriptArgs &a, int i)
{
    return a[i].toString();
}

// Narrows the argument's integer to int with a plain cast before it reaches TDocuments.
int integer(ScriptArgs &a, int i)
{
    return int(a[i].toInt());
}

// Wraps a list that TDocuments returns together with the owner's aliveToken(), so the script value
// is tied to the TDocuments object's lifetime token and not only to the list pointer.
ScriptValue listValue(StringList *list, const TDocuments *owner)
{
    return BorrowedStringList(list, owner->aliveToken());
}

// Any is declared for rows whose callback sets no result value.
constexpr int I = stInteger, T = stText, B = stBoolean, V = stVar, Any = stAny;

// Row fields in order: name, setter, argument count, argument types, declared result, callback;
// RegisterMemberTable registers them in this order. Example: SetRow takes two integers, the
// document index and then the row.
const Member kMembers[] = {
    {"SetText", false, 2, {I, T}, I, [](ScriptValue &, ScriptArgs &a) { docs(a)->SetText(index(a), text(a, 1)); }},
    {"GetText", false, 1, {I}, T, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->GetText(index(a)); }},
    {"Modified", false, 1, {I}, B, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->Modified(index(a)); }},
    {"Names", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->Names(); }},
    {"GetName", false, 1, {I}, T, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->GetName(index(a)); }},
    {"SetName", false, 2, {I, T}, Any, [](ScriptValue &, ScriptArgs &a) { docs(a)->SetName(index(a), text(a, 1)); }},
    {"Count", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->Count(); }},
    {"Save", false, 1, {I}, I, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->Save(index(a)); }},
    {"SaveAs", false, 1, {I}, I, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->SaveAs(index(a)); }},
    {"Copy", false, 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { docs(a)->Copy(index(a)); }},
    {"MegaCopy", false, 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { docs(a)->MegaCopy(index(a)); }},
    {"MegaPaste", false, 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { docs(a)->MegaPaste(index(a)); }},
    {"Paste", false, 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { docs(a)->Paste(index(a)); }},
    {"Cut", false, 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { docs(a)->Cut(index(a)); }},
    {"Find", false, 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { docs(a)->Find(index(a)); }},
    {"Replace", false, 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { docs(a)->Replace(index(a)); }},
    {"FindNext", false, 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { docs(a)->FindNext(index(a)); }},
    {"Load", false, 2, {I, T}, I, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->Load(index(a), text(a, 1)); }},
    {"Undo", false, 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { docs(a)->Undo(index(a)); }},
    {"Redo", false, 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { docs(a)->Redo(index(a)); }},
    {"Refresh", false, 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { docs(a)->Refresh(index(a)); }},
    {"SelectAll", false, 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { docs(a)->SelectAll(index(a)); }},
    {"SetFocus", false, 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { docs(a)->SetFocus(index(a)); }},
    {"Print", false, 1, {I}, I, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->Print(index(a)); }},
    {"Update", false, 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { docs(a)->Update(index(a)); }},
    {"GetSelectedText", false, 1, {I}, T, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->GetSelectedText(index(a)); }},
    {"SetSelectedText", false, 2, {I, T}, T, [](ScriptValue &, ScriptArgs &a) { docs(a)->SetSelectedText(index(a), text(a, 1)); }},
    {"GetSelStart", false, 1, {I}, I, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->GetSelStart(index(a)); }},
    // Two arguments with a one-entry type list: the position is converted here.
    {"SetSelStart", false, 2, {I}, I, [](ScriptValue &, ScriptArgs &a) { docs(a)->SetSelStart(index(a), integer(a, 1)); }},
    {"GetSelEnd", false, 1, {I}, I, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->GetSelEnd(index(a)); }},
    {"SetSelEnd", false, 2, {I}, I, [](ScriptValue &, ScriptArgs &a) { docs(a)->SetSelEnd(index(a), integer(a, 1)); }},
    {"GetRow", false, 1, {I}, I, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->GetRow(index(a)); }},
    {"GetCol", false, 1, {I}, I, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->GetCol(index(a)); }},
    {"SetRow", false, 2, {I, I}, I, [](ScriptValue &, ScriptArgs &a) { docs(a)->SetRow(index(a), integer(a, 1)); }},
    {"SetCol", false, 2, {I, I}, I, [](ScriptValue &, ScriptArgs &a) { docs(a)->SetCol(index(a), integer(a, 1)); }},
    {"SpecialString", false, 4, {I, T, T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         // The fourth argument is copied into a local that SpecialString receives, and the local
         // is written back into a[3] afterwards, so the script's variable sees whatever the call
         // left in it.
         QString value = text(a, 3);
         v = docs(a)->SpecialString(index(a), text(a, 1), text(a, 2), value);
         a[3] = value;
     }},
    {"SpecialInteger", false, 4, {I, T, T, I + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         // Same write-back for an integer: a[3] gets the local's value after SpecialInteger
         // returns.
         int value = integer(a, 3);
         v = docs(a)->SpecialInteger(index(a), text(a, 1), text(a, 2), value);
         a[3] = value;
     }},
    {"SaveAll", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->SaveAll(); }},
    {"Close", false, 1, {I}, I, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->Close(index(a)); }},
    {"CloseAll", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->CloseAll(); }},
    {"IsCurrent", false, 0, {0}, B, [](ScriptValue &v, ScriptArgs &a) { v = docs(a)->IsCurrent(); }},
    {"SetCurrent", false, 1, {I}, B, [](ScriptValue &, ScriptArgs &a) { docs(a)->SetCurrent(index(a)); }},
    {"LastOpenedFiles", false, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) {
         // docs(a) is called twice and gives the same object both times: once for the list, once
         // for its alive token.
         v = listValue(docs(a)->LastOpenedFiles(), docs(a));
     }},
    // The whole text of the script's list replaces the recent files, without the recent-files limit.
    {"LastOpenedFiles", true, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) {
         // AssignedStringList(v) reads the assigned script value as a list; only its Text() is
         // kept, copied into the list the getter exposes, so the list object the getter hands out
         // stays the same one.
         docs(a)->LastOpenedFiles()->SetText(AssignedStringList(v).Text());
     }},
    {"MostLikedFiles", false, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) {
         v = listValue(docs(a)->MostLikedFiles(), docs(a));
     }},
    {"MostLikedFiles", true, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) {
         // Unlike LastOpenedFiles, the assigned list goes through SetMostLikedFiles as a whole
         // instead of being written as text into the current list.
         docs(a)->SetMostLikedFiles(AssignedStringList(v));
     }},
};

} // namespace

// Registers every row of kMembers on TDocuments under the script class name TDocuments through the
// shared member-table helper.
void RegisterDocumentsObject(HostRegistry &adapter)
{
    RegisterMemberTable(adapter, ClassRef::of<TDocuments>(), QStringLiteral("TDocuments"), kMembers);
}

} // namespace zolvi

/*
 * Exposes the platform IniFile to scripts as class TIniFile of the unit IniFiles, through a member
 * table. Each row gives a member's name, argument count, type codes and a lambda. Each lambda
 * reaches the IniFile that the member is called on. Read members go through readable, which checks
 * the file again on every call, while Create checks the path once before building the object.
 * Write members, FileName and UpdateFile call the IniFile directly without a check. Members that
 * fill a list take a script StringList and raise a nil error when none is given.
 */
#include "script/lib/IniFilesUnit.h"

#include "script/lib/FileAccess.h"
#include "script/lib/MemberTable.h"
#include "script/ScriptFormat.h"
#include "platform/files/IniFile.h"
#include "platform/text/StringList.h"

namespace zolvi {

namespace {

// Short aliases for the script type codes used in the rows.
constexpr int I = stInteger, T = stText, B = stBoolean, D = stDouble, O = stObject;

// The IniFile that the member is called on.
IniFile *ini(ScriptArgs &a) { return a.object<IniFile>(); }

// The file must be a regular file of bounded size before every read (it may change between calls).
const IniFile &readable(ScriptArgs &a)
{
    IniFile *f = ini(a);
    // A missing file passes, while a directory or a file over kMaxScriptFile raises EFOpenError.
    checkReadableFile(f->FileName(), true);
    return *f;
}

StringList &listArg(const ScriptValue &v)
{
    StringList *list = v.toObject<StringList>();
    // A null result is raised as a nil-object error through throwNil rather than dereferenced.
    if (!list)
        ScriptArgs::throwNil();
    return *list;
}

const ScriptMemberRow kIniMembers[] = {
    {"Create", false, 1, {T}, O, [](ScriptValue &v, ScriptArgs &a) {
         // Allows a missing file, so a TIniFile can be created for a file that does not exist yet.
         // A path naming a directory fails here, before the object is built.
         checkReadableFile(textArg(a, 0), true);
         v = ScriptValue::fromOwned(std::make_unique<IniFile>(textArg(a, 0)));
     }},
    {"FileName", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = ini(a)->FileName(); }},
    {"ReadString", false, 3, {T, T, T}, T, [](ScriptValue &v, ScriptArgs &a) {
         v = readable(a).ReadString(textArg(a, 0), textArg(a, 1), textArg(a, 2));
     }},
    {"ReadInteger", false, 3, {T, T, I}, I, [](ScriptValue &v, ScriptArgs &a) {
         v = readable(a).ReadInteger(textArg(a, 0), textArg(a, 1), intArg(a, 2));
     }},
    {"ReadBool", false, 3, {T, T, B}, B, [](ScriptValue &v, ScriptArgs &a) {
         v = readable(a).ReadBool(textArg(a, 0), textArg(a, 1), a[2].toBool());
     }},
    {"ReadFloat", false, 3, {T, T, D}, D, [](ScriptValue &v, ScriptArgs &a) {
         double d = 0;
         // Reads the value as text with an empty default. An empty or unparsable value gives the
         // script's default, so a key with text that is not a number does not raise an error.
         const QString s = readable(a).ReadString(textArg(a, 0), textArg(a, 1), QString());
         v = !s.isEmpty() && strToFloat(s, d) ? d : a[2].toDouble();
     }},
    {"WriteString", false, 3, {T, T, T}, 0, [](ScriptValue &, ScriptArgs &a) {
         ini(a)->WriteString(textArg(a, 0), textArg(a, 1), textArg(a, 2));
     }},
    {"WriteInteger", false, 3, {T, T, I}, 0, [](ScriptValue &, ScriptArgs &a) {
         ini(a)->WriteInteger(textArg(a, 0), textArg(a, 1), intArg(a, 2));
     }},
    {"WriteBool", false, 3, {T, T, B}, 0, [](ScriptValue &, ScriptArgs &a) {
         ini(a)->WriteBool(textArg(a, 0), textArg(a, 1), a[2].toBool());
     }},
    {"WriteFloat", false, 3, {T, T, D}, 0, [](ScriptValue &, ScriptArgs &a) {
         // Stores the floatToStr text, which ReadFloat later parses back with strToFloat.
         ini(a)->WriteString(textArg(a, 0), textArg(a, 1), floatToStr(a[2].toDouble()));
     }},
    {"ReadSection", false, 2, {T, O}, 0, [](ScriptValue &, ScriptArgs &a) {
         // Fills the StringList passed by the script rather than returning a new list.
         readable(a).ReadSection(textArg(a, 0), listArg(a[1]));
     }},
    {"ReadSections", false, 1, {O}, 0, [](ScriptValue &, ScriptArgs &a) { readable(a).ReadSections(listArg(a[0])); }},
    {"ReadSectionValues", false, 2, {T, O}, 0, [](ScriptValue &, ScriptArgs &a) {
         readable(a).ReadSectionValues(textArg(a, 0), listArg(a[1]));
     }},
    {"EraseSection", false, 1, {T}, 0, [](ScriptValue &, ScriptArgs &a) { ini(a)->EraseSection(textArg(a, 0)); }},
    {"DeleteKey", false, 2, {T, T}, 0, [](ScriptValue &, ScriptArgs &a) { ini(a)->DeleteKey(textArg(a, 0), textArg(a, 1)); }},
    {"SectionExists", false, 1, {T}, B, [](ScriptValue &v, ScriptArgs &a) { v = readable(a).SectionExists(textArg(a, 0)); }},
    {"ValueExists", false, 2, {T, T}, B, [](ScriptValue &v, ScriptArgs &a) {
         v = readable(a).ValueExists(textArg(a, 0), textArg(a, 1));
     }},
    {"UpdateFile", false, 0, {0}, 0, [](ScriptValue &, ScriptArgs &a) { ini(a)->UpdateFile(); }},
};

} // namespace

void RegisterIniFilesUnit(HostRegistry &adapter)
{
    // Binds the IniFile class to the script name TIniFile in the unit IniFiles.
    RegisterMemberTable(adapter, QStringLiteral("IniFiles"), ClassRef::of<IniFile>(), QStringLiteral("TIniFile"), kIniMembers);
}

} // namespace zolvi

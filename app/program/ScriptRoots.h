#pragma once
// The identifiers every script sees without declaring them: the main window's objects (MainForm1,
// Current, Documents, Program, UI, FileList, Project) and the routines ShowMessage (as a member of
// MainForm1) and FormatPath. The main window's interpreter asks for them as unknown identifiers.
#include <QString>

namespace zolvi {

class Interpreter;
class ScriptArgs;
class ScriptValue;
class TMainForm1;

// Answers a root identifier (any case) for a script run on `form`; false leaves it to the interpreter.
// An object that does not exist yet is answered with nil.
bool ScriptRootValue(TMainForm1 &form, const QString &name, ScriptArgs &args, ScriptValue &value);

// Makes `interpreter` ask `form` for the root identifiers.
void InstallScriptRoots(Interpreter &interpreter, TMainForm1 &form);

} // namespace zolvi

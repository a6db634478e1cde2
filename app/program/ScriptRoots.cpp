// Root identifiers of scripts, answered from the main window's live objects.
#include "app/program/ScriptRoots.h"

#include "app/plugins/DialogLibraries.h"
#include "app/documents/Documents.h"
#include "app/program/FileListObject.h"
#include "app/mainwindow/MainForm.h"
#include "app/program/PathMacros.h"
#include "app/program/Program.h"
#include "app/project/Project.h"
#include "app/documents/TextFile.h"
#include "platform/desktop/MessageService.h"
#include "script/HostRegistry.h"
#include "script/Interpreter.h"

#include <QHash>

namespace zolvi {

namespace {

// Answers one root: plain identifiers, or (member) only a member of the main window.
using RootAnswer = ScriptValue (*)(TMainForm1 &form, ScriptArgs &args);

struct Root
{
    const char *name;
    bool member;
    RootAnswer answer;
};

QString firstArgument(ScriptArgs &args)
{
    if (args.count() < 1)
        scriptError(QStringLiteral("Not enough parameters"));
    return args[0].toString();
}

// A main-window object held weakly: once freed (a granted close), a script that kept it sees
// "Object has been freed".
template <class T>
ScriptValue borrowed(T *object)
{
    return object ? ScriptValue::fromBorrowed(object, ClassRef::of<T>(), object->aliveToken()) : ScriptValue::nil();
}

// An object that is not built answers nil.
const Root kRoots[] = {
    {"MainForm1", false, [](TMainForm1 &form, ScriptArgs &) { return ScriptValue::fromQObject(&form); }},
    {"Current", false, [](TMainForm1 &form, ScriptArgs &) {
         return form.Current ? ScriptValue::fromQObject(form.Current) : ScriptValue::nil();
     }},
    {"Documents", false, [](TMainForm1 &form, ScriptArgs &) { return borrowed(form.Documents); }},
    {"UI", false, [](TMainForm1 &form, ScriptArgs &) { return borrowed(form.UI); }},
    {"Program", false, [](TMainForm1 &form, ScriptArgs &) { return borrowed(form.Program); }},
    {"FileList", false, [](TMainForm1 &form, ScriptArgs &) { return borrowed(form.FileListObject); }},
    {"Project", false, [](TMainForm1 &form, ScriptArgs &) { return borrowed(form.Project); }},
    {"FormatPath", false, [](TMainForm1 &, ScriptArgs &a) { return ScriptValue(FormatPath(firstArgument(a))); }},
    // A plain ShowMessage is the interpreter's own routine.
    {"ShowMessage", true, [](TMainForm1 &, ScriptArgs &a) {
         messageService().showMessage(firstArgument(a));
         return ScriptValue::null();
     }},
};

const QHash<QString, const Root *> &rootTable()
{
    static const QHash<QString, const Root *> table = [] {
        QHash<QString, const Root *> t;
        for (const Root &r : kRoots)
            t.insert(QString::fromLatin1(r.name).toLower(), &r);
        return t;
    }();
    return table;
}

} // namespace

bool ScriptRootValue(TMainForm1 &form, const QString &name, ScriptArgs &args, ScriptValue &value)
{
    const Root *root = rootTable().value(name.toLower());
    if (!root)
        return false;
    const ObjectHandle *self = args.self.handle();
    const bool onForm = self && self->qobject() == &form;
    if (root->member ? !onForm : !args.self.isEmpty())
        return false;
    value = root->answer(form, args);
    return true;
}

void InstallScriptRoots(Interpreter &interpreter, TMainForm1 &form)
{
    interpreter.onGetValue = [&form](const QString &name, ScriptArgs &args, ScriptValue &value) {
        return ScriptRootValue(form, name, args, value);
    };
}

} // namespace zolvi

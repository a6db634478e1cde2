#pragma once
// Plug-in libraries: calls of their entry points (loaded for each call), the start and stop scan
// of the plug-in folder, and the registry of the functions plug-ins register by name.
#include <QString>
#include <QStringList>
#include <functional>

namespace zolvi {

// One call of an entry point (Start, Stop, Run, Info, ...). DllName may hold path macros.
// Every failure is shown and logged here; the answer is then false.
bool CallPluginFunction(const QString &dllName, const QString &funcName);

// Calls procName in every "*.zpl" of folder (an expanded path ending in a separator) in
// case-insensitive name order. For "Start", addPluginNode receives each file name after its call.
void CallPluginsProc(const QString &folder, const QString &procName, QString &problems,
                     const std::function<void(const QString &fileName)> &addPluginNode = {});

// One call of a registered function: true when it set the status to exactly 1. Value is written
// back whatever the status. A library that cannot be loaded throws EDLLLoadError.
bool CallPluginStrFunction(const QString &libPath, const QString &funcName, const QString &text,
                           QString &value);
bool CallPluginIntFunction(const QString &libPath, const QString &funcName, const QString &text,
                           qint32 &value);

enum class PluginFunctionKind { String, Integer };

// FunctionNames / FunctionLibraries: registered functions with the library that registered them
// and their kind. Names compare without regard to case; the first registration of a name wins.
class PluginFunctions
{
public:
    // 1: already registered (nothing changes); 0: registered. typ is "string" or "integer" in any
    // case; another kind throws Error naming the kinds (a function of unknown kind could not be
    // called safely).
    int registerFunction(const QString &typ, const QString &dllName, const QString &dllFunc,
                         const QString &spare = QString());
    // -3: funcType neither "string" nor "integer"; -2: not registered; 0: removed.
    int removeFunction(const QString &funcName, const QString &funcType);

    int indexOf(const QString &funcName) const;
    // Registered with this kind (a call of the other form is refused).
    bool contains(const QString &funcName, PluginFunctionKind kind) const;

    // The registered function in the string or integer form; false without a call when the name
    // is not registered with that kind (value unchanged).
    bool callString(const QString &funcName, const QString &text, QString &value) const;
    bool callInteger(const QString &funcName, const QString &text, qint32 &value) const;

    const QStringList &functionNames() const { return m_names; }
    const QStringList &functionLibraries() const { return m_libraries; }
    void clear();

private:
    QStringList m_names;
    QStringList m_libraries;
    QList<PluginFunctionKind> m_kinds;
};

// The program's registry.
PluginFunctions &pluginFunctions();

// "$Wtyczki\" expanded; the folder scanned at start and at a granted close.
QString PluginFolder();

} // namespace zolvi

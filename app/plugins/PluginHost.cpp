/*
 * Loads a plug-in library for each call, runs its entry points or its registered functions, and
 * keeps the registry of names that plug-ins register. CallPluginsProc walks the plug-in folder and
 * passes each file to CallPluginFunction, which shows and logs its own failures. The string and
 * integer calls go through callRegistered, which copies the in-out value back even when the call
 * throws. PluginFunctions keeps three parallel lists in step, one entry per function.
 */
#include "app/plugins/PluginHost.h"

#include "addons/abi/zolvi_abi.h"
#include "app/program/EventLog.h"
#include "app/program/PathMacros.h"
#include "app/config/DirListing.h"
#include "platform/files/DynamicLibrary.h"
#include "platform/errors/Errors.h"
#include "platform/desktop/MessageService.h"
#include "platform/files/PathLayer.h"

#include <QDir>

namespace zolvi {

namespace {

const QString Q = QStringLiteral("\"");

void logPlugin(const QString &msg, const QString &type, int priority)
{
    LogEvent(QStringLiteral("Zolvi"), QStringLiteral("program"), msg, type, priority);
}

// A library named by a script or a client: a path to a file, absolute or relative to the program
// folder (a bare name is looked for there only, never on the loader's search path).
QString libraryFile(const QString &name)
{
    // FormatPath expands the macros first. Only a result that is still not absolute in native form
    // is appended to programDir(), so a bare name never reaches the loader's own search.
    const QString path = FormatPath(name);
    return QDir::isAbsolutePath(nativePath(path)) ? path : programDir() + path;
}

// Loads a registered function's library, calls `call` with the export (when it exists) and
// writes the value back in every case once the library was loaded.
template <class Fn, class Call, class WriteBack>
void callRegistered(const QString &libPath, const QString &funcName, Call call, WriteBack writeBack)
{
    // The library is loaded outside the try, so a load failure propagates without any write-back
    // and the caller's value stays as it was.
    DynamicLibrary lib(nativePath(libraryFile(libPath)), libPath);
    try {
        // If the export is missing, no call is made and status stays ZOLVI_STATUS_PENDING, so the
        // caller answers false even though the value is still written back.
        if (auto fn = lib.function<Fn>(funcName))
            lib.guarded([&] { call(fn); });
    } catch (...) {
        writeBack();
        throw;
    }
    writeBack();
}

} // namespace

bool CallPluginFunction(const QString &dllName, const QString &funcName)
{
    logPlugin(QStringLiteral("Plugin request") + Q + dllName + Q + QStringLiteral(" Function: ") + Q
                  + funcName + Q,
              QStringLiteral("info"), 7);
    const QString path = libraryFile(dllName);
    // Existence is checked on the expanded path before loading, so a missing file ends as a logged
    // warning and a message instead of a loader error.
    if (!fileExists(path)) {
        logPlugin(QStringLiteral("Plugin ") + Q + dllName + Q + QStringLiteral(" not found"),
                  QStringLiteral("warning"), 4);
        messageService().showMessage(QStringLiteral("Nie znalazłem żadanej wtyczki: ") + dllName);
        return false;
    }
    try {
        DynamicLibrary lib(nativePath(path), path);
        auto entry = lib.function<zolvi_entry_fn>(funcName);
        if (!entry) {
            messageService().showMessage(QStringLiteral("Błąd w obsłudze wtyczek: Wtyczka:") + dllName
                                         + QStringLiteral(" Brakuje funkcji:") + funcName);
            logPlugin(QStringLiteral("Error in plugin: ") + Q + dllName + Q + QStringLiteral(" Function:")
                          + Q + funcName + Q + QStringLiteral(" not found"),
                      QStringLiteral("error"), 2);
            return false;
        }
        // Only a non-zero answer counts as success. An exception derived from std::exception,
        // whether from loading, lookup or the call, is shown and logged below and gives false; any
        // other exception reaches the caller.
        return lib.guarded([&] { return entry(ZOLVI_PROGID) != 0; });
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        messageService().showMessage(QStringLiteral("Błąd w obsłudze wtyczek: Wtyczka:") + dllName
                                     + QStringLiteral(" Funkcja:") + funcName + QStringLiteral(" Błąd: ")
                                     + text);
        logPlugin(QStringLiteral("Error in plugin: ") + Q + dllName + Q + QStringLiteral(" Function:") + Q
                      + funcName + Q + QStringLiteral(" ") + text,
                  QStringLiteral("error"), 2);
        return false;
    }
}

void CallPluginsProc(const QString &folder, const QString &procName, QString &problems,
                     const std::function<void(const QString &fileName)> &addPluginNode)
{
    problems.clear();
    QStringList names = ListFiles(folder, QStringLiteral("*.zpl;"), true)
                            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    sortNames(names);
    // Each file's false answer is ignored, and for Start addPluginNode is still called. Only an
    // exception escaping CallPluginFunction is added to problems, and the scan then goes on with
    // the next file.
    for (const QString &name : names) {
        try {
            CallPluginFunction(folder + name, procName);
            if (procName == QLatin1String("Start") && addPluginNode)
                addPluginNode(name);
        } catch (...) {
            problems += QStringLiteral("Wystąpił problem z wtyczką: ") + folder + name + QStringLiteral(" (")
                        + procName + QStringLiteral(")\r\n");
        }
    }
}

bool CallPluginStrFunction(const QString &libPath, const QString &funcName, const QString &text,
                           QString &value)
{
    // Starting at pending means a function that never sets status answers false; only exactly
    // ZOLVI_STATUS_OK counts as true.
    int32_t status = ZOLVI_STATUS_PENDING;
    InOutString w(value);
    const QByteArray textUtf8 = text.toUtf8();
    callRegistered<zolvi_string_function_fn>(
        libPath, funcName,
        [&](zolvi_string_function_fn fn) { fn(ZOLVI_PROGID, textUtf8.constData(), w.slot(), &status); },
        [&] { value = w.text(); });
    return status == ZOLVI_STATUS_OK;
}

bool CallPluginIntFunction(const QString &libPath, const QString &funcName, const QString &text,
                           qint32 &value)
{
    int32_t status = ZOLVI_STATUS_PENDING;
    int32_t w = value;
    const QByteArray textUtf8 = text.toUtf8();
    callRegistered<zolvi_integer_function_fn>(
        libPath, funcName,
        [&](zolvi_integer_function_fn fn) { fn(ZOLVI_PROGID, textUtf8.constData(), &w, &status); },
        [&] { value = w; });
    return status == ZOLVI_STATUS_OK;
}

namespace {

// kindOf compares case-sensitively by default and only registerFunction asks for case-insensitive
// matching. So "String" registers a function, but removing it with type "String" answers -3.
const struct
{
    const char *name;
    PluginFunctionKind kind;
} kKinds[] = {{"string", PluginFunctionKind::String}, {"integer", PluginFunctionKind::Integer}};

bool kindOf(const QString &typ, PluginFunctionKind &kind, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    for (const auto &k : kKinds) {
        if (typ.compare(QLatin1String(k.name), cs) == 0) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

} // namespace

int PluginFunctions::registerFunction(const QString &typ, const QString &dllName, const QString &dllFunc,
                                      const QString &)
{
    // The duplicate check ignores case and runs before the kind check. Registering "Foo" after
    // "foo" answers 1 and keeps the first library, even when typ is unknown.
    if (indexOf(dllFunc) >= 0)
        return 1;
    PluginFunctionKind kind;
    if (!kindOf(typ, kind, Qt::CaseInsensitive))
        throw Error(QStringLiteral("Nieznany rodzaj funkcji wtyczki \"%1\": funkcja może być rodzaju \"string\" "
                                   "albo \"integer\".")
                        .arg(typ));
    m_names.append(dllFunc);
    m_libraries.append(dllName);
    m_kinds.append(kind);
    return 0;
}

int PluginFunctions::removeFunction(const QString &funcName, const QString &funcType)
{
    PluginFunctionKind kind;
    if (!kindOf(funcType, kind))
        return -3;
    // The type is only validated, never compared with the registered kind, so an integer function
    // removed with type "string" is still removed.
    const int i = indexOf(funcName);
    if (i < 0)
        return -2;
    m_names.removeAt(i);
    m_libraries.removeAt(i);
    m_kinds.removeAt(i);
    return 0;
}

int PluginFunctions::indexOf(const QString &funcName) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(funcName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool PluginFunctions::contains(const QString &funcName, PluginFunctionKind kind) const
{
    const int i = indexOf(funcName);
    return i >= 0 && m_kinds[i] == kind;
}

bool PluginFunctions::callString(const QString &funcName, const QString &text, QString &value) const
{
    if (!contains(funcName, PluginFunctionKind::String))
        return false;
    const QString library = m_libraries[indexOf(funcName)]; // the call may change the registry
    return CallPluginStrFunction(library, funcName, text, value);
}

bool PluginFunctions::callInteger(const QString &funcName, const QString &text, qint32 &value) const
{
    if (!contains(funcName, PluginFunctionKind::Integer))
        return false;
    const QString library = m_libraries[indexOf(funcName)];
    return CallPluginIntFunction(library, funcName, text, value);
}

void PluginFunctions::clear()
{
    m_names.clear();
    m_libraries.clear();
    m_kinds.clear();
}

PluginFunctions &pluginFunctions()
{
    static PluginFunctions registry;
    return registry;
}

QString PluginFolder()
{
    return FormatPath(QStringLiteral("$Wtyczki\\"));
}

} // namespace zolvi

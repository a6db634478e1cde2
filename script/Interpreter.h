#pragma once
// The Pascal script interpreter. One object runs many scripts; runs nest (a host callback may run another
// script on the same interpreter), each run owning its parsed program and state, with one call-depth limit
// across nested runs.
#include "script/HostRegistry.h"
#include "script/RunWatch.h"
#include "script/ScriptErrors.h"
#include <QStringList>
#include <functional>
#include <memory>

namespace zolvi {

class MessageService;
struct RunState;

// Names beyond the language come from GlobalScriptAdapter() (the host's registrations) and the
// interpreter's own run-time library.
class Interpreter
{
public:
    Interpreter();
    ~Interpreter();

    // The program text (kept after a run, so a host can run it again).
    void setSource(const QString &source) { m_source = source; }
    const QString &source() const { return m_source; }

    // Parses the whole program text and its units, then runs it. Gives the run's result (the bare
    // expression's value, `Result` of the main block, or of a unit's function `main`; Null otherwise).
    // Errors raise ScriptError (also kept as the last error).
    ScriptValue run();
    ScriptValue run(const QString &source)
    {
        setSource(source);
        return run();
    }
    const ScriptValue &result() const { return m_result; }

    // The last error of a run.
    const QString &lastError() const { return m_lastError; }
    int lastErrorLine() const { return m_lastErrorLine; }
    const QString &lastErrorUnit() const { return m_lastErrorUnit; }

    // True when an end-script result grants (Boolean True, -1 or "-1").
    static bool isTrueResult(const ScriptValue &v);
    // A script file's text: valid UTF-8 (with or without its byte order mark) is read as UTF-8, anything
    // else as windows-1250. Errors raise EFileError.
    static QString readScriptFile(const QString &systemPath);
    static QString decodeScript(const QByteArray &bytes);
    // Unit source lookup for hosts: the file <folder>/<unitName>.scr, the name matched without regard to
    // case, read as readScriptFile does. False when there is no such file.
    static bool loadUnitFile(const QString &folder, const QString &unitName, QString &source);

    // Unknown identifiers (root objects, main-window members): name, arguments with `self` (the object
    // the call is made on, Empty for a plain identifier), in-out value. Return true when answered.
    std::function<bool(const QString &name, ScriptArgs &args, ScriptValue &value)> onGetValue;
    // Source of a used unit that is neither registered nor built in. Return true with the source filled.
    std::function<bool(const QString &unitName, QString &source)> onGetUnitSource;
    // Output of Write/WriteLn (no output when unset).
    std::function<void(const QString &text)> onWrite;

    // Dialog routines (ShowMessage, MessageDlg, InputBox, InputQuery) go here; nullptr: the default one.
    void setMessageService(MessageService *service) { m_messages = service; }
    MessageService *messageService() const { return m_messages; }
    // ParamCount / ParamStr (ParamStr(0) is the program).
    void setParams(const QStringList &params) { m_params = params; }
    const QStringList &params() const { return m_params; }

    // Deepest nesting of script calls (across nested runs) before "Stack overflow".
    void setMaxDepth(int depth) { m_maxDepth = depth; }
    int maxDepth() const { return m_maxDepth; }

    // Most loop rounds and calls one top-level run may make before "Step limit reached" (0: no limit).
    void setStepLimit(qint64 steps) { m_stepLimit = steps; }
    // A stop the watch asks for ends the run with "Skrypt przerwany przez użytkownika", raised again at
    // every step and after every host call until the run has unwound; no except handler or finally block
    // of the script runs after it.
    void setRunWatch(RunWatch *watch) { m_watch = watch; }
    void step()
    {
        if (--m_untilCheck < 0 || RunWatch::due())
            checkpoint();
    }
    // After a host call returns: a stop asked for during the call ends the run before anything else.
    void hostCallReturned()
    {
        if (m_stopped || RunWatch::due())
            checkpoint();
    }
    // Asks the watch now (a built-in that waits, between its slices); raises the stop.
    void askWatch();
    // The user stopped the run.
    bool stopped() const { return m_stopped; }

    // One more level of script call; "Stack overflow" beyond the depth limit or the stack the runs may use.
    void enterCall()
    {
        step();
        char probe;
        if (++m_depth > m_maxDepth || (m_stackBase && m_stackBase - &probe > kStackLimit)) {
            --m_depth;
            overflow();
        }
    }
    void leaveCall() { --m_depth; }

    // Place of the host call being made (a run it starts and that overflows at once reports it).
    void setHostCallPlace(int line, const QString *unit)
    {
        m_callLine = line;
        m_callUnit = unit;
    }
    int hostCallLine() const { return m_callLine; }
    const QString *hostCallUnit() const { return m_callUnit; }

private:
    static constexpr qint64 kStackLimit = 6 * 1024 * 1024;
    [[noreturn]] static void overflow();
    [[noreturn]] static void stepLimitReached();
    void checkpoint(); // the step limit and the watch, every kCheckSteps steps or when the watch is due
    void startChecks();
    static bool isSilent(const ScriptError &e);
    ScriptError fail(const ScriptError &e, RunState &state, bool topLevel); // the error to report
    QString m_source;
    ScriptValue m_result;
    QString m_lastError;
    int m_lastErrorLine = 0;
    QString m_lastErrorUnit;
    MessageService *m_messages = nullptr;
    QStringList m_params;
    int m_maxDepth = 800;
    qint64 m_stepLimit = 0;
    qint64 m_steps = 0;      // steps made before the current stretch
    qint64 m_stretch = 1;    // steps from one checkpoint to the next
    qint64 m_untilCheck = 0; // steps left in the stretch
    RunWatch *m_watch = nullptr;
    bool m_stopped = false;
    RunState *m_top = nullptr;
    // Shared by nested runs.
    int m_depth = 0;
    int m_runDepth = 0;
    const char *m_stackBase = nullptr;
    int m_callLine = 0;
    const QString *m_callUnit = nullptr;
};

} // namespace zolvi

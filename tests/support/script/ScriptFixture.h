#pragma once
// Shared fixture of the interpreter tests: a trace routine, host classes with weak references, a message
// service fake and a result printer.
#include "script/Interpreter.h"
#include "platform/desktop/MessageService.h"
#include "platform/text/StringList.h"
#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace zolvi::test {

// Host classes: TThing derives from TBaseThing; both registered.
class TBaseThing : public QObject
{
    Q_OBJECT
public:
    QString name = QStringLiteral("base");
    int counter = 0;
};

class TThing : public TBaseThing
{
    Q_OBJECT
};

// A plain host class derived from the platform string list: it inherits the TStrings members.
class THostList : public StringList
{
public:
    int extra = 3;
};

class TOther : public QObject
{
    Q_OBJECT
};

// Registers the test's host classes and functions once per process (Trace, Twice, SetTo, Swap, NoValue,
// NestedRun, MakeThing, Inc2 ...).
void registerTestHost();

// What Trace wrote during the last run.
QStringList &trace();

// The interpreter that NestedRun uses.
Interpreter *&nestedInterpreter();

// "Int:5", "Str:abc", "Bool:True", "Double:1.5", "Date:...", "Null", "Empty", "Object", "Class:TThing".
QString describe(const ScriptValue &v);

} // namespace zolvi::test

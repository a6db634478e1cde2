// The members on the program object (Program_*): each forwards to one operation of it.
#include "automation/Dispatcher.h"

#include "platform/errors/Errors.h"

namespace zolvi::automation {

namespace {

AutomationProgram &prog(Call &c)
{
    AutomationProgram *p = c.model.program();
    if (!p)
        throw Error(QStringLiteral("The program object does not exist"));
    return *p;
}

bool validSlot(Call &c, int index)
{
    return index >= 0 && index <= prog(c).GetClipboardCount() - 1;
}

// from, lang, Source, ResultDescription (inout, left as it came), Value (left 0): script errors are
// shown and logged by the script run itself.
void executeScript(Call &c)
{
    prog(c).ExecuteScript(c.s(0), c.s(1), c.s(2));
}

void getPath(Call &c) { c.ret(prog(c).GetPath()); }
void getVersion(Call &c) { c.ret(prog(c).GetVersion()); }
void getWebAdress(Call &c) { c.ret(prog(c).GetWebAdress()); }

// FuncName, Text, output (inout), Value: 1 when the function answered true.
void specialString(Call &c)
{
    QString value = c.s(2);
    const bool answer = prog(c).SpecialString(c.s(0), c.s(1), value);
    c.set(2, value);
    c.ret(answer ? 1 : 0);
}

void specialInteger(Call &c)
{
    int value = c.i(2);
    const bool answer = prog(c).SpecialInteger(c.s(0), c.s(1), value);
    c.set(2, value);
    c.ret(answer ? 1 : 0);
}

void setHintText(Call &c) { c.ret(prog(c).SetHintText(c.s(0), c.s(1))); }

// 0 when an action of that name ran (enabled or not), -1 when none has it.
void executeAction(Call &c) { c.ret(prog(c).ExecuteAction(c.s(0)) ? 0 : -1); }

void getClipBoardCount(Call &c) { c.ret(prog(c).GetClipboardCount()); }

// index, Value (inout): the slot's text, or an empty text for an index outside the slots.
void getClipText(Call &c)
{
    c.set(1, validSlot(c, c.i(0)) ? prog(c).GetClipText(c.i(0)) : QString());
}

// index, Value, Value1: 0 when stored, -1 for an index outside the slots.
void setClipText(Call &c)
{
    if (!validSlot(c, c.i(0))) {
        c.ret(-1);
        return;
    }
    prog(c).SetClipText(c.i(0), c.s(1));
    c.ret(0);
}

void setElementFocus(Call &c) { prog(c).SetElementFocus(c.s(0)); }
void bringToFront(Call &c) { prog(c).BringToFront(); }
void setClipBoardCount(Call &c) { prog(c).SetClipBoardCount(c.i(0)); }
void logEvent(Call &c) { prog(c).LogEvent(c.s(0), c.s(1), c.s(2), c.s(3), c.i(4)); }

constexpr MemberHandler kHandlers[] = {
    {"Program_ExecuteScript", Kind::Method, executeScript},
    {"Program_GetPath", Kind::Method, getPath},
    {"Program_GetVersion", Kind::Method, getVersion},
    {"Program_GetWebAdress", Kind::Method, getWebAdress},
    {"Program_SpecialString", Kind::Method, specialString},
    {"Program_SetHintText", Kind::Method, setHintText},
    {"Program_ExecuteAction", Kind::Method, executeAction},
    {"Program_GetClipBoardCount", Kind::Method, getClipBoardCount},
    {"Program_GetClipText", Kind::Method, getClipText},
    {"Program_SetClipText", Kind::Method, setClipText},
    {"Program_SetElementFocus", Kind::Method, setElementFocus},
    {"Program_SpecialInteger", Kind::Method, specialInteger},
    {"Program_BringToFront", Kind::Method, bringToFront},
    {"Program_SetClipBoardCount", Kind::Method, setClipBoardCount},
    {"Program_LogEvent", Kind::Method, logEvent},
};

} // namespace

std::span<const MemberHandler> programHandlers()
{
    return kHandlers;
}

} // namespace zolvi::automation

// The members on the program: those built so far.
#include "automation/Dispatcher.h"

namespace zolvi::automation {

namespace {

void bringToFront(Call &c)
{
    c.model.bringToFront();
}

// FuncName, Text, output (inout), Value: 1 when the function answered true.
void specialInteger(Call &c)
{
    int value = c.i(2);
    const bool answer = c.model.specialInteger(c.s(0), c.s(1), value);
    c.set(2, value);
    c.ret(answer ? 1 : 0);
}

void specialString(Call &c)
{
    QString value = c.s(2);
    const bool answer = c.model.specialString(c.s(0), c.s(1), value);
    c.set(2, value);
    c.ret(answer ? 1 : 0);
}

constexpr MemberHandler kHandlers[] = {
    {"Program_SpecialString", Kind::Method, specialString},
    {"Program_SpecialInteger", Kind::Method, specialInteger},
    {"Program_BringToFront", Kind::Method, bringToFront},
};

} // namespace

std::span<const MemberHandler> programHandlers()
{
    return kHandlers;
}

} // namespace zolvi::automation

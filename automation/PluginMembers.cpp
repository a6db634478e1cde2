// The members on plug-in functions and new documents: those built so far.
#include "automation/Dispatcher.h"

namespace zolvi::automation {

namespace {

void registerFunction(Call &c)
{
    c.ret(c.model.registerFunction(c.s(0), c.s(1), c.s(2), c.s(3)));
}

void removeFunction(Call &c)
{
    c.ret(c.model.removeFunction(c.s(0), c.s(1)));
}

void makeNewDoc(Call &c)
{
    c.model.makeNewDoc(c.i(0), c.s(1));
}

constexpr MemberHandler kHandlers[] = {
    {"Plugins_RegisterFunction", Kind::Method, registerFunction},
    {"Plugins_RemoveFunction", Kind::Method, removeFunction},
    {"MakeNewDoc", Kind::Method, makeNewDoc},
};

} // namespace

std::span<const MemberHandler> pluginHandlers()
{
    return kHandlers;
}

} // namespace zolvi::automation

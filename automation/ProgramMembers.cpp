// The members on the program: those built so far.
#include "automation/Dispatcher.h"

namespace zolvi::automation {

namespace {

void bringToFront(Call &c)
{
    c.model.bringToFront();
}

constexpr MemberHandler kHandlers[] = {
    {"Program_BringToFront", Kind::Method, bringToFront},
};

} // namespace

std::span<const MemberHandler> programHandlers()
{
    return kHandlers;
}

} // namespace zolvi::automation

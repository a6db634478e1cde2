// The members on plug-in toolbars and buttons: each forwards its arguments in order and answers
// the routine's result code.
#include "automation/Dispatcher.h"

#include "platform/errors/Errors.h"

namespace zolvi::automation {

namespace {

// Fetches the toolbar routines again on each call rather than keeping them. When the model has
// none, every toolbar member fails with this error before any of its arguments is read.
AutomationToolbars &toolbars(Call &c)
{
    AutomationToolbars *t = c.model.toolbars();
    if (!t)
        throw Error(QStringLiteral("The main window does not exist"));
    return *t;
}

void createToolbar(Call &c)
{
    // Arguments 2 to 5 are the integer row, left, top and visibility, and the texts around them
    // keep the routine's order.
    c.ret(toolbars(c).CreateToolbar(c.s(0), c.s(1), c.i(2), c.i(3), c.i(4), c.i(5), c.s(6)));
}

void createButton(Call &c)
{
    c.ret(toolbars(c).CreateButton(c.s(0), c.s(1), c.s(2), c.s(3), c.s(4), c.s(5), c.s(6)));
}

void removeButton(Call &c)
{
    c.ret(toolbars(c).RemoveButton(c.s(0), c.s(1)));
}

void removeToolBar(Call &c)
{
    c.ret(toolbars(c).RemoveToolBar(c.s(0)));
}

void changeButtonProperties(Call &c)
{
    // Only the last argument is an integer; the four texts before it name the toolbar, the button,
    // the property and its text value.
    c.ret(toolbars(c).ChangeButtonProperties(c.s(0), c.s(1), c.s(2), c.s(3), c.i(4)));
}

void changeToolbarProperties(Call &c)
{
    // Has the same shape as the button change but without a button name, so the integer value is
    // argument 3.
    c.ret(toolbars(c).ChangeToolBarProperties(c.s(0), c.s(1), c.s(2), c.i(3)));
}

constexpr MemberHandler kHandlers[] = {
    {"Plugins_CreateToolbar", Kind::Method, createToolbar},
    {"Plugins_CreateButton", Kind::Method, createButton},
    {"Plugins_RemoveButton", Kind::Method, removeButton},
    {"Plugins_RemoveToolBar", Kind::Method, removeToolBar},
    {"Plugins_ChangeButtonProperties", Kind::Method, changeButtonProperties},
    {"Plugins_ChangeToolbarProperties", Kind::Method, changeToolbarProperties},
};

} // namespace

std::span<const MemberHandler> pluginToolbarHandlers()
{
    return kHandlers;
}

} // namespace zolvi::automation

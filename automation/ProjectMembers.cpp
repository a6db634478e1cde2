// The members on the project object. Those that read or change the open project do nothing
// without one (a text get answers the empty text); Load, New, Remove and Save pass the
// operation's result as it is.
#include "automation/AutomationError.h"
#include "automation/Dispatcher.h"

namespace zolvi::automation {

namespace {

using P = AutomationProject;

// The open project, or nullptr when none is open.
P *openProject(Call &c)
{
    // An object that exists but reports enabled() false counts as no open project, so every member
    // that uses this quietly does nothing.
    P *p = c.model.project();
    return p && p->enabled() ? p : nullptr;
}

P &projectObject(Call &c)
{
    // Unlike openProject, this only needs the object to exist, so Load, New, Remove and Save run
    // even with no project open. A missing object fails the call with the unexpected-error name.
    P *p = c.model.project();
    if (!p)
        throw AutomationError(QString::fromLatin1(kErrorUnexpected), QStringLiteral("No project object"));
    return *p;
}

// Is instantiated once per text field, so each property's get and put in the table is its own
// function with the field fixed at compile time.
template <P::Text F>
void getText(Call &c)
{
    if (P *p = openProject(c))
        c.ret(p->text(F));
}

template <P::Text F>
void putText(Call &c)
{
    if (P *p = openProject(c))
        p->setText(F, c.s(0));
}

template <P::List L>
void getList(Call &c)
{
    if (P *p = openProject(c))
        c.ret(p->list(L));
}

template <P::List L>
void setList(Call &c)
{
    // Sets the whole list from the lines of its one text argument, whereas addFile adds a single
    // file to the list.
    if (P *p = openProject(c))
        p->setList(L, c.s(0));
}

template <P::List L>
void addFile(Call &c)
{
    if (P *p = openProject(c))
        p->addFile(L, c.s(0));
}

// Op points to a project operation that takes no argument, such as Remove or Save, and its int
// result is passed on unchanged.
template <int (P::*Op)()>
void operation(Call &c)
{
    c.ret((projectObject(c).*Op)());
}

// Works the same way for the operations that take one file name, Load and New.
template <int (P::*Op)(const QString &)>
void fileOperation(Call &c)
{
    c.ret((projectObject(c).*Op)(c.s(0)));
}

// Close alone requires an open project and answers -1 without one, while Remove and Save only need
// the object to exist.
void close(Call &c)
{
    P *p = openProject(c);
    c.ret(p ? p->Close() : -1);
}

void enabled(Call &c)
{
    // Answers 1 or 0 from openProject, so a disabled object and a missing object both report 0.
    c.ret(openProject(c) ? 1 : 0);
}

void getFileName(Call &c)
{
    if (P *p = openProject(c))
        c.ret(p->fileName());
}

void putFileName(Call &c)
{
    if (P *p = openProject(c))
        p->setFileName(c.s(0));
}

void getModified(Call &c)
{
    // With no open project no result is set at all, rather than 0.
    if (P *p = openProject(c))
        c.ret(p->modified() ? 1 : 0);
}

// Only 1 sets the flag.
void putModified(Call &c)
{
    // Any other value, such as -1 or 2, clears the flag.
    if (P *p = openProject(c))
        p->setModified(c.i(0) == 1);
}

using T = P::Text;
using L = P::List;

// The get and put of a property share one member name and are told apart only by their Kind.
constexpr MemberHandler kHandlers[] = {
    {"Project_AddAutoOpenedFile", Kind::Method, addFile<L::AutoOpened>},
    {"Project_AddExternalFile", Kind::Method, addFile<L::External>},
    {"Project_Close", Kind::Method, close},
    {"Project_Enabled", Kind::Method, enabled},
    {"Project_Load", Kind::Method, fileOperation<&P::Load>},
    {"Project_New", Kind::Method, fileOperation<&P::New>},
    {"Project_Remove", Kind::Method, operation<&P::Remove>},
    {"Project_Save", Kind::Method, operation<&P::Save>},
    {"Project_GetExternalFiles", Kind::Method, getList<L::External>},
    {"Project_SetExternalFiles", Kind::Method, setList<L::External>},
    {"Project_GetAutoOpenedFiles", Kind::Method, getList<L::AutoOpened>},
    {"Project_SetAutoOpenedFiles", Kind::Method, setList<L::AutoOpened>},
    {"Project_FileName", Kind::Get, getFileName},
    {"Project_FileName", Kind::Put, putFileName},
    {"Project_Comment", Kind::Get, getText<T::Comment>},
    {"Project_Comment", Kind::Put, putText<T::Comment>},
    {"Project_Dir", Kind::Get, getText<T::Dir>},
    {"Project_Dir", Kind::Put, putText<T::Dir>},
    {"Project_Autor", Kind::Get, getText<T::Autor>},
    {"Project_Autor", Kind::Put, putText<T::Autor>},
    {"Project_Modified", Kind::Get, getModified},
    {"Project_Modified", Kind::Put, putModified},
    {"Project_CreationDate", Kind::Get, getText<T::CreationDate>},
    {"Project_CreationDate", Kind::Put, putText<T::CreationDate>},
    {"Project_LastModified", Kind::Get, getText<T::LastModified>},
    {"Project_LastModified", Kind::Put, putText<T::LastModified>},
    {"Project_Version", Kind::Get, getText<T::Version>},
    {"Project_Version", Kind::Put, putText<T::Version>},
    {"Project_WebAdress", Kind::Get, getText<T::WebAdress>},
    {"Project_WebAdress", Kind::Put, putText<T::WebAdress>},
};

} // namespace

std::span<const MemberHandler> projectHandlers()
{
    return kHandlers;
}

} // namespace zolvi::automation

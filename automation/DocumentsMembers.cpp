// The members on the open documents by index (Documents_*). Methods look the document up and let
// the list refuse an index outside 0 .. count-1; property accessors ignore such an index (a get
// answers nothing, a put changes nothing).
#include "automation/Dispatcher.h"

#include "platform/errors/Errors.h"

namespace zolvi::automation {

namespace {

using D = AutomationDocument;

// Each handler reaches the list through this, and the model is asked again on every call, so a
// list the main window has replaced since the last call is used at once; a model without a list
// turns the call into a thrown Error.
AutomationDocuments &docs(Call &c)
{
    AutomationDocuments *d = c.model.documents();
    if (!d)
        throw Error(QStringLiteral("The documents object does not exist"));
    return *d;
}

// Argument 0 is the index for every Documents_ method; here it reaches document() without a check
// of its own.
D &doc(Call &c)
{
    return *docs(c).document(c.i(0));
}

// The accessors' range check: nullptr for an index outside the list.
D *inRange(Call &c)
{
    // With count() 3, indexes 3 and -1 both give nullptr, so a get keeps the result that dispatch
    // preset (0 or empty text) and a put does nothing.
    AutomationDocuments &d = docs(c);
    const int index = c.i(0);
    return index >= 0 && index < d.count() ? d.document(index) : nullptr;
}

// Each template binds a document member at compile time, so every table row is a plain MemberFn
// pointer; plain runs a void method and leaves the preset result.
template <void (D::*Op)()>
void plain(Call &c)
{
    (doc(c).*Op)();
}

// The method's int becomes the retval unchanged.
template <int (D::*Op)()>
void status(Call &c)
{
    c.ret((doc(c).*Op)());
}

// Argument 1 carries the text; argument 0 stays the index.
template <int (D::*Op)(const QString &)>
void statusWithText(Call &c)
{
    c.ret((doc(c).*Op)(c.s(1)));
}

// Reads through inRange, unlike the method templates, which go through doc.
template <int (D::*Op)()>
void getInt(Call &c)
{
    if (D *d = inRange(c))
        c.ret((d->*Op)());
}

// Argument 1 is the new value.
template <void (D::*Op)(int)>
void putInt(Call &c)
{
    if (D *d = inRange(c))
        (d->*Op)(c.i(1));
}

template <QString (D::*Op)()>
void getText(Call &c)
{
    if (D *d = inRange(c))
        c.ret((d->*Op)());
}

template <void (D::*Op)(const QString &)>
void putText(Call &c)
{
    if (D *d = inRange(c))
        (d->*Op)(c.s(1));
}

// The flag is answered as 1 or 0.
void getModified(Call &c)
{
    if (D *d = inRange(c))
        c.ret(d->modified() ? 1 : 0);
}

// Only 1 sets the flag; every other value clears it.
void putModified(Call &c)
{
    // A late-bound true arrives as -1 after the client's conversion, so it clears the flag here.
    if (D *d = inRange(c))
        d->setModified(c.i(1) == 1);
}

// List-wide members call the list itself and take no document index; Kind passes argument 0 to the
// list's Kind.
void saveAll(Call &c) { c.ret(docs(c).SaveAll()); }
void closeAll(Call &c) { c.ret(docs(c).CloseAll()); }
void kind(Call &c) { c.ret(docs(c).Kind(c.i(0))); }
void count(Call &c) { c.ret(docs(c).count()); }

// buildHandlerTable matches these rows to the member table by name and kind. A property's Get and
// Put therefore share a name and differ only in Kind. Save and SaveAs both go through status and
// take no text argument.
constexpr MemberHandler kHandlers[] = {
    {"Documents_Close", Kind::Method, status<&D::Close>},
    {"Documents_CloseAll", Kind::Method, closeAll},
    {"Documents_Copy", Kind::Method, plain<&D::Copy>},
    {"Documents_Paste", Kind::Method, plain<&D::Paste>},
    {"Documents_Cut", Kind::Method, plain<&D::Cut>},
    {"Documents_Find", Kind::Method, plain<&D::Find>},
    {"Documents_FindNext", Kind::Method, plain<&D::FindNext>},
    {"Documents_Kind", Kind::Method, kind},
    {"Documents_MegaPaste", Kind::Method, plain<&D::MegaPaste>},
    {"Documents_MegaCopy", Kind::Method, plain<&D::MegaCopy>},
    {"Documents_Load", Kind::Method, statusWithText<&D::Load>},
    {"Documents_Preview", Kind::Method, statusWithText<&D::Preview>},
    {"Documents_Undo", Kind::Method, plain<&D::Undo>},
    {"Documents_Redo", Kind::Method, plain<&D::Redo>},
    {"Documents_Replace", Kind::Method, plain<&D::Replace>},
    {"Documents_Refresh", Kind::Method, plain<&D::Refresh>},
    {"Documents_SelectAll", Kind::Method, plain<&D::SelectAll>},
    {"Documents_Save", Kind::Method, status<&D::Save>},
    {"Documents_SaveAll", Kind::Method, saveAll},
    {"Documents_SaveAs", Kind::Method, status<&D::SaveAs>},
    {"Documents_SetFocus", Kind::Method, plain<&D::SetFocus>},
    {"Documents_Modified", Kind::Get, getModified},
    {"Documents_Modified", Kind::Put, putModified},
    {"Documents_Col", Kind::Get, getInt<&D::GetCol>},
    {"Documents_Col", Kind::Put, putInt<&D::SetCol>},
    {"Documents_Row", Kind::Get, getInt<&D::GetRow>},
    {"Documents_Row", Kind::Put, putInt<&D::SetRow>},
    {"Documents_SelStart", Kind::Get, getInt<&D::GetSelStart>},
    {"Documents_SelStart", Kind::Put, putInt<&D::SetSelStart>},
    {"Documents_SelEnd", Kind::Get, getInt<&D::GetSelEnd>},
    {"Documents_SelEnd", Kind::Put, putInt<&D::SetSelEnd>},
    {"Documents_SelText", Kind::Get, getText<&D::GetSelectedText>},
    {"Documents_SelText", Kind::Put, putText<&D::SetSelectedText>},
    {"Documents_Text", Kind::Get, getText<&D::GetText>},
    {"Documents_Text", Kind::Put, putText<&D::SetText>},
    {"Documents_Name", Kind::Get, getText<&D::GetFName>},
    {"Documents_Name", Kind::Put, putText<&D::SetFName>},
    {"Documents_Count", Kind::Method, count},
};

} // namespace

// The span covers the whole array; it is walked once, when handlerFor is first called.
std::span<const MemberHandler> documentsHandlers()
{
    return kHandlers;
}

} // namespace zolvi::automation

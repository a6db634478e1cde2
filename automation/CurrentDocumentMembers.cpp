// The members on the current document: each reads the current document at the moment of the call
// and runs one of its operations. Without a current document they answer -1, run nothing and
// leave their inout text as the caller passed it.
#include "automation/Dispatcher.h"

namespace zolvi::automation {

namespace {

using D = AutomationDocument;

AutomationDocument *current(Call &c)
{
    AutomationDocument *doc = c.model.current();
    if (!doc)
        c.ret(-1);
    return doc;
}

// The operation runs; the member answers 0.
template <void (D::*Op)()>
void plain(Call &c)
{
    if (D *d = current(c)) {
        (d->*Op)();
        c.ret(0);
    }
}

// The operation's result is the member's.
template <int (D::*Op)()>
void status(Call &c)
{
    if (D *d = current(c))
        c.ret((d->*Op)());
}

template <void (D::*Op)(int)>
void withInt(Call &c)
{
    if (D *d = current(c)) {
        (d->*Op)(c.i(0));
        c.ret(0);
    }
}

template <void (D::*Op)(const QString &)>
void withText(Call &c)
{
    if (D *d = current(c)) {
        (d->*Op)(c.s(0));
        c.ret(0);
    }
}

template <int (D::*Op)(const QString &)>
void statusWithText(Call &c)
{
    if (D *d = current(c))
        c.ret((d->*Op)(c.s(0)));
}

// The text goes back in the inout argument; the member answers 0.
template <QString (D::*Op)()>
void textOut(Call &c)
{
    if (D *d = current(c)) {
        c.set(0, (d->*Op)());
        c.ret(0);
    }
}

void isCurrent(Call &c)
{
    c.ret(c.model.current() ? 1 : 0);
}

void getModified(Call &c)
{
    if (D *d = current(c))
        c.ret(d->modified() ? 1 : 0);
}

// Any value but 0 sets the flag.
void putModified(Call &c)
{
    if (D *d = c.model.current())
        d->setModified(c.i(0) != 0);
}

void keyIsUp(Call &c)
{
    if (current(c))
        c.ret(0);
}

void kind(Call &c)
{
    if (D *d = current(c))
        c.ret(d->kind());
}

// 0 when the selection end read back is the offset written (read 1-based), else -1.
void setSelEnd(Call &c)
{
    if (D *d = current(c)) {
        const int offset = c.i(0);
        d->SetSelEnd(offset);
        // Compared in 64 bits: the offset may be the largest integer.
        c.ret(c.model.current() && c.model.current()->GetSelEnd() == qint64(offset) + 1 ? 0 : -1);
    }
}

constexpr MemberHandler kHandlers[] = {
    {"IsCurrent", Kind::Get, isCurrent},
    {"Current_FName", Kind::Method, textOut<&D::GetFName>},
    {"Current_Modified", Kind::Get, getModified},
    {"Current_Modified", Kind::Put, putModified},
    {"Current_Close", Kind::Method, status<&D::Close>},
    {"Current_Copy", Kind::Method, plain<&D::Copy>},
    {"Current_MegaCopy", Kind::Method, plain<&D::MegaCopy>},
    {"Current_Cut", Kind::Method, plain<&D::Cut>},
    {"Current_Find", Kind::Method, plain<&D::Find>},
    {"Current_FindNext", Kind::Method, plain<&D::FindNext>},
    {"Current_GetCol", Kind::Method, status<&D::GetCol>},
    {"Current_GetRow", Kind::Method, status<&D::GetRow>},
    {"Current_GetSelectedText", Kind::Method, textOut<&D::GetSelectedText>},
    {"Current_GetSelEnd", Kind::Method, status<&D::GetSelEnd>},
    {"Current_GetSelStart", Kind::Method, status<&D::GetSelStart>},
    {"Current_GetText", Kind::Method, textOut<&D::GetText>},
    {"Current_Index", Kind::Method, status<&D::Index>},
    {"Current_KeyIsUp", Kind::Method, keyIsUp},
    {"Current_Load", Kind::Method, statusWithText<&D::Load>},
    {"Current_Paste", Kind::Method, plain<&D::Paste>},
    {"Current_MegaPaste", Kind::Method, plain<&D::MegaPaste>},
    {"Current_Preview", Kind::Method, statusWithText<&D::Preview>},
    {"Current_Redo", Kind::Method, plain<&D::Redo>},
    {"Current_Refresh", Kind::Method, plain<&D::Refresh>},
    {"Current_Replace", Kind::Method, plain<&D::Replace>},
    {"Current_Save", Kind::Method, status<&D::Save>},
    {"Current_SaveAs", Kind::Method, status<&D::SaveAs>},
    {"Current_SelectAll", Kind::Method, plain<&D::SelectAll>},
    {"Current_SetCol", Kind::Method, withInt<&D::SetCol>},
    {"Current_SetFocus", Kind::Method, plain<&D::SetFocus>},
    {"Current_SetRow", Kind::Method, withInt<&D::SetRow>},
    {"Current_SetSelectedText", Kind::Method, withText<&D::SetSelectedText>},
    {"Current_SetSelEnd", Kind::Method, setSelEnd},
    {"Current_SetSelStart", Kind::Method, withInt<&D::SetSelStart>},
    {"Current_SetText", Kind::Method, withText<&D::SetText>},
    {"Current_Undo", Kind::Method, plain<&D::Undo>},
    {"Current_Kind", Kind::Method, kind},
};

} // namespace

std::span<const MemberHandler> currentDocumentHandlers()
{
    return kHandlers;
}

} // namespace zolvi::automation

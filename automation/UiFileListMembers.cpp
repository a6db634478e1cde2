// The members on the user dialogs (UI_*) and the file-list object (FileList_*): each forwards to
// one operation. Flags count as true only when 1 (CanBeOther, SelectOne) or when not 0
// (MultiSelect); a Boolean answer becomes 1 or 0.
#include "automation/Dispatcher.h"

#include "platform/errors/Errors.h"

namespace zolvi::automation {

namespace {

// Looks up the dialog object on each call and fails the call with an error when the model has
// none; files does the same for the file list.
AutomationUI &ui(Call &c)
{
    AutomationUI *u = c.model.ui();
    if (!u)
        throw Error(QStringLiteral("The user-dialog object does not exist"));
    return *u;
}

AutomationFileList &files(Call &c)
{
    AutomationFileList *f = c.model.fileList();
    if (!f)
        throw Error(QStringLiteral("The file-list object does not exist"));
    return *f;
}

int flagIsOne(int value)
{
    // CanBeOther and SelectOne reach the dialog as 1 only when the caller sent exactly 1, so a
    // value such as 2 or -1 becomes 0.
    return value == 1 ? 1 : 0;
}

void showText(Call &c) { ui(c).UIShowText(c.s(0), c.s(1)); }

// caption, Text (inout), Value.
template <bool (AutomationUI::*Op)(const QString &, QString &)>
void captionAndText(Call &c)
{
    // The caller's text in argument 1 is the dialog's starting value, and it is written back
    // whether or not the user accepted.
    QString text = c.s(1);
    const bool accepted = (ui(c).*Op)(c.s(0), text);
    c.set(1, text);
    c.ret(accepted ? 1 : 0);
}

// caption, min, max, Value (inout), Value1.
void getInteger(Call &c)
{
    // The starting number comes from argument 3. min and max are passed as they came, and the
    // number is written back even when the user cancelled.
    int value = c.i(3);
    const bool accepted = ui(c).UIGetInteger(c.s(0), c.i(1), c.i(2), value);
    c.set(3, value);
    c.ret(accepted ? 1 : 0);
}

void getBoolean(Call &c) { c.ret(ui(c).UIGetBoolean(c.s(0), c.s(1), c.s(2)) ? 1 : 0); }

// caption, flag, list, chosen (inout), Value.
template <bool (AutomationUI::*Op)(const QString &, int, const QString &, QString &)>
void flagListAndText(Call &c)
{
    QString value = c.s(3);
    // Argument 1 goes through flagIsOne. Argument 3 carries the chosen value or the flags text in
    // and out.
    const bool accepted = (ui(c).*Op)(c.s(0), flagIsOne(c.i(1)), c.s(2), value);
    c.set(3, value);
    c.ret(accepted ? 1 : 0);
}

// basedir, FilterType, Filter, MultiSelect, Title, Files (inout), Value.
void loadFile(Call &c)
{
    QString files = c.s(5);
    // MultiSelect counts as true for any nonzero value, unlike the flags that go through
    // flagIsOne. The selected files come back in argument 5.
    const bool accepted = ui(c).LoadFile(c.s(0), c.i(1), c.s(2), c.i(3) != 0, c.s(4), files);
    c.set(5, files);
    c.ret(accepted ? 1 : 0);
}

// basedir, FilterType, Filter, DefName, DefExt, Title, Fname (inout), Value.
void saveFile(Call &c)
{
    QString name = c.s(6);
    // Argument 6 is both the starting file name and the returned one, while DefName and DefExt go
    // to the dialog separately.
    const bool accepted = ui(c).SaveFile(c.s(0), c.i(1), c.s(2), c.s(3), c.s(4), c.s(5), name);
    c.set(6, name);
    c.ret(accepted ? 1 : 0);
}

// The file-list members pass their arguments on unchanged, and only the getters set a result.
void newDir(Call &c) { files(c).NewDir(); }
void newSubDir(Call &c) { files(c).NewSubDir(); }
void refresh(Call &c) { files(c).Refresh(); }
void setDir(Call &c) { files(c).SetDir(c.s(0)); }
void getDir(Call &c) { c.ret(files(c).GetDir()); }
void getFilter(Call &c) { c.ret(files(c).GetFilter()); }
void setFilter(Call &c) { files(c).SetFilter(c.i(0), c.s(1)); }
void setViewStyle(Call &c) { files(c).SetViewStyle(c.i(0)); }
void getSelCount(Call &c) { c.ret(files(c).GetSelCount()); }
void getSelected(Call &c) { c.ret(files(c).GetSelected()); }

using U = AutomationUI;

// The three text dialogs share captionAndText and the two list dialogs share flagListAndText,
// differing only in the operation pointer each one is given.
constexpr MemberHandler kHandlers[] = {
    {"UI_ShowText", Kind::Method, showText},
    {"UI_GetLongText", Kind::Method, captionAndText<&U::UIGetLongText>},
    {"UI_GetText", Kind::Method, captionAndText<&U::UIGetText>},
    {"UI_GetInteger", Kind::Method, getInteger},
    {"UI_GetFontName", Kind::Method, captionAndText<&U::UIGetFontName>},
    {"UI_GetBoolean", Kind::Method, getBoolean},
    {"UI_GetChoosedValue", Kind::Method, flagListAndText<&U::UIGetChoosedValue>},
    {"UI_GetBoolTab", Kind::Method, flagListAndText<&U::UIGetBoolTab>},
    {"UI_LoadFile", Kind::Method, loadFile},
    {"UI_SaveFile", Kind::Method, saveFile},
    {"FileList_NewDir", Kind::Method, newDir},
    {"FileList_NewSubDir", Kind::Method, newSubDir},
    {"FileList_Refresh", Kind::Method, refresh},
    {"FileList_SetDir", Kind::Method, setDir},
    {"FileList_GetDir", Kind::Method, getDir},
    {"FileList_GetFilter", Kind::Method, getFilter},
    {"FileList_SetFilter", Kind::Method, setFilter},
    {"FileList_SetViewStyle", Kind::Method, setViewStyle},
    {"FileList_GetSelCount", Kind::Method, getSelCount},
    {"FileList_GetSelected", Kind::Method, getSelected},
};

} // namespace

std::span<const MemberHandler> uiFileListHandlers()
{
    return kHandlers;
}

} // namespace zolvi::automation

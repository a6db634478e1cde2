/*
 * Each automation call is forwarded unchanged to the held TUI or TMyFileList, and its result is
 * returned as given. The two file dialogs are the exception: they go to CallLoadFile and
 * CallSaveFile instead of the TUI. No method adds checks or state of its own, so the meaning of
 * the ranges, flags and output texts is whatever the called member gives them.
 */
#include "app/program/UiFileListAutomation.h"

#include "app/plugins/DialogLibraries.h"
#include "app/program/FileListObject.h"

namespace zolvi {

void UiAutomation::UIShowText(const QString &caption, const QString &text) { m_ui.UIShowText(caption, text); }
bool UiAutomation::UIGetLongText(const QString &caption, QString &text) { return m_ui.UIGetLongText(caption, text); }
bool UiAutomation::UIGetText(const QString &caption, QString &text) { return m_ui.UIGetText(caption, text); }

// min and max are passed on as they are; value is written only as far as the TUI writes it.
bool UiAutomation::UIGetInteger(const QString &caption, int min, int max, int &value)
{
    return m_ui.UIGetInteger(caption, min, max, value);
}

bool UiAutomation::UIGetFontName(const QString &caption, QString &fontName)
{
    return m_ui.UIGetFontName(caption, fontName);
}

bool UiAutomation::UIGetBoolean(const QString &question, const QString &button1, const QString &button2)
{
    return m_ui.UIGetBoolean(question, button1, button2);
}

// canBeOther and selectOne are ints passed through unchanged, not tested here.
bool UiAutomation::UIGetChoosedValue(const QString &caption, int canBeOther, const QString &values, QString &value)
{
    return m_ui.UIGetChoosedValue(caption, canBeOther, values, value);
}

bool UiAutomation::UIGetBoolTab(const QString &caption, int selectOne, const QString &names, QString &flags)
{
    return m_ui.UIGetBoolTab(caption, selectOne, names, flags);
}

// The file dialogs are called directly (the wrappers load the files-dialog library).
bool UiAutomation::LoadFile(const QString &basedir, int filterType, const QString &filter, bool multiSelect,
                            const QString &title, QString &files)
{
    // files receives whatever CallLoadFile writes; the return value says whether the dialog
    // produced it.
    return CallLoadFile(basedir, filterType, filter, multiSelect, title, files);
}

bool UiAutomation::SaveFile(const QString &basedir, int filterType, const QString &filter, const QString &defName,
                            const QString &defExt, const QString &title, QString &fname)
{
    return CallSaveFile(basedir, filterType, filter, defName, defExt, title, fname);
}

// The file-list members map one to one onto the same-named members of TMyFileList.
void FileListAutomation::NewDir() { m_files.NewDir(); }
void FileListAutomation::NewSubDir() { m_files.NewSubDir(); }
void FileListAutomation::Refresh() { m_files.Refresh(); }
void FileListAutomation::SetDir(const QString &dir) { m_files.SetDir(dir); }
QString FileListAutomation::GetDir() { return m_files.GetDir(); }
QString FileListAutomation::GetFilter() { return m_files.GetFilter(); }
void FileListAutomation::SetFilter(int type, const QString &filter) { m_files.SetFilter(type, filter); }
void FileListAutomation::SetViewStyle(int style) { m_files.SetViewStyle(style); }
int FileListAutomation::GetSelCount() { return m_files.GetSelCount(); }
QString FileListAutomation::GetSelected() { return m_files.GetSelected(); }

} // namespace zolvi

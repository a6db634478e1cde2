#pragma once
// The file-list object (FileList of scripts, FileList_* of automation clients): drives the main
// window's file panel, the folder tree DirTree and the file list beside it.
#include "script/AliveToken.h"

#include <QString>

namespace zolvi {

class TFilePanel;

class TMyFileList : public AliveToken
{
public:
    explicit TMyFileList(TFilePanel &panel) : m_panel(panel) {}

    // The tree selects the folder and the list follows; a folder that does not exist throws EInOutError.
    void SetDir(const QString &dir);
    // The tree's folder with "/" appended unless it ends in one (empty stays empty).
    QString GetDir() const;
    // Ask a name through the user-dialog library and make a folder beside / inside the selected one,
    // then select it. Cancelled or not made: nothing happens. NewDir on the top folder throws.
    void NewDir();
    void NewSubDir();
    // Repaints the tree (its folders are not read again).
    void Refresh();
    // Type 0..14: the mask of that document kind; -1: filter itself; anything else: nothing.
    void SetFilter(int type, const QString &filter);
    QString GetFilter() const;
    // 0 large icons, 1 list, 2 small icons, 3 details; anything else: nothing.
    void SetViewStyle(int style);
    int GetSelCount() const;
    // GetDir() + name + CR LF for each selected file, in list order.
    QString GetSelected() const;

private:
    void makeFolder(const QString &caption, bool inside);
    TFilePanel &m_panel;
};

} // namespace zolvi

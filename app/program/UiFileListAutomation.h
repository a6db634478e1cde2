/*
 * Declares two adapters that implement the automation interfaces AutomationUI and
 * AutomationFileList over a TUI and a TMyFileList. Each override forwards to the member of the
 * same name. Both adapters hold their object by reference and own nothing, so the object must
 * outlive the adapter.
 */
#pragma once
// The automation view of the user-dialog object (with the two file dialogs) and of the file-list
// object.
#include "automation/ObjectModel.h"

namespace zolvi {

// Forward declarations are enough because the adapters keep only references.
class TMyFileList;
class TUI;

class UiAutomation : public automation::AutomationUI
{
public:
    explicit UiAutomation(TUI &ui) : m_ui(ui) {}
    void UIShowText(const QString &caption, const QString &text) override;
    bool UIGetLongText(const QString &caption, QString &text) override;
    bool UIGetText(const QString &caption, QString &text) override;
    bool UIGetInteger(const QString &caption, int min, int max, int &value) override;
    bool UIGetFontName(const QString &caption, QString &fontName) override;
    bool UIGetBoolean(const QString &question, const QString &button1, const QString &button2) override;
    bool UIGetChoosedValue(const QString &caption, int canBeOther, const QString &values, QString &value) override;
    bool UIGetBoolTab(const QString &caption, int selectOne, const QString &names, QString &flags) override;
    bool LoadFile(const QString &basedir, int filterType, const QString &filter, bool multiSelect,
                  const QString &title, QString &files) override;
    bool SaveFile(const QString &basedir, int filterType, const QString &filter, const QString &defName,
                  const QString &defExt, const QString &title, QString &fname) override;

private:
    // Not owned; bound once at construction and never reseated.
    TUI &m_ui;
};

class FileListAutomation : public automation::AutomationFileList
{
public:
    explicit FileListAutomation(TMyFileList &files) : m_files(files) {}
    void NewDir() override;
    void NewSubDir() override;
    void Refresh() override;
    void SetDir(const QString &dir) override;
    QString GetDir() override;
    QString GetFilter() override;
    void SetFilter(int type, const QString &filter) override;
    void SetViewStyle(int style) override;
    int GetSelCount() override;
    QString GetSelected() override;

private:
    // Not owned; every file-list call goes through this reference.
    TMyFileList &m_files;
};

} // namespace zolvi

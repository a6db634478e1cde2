/*
 * Adapts a TProject to the automation interface, holding only a reference, so the project must
 * outlive this object. The flags and the file name are read and written straight on the project's
 * public fields. Texts, lists and the file operations pass through to the project's own methods,
 * and their results are returned unchanged.
 */
#pragma once
// The project object as the automation members see it.
#include "app/project/Project.h"
#include "automation/ObjectModel.h"

namespace zolvi {

class ProjectAutomation : public automation::AutomationProject
{
public:
    explicit ProjectAutomation(TProject &project) : m_project(project) {}

    bool enabled() override { return m_project.Enabled; }
    bool modified() override { return m_project.Modified; }
    // Assigning the field runs no code of TProject, so the host and the page hear nothing of this
    // change.
    void setModified(bool value) override { m_project.Modified = value; }
    QString fileName() override { return m_project.FileName; }
    void setFileName(const QString &value) override { m_project.FileName = value; }
    QString text(Text field) override;
    void setText(Text field, const QString &value) override;
    QString list(List which) override;
    void setList(List which, const QString &lines) override;
    void addFile(List which, const QString &file) override;
    int Close() override { return m_project.Close(); }
    int Load(const QString &fileName) override { return m_project.Load(fileName); }
    int New(const QString &fileName) override { return m_project.New(fileName); }
    int Remove() override { return m_project.Remove(); }
    int Save() override { return m_project.Save(); }

private:
    TProject &m_project;
};

} // namespace zolvi

#pragma once
// The main window's side of the project object: the project list and the documents opened with a project.
#include "app/project/Project.h"

namespace zolvi {

class TMainForm1;

class MainFormProjectHost : public ProjectHost
{
public:
    explicit MainFormProjectHost(TMainForm1 &form) : m_form(form) {}
    void refillProjectList() override;
    void openAutoOpened(const QString &file) override;

private:
    TMainForm1 &m_form;
};

} // namespace zolvi

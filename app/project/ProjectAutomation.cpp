#include "app/project/ProjectAutomation.h"

namespace zolvi {

namespace {

using Text = automation::AutomationProject::Text;
using List = automation::AutomationProject::List;

struct TextField
{
    QString (TProject::*get)() const;
    void (TProject::*set)(const QString &);
};

// In the order of AutomationProject::Text.
const TextField kFields[] = {
    {&TProject::Getcomment, &TProject::SetComment},
    {&TProject::GetDir, &TProject::SetDir},
    {&TProject::GetAutor, &TProject::SetAutor},
    {&TProject::GetCreationDate, &TProject::SetCreationDate},
    {&TProject::GetLastModified, &TProject::SetLastModified},
    {&TProject::GetVersion, &TProject::SetVersion},
    {&TProject::GetWebAdress, &TProject::SetWebAdress},
};

StringList &listOf(TProject &project, List which)
{
    return which == List::AutoOpened ? *project.AutoOpenedFiles() : *project.ExternalFiles();
}

} // namespace

// The entry is taken first: GCC 12's bounds check loses an index used inside a member-pointer call.
QString ProjectAutomation::text(Text field)
{
    const TextField &f = kFields[int(field)];
    return (m_project.*f.get)();
}

void ProjectAutomation::setText(Text field, const QString &value)
{
    const TextField &f = kFields[int(field)];
    (m_project.*f.set)(value);
}

QString ProjectAutomation::list(List which)
{
    return listOf(m_project, which).Text();
}

// The lines replace the list; the modified flag stays as it was.
void ProjectAutomation::setList(List which, const QString &lines)
{
    StringList files;
    files.SetText(lines);
    if (which == List::AutoOpened)
        m_project.SetAutoOpenedFiles(files);
    else
        m_project.SetExternalFiles(files);
}

void ProjectAutomation::addFile(List which, const QString &file)
{
    if (which == List::AutoOpened)
        m_project.AddAutoOpenedFile(file);
    else
        m_project.AddExternalFile(file);
}

} // namespace zolvi

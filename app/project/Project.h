#pragma once
// The project object: the open project's facts and file lists, and the project file ("*.zpr").
// The object keeps the data the project page shows; the page binds its fields to it and hears
// of changes through ProjectHost.
#include "platform/text/StringList.h"
#include "script/AliveToken.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zolvi {

// What the project object asks of the window around it. Every hook has a do-nothing default.
class ProjectHost
{
public:
    virtual ~ProjectHost() = default;
    // The list of project files of "$Projekty\" is to be read again (ProjectFileNames()).
    virtual void refillProjectList() {}
    // A file of the auto-open list read from a project file: open it as a document (kind -1).
    virtual void openAutoOpened(const QString &file) { (void)file; }
    // The folder tree of the project is to show `folder` (expanded), or nothing when it is empty.
    virtual void projectFolderChanged(const QString &folder) { (void)folder; }
    // A fact, a list, the open state or the modified flag changed: the page shows the model again.
    virtual void projectChanged() {}
};

// Results of the file operations.
enum ProjectResult : int { ProjectOk = 0, ProjectFailed = -1, ProjectExists = -2 };

class TProject : public AliveToken
{
public:
    // Takes the host (may be null). Answers "{$PRJ}" of FormatPath while it lives.
    explicit TProject(std::unique_ptr<ProjectHost> host = nullptr);
    ~TProject();
    TProject(const TProject &) = delete;
    TProject &operator=(const TProject &) = delete;

    bool Modified = false;
    bool Enabled = false;
    QString FileName; // as expanded by FormatPath

    // The page's facts (the texts the page shows, also without an open project).
    struct Page
    {
        QString name, version, dir, autor, webAdress;
        QString creationDate, lastModified; // "yyyy.mm.dd"
        QString comment;
        bool optionsEnabled = false; // the groups " Aktualny projekt: " and " Pliki projektu: "
    };
    const Page &page() const { return m_page; }

    // The text when a project is open, else the empty text.
    QString GetName() const;
    QString GetVersion() const;
    QString GetDir() const;
    QString GetAutor() const;
    QString GetWebAdress() const;
    QString GetCreationDate() const;
    QString GetLastModified() const;
    QString Getcomment() const;

    // Set the text (also without an open project) and mark the project modified.
    void SetName(const QString &text);
    void SetVersion(const QString &text);
    void SetAutor(const QString &text);
    void SetWebAdress(const QString &text);
    void SetCreationDate(const QString &text);
    void SetLastModified(const QString &text);
    void SetComment(const QString &text);
    // The folder, unexpanded; the folder tree shows FormatPath(folder) when it exists.
    void SetDir(const QString &folder);

    // The lists themselves (read and write); assigning copies the items.
    StringList *AutoOpenedFiles() { return &m_autoOpened; }
    StringList *ExternalFiles() { return &m_external; }
    const StringList &autoOpenedFiles() const { return m_autoOpened; }
    const StringList &externalFiles() const { return m_external; }
    void SetAutoOpenedFiles(const StringList &files);
    void SetExternalFiles(const StringList &files);
    void AddAutoOpenedFile(const QString &file);
    void AddExternalFile(const QString &file);
    // Appends every file in order; the page shows the list once, at the end.
    void AddExternalFiles(const QStringList &files);
    // Delete the first entry equal to `file` without regard to case; always true.
    bool RemoveAutoOpenedFile(const QString &file);
    bool RemoveExternalFile(const QString &file);

    // FormatPath(GetDir()) and a separator, then `relative`; empty without an open project's folder.
    QString PathInFolder(const QString &relative) const;
    // Deletes the file or folder (with all it holds) at `relative` in the project folder and marks
    // the project modified; true when it is to leave the folder tree. Nothing outside the project
    // folder is touched (false). A file that cannot be deleted is not reported; a folder that
    // cannot be removed throws EInOutError.
    bool DeleteFromFolder(const QString &relative);

    int New(const QString &path);
    int Save();
    int Close();
    int Load(const QString &path);
    // Deletes the project file and closes the project; a file that cannot be deleted is said so
    // (with the reason) and the project stays open.
    int Remove();
    // Deletes the project file listed as `name` in "$Projekty\": the open project's as Remove does, another
    // one's alone (the open project stays); the list is read again.
    int RemoveListed(const QString &name);
    // The native path of the file of "$Projekty\" listed as `name`, the name's case as listed.
    static QString ListedProjectFile(const QString &name);
    // Whether the native path `file` is the open project's file.
    bool IsOpenProjectFile(const QString &file) const;
    bool IsCurrent() const { return Enabled; }
    // Changes whenever a project is opened or closed: a caller that waited for the user compares it
    // with the value it took before, to act only on the project it asked about.
    int Session() const { return m_session; }

    // The text of the project file for the page as it stands.
    QString ProjectFileText() const;
    // The text that New writes, dated `today` ("yyyy.mm.dd").
    static QString TemplateText(const QString &today);
    // The names (with extension) of the project files in "$Projekty\".
    static QStringList ProjectFileNames();

    // The folder "{$PRJ}" stands for: GetDir expanded by FormatPath, also while a project file is being
    // read, so that its auto-open files open from the folder its "PROJECT" element named.
    QString ProjectFolder() const;

private:
    // Reads the text of a project file into the page.
    void LoadProjectFromXML(QString text);
    // Opens an auto-open file read from the project file; one that is no regular file or cannot be
    // opened is logged and noted for the message at the end of the load.
    void openAutoOpened(const QString &file);
    // Runs `work`; the page hears of its changes once, at its end.
    void batched(const std::function<void()> &work);
    void setText(QString Page::*field, const QString &text);
    QString openText(QString Page::*field) const;
    void changed();
    void setOptionsEnabled(bool enabled);

    std::unique_ptr<ProjectHost> m_host;
    Page m_page;
    bool m_loading = false;
    int m_batch = 0;
    bool m_batchChanged = false;
    int m_session = 0;
    QStringList m_skipped; // what the running load left out, one line each
    StringList m_autoOpened;
    StringList m_external;
};

} // namespace zolvi

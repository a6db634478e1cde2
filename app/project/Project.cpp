#include "app/project/Project.h"

#include "app/program/EventLog.h"
#include "app/program/PathMacros.h"
#include "app/config/DirListing.h"
#include "app/config/TagParser.h"
#include "app/config/XmlValues.h"
#include "platform/text/Cp1250.h"
#include "platform/desktop/MessageService.h"
#include "platform/files/PathLayer.h"
#include "platform/files/PlainName.h"
#include "platform/errors/Errors.h"
#include "platform/text/UserText.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <optional>
#include <utility>

namespace zolvi {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kHeader = QStringLiteral("<!-- Projekt utworzony programem ZOLVI -->");
const QString kEmptyDate = QStringLiteral("0000.00.00");
const QString kDefaultComment = QStringLiteral("Komentarz");
const QString kFirstComment = QStringLiteral("Wpisz tu opis projektu");

// Every line break of a comment as CR LF, like the rest of the file.
QString crLfBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(QLatin1String("\n"), kCrLf);
}

// A folder as the project keeps it: ending in a separator (the one it is written with), so that
// "{$PRJ}" followed by a file name names a file inside it.
QString withSeparator(const QString &folder)
{
    const QString expanded = FormatPath(folder);
    if (expanded.isEmpty() || expanded.endsWith(QLatin1Char('\\')) || expanded.endsWith(QLatin1Char('/')))
        return folder;
    return folder + (folder.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/'));
}

TProject *g_dirProvider = nullptr;

void logWriteFailure(const QString &path)
{
    LogEvent(QStringLiteral("Zolvi"), QStringLiteral("program"), QStringLiteral("Cannot create project file:") + path,
             QStringLiteral("warning"), 6);
}

// A new file only: an existing one is never touched.
bool writeNewFile(const QString &path, const QByteArray &bytes)
{
    QFile f(nativePath(path));
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.close();
        f.remove();
        return false;
    }
    return true;
}

// The first entry equal to file without regard to case, or -1.
int entryOf(const StringList &list, const QString &file)
{
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Strings(i).compare(file, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The attributes of "PROJECT" in the order the reader tests them, with their setters.
using Setter = void (TProject::*)(const QString &);
struct ProjectAttribute
{
    const char *key;
    Setter set;
    QString TProject::Page::*field;
};

const ProjectAttribute kAttributes[] = {
    {"name", &TProject::SetName, &TProject::Page::name},
    {"version", &TProject::SetVersion, &TProject::Page::version},
    {"directory", &TProject::SetDir, &TProject::Page::dir},
    {"autor", &TProject::SetAutor, &TProject::Page::autor},
    {"webadress", &TProject::SetWebAdress, &TProject::Page::webAdress},
    {"creationdate", &TProject::SetCreationDate, &TProject::Page::creationDate},
    {"lastmodified", &TProject::SetLastModified, &TProject::Page::lastModified},
};

const QStringList &attributeKeys()
{
    static const QStringList keys = [] {
        QStringList k;
        for (const ProjectAttribute &a : kAttributes)
            k << QString::fromLatin1(a.key);
        return k;
    }();
    return keys;
}

// Takes the comment out of a project file's text as it stands between "<COMMENT>" and "</COMMENT>"
// and leaves only its line breaks in its place (so that line numbers stay). A file written without
// entities may hold "<" and "&" in its comment; read this way they are part of it, not tags.
std::optional<QString> takeComment(QString &text)
{
    static const QString open = QStringLiteral("<COMMENT>");
    static const QString close = QStringLiteral("</COMMENT>");
    const qsizetype start = text.indexOf(open, 0, Qt::CaseInsensitive);
    const qsizetype end = start < 0 ? -1 : text.indexOf(close, start + open.size(), Qt::CaseInsensitive);
    if (end < 0)
        return std::nullopt;
    const qsizetype from = start + open.size();
    QString comment = text.sliced(from, end - from);
    text.replace(from, end - from, kCrLf.repeated(comment.count(u'\n')));
    return comment;
}

// Why an auto-open entry's path is no file to open, or the empty text when it is one.
QString notAFile(const QString &nativeFile)
{
    const QFileInfo info(nativeFile);
    if (info.isFile())
        return QString();
    if (!info.exists() && !info.isSymLink())
        return failureReason(ENOENT);
    if (info.isDir())
        return failureReason(EISDIR);
    return QString::fromUtf8("to nie jest zwykły plik");
}

} // namespace

TProject::TProject(std::unique_ptr<ProjectHost> host)
    : m_host(host ? std::move(host) : std::make_unique<ProjectHost>())
{
    m_page.comment = kFirstComment;
    // Scripts edit the lists themselves too: every change reaches the page.
    m_autoOpened.OnChange = [this](StringList *) { changed(); };
    m_external.OnChange = [this](StringList *) { changed(); };
    g_dirProvider = this;
    SetProjectDirProvider([] { return g_dirProvider ? g_dirProvider->ProjectFolder() : QString(); });
}

TProject::~TProject()
{
    if (g_dirProvider == this) {
        g_dirProvider = nullptr;
        SetProjectDirProvider({});
    }
}

void TProject::changed()
{
    if (m_batch > 0)
        m_batchChanged = true;
    else
        m_host->projectChanged();
}

void TProject::batched(const std::function<void()> &work)
{
    ++m_batch;
    const auto done = qScopeGuard([this] {
        if (--m_batch == 0 && std::exchange(m_batchChanged, false))
            changed();
    });
    work();
}

QString TProject::openText(QString Page::*field) const
{
    return Enabled ? m_page.*field : QString();
}

void TProject::setText(QString Page::*field, const QString &text)
{
    m_page.*field = text;
    Modified = true;
    changed();
}

QString TProject::ProjectFolder() const
{
    return Enabled || m_loading ? FormatPath(m_page.dir) : QString();
}

QString TProject::GetName() const { return openText(&Page::name); }
QString TProject::GetVersion() const { return openText(&Page::version); }
QString TProject::GetDir() const { return openText(&Page::dir); }
QString TProject::GetAutor() const { return openText(&Page::autor); }
QString TProject::GetWebAdress() const { return openText(&Page::webAdress); }
QString TProject::GetCreationDate() const { return openText(&Page::creationDate); }
QString TProject::GetLastModified() const { return openText(&Page::lastModified); }
QString TProject::Getcomment() const { return openText(&Page::comment); }

void TProject::SetName(const QString &text) { setText(&Page::name, text); }
void TProject::SetVersion(const QString &text) { setText(&Page::version, text); }
void TProject::SetAutor(const QString &text) { setText(&Page::autor, text); }
void TProject::SetWebAdress(const QString &text) { setText(&Page::webAdress, text); }
void TProject::SetCreationDate(const QString &text) { setText(&Page::creationDate, text); }
void TProject::SetLastModified(const QString &text) { setText(&Page::lastModified, text); }
void TProject::SetComment(const QString &text) { setText(&Page::comment, text); }

void TProject::SetDir(const QString &folder)
{
    const QString kept = withSeparator(folder);
    const QString expanded = FormatPath(kept);
    m_host->projectFolderChanged(!expanded.isEmpty() && directoryExists(expanded) ? expanded : QString());
    setText(&Page::dir, kept);
}

void TProject::SetAutoOpenedFiles(const StringList &files)
{
    m_autoOpened.Assign(files);
}

void TProject::SetExternalFiles(const StringList &files)
{
    m_external.Assign(files);
}

void TProject::AddAutoOpenedFile(const QString &file)
{
    Modified = true;
    m_autoOpened.Add(file);
}

void TProject::AddExternalFile(const QString &file)
{
    Modified = true;
    m_external.Add(file);
}

void TProject::AddExternalFiles(const QStringList &files)
{
    batched([&] {
        for (const QString &file : files)
            AddExternalFile(file);
    });
}

bool TProject::RemoveAutoOpenedFile(const QString &file)
{
    Modified = true;
    if (const int i = entryOf(m_autoOpened, file); i >= 0)
        m_autoOpened.Delete(i);
    return true;
}

bool TProject::RemoveExternalFile(const QString &file)
{
    if (const int i = entryOf(m_external, file); i >= 0) {
        Modified = true;
        m_external.Delete(i);
    }
    return true;
}

QString TProject::PathInFolder(const QString &relative) const
{
    QString base = FormatPath(GetDir());
    if (base.isEmpty())
        return QString();
    if (!base.endsWith(QLatin1Char('\\')) && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('\\');
    return base + relative;
}

bool TProject::DeleteFromFolder(const QString &relative)
{
    const QString path = PathInFolder(relative);
    if (path.isEmpty() || relative.isEmpty())
        return false;
    // Only what lies inside the project folder, whatever links or renames did since the tree was read.
    const QString root = QFileInfo(nativePath(FormatPath(GetDir()))).canonicalFilePath();
    const QFileInfo target(nativePath(path));
    const QString parent = QFileInfo(target.absolutePath()).canonicalFilePath();
    if (root.isEmpty() || parent.isEmpty() || (parent != root && !parent.startsWith(root + QLatin1Char('/'))))
        return false;
    if (target.isDir() && !target.isSymLink())
        DeleteDirectoryTree(path); // throws when the folder itself stays
    else
        QFile::remove(target.absoluteFilePath()); // a link goes, never its target; a failure is not reported
    Modified = true;
    changed();
    return true;
}

void TProject::setOptionsEnabled(bool enabled)
{
    m_page.optionsEnabled = enabled;
}

QString TProject::TemplateText(const QString &today)
{
    return kHeader + kCrLf +
           QStringLiteral("<PROJECT name=\"nazwa projektu\" version=\"1.0\" directory=\"\"autor=\"\" webadress=\"\" "
                          "creationdate=\"%1\" lastmodified=\"%1\"><COMMENT>Komentarz</COMMENT>")
               .arg(today) +
           kCrLf + kCrLf + QStringLiteral("</PROJECT>") + kCrLf;
}

QString TProject::ProjectFileText() const
{
    QString tag = QStringLiteral("<PROJECT");
    for (const ProjectAttribute &a : kAttributes) {
        const QString &value = m_page.*a.field;
        tag += QLatin1Char(' ') + QLatin1String(a.key) + QStringLiteral("=\"") + XmlEscaped(value) + QLatin1Char('"');
    }
    tag += QLatin1Char('>');
    const QString comment = XmlEscaped(crLfBreaks(m_page.comment), XmlPlace::Text);
    QStringList lines{kHeader, tag, QStringLiteral("<COMMENT>") + comment + QStringLiteral("</COMMENT>")};
    for (int i = 0; i < m_autoOpened.Count(); ++i)
        lines << QStringLiteral("<AUTOOPEN filename=\"%1\">").arg(XmlEscaped(m_autoOpened.Strings(i)));
    for (int i = 0; i < m_external.Count(); ++i)
        lines << QStringLiteral("<EXTERNALFILE filename=\"%1\">").arg(XmlEscaped(m_external.Strings(i)));
    lines << QStringLiteral("</PROJECT>");
    return lines.join(kCrLf) + kCrLf;
}

QStringList TProject::ProjectFileNames()
{
    const QString list = ListFiles(FormatPath(QStringLiteral("$Projekty\\")), QStringLiteral("*.zpr;"), true);
    return list.split(kCrLf, Qt::SkipEmptyParts);
}

int TProject::New(const QString &path)
{
    const QString text = TemplateText(QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")));
    const QString expanded = FormatPath(path);
    if (fileExists(expanded))
        return ProjectExists;
    const bool written = writeNewFile(expanded, Cp1250::encode(text));
    if (!written) {
        messageService().showMessage(QStringLiteral("Nie mogę utworzyć pliku projektu:") + expanded);
        logWriteFailure(expanded);
    }
    FileName = expanded;
    ++m_session;
    SetDir(QString());
    Modified = false;
    Enabled = true;
    m_host->refillProjectList();
    Load(FileName);
    changed();
    return written ? ProjectOk : ProjectFailed;
}

int TProject::Save()
{
    if (!Enabled)
        return ProjectOk;
    const QString path = FormatPath(FileName);
    const bool written = tryWriteFile(path, Cp1250::encode(ProjectFileText()));
    if (!written) {
        logWriteFailure(path);
        messageService().showMessage(QStringLiteral("Nie mogę zapisać projektu do pliku:") + path);
    }
    // What could not be written is still to be saved.
    Modified = !written;
    changed();
    return written ? ProjectOk : ProjectFailed;
}

int TProject::Close()
{
    m_page.name.clear();
    m_page.version.clear();
    m_page.autor.clear();
    m_page.dir.clear();
    m_host->projectFolderChanged(QString());
    m_page.creationDate = kEmptyDate;
    m_page.lastModified = kEmptyDate;
    m_page.webAdress.clear();
    m_page.comment = kDefaultComment;
    m_autoOpened.Clear();
    m_external.Clear();
    setOptionsEnabled(false);
    Enabled = false;
    // A closed project names no file: Remove must not reach the one closed last.
    FileName.clear();
    ++m_session;
    changed();
    return ProjectOk;
}

int TProject::Load(const QString &path)
{
    // A file that is missing or cannot be read changes nothing: the open project keeps its file name,
    // which Save and Remove act on.
    const QString file = FormatPath(path);
    if (!fileExists(file))
        return ProjectFailed;
    StringList lines;
    try {
        lines.LoadFromFile(file);
    } catch (const Error &e) {
        LogEvent(QStringLiteral("Zolvi"), QStringLiteral("program"),
                 QStringLiteral("Project file not read:") + userText(e.message()), QStringLiteral("warning"), 6);
        return ProjectFailed;
    }
    FileName = file;
    ++m_session;
    m_skipped.clear();
    // The page shows the project once it is read, not once for every entry of its lists.
    batched([this, &lines] {
        LoadProjectFromXML(lines.Text());
        Enabled = true;
        setOptionsEnabled(true);
        Modified = false;
        changed();
    });
    // One message for everything the load left out, once the project is open.
    if (!m_skipped.isEmpty()) {
        const QString text = QString::fromUtf8("Z projektu „%1” pominięto:\n").arg(shownPath(FileName)) +
                             std::exchange(m_skipped, {}).join(QLatin1Char('\n'));
        messageService().showMessage(text);
    }
    return ProjectOk;
}

namespace {

// Deletes the project file at the native path `file`; one that cannot be deleted is said so (as
// `fileName`), with the reason.
bool removeProjectFile(const QString &file, const QString &fileName)
{
    QFile f(file);
    if (f.remove())
        return true;
    const QString reason = failureReason(f, errno);
    messageService().showMessage(
        QString::fromUtf8("Nie mogę usunąć pliku projektu „%1”: %2.").arg(shownPath(fileName), reason));
    return false;
}

} // namespace

QString TProject::ListedProjectFile(const QString &name)
{
    // The folder is found in any case, the name is taken as listed: a line whose file is gone names no
    // other file whose name differs in case only.
    return QDir(nativePath(FormatPath(QStringLiteral("$Projekty\\")))).filePath(name);
}

bool TProject::IsOpenProjectFile(const QString &file) const
{
    if (!Enabled || FileName.isEmpty())
        return false;
    const QFileInfo open(nativePath(FileName)), other(file);
    return open.exists() && other.exists() ? open.canonicalFilePath() == other.canonicalFilePath()
                                           : open.absoluteFilePath() == other.absoluteFilePath();
}

int TProject::RemoveListed(const QString &name)
{
    if (!isPlainName(name))
        return ProjectFailed;
    const QString file = ListedProjectFile(name);
    if (IsOpenProjectFile(file))
        return Remove();
    const bool removed = removeProjectFile(file, FormatPath(QStringLiteral("$Projekty\\")) + name);
    // A line whose file is gone goes from the list too.
    m_host->refillProjectList();
    return removed ? ProjectOk : ProjectFailed;
}

int TProject::Remove()
{
    if (!Enabled || FileName.isEmpty())
        return ProjectFailed;
    if (!removeProjectFile(nativePath(FileName), FileName))
        return ProjectFailed;
    Close();
    m_host->refillProjectList();
    setOptionsEnabled(false);
    changed();
    return ProjectOk;
}

void TProject::LoadProjectFromXML(QString text)
{
    THtmlParser parser;
    std::optional<QString> comment = takeComment(text);
    parser.SetText(text);
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    // The line of the current tag, counted on from the last one asked for.
    int counted = 0, line = 1;
    const auto tagLine = [&] {
        const int upTo = parser.TagStart() - 1;
        line += int(QStringView(parser.Text()).sliced(counted, upTo - counted).count(u'\n'));
        counted = upTo;
        return line;
    };
    while (parser.NextTag()) {
        TTag *tag = parser.Tag();
        const QString name = tag->Name();
        if (name == QLatin1String("PROJECT")) {
            ApplyParamsByName(tag->Params().toStringList(), attributeKeys(), [this](int k, const QString &value) {
                // The entry first: GCC 12's bounds check loses an index inside a member-pointer call.
                const ProjectAttribute &a = kAttributes[k];
                (this->*a.set)(value);
            });
        } else if (name == QLatin1String("/COMMENT")) {
            SetComment(XmlUnescaped(comment ? *std::exchange(comment, std::nullopt) : parser.TextBetween()));
        } else if (name == QLatin1String("EXTERNALFILE") || name == QLatin1String("AUTOOPEN")) {
            if (tag->Params().Count() == 0) {
                m_skipped << QString::fromUtf8("wiersz %1: pozycja <%2> nie ma atrybutu z nazwą pliku")
                                 .arg(tagLine())
                                 .arg(tag->Text());
                continue;
            }
            const QString file = ParamText(tag->Params().Strings(0));
            if (name == QLatin1String("EXTERNALFILE")) {
                AddExternalFile(file);
            } else {
                AddAutoOpenedFile(file);
                openAutoOpened(file);
            }
        }
    }
}

void TProject::openAutoOpened(const QString &file)
{
    // Only a regular file opens: a FIFO, a device or a missing file would stop the load or hang it.
    // A file that cannot be opened is left out too; the rest of the project loads.
    const QString path = nativePath(FormatPath(file));
    QString failure;
    if (const QString reason = notAFile(path); !reason.isEmpty()) {
        failure = QString::fromUtf8("„%1”: %2").arg(shownPath(path), reason);
    } else {
        try {
            m_host->openAutoOpened(file);
            return;
        } catch (const Error &e) {
            failure = userText(e.message()); // a sentence that names the file
        }
    }
    LogEvent(QStringLiteral("Zolvi"), QStringLiteral("program"), QStringLiteral("Project file not opened:") + failure,
             QStringLiteral("warning"), 6);
    m_skipped << failure;
}

} // namespace zolvi

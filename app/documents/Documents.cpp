// The documents object: forwards by index to the open documents and keeps the recent and favourite lists.
#include "app/documents/Documents.h"

#include "app/documents/DocumentHost.h"
#include "app/program/PathMacros.h"
#include "app/documents/TextFile.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"
#include "platform/text/Cp1250.h"
#include "platform/text/StringList.h"
#include "platform/text/UserText.h"

#include <QTabWidget>

#include <algorithm>

namespace zolvi {

QString LastOpenedFilesPath()
{
    return FormatPath(QStringLiteral("$Data\\LastOpenedFiles.txt"));
}

QString MostLikedFilesPath()
{
    return FormatPath(QStringLiteral("$Data\\MostLikedFiles.txt"));
}

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// Fills `list` from a list file; a missing file leaves it empty. False, with the reason in Polish,
// when the file is there but cannot be read (the list stays empty).
bool loadFileList(StringList &list, const QString &path, QString &problem)
{
    if (!pathExists(path))
        return true;
    QByteArray bytes;
    QString error;
    if (!tryReadFile(path, bytes, &error)) {
        problem = userText(error);
        return false;
    }
    list.SetText(bytes.startsWith(kUtf8Mark) ? QString::fromUtf8(bytes.sliced(3)) : Cp1250::decode(bytes));
    return true;
}

} // namespace

void SaveFileList(const StringList &list, const QString &path)
{
    const QString text = list.Text();
    // Names windows-1250 has no letters for would come back as "?": such a list is kept as UTF-8.
    writeFileBytes(path, Cp1250::canEncode(text) ? Cp1250::encode(text) : kUtf8Mark + text.toUtf8());
}

TDocuments::TDocuments(DocumentHost &host) : m_host(host)
{
    m_lastOpened = std::make_unique<StringList>();
    m_mostLiked = std::make_unique<StringList>();
    QStringList problems;
    for (const ListFile &f : allLists()) {
        QString problem;
        if (!loadFileList(*f.list, f.path, problem)) {
            problems << problem;
            m_unreadFiles << f.path;
        }
    }
    if (!problems.isEmpty())
        m_loadProblem = QString::fromUtf8("Nie udało się odczytać listy plików, program zaczyna z pustą listą:\n") +
                        problems.join(QLatin1Char('\n'));
    // Sorting now keeps the duplicates the file already had; later additions ignore them.
    m_lastOpened->SetSorted(true);
    m_lastOpened->SetDuplicates(dupIgnore);
}

TDocuments::~TDocuments() = default;

void TDocuments::Destroy(TDocuments *&documents)
{
    if (!documents)
        return;
    documents->SaveLists();
    delete documents;
    documents = nullptr;
}

void TDocuments::SaveLists() const
{
    for (const ListFile &f : listsToSave())
        SaveFileList(*f.list, f.path);
}

QList<TDocuments::ListFile> TDocuments::allLists() const
{
    return {ListFile{m_lastOpened.get(), LastOpenedFilesPath()}, ListFile{m_mostLiked.get(), MostLikedFilesPath()}};
}

QList<TDocuments::ListFile> TDocuments::listsToSave() const
{
    // A file that could not be read holds a list the program never saw: the list of this session must
    // not replace it, even when the file can be read by now.
    QList<ListFile> lists;
    for (const ListFile &f : allLists())
        if (!m_unreadFiles.contains(f.path))
            lists << f;
    return lists;
}

QStringList TDocuments::unsavedLists() const
{
    QStringList sentences;
    for (const ListFile &f : allLists())
        if (m_unreadFiles.contains(f.path) && f.list->Count() > 0)
            sentences << QString::fromUtf8("„%1”: nie udało się go odczytać przy starcie, a zapis zastąpiłby "
                                           "zapisaną w nim listę; pozycje z tej sesji, których nie zapisano:\n%2")
                             .arg(shownPath(nativePath(f.path)), f.list->toStringList().join(QLatin1Char('\n')));
    return sentences;
}

void TDocuments::SetLastOpenedFiles(const StringList &list)
{
    m_lastOpened->SetText(list.Text());
    while (m_lastOpened->Count() > RecentLimit)
        m_lastOpened->Delete(0);
}

void TDocuments::SetMostLikedFiles(const StringList &list)
{
    if (&list == m_mostLiked.get())
        return;
    m_mostLiked->Assign(list);
}

void TDocuments::AddRecentFile(const QString &path)
{
    m_lastOpened->Add(path);
    if (m_lastOpened->Count() > RecentLimit)
        m_lastOpened->Delete(0);
}

int TDocuments::Count() const
{
    return m_host.documentCount();
}

QString TDocuments::Names() const
{
    QString names;
    for (int i = 0; i < Count(); ++i)
        names += GetName(i) + QStringLiteral("\r\n");
    return names;
}

bool TDocuments::IsCurrent() const
{
    return m_host.current() != nullptr;
}

namespace {

// Each document's dialogs let an automation client close documents, or free this object, meanwhile.
void checkAlive(const std::weak_ptr<void> &alive)
{
    if (alive.expired())
        throw Error(QStringLiteral("The documents object does not exist"));
}

} // namespace

int TDocuments::SaveAll()
{
    const std::weak_ptr<void> alive = m_alive;
    int result = 0;
    for (int i = 0; i < Count(); ++i) {
        // An unchanged document is not written: its old copy would replace what another program wrote.
        if (Modified(i) && Save(i) < 0)
            result = -1;
        checkAlive(alive);
    }
    return result;
}

int TDocuments::CloseAll()
{
    const std::weak_ptr<void> alive = m_alive;
    int result = 0;
    for (int i = Count() - 1; i >= 0; i = std::min(i - 1, Count() - 1)) {
        if (Close(i) < 0)
            result = -1;
        checkAlive(alive);
    }
    return result;
}

TTextFile *TDocuments::Document(int i) const
{
    TTextFile *doc = (i >= 0 && i < m_host.documentCount()) ? m_host.documentAt(i) : nullptr;
    if (!doc)
        throw listIndexError(i);
    return doc;
}

// The list line of a document is its file name (the host keeps both in step).
QString TDocuments::GetName(int i) const { return Document(i)->GetFName(); }
void TDocuments::SetName(int i, const QString &name) { Document(i)->SetFName(name); }
QString TDocuments::GetText(int i) { return Document(i)->GetText(); }
void TDocuments::SetText(int i, const QString &text) { Document(i)->SetText(text); }
bool TDocuments::Modified(int i) const { return Document(i)->Modified; }
int TDocuments::Kind(int i) const { return Document(i)->Kind; }
int TDocuments::Save(int i) { return Document(i)->Save(); }
int TDocuments::SaveAs(int i) { return Document(i)->SaveAs(); }
int TDocuments::Close(int i) { return Document(i)->Close(); }
void TDocuments::Refresh(int i) { Document(i)->Refresh(); }
int TDocuments::Load(int i, const QString &fileName) { return Document(i)->Load(fileName); }
void TDocuments::Find(int i) { Document(i)->Find(); }
void TDocuments::FindNext(int i) { Document(i)->FindNext(); }
void TDocuments::Replace(int i) { Document(i)->Replace(); }
void TDocuments::Undo(int i) { Document(i)->Undo(); }
void TDocuments::Redo(int i) { Document(i)->Redo(); }
void TDocuments::Copy(int i) { Document(i)->Copy(); }
void TDocuments::Paste(int i) { Document(i)->Paste(); }
void TDocuments::Cut(int i) { Document(i)->Cut(); }
void TDocuments::SelectAll(int i) { Document(i)->SelectAll(); }
void TDocuments::MegaCopy(int i) { Document(i)->MegaCopy(); }
void TDocuments::MegaPaste(int i) { Document(i)->MegaPaste(); }
void TDocuments::SetFocus(int i) { Document(i)->SetFocus(); }
int TDocuments::Print(int i) { return Document(i)->Print(); }
QString TDocuments::GetSelectedText(int i) { return Document(i)->GetSelectedText(); }
void TDocuments::SetSelectedText(int i, const QString &text) { Document(i)->SetSelectedText(text); }
int TDocuments::GetSelStart(int i) { return Document(i)->GetSelStart(); }
void TDocuments::SetSelStart(int i, int position) { Document(i)->SetSelStart(position); }
int TDocuments::GetSelEnd(int i) { return Document(i)->GetSelEnd(); }
void TDocuments::SetSelEnd(int i, int position) { Document(i)->SetSelEnd(position); }
int TDocuments::GetRow(int i) { return Document(i)->GetRow(); }
int TDocuments::GetCol(int i) { return Document(i)->GetCol(); }
void TDocuments::SetRow(int i, int row) { Document(i)->SetRow(row); }
void TDocuments::SetCol(int i, int col) { Document(i)->SetCol(col); }
bool TDocuments::SpecialString(int i, const QString &command, const QString &param, QString &value)
{
    return Document(i)->SpecialString(command, param, value);
}
bool TDocuments::SpecialInteger(int i, const QString &command, const QString &param, int &value)
{
    return Document(i)->SpecialInteger(command, param, value);
}
void TDocuments::Update(int i) { Document(i)->Update(); }

void TDocuments::SetCurrent(int i)
{
    Document(i);
    m_host.editTabs()->setCurrentIndex(i);
}

} // namespace zolvi

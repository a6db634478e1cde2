/*
 * A document host for tests that installs itself on construction and uninstalls on destruction,
 * keeping docs, captions and tab pages in parallel so one index addresses all three. Dialog and
 * question answers come from queues the test fills beforehand, and each call is recorded for later
 * checks. ProgramFolder makes a temporary program folder with log, temp and start-text subfolders.
 */
#include "support/documents/FakeHost.h"

#include "app/documents/DocumentKinds.h"
#include "platform/files/PathLayer.h"

#include <Qsci/qscilexercpp.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zolvi::test {

FakeHost::FakeHost()
{
    setDocumentHost(this);
}

FakeHost::~FakeHost()
{
    setDocumentHost(nullptr);
    // Deletes the documents still listed; ones taken out by removeDocument are not deleted here.
    for (const auto &doc : docs)
        delete doc.data();
}

int FakeHost::addDocument(TTextFile *doc, QWidget *page, const QString &fileName, int)
{
    docs.append(doc);
    captions.append(FileNamePart(fileName));
    tabs.addTab(page, FileNamePart(fileName));
    tabs.setCurrentWidget(page);
    // The returned index is the document's position in docs, captions and the tabs alike.
    return int(docs.size()) - 1;
}

void FakeHost::removeDocument(TTextFile *doc)
{
    const int i = documentIndex(doc);
    if (i < 0)
        return;
    docs.removeAt(i);
    captions.removeAt(i);
    tabs.removeTab(i);
}

void FakeHost::setDocumentFileName(TTextFile *doc, const QString &fileName, int)
{
    const int i = documentIndex(doc);
    if (i >= 0) {
        captions[i] = FileNamePart(fileName);
        tabs.setTabText(i, captions[i]);
    }
}

int FakeHost::documentIndex(const TTextFile *doc) const
{
    for (int i = 0; i < docs.size(); ++i)
        if (docs[i] == doc)
            return i;
    return -1;
}

QsciLexer *FakeHost::highlighterForKind(int kind)
{
    if (kind != KindCPP)
        return nullptr;
    if (!m_cppLexer)
    {
        // Built on the first C++ request and shared afterwards, with keywords in bold; every other
        // kind gets no highlighter.
        m_cppLexer = std::make_unique<QsciLexerCPP>();
        QFont bold = m_cppLexer->font(QsciLexerCPP::Keyword);
        bold.setBold(true);
        m_cppLexer->setFont(bold, QsciLexerCPP::Keyword);
    }
    return m_cppLexer.get();
}

void FakeHost::addRecentFile(const QString &path)
{
    if (!recent.contains(path))
        recent.append(path);
}

bool FakeHost::saveFileDialog(const QString &basedir, int filterType, const QString &, const QString &defName,
                              const QString &, const QString &title, QString &fname)
{
    dialogCalls.append({basedir, filterType, defName, title, fname});
    // An empty queue and an empty queued answer both act as a cancelled dialog: fname stays
    // unchanged and false is returned.
    const QString answer = dialogAnswers.isEmpty() ? QString() : dialogAnswers.dequeue();
    if (answer.isEmpty())
        return false;
    fname = answer;
    return true;
}

DocumentHost::Answer FakeHost::askQuestion(const QString &question, const QString &, const QString &)
{
    questions.append(question);
    if (whileAsked)
        whileAsked(question);
    // questionReplies is used first; otherwise a queued true gives First, and false or an empty
    // queue gives Second.
    if (!questionReplies.isEmpty())
        return questionReplies.dequeue();
    return !questionAnswers.isEmpty() && questionAnswers.dequeue() ? Answer::First : Answer::Second;
}

ProgramFolder::ProgramFolder()
{
    // The folder becomes the program folder before its subfolders exist; the destructor resets it
    // to an empty path.
    setProgramDir(m_dir.path() + QLatin1Char('/'));
    QDir(m_dir.path()).mkpath(QStringLiteral("Data/Log"));
    QDir(m_dir.path()).mkpath(QStringLiteral("Data/Temp"));
    QDir(m_dir.path()).mkpath(QStringLiteral("Data/StartText"));
}

ProgramFolder::~ProgramFolder()
{
    setProgramDir(QString());
}

QString ProgramFolder::path(const QString &relative) const
{
    return m_dir.path() + QLatin1Char('/') + relative;
}

void ProgramFolder::write(const QString &relative, const QByteArray &bytes) const
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

QByteArray ProgramFolder::read(const QString &relative) const
{
    QFile f(path(relative));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace zolvi::test

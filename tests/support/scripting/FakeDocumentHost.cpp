/*
 * Keeps documents in a plain list whose indexes follow the tab order. addDocument appends to both
 * the list and the tabs and makes the page current; removeDocument drops the same index from both.
 * The save dialog and the save question take their answers from queues, and an empty queue counts
 * as cancel or as the second answer.
 */
#include "support/scripting/FakeDocumentHost.h"

#include "app/documents/Documents.h"

namespace zolvi::test {

int FakeDocumentHost::addDocument(TTextFile *doc, QWidget *page, const QString &fileName, int)
{
    tabs.addTab(page, fileName);
    tabs.setCurrentWidget(page);
    docs.append(doc);
    // The index of the new document, e.g. 0 for the first; it matches its tab only while docs and
    // tabs change together.
    return int(docs.size()) - 1;
}

void FakeDocumentHost::removeDocument(TTextFile *doc)
{
    const int i = documentIndex(doc);
    if (i < 0)
        return;
    docs.removeAt(i);
    // The tab is removed by the list index, which works because documents and tabs were added in
    // the same order.
    tabs.removeTab(i);
}

int FakeDocumentHost::documentIndex(const TTextFile *doc) const
{
    for (int i = 0; i < docs.size(); ++i)
        if (docs[i] == doc)
            return i;
    return -1;
}

void FakeDocumentHost::addRecentFile(const QString &path)
{
    if (documents)
        documents->AddRecentFile(path);
}

bool FakeDocumentHost::saveFileDialog(const QString &, int, const QString &, const QString &, const QString &,
                                      const QString &, QString &fname)
{
    // An empty queue and a queued "" both cancel and leave fname unchanged.
    const QString answer = dialogAnswers.isEmpty() ? QString() : dialogAnswers.dequeue();
    if (answer.isEmpty())
        return false;
    fname = answer;
    return true;
}

DocumentHost::Answer FakeDocumentHost::askQuestion(const QString &question, const QString &, const QString &)
{
    questions.append(question);
    // Every question is logged; a queued true gives First, and a false or an empty queue gives
    // Second.
    return !questionAnswers.isEmpty() && questionAnswers.dequeue() ? Answer::First : Answer::Second;
}

} // namespace zolvi::test

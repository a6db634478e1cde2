// Automation calls served while a dialog of the real editor is open: the stub dialogs run a second
// client's call from inside their own event loop, as a modal dialog lets the bus in, and that call
// closes the document whose dialog is open. The waiting call answers "closed document"; the editor
// lives on.
#include "support/e2e/Harness.h"
#include "automation/Edytor.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zolvi::automation;
using namespace zolvi::e2e;

namespace {

QString queuePath()
{
    return testRoot() + QStringLiteral("/stub-queue.txt");
}

QString recordPath()
{
    return testRoot() + QStringLiteral("/stub-record.txt");
}

} // namespace

TEST(ModalReentryE2e, ADocumentClosedUnderItsOwnDialog)
{
    ProgramFolder folder;
    Editor editor(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    Edytor client;
    const QString saved = folder.dir() + QStringLiteral("/zapisany.txt");

    struct Case
    {
        const char *what;
        const char *call;     // the call whose dialog is open (on document 0)
        const char *nested;   // the second client's call, run inside the dialog
        QByteArray queue;     // stub answers: the nested call's question answered "Nie" first
    };
    const QByteArray nestedClose = "!\tDocuments_Close\t0\n0\t0\n";
    const QByteArray nestedCloseAll = "!\tDocuments_CloseAll\n0\t0\n";
    const Case cases[] = {
        {"Close after its save question", "Documents_Close", "Documents_Close", nestedClose + "0\t1\n"},
        {"Close, all closed meanwhile", "Documents_Close", "Documents_CloseAll", nestedCloseAll + "0\t1\n"},
        {"Save of a new document after the file dialog", "Documents_Save", "Documents_Close",
         nestedClose + "1\t" + QFile::encodeName(saved) + "\n"},
        {"SaveAs after the file dialog", "Documents_SaveAs", "Documents_Close",
         nestedClose + "1\t" + QFile::encodeName(saved) + "\n"},
        {"CloseAll after its save question", "Documents_CloseAll", "Documents_Close", nestedClose + "0\t1\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        client.MakeNewDoc(0, QStringLiteral("nowy dokument"));
        ASSERT_EQ(client.Documents_Count(), 1);
        client.put_Documents_Text(0, QStringLiteral("niezapisany tekst"));
        QFile::remove(recordPath());
        writeFile(queuePath(), c.queue);

        QString message;
        try {
            QVariantList args;
            if (QByteArray(c.call) != "Documents_CloseAll")
                args << 0;
            client.call(QString::fromLatin1(c.call), args);
        } catch (const AutomationError &e) {
            message = e.message();
        }
        EXPECT_EQ(message, QStringLiteral("Dokument został już zamknięty"));
        ASSERT_TRUE(editor.running()) << qPrintable(editor.output());
        EXPECT_EQ(client.Documents_Count(), 0);
        EXPECT_FALSE(QFile::exists(saved));
        const QByteArray record = readFile(recordPath());
        EXPECT_TRUE(record.contains("BusCall\t" + QByteArray(c.nested))) << record.constData();
        EXPECT_TRUE(readFile(queuePath()).isEmpty()) << "every answer taken";
    }
}

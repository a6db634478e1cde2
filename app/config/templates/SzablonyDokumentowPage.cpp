/*
 * Lists the template kinds next to a memo for the chosen kind's start text. Choosing a kind reads
 * its start-text file into the memo and only then records the kind in m_shownKind. "Zapisz" writes
 * the memo to the recorded kind's file once TemplateTextMayBeWritten allows it. That check may ask
 * a question through askYesNo.
 */
#include "app/config/templates/SzablonyDokumentowPage.h"

#include "app/config/templates/Templates.h"
#include "app/documents/DocumentKinds.h"
#include "app/plugins/DialogLibraries.h"
#include "platform/desktop/ListChoice.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolvi {

TSzablonyDokumentowPage::TSzablonyDokumentowPage()
{
    setObjectName(QStringLiteral("KFST"));
    // The default asks through the user-dialog library with "Tak" and "Nie" as the answers; the
    // member can be replaced.
    askYesNo = [](const QString &question) {
        return CallUIGetBoolean(question, QStringLiteral("Tak"), QStringLiteral("Nie"));
    };
    KFST_Lista = new QListWidget;
    KFST_Lista->setObjectName(QStringLiteral("KFST_Lista"));
    KFST_Lista->setAccessibleName(QStringLiteral("Typ dokumentu"));
    KFST_Lista->addItems(TemplateKinds());
    KFST_Text = new QPlainTextEdit;
    KFST_Text->setObjectName(QStringLiteral("KFST_Text"));
    KFST_Text->setAccessibleName(QStringLiteral("Tekst początkowy"));
    RxSpeedButton16 = new QPushButton(QStringLiteral("Zapisz"));
    RxSpeedButton16->setObjectName(QStringLiteral("RxSpeedButton16"));
    FollowListChoice(KFST_Lista, {[this](QListWidgetItem *) { KFST_ListaClick(); }, {}});
    connect(RxSpeedButton16, &QPushButton::clicked, this, [this] { RxSpeedButton16Click(); });

    auto *right = new QVBoxLayout;
    right->addWidget(KFST_Text, 1);
    right->addWidget(RxSpeedButton16, 0, Qt::AlignLeft);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(KFST_Lista, 1);
    layout->addLayout(right, 3);
}

void TSzablonyDokumentowPage::KFST_ListaClick()
{
    const QListWidgetItem *item = ChosenLine(KFST_Lista);
    if (!item)
        return;
    // A file that cannot be read leaves the memo, and the kind it is saved to, as they were.
    KFST_Text->setPlainText(ReadTemplateText(StartTextFileForName(item->text())));
    m_shownKind = item->text();
}

void TSzablonyDokumentowPage::RxSpeedButton16Click()
{
    // The memo goes to the kind whose text it shows, whichever line is highlighted.
    if (m_shownKind.isEmpty())
        return;
    // The file and text are taken before the question, so the write after it reads no member of
    // the page.
    const QString file = StartTextFileForName(m_shownKind);
    const QString text = KFST_Text->toPlainText();
    // The question may run a dialog during which the page can be destroyed; the write happens only
    // if the pointer still shows the page alive.
    QPointer<TSzablonyDokumentowPage> self(this);
    if (TemplateTextMayBeWritten(text, askYesNo) && self)
        WriteTemplateText(file, text);
}

QWidget *makeSzablonyDokumentowPage(KonfigModel &)
{
    return new TSzablonyDokumentowPage;
}

} // namespace zolvi

#include "app/config/templates/SzablonyKoduPage.h"

#include "app/config/templates/Templates.h"
#include "app/plugins/DialogLibraries.h"
#include "platform/errors/Errors.h"
#include "platform/desktop/MessageService.h"
#include "platform/files/PathLayer.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolvi {

TSzablonyKoduPage::TSzablonyKoduPage()
{
    setObjectName(QStringLiteral("KFSbl"));
    askText = [](const QString &caption, QString &text) { return CallUIGetText(caption, text); };
    askYesNo = [](const QString &question) {
        return CallUIGetBoolean(question, QStringLiteral("Tak"), QStringLiteral("Nie"));
    };

    KFSbl_Types = new QListWidget;
    KFSbl_Types->setObjectName(QStringLiteral("KFSbl_Types"));
    KFSbl_Types->setAccessibleName(QStringLiteral("Typ dokumentu"));
    KFSbl_Types->addItems(TemplateKinds());
    KFsbl_list = new QListWidget;
    KFsbl_list->setObjectName(QStringLiteral("KFsbl_list"));
    KFsbl_list->setAccessibleName(QStringLiteral("Szablony"));
    kfsbl_content = new QPlainTextEdit;
    kfsbl_content->setObjectName(QStringLiteral("kfsbl_content"));
    kfsbl_content->setAccessibleName(QStringLiteral("Treść"));
    connect(KFSbl_Types, &QListWidget::itemClicked, this, [this] { KFSbl_TypesClick(); });
    connect(KFsbl_list, &QListWidget::itemClicked, this, [this] { KFsbl_listClick(); });

    const struct
    {
        QPushButton *&button;
        const char *name;
        const char *caption;
        void (TSzablonyKoduPage::*click)();
    } buttons[] = {
        {RxSpeedButton9, "RxSpeedButton9", "Nowy", &TSzablonyKoduPage::RxSpeedButton9Click},
        {RxSpeedButton10, "RxSpeedButton10", "Usuń", &TSzablonyKoduPage::RxSpeedButton10Click},
        {RxSpeedButton11, "RxSpeedButton11", "Zapisz", &TSzablonyKoduPage::RxSpeedButton11Click},
    };
    auto *buttonRow = new QHBoxLayout;
    for (const auto &b : buttons) {
        b.button = new QPushButton(QString::fromUtf8(b.caption));
        b.button->setObjectName(QString::fromLatin1(b.name));
        connect(b.button, &QPushButton::clicked, this, [this, click = b.click] { (this->*click)(); });
        buttonRow->addWidget(b.button);
    }
    buttonRow->addStretch(1);

    auto *typesBox = new QGroupBox(QStringLiteral("Typ dokumentu"));
    (new QVBoxLayout(typesBox))->addWidget(KFSbl_Types);
    auto *listBox = new QGroupBox(QStringLiteral("Szablony"));
    auto *list = new QVBoxLayout(listBox);
    list->addWidget(KFsbl_list);
    list->addLayout(buttonRow);
    auto *contentBox = new QGroupBox(QStringLiteral("Treść"));
    (new QVBoxLayout(contentBox))->addWidget(kfsbl_content);

    auto *top = new QHBoxLayout;
    top->addWidget(typesBox, 1);
    top->addWidget(listBox, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(contentBox, 1);
}

QString TSzablonyKoduPage::kind() const
{
    const QListWidgetItem *item = KFSbl_Types->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

QString TSzablonyKoduPage::chosenTemplate() const
{
    const QListWidgetItem *item = KFsbl_list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TSzablonyKoduPage::KFSbl_TypesClick()
{
    KFsbl_list->clear();
    if (!kind().isEmpty())
        KFsbl_list->addItems(ListCodeTemplates(kind()));
}

void TSzablonyKoduPage::KFsbl_listClick()
{
    if (kind().isEmpty() || chosenTemplate().isEmpty())
        return;
    kfsbl_content->setPlainText(ReadTemplateText(CodeTemplateFile(kind(), chosenTemplate())));
}

void TSzablonyKoduPage::RxSpeedButton11Click()
{
    if (kind().isEmpty() || chosenTemplate().isEmpty())
        return;
    const QString file = CodeTemplateFile(kind(), chosenTemplate());
    const QString text = kfsbl_content->toPlainText();
    QPointer<TSzablonyKoduPage> self(this);
    if (TemplateTextMayBeWritten(text, askYesNo) && self)
        WriteTemplateText(file, text);
}

void TSzablonyKoduPage::RxSpeedButton9Click()
{
    const QString k = kind();
    if (k.isEmpty())
        return;
    QPointer<TSzablonyKoduPage> self(this);
    QString name = QStringLiteral("nowy szablon.txt");
    if (!askText(QStringLiteral("Podaj nazwę szablonu"), name) || !self)
        return;
    if (const QString error = TemplateNameError(name); !error.isEmpty()) {
        messageService().showMessage(error);
        return;
    }
    const QString file = CodeTemplateFile(k, name);
    if (pathExists(file)) {
        const bool replace = askYesNo(QStringLiteral("Szablon \"%1\" już istnieje. Czy zastąpić go pustym?").arg(name));
        if (!replace || !self)
            return;
    }
    kfsbl_content->clear();
    WriteTemplateText(file, QString());
    // The new template becomes the chosen one, so that "Zapisz" writes into it and not into the
    // template chosen before.
    QList<QListWidgetItem *> same = KFsbl_list->findItems(name, Qt::MatchExactly);
    QListWidgetItem *item = same.isEmpty() ? new QListWidgetItem(name, KFsbl_list) : same.first();
    KFsbl_list->setCurrentItem(item);
}

void TSzablonyKoduPage::RxSpeedButton10Click()
{
    const QString k = kind();
    const QString name = chosenTemplate();
    if (k.isEmpty() || name.isEmpty())
        return;
    const QString file = CodeTemplateFile(k, name);
    if (!QFile::remove(nativePath(file)))
        throw EFileError(QStringLiteral("Cannot delete file \"%1\".").arg(file));
    delete KFsbl_list->currentItem();
}

QWidget *makeSzablonyKoduPage(KonfigModel &)
{
    return new TSzablonyKoduPage;
}

} // namespace zolvi

/*
 * Builds a settings page that lists template kinds, the templates of the chosen kind and a text
 * memo, and lets the user create, delete and save template files through the Templates functions.
 * Choosing a kind refills the template list and clears the memo. Choosing a template reads its
 * file into the memo. The page keeps two pieces of state, the kind listed and the template shown,
 * and the three buttons act on those rather than on whichever list line is highlighted. Questions
 * go through askText and askYesNo, which the constructor points at the dialog-library calls and
 * which can be reassigned afterwards.
 */
#include "app/config/templates/SzablonyKoduPage.h"

#include "app/config/templates/Templates.h"
#include "app/plugins/DialogLibraries.h"
#include "platform/desktop/ListChoice.h"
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
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zolvi {

TSzablonyKoduPage::TSzablonyKoduPage()
{
    setObjectName(QStringLiteral("KFSbl"));
    // Both defaults call the user-dialog library; the buttons look the functions up at each click,
    // so a replacement set after construction takes effect.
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
    // Each handler reads the choice back through ChosenLine rather than using the item passed to
    // it.
    FollowListChoice(KFSbl_Types, {[this](QListWidgetItem *) { KFSbl_TypesClick(); }, {}});
    FollowListChoice(KFsbl_list, {[this](QListWidgetItem *) { KFsbl_listClick(); }, {}});

    // Each row ties a button member, by reference, to its object name, caption and handler, so the
    // loop below creates, names and connects the three buttons the same way and stores each new
    // widget in RxSpeedButton9, 10 or 11.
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
        // Captions are decoded as UTF-8 because "Usuń" holds a non-ASCII letter.
        b.button = new QPushButton(QString::fromUtf8(b.caption));
        b.button->setObjectName(QString::fromLatin1(b.name));
        // The member-function pointer is captured by value, so each lambda still calls its own
        // handler after the local table is gone.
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

    // Kinds take one share of the width and templates two; below, the top row and the memo share
    // the height equally.
    auto *top = new QHBoxLayout;
    top->addWidget(typesBox, 1);
    top->addWidget(listBox, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(contentBox, 1);
}

void TSzablonyKoduPage::showTemplate(const QString &name, const QString &text)
{
    // With signals blocked, setCurrentItem does not fire the list's choice handler, which would
    // read the file again and replace the text passed in.
    const QSignalBlocker quiet(KFsbl_list);
    const QList<QListWidgetItem *> same = KFsbl_list->findItems(name, Qt::MatchExactly);
    // An empty name, or one that is not in the list, clears the highlight.
    KFsbl_list->setCurrentItem(name.isEmpty() || same.isEmpty() ? nullptr : same.first());
    kfsbl_content->setPlainText(text);
    m_shownTemplate = name;
}

void TSzablonyKoduPage::KFSbl_TypesClick()
{
    const QListWidgetItem *item = ChosenLine(KFSbl_Types);
    if (!item)
        return;
    // The kind is stored before the list is filled, so the buttons work under the kind now listed.
    m_shownKind = item->text();
    {
        const QSignalBlocker quiet(KFsbl_list);
        KFsbl_list->clear();
        KFsbl_list->addItems(ListCodeTemplates(m_shownKind));
    }
    // After a kind change no template is shown, so "Zapisz" and "Usuń" do nothing until one is
    // chosen.
    showTemplate(QString(), QString());
}

void TSzablonyKoduPage::KFsbl_listClick()
{
    const QListWidgetItem *item = ChosenLine(KFsbl_list);
    if (m_shownKind.isEmpty() || !item)
        return;
    // A file that cannot be read leaves the memo, and the template it is saved to, as they were.
    const QString name = item->text();
    const QString text = ReadTemplateText(CodeTemplateFile(m_shownKind, name));
    kfsbl_content->setPlainText(text);
    m_shownTemplate = name;
}

void TSzablonyKoduPage::RxSpeedButton11Click()
{
    if (m_shownKind.isEmpty() || m_shownTemplate.isEmpty())
        return;
    // The path and text are taken before the question, so the write goes to the template shown
    // when "Zapisz" was pressed.
    const QString file = CodeTemplateFile(m_shownKind, m_shownTemplate);
    const QString text = kfsbl_content->toPlainText();
    // The question runs a dialog; if the page is deleted meanwhile the pointer becomes null and
    // nothing is written.
    QPointer<TSzablonyKoduPage> self(this);
    if (TemplateTextMayBeWritten(text, askYesNo) && self)
        WriteTemplateText(file, text);
}

void TSzablonyKoduPage::RxSpeedButton9Click()
{
    // The kind is copied before any dialog so it can be compared with the kind listed once the
    // dialog returns.
    const QString k = m_shownKind;
    if (k.isEmpty())
        return;
    QPointer<TSzablonyKoduPage> self(this);
    // This default is offered in the prompt, and askText may change it.
    QString name = QStringLiteral("nowy szablon.txt");
    // The questions may let the kind change: the new template belongs to the kind it was asked for.
    if (!askText(QStringLiteral("Podaj nazwę szablonu"), name) || !self || m_shownKind != k)
        return;
    // A name the check rejects (empty, "." or "..", or holding "/" or "\") is reported and nothing
    // is written.
    if (const QString error = TemplateNameError(name); !error.isEmpty()) {
        messageService().showMessage(error);
        return;
    }
    const QString file = CodeTemplateFile(k, name);
    // An existing file is emptied only after the user agrees; the page and the kind are checked
    // again after that question.
    if (pathExists(file)) {
        const bool replace = askYesNo(QStringLiteral("Szablon \"%1\" już istnieje. Czy zastąpić go pustym?").arg(name));
        if (!replace || !self || m_shownKind != k)
            return;
    }
    WriteTemplateText(file, QString());
    // The line is added only when missing, so replacing an existing template does not list it
    // twice.
    if (KFsbl_list->findItems(name, Qt::MatchExactly).isEmpty())
        KFsbl_list->addItem(name);
    // The new template is the one shown, so that "Zapisz" writes into it and not into the template
    // shown before.
    showTemplate(name, QString());
}

void TSzablonyKoduPage::RxSpeedButton10Click()
{
    // Deletes the template whose text is shown, whichever line is highlighted.
    const QString name = m_shownTemplate;
    if (m_shownKind.isEmpty() || name.isEmpty())
        return;
    const QString file = CodeTemplateFile(m_shownKind, name);
    // A failed removal throws before the list or memo change, so both still show the template.
    if (!QFile::remove(nativePath(file)))
        throw EFileError(QStringLiteral("Cannot delete file \"%1\".").arg(file));
    {
        const QSignalBlocker quiet(KFsbl_list);
        // Every line with that exact name is deleted; signals stay blocked so the removal does not
        // run the choice handler.
        qDeleteAll(KFsbl_list->findItems(name, Qt::MatchExactly));
    }
    showTemplate(QString(), QString());
}

// The model is not used; each call builds a new page.
QWidget *makeSzablonyKoduPage(KonfigModel &)
{
    return new TSzablonyKoduPage;
}

} // namespace zolvi

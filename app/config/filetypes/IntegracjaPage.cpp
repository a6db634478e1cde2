/*
 * Builds a page that lists the model's file types as checkable lines, with five buttons that add
 * or remove the open-with verb either for the extensions of the ticked types or for all files.
 * Each click acts at once through OpenWithVerb::forUser, with nothing staged for OK. The ticked
 * types' extension lists are read from the model at click time, so changes made to their exts
 * since the page was built are used. When an add or remove for ticked types skips extensions, a
 * message lists them.
 */
#include "app/config/filetypes/IntegracjaPage.h"

#include "app/config/dialog/KonfigControls.h"
#include "app/config/dialog/KonfigModel.h"
#include "app/config/filetypes/OpenWithVerb.h"
#include "platform/desktop/MessageService.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zolvi {

TIntegracjaPage::TIntegracjaPage(KonfigModel &model) : m_model(model)
{
    setObjectName(QStringLiteral("KFSystem"));
    KFSystem_assocs = new QListWidget;
    KFSystem_assocs->setObjectName(QStringLiteral("KFSystem_assocs"));
    KFSystem_assocs->setAccessibleName(QStringLiteral("Typy dokumentów"));
    // Line i of the list stands for fileTypes[i], and tickedExtensions relies on this index match;
    // every line starts unticked.
    for (const KonfigFileType &t : model.fileTypes) {
        auto *item = new QListWidgetItem(t.section, KFSystem_assocs);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    // Each entry holds a reference to the member pointer that the loop fills in, the handler a
    // click calls, and the grid cell below the list, which takes row 0.
    const struct
    {
        QPushButton *&button;
        const char *name;
        const char *caption;
        const char *accessibleName; // for a screen reader, where the caption alone is ambiguous
        void (TIntegracjaPage::*click)();
        int row, column;
    } buttons[] = {
        {RxSpeedButton15, "RxSpeedButton15",
         "Dodaj opcję \"Otwórz w Zolvy\" do menu kontekstowego dla zaznaczonych typów dokumentów", nullptr,
         &TIntegracjaPage::RxSpeedButton15Click, 1, 0},
        {RxSpeedButton17, "RxSpeedButton17", "Usuń",
         "Usuń opcję \"Otwórz w Zolvy\" z menu kontekstowego zaznaczonych typów dokumentów",
         &TIntegracjaPage::RxSpeedButton17Click, 1, 1},
        {RxSpeedButton18, "RxSpeedButton18", "Zaznacz wszystkie", nullptr, &TIntegracjaPage::RxSpeedButton18Click, 2, 0},
        {RxSpeedButton19, "RxSpeedButton19",
         "Dodaj opcję \"Otwórz w Zolvy\" do menu kontekstowego wszystkich plików", nullptr,
         &TIntegracjaPage::RxSpeedButton19Click, 3, 0},
        {RxSpeedButton20, "RxSpeedButton20", "Usuń",
         "Usuń opcję \"Otwórz w Zolvy\" z menu kontekstowego wszystkich plików",
         &TIntegracjaPage::RxSpeedButton20Click, 3, 1},
    };
    auto *layout = new QGridLayout(this);
    layout->addWidget(KFSystem_assocs, 0, 0, 1, 2);
    for (const auto &b : buttons) {
        const QString caption = QString::fromUtf8(b.caption);
        // The long add captions are over 40 characters and get a WrapButton; "Usuń" and "Zaznacz
        // wszystkie" get a plain QPushButton.
        b.button = caption.size() > 40 ? new WrapButton(caption) : new QPushButton(caption);
        b.button->setObjectName(QString::fromLatin1(b.name));
        // Only the two "Usuń" buttons carry an accessible name, and it doubles as their tooltip.
        if (b.accessibleName) {
            b.button->setAccessibleName(QString::fromUtf8(b.accessibleName));
            b.button->setToolTip(QString::fromUtf8(b.accessibleName));
        }
        // The member-function pointer is captured by value, so each lambda keeps calling its own
        // handler after the table goes out of scope.
        connect(b.button, &QPushButton::clicked, this, [this, click = b.click] { (this->*click)(); });
        // Column-0 buttons in rows 1 and 3 take the default alignment and can widen across the
        // stretched column; "Zaznacz wszystkie" and the column-1 buttons stay at the left of their
        // cells.
        layout->addWidget(b.button, b.row, b.column, b.column == 0 && b.row != 2 ? Qt::Alignment() : Qt::AlignLeft);
    }
    // Column 0 takes all extra width, so column 1 stays as narrow as its "Usuń" buttons.
    layout->setColumnStretch(0, 1);
}

void TIntegracjaPage::report(const QStringList &skipped)
{
    const QString message = OpenWithVerb::skippedMessage(skipped);
    if (!message.isEmpty())
        messageService().showMessage(message);
}

QStringList TIntegracjaPage::tickedExtensions() const
{
    // Lines are walked from last to first, so the ticked lists are joined in reverse list order.
    // The bound check skips any line beyond the model's file types, and no ticks give an empty
    // list.
    QStringList lists;
    for (int i = KFSystem_assocs->count() - 1; i >= 0; --i)
        if (KFSystem_assocs->item(i)->checkState() == Qt::Checked && i < m_model.fileTypes.size())
            lists.append(m_model.fileTypes[i].exts);
    return lists.isEmpty() ? QStringList() : VerbExtensions(lists);
}

void TIntegracjaPage::RxSpeedButton15Click()
{
    // add answers the non-literal extensions it skipped, and report shows them.
    report(OpenWithVerb::forUser().add(tickedExtensions()));
}

void TIntegracjaPage::RxSpeedButton17Click()
{
    report(OpenWithVerb::forUser().remove(tickedExtensions()));
}

void TIntegracjaPage::RxSpeedButton18Click()
{
    // Ticking only marks the lines; nothing is registered until an add button is clicked.
    for (int i = 0; i < KFSystem_assocs->count(); ++i)
        KFSystem_assocs->item(i)->setCheckState(Qt::Checked);
}

void TIntegracjaPage::RxSpeedButton19Click()
{
    // "*" is never skipped by the verb, so there is nothing to report here.
    OpenWithVerb::forUser().add({QStringLiteral("*")});
}

void TIntegracjaPage::RxSpeedButton20Click()
{
    OpenWithVerb::forUser().remove({QStringLiteral("*")});
}

QWidget *makeIntegracjaPage(KonfigModel &model)
{
    return new TIntegracjaPage(model);
}

} // namespace zolvi

/*
 * Shows the model's file types as two parallel lists, names and extension lists, with line i of
 * both standing for fileTypes[i], and an edit box for the chosen line. Choosing a line in either
 * list selects the same row in both and loads its extensions into the box. Each change of the
 * box's text is written straight into that list line and into the model's exts. m_shownRow ties
 * the box to one row and is cleared while the box is filled, so filling it is not taken for an
 * edit.
 */
#include "app/config/filetypes/RozszerzeniaPage.h"

#include "app/config/dialog/KonfigModel.h"
#include "platform/desktop/ListChoice.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace zolvi {

TRozszerzeniaPage::TRozszerzeniaPage(KonfigModel &model) : m_model(model)
{
    setObjectName(QStringLiteral("KFExts"));
    KFExts_Names = new QListWidget;
    KFExts_Names->setObjectName(QStringLiteral("KFExts_Names"));
    kfexts_exts = new QListWidget;
    kfexts_exts->setObjectName(QStringLiteral("kfexts_exts"));
    for (const KonfigFileType &t : model.fileTypes) {
        KFExts_Names->addItem(t.section);
        kfexts_exts->addItem(t.exts);
    }
    kfExts_Edit = new QLineEdit;
    kfExts_Edit->setObjectName(QStringLiteral("kfExts_Edit"));
    // A line chosen by key in either list is chosen as by click: the edit box never writes into a
    // line other than the one it shows.
    FollowListChoice(KFExts_Names, {[this](QListWidgetItem *) { KFExts_NamesClick(); }, {}});
    FollowListChoice(kfexts_exts, {[this](QListWidgetItem *) { kfexts_extsClick(); }, {}});
    connect(kfExts_Edit, &QLineEdit::textChanged, this, [this] { kfExts_EditChange(); });

    auto *layout = new QGridLayout(this);
    const struct
    {
        const char *caption;
        QWidget *field;
        int row, column, span;
    } fields[] = {
        {"&Pliki:", KFExts_Names, 0, 0, 1},
        {"&Rozszerzenia:", kfexts_exts, 0, 1, 1},
        {"&Edytuj rozszerzenia:", kfExts_Edit, 2, 0, 2},
    };
    for (const auto &f : fields) {
        auto *label = new QLabel(QString::fromUtf8(f.caption));
        label->setBuddy(f.field);
        // "&Pliki:" becomes "Pliki" once the "&" is removed and the trailing colon chopped.
        f.field->setAccessibleName(QString::fromUtf8(f.caption).remove(QLatin1Char('&')).chopped(1));
        layout->addWidget(label, f.row, f.column);
        // Each field sits one row below its label; the edit box spans both columns.
        layout->addWidget(f.field, f.row + 1, f.column, 1, f.span);
    }
    layout->setColumnStretch(1, 2);
    layout->setRowStretch(1, 1);
}

void TRozszerzeniaPage::selectLine(int row)
{
    // A row of -1, as when no line is current, leaves the box and the lists unchanged.
    if (row < 0 || row >= kfexts_exts->count())
        return;
    for (QListWidget *list : {KFExts_Names, kfexts_exts}) {
        // Blocking keeps the row set here from re-entering the choice handlers of either list.
        const QSignalBlocker quiet(list);
        list->setCurrentRow(row);
    }
    // setText emits textChanged at once; with m_shownRow at -1, kfExts_EditChange returns without
    // rewriting any line.
    m_shownRow = -1; // the box's new text is no edit of the line
    kfExts_Edit->setText(kfexts_exts->item(row)->text());
    m_shownRow = row;
}

void TRozszerzeniaPage::KFExts_NamesClick()
{
    selectLine(KFExts_Names->currentRow());
}

void TRozszerzeniaPage::kfexts_extsClick()
{
    selectLine(kfexts_exts->currentRow());
}

void TRozszerzeniaPage::kfExts_EditChange()
{
    const int row = m_shownRow;
    // Nothing is written before a line has been chosen, or for a row the model lacks.
    if (row < 0 || row >= m_model.fileTypes.size())
        return;
    kfexts_exts->item(row)->setText(kfExts_Edit->text());
    m_model.fileTypes[row].exts = kfExts_Edit->text();
}

QWidget *makeRozszerzeniaPage(KonfigModel &model)
{
    return new TRozszerzeniaPage(model);
}

} // namespace zolvi

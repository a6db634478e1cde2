#include "app/config/filetypes/RozszerzeniaPage.h"

#include "app/config/dialog/KonfigModel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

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
    connect(KFExts_Names, &QListWidget::itemClicked, this, [this] { KFExts_NamesClick(); });
    connect(kfexts_exts, &QListWidget::itemClicked, this, [this] { kfexts_extsClick(); });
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
        f.field->setAccessibleName(QString::fromUtf8(f.caption).remove(QLatin1Char('&')).chopped(1));
        layout->addWidget(label, f.row, f.column);
        layout->addWidget(f.field, f.row + 1, f.column, 1, f.span);
    }
    layout->setColumnStretch(1, 2);
    layout->setRowStretch(1, 1);
}

void TRozszerzeniaPage::selectLine(int row)
{
    KFExts_Names->setCurrentRow(row);
    kfexts_exts->setCurrentRow(row);
    if (QListWidgetItem *line = kfexts_exts->item(row))
        kfExts_Edit->setText(line->text());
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
    const int row = kfexts_exts->currentRow();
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

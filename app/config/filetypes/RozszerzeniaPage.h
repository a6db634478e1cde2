#pragma once
// The page "Rozszerzenia": the file types of filetypes.ini and their extension lists.
#include <QWidget>

class QLineEdit;
class QListWidget;

namespace zolvi {

class KonfigModel;

class TRozszerzeniaPage : public QWidget
{
public:
    explicit TRozszerzeniaPage(KonfigModel &model);

    QListWidget *KFExts_Names = nullptr;
    QListWidget *kfexts_exts = nullptr;
    QLineEdit *kfExts_Edit = nullptr;

    void KFExts_NamesClick();
    void kfexts_extsClick();
    void kfExts_EditChange(); // the edit box's text replaces the extension line it shows

private:
    void selectLine(int row);

    KonfigModel &m_model;
    int m_shownRow = -1; // the line the edit box shows
};

QWidget *makeRozszerzeniaPage(KonfigModel &model);

} // namespace zolvi

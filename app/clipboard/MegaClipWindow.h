#pragma once
// The multi-clipboard window FrmMegaClip ("MegaSchowek"): a thin view over MegaClipModel.
#include <QDialog>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zolvi {

class MegaClipModel;

class TFrmMegaClip : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmMegaClip(MegaClipModel &model, QWidget *parent = nullptr);

    QListWidget *ListBox1 = nullptr;
    QPlainTextEdit *SynEdit1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *BtnAnuluj = nullptr;

    void ListBox1Click();
    void btnOKClick();
    void BtnAnulujClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;   // FormKeyDown: Enter = OK, Esc = Anuluj

private:
    void showModel();
    MegaClipModel &m_model;
};

// Shows the window modally (owned by the application) until the model is closed.
void RunMegaClipWindow(MegaClipModel &model);

} // namespace zolvi

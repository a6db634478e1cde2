#pragma once
// The page "Szablony kodu": the code templates of each kind, listed, shown, created, deleted and
// saved at the click.
#include <QWidget>

#include <functional>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zolvi {

class KonfigModel;

class TSzablonyKoduPage : public QWidget
{
public:
    TSzablonyKoduPage();

    QListWidget *KFSbl_Types = nullptr;
    QListWidget *KFsbl_list = nullptr;
    QPushButton *RxSpeedButton9 = nullptr;  // new
    QPushButton *RxSpeedButton10 = nullptr; // delete
    QPushButton *RxSpeedButton11 = nullptr; // save
    QPlainTextEdit *kfsbl_content = nullptr;

    void KFSbl_TypesClick();
    void KFsbl_listClick();
    void RxSpeedButton9Click();
    void RxSpeedButton10Click();
    void RxSpeedButton11Click();

    // The text prompt and the yes/no question (the user-dialog library; tests replace them).
    std::function<bool(const QString &caption, QString &text)> askText;
    std::function<bool(const QString &question)> askYesNo;

private:
    QString kind() const;     // empty when none is chosen
    QString chosenTemplate() const; // empty when none is chosen
};

QWidget *makeSzablonyKoduPage(KonfigModel &model);

} // namespace zolvi

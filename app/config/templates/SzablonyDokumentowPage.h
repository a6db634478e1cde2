#pragma once
// The page "Szablony dokumentów": the start text new documents of a kind receive, saved at the click.
#include <QWidget>

#include <functional>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zolvi {

class KonfigModel;

class TSzablonyDokumentowPage : public QWidget
{
public:
    TSzablonyDokumentowPage();

    QListWidget *KFST_Lista = nullptr;
    QPlainTextEdit *KFST_Text = nullptr;
    QPushButton *RxSpeedButton16 = nullptr; // "Zapisz"

    // Choosing a kind, by click or key, loads its start text; "Zapisz" writes the memo to the kind
    // whose text it shows.
    void KFST_ListaClick();
    void RxSpeedButton16Click();

    // The yes/no question (the user-dialog library; tests replace it).
    std::function<bool(const QString &question)> askYesNo;

private:
    QString m_shownKind; // the kind whose start text the memo shows; empty before one is loaded
};

QWidget *makeSzablonyDokumentowPage(KonfigModel &model);

} // namespace zolvi

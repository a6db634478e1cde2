#pragma once
// The modal window "Konfiguracja": the page tree KFTree, the title KFLabel, the page book KFBook
// and the buttons OK and "Anuluj".
#include "platform/desktop/ComboBoxNames.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace zolvi {

class KonfigHost;
class KonfigModel;

class TKonfigForm : public QDialog
{
    Q_OBJECT
public:
    // Reads the configuration; an unreadable file or a bad colour text throws and no window is made.
    explicit TKonfigForm(KonfigHost &host, QWidget *parent = nullptr);
    ~TKonfigForm() override;

    KonfigModel &model() const { return *m_model; }

    QTreeWidget *KFTree = nullptr;
    QLabel *KFLabel = nullptr;
    QStackedWidget *KFBook = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *BtnAnuluj = nullptr;

    // The page whose caption is `text` without regard to case (Polish letters included); nullptr when none.
    QWidget *pageByCaption(const QString &text) const;
    QWidget *currentPage() const;
    // Selects the page tree's node of that text ("Języki" selects its first page) and shows its page.
    bool selectNode(const QString &text);

    void KFTreeClick();  // shows the page of the selected node
    void btnOKClick();   // writes the files in order and reloads the configuration; stays open on a failure
    void BtnAnulujClick();

    // Image index of the tree's nodes: -1 headings, 0 pages.
    static int imageIndex(const QTreeWidgetItem *node);

protected:
    void reject() override; // Esc and closing the window: as "Anuluj"
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool runOkSteps(QString &failure); // false: the failure names the file and why

    ComboBoxNames m_comboBoxNames{this};
    KonfigHost &m_host;
    std::unique_ptr<KonfigModel> m_model;
};

} // namespace zolvi

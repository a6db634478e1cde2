#pragma once
// The page "Integracja z systemem": the open-with verb for the ticked file types or for all files,
// added and removed at the click.
#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace zolvi {

class KonfigModel;

class TIntegracjaPage : public QWidget
{
public:
    explicit TIntegracjaPage(KonfigModel &model);

    QListWidget *KFSystem_assocs = nullptr;
    QPushButton *RxSpeedButton15 = nullptr; // add for the ticked types
    QPushButton *RxSpeedButton17 = nullptr; // remove for the ticked types
    QPushButton *RxSpeedButton18 = nullptr; // tick all
    QPushButton *RxSpeedButton19 = nullptr; // add for all files
    QPushButton *RxSpeedButton20 = nullptr; // remove for all files

    // The extensions of the ticked types as they stand on the page "Rozszerzenia".
    QStringList tickedExtensions() const;
    // Tells which extensions the verb skipped and why.
    static void report(const QStringList &skipped);

    void RxSpeedButton15Click();
    void RxSpeedButton17Click();
    void RxSpeedButton18Click();
    void RxSpeedButton19Click();
    void RxSpeedButton20Click();

private:
    KonfigModel &m_model;
};

QWidget *makeIntegracjaPage(KonfigModel &model);

} // namespace zolvi

#pragma once
// The find dialog frmFind ("Znajdź tekst..."): a thin view over FindDialogValues, created for one use.
#include "app/search/SearchReplace.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace zolvi {

class TfrmFind : public QDialog
{
    Q_OBJECT
public:
    // Shows `values` in the controls; with values.replaceMode the replace group is visible and the
    // window 30 pixels taller.
    explicit TfrmFind(const FindDialogValues &values, QWidget *parent = nullptr);

    // The controls as they stand now.
    FindDialogValues values() const;

    QComboBox *cbFindText = nullptr;
    QGroupBox *PanelRep = nullptr;
    QLineEdit *edReplace = nullptr;
    QCheckBox *cbReplaceAll = nullptr;
    QCheckBox *cbMatchCase = nullptr;
    QCheckBox *cbWholeWord = nullptr;
    QRadioButton *rbEntireScope = nullptr;
    QRadioButton *rbFromCursor = nullptr;
    QRadioButton *rbGlobal = nullptr;
    QRadioButton *rbSelectedOnly = nullptr;
    QRadioButton *rbForward = nullptr;
    QRadioButton *rbBackward = nullptr;

    void btnFindClick();   // the text becomes a new entry of the drop-down list

protected:
    void showEvent(QShowEvent *event) override;       // FormShow: focus to the text box
    void keyReleaseEvent(QKeyEvent *event) override;  // FormKeyUp: Enter as btnFindClick, Esc cancels

private:
    bool m_replaceMode;
};

// Shows the dialog modally over the active window; true when closed with OK ("Szukaj").
bool RunFindDialog(FindDialogValues &values);

} // namespace zolvi

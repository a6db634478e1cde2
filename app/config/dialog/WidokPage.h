#pragma once
// The page "Widok": view options, visible tool tabs, the gutter, the window font and the two
// dialog libraries.
#include <QComboBox>
#include <QWidget>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace zolvi {

class ColorSwatch;
class KonfigModel;

// An editable chooser whose drop-down lists the libraries of one folder afresh each time.
class LibraryChooser : public QComboBox
{
public:
    LibraryChooser(const QString &objectName, QString folder, QString &value);
    void showPopup() override;

private:
    QString m_folder;
};

class TWidokPage : public QWidget
{
public:
    explicit TWidokPage(KonfigModel &model);

    QCheckBox *KFWidok_MaxWin = nullptr;
    QCheckBox *KFWidok_Buttons = nullptr;
    QCheckBox *KFWidok_RightTabs = nullptr;
    QCheckBox *KFWidok_Hints = nullptr;
    QCheckBox *KFWidok_hidemenus = nullptr;
    QCheckBox *KFWidok_HideBars = nullptr; // kept, never shown
    LibraryChooser *KFWidok_cbUILib = nullptr;
    LibraryChooser *KFWidok_cbFilesLib = nullptr;
    QListWidget *KFWidok_ToolTabs = nullptr;
    QCheckBox *KFGutter_show = nullptr;
    QCheckBox *KFGutter_Numbers = nullptr;
    QCheckBox *KFGutter_ZeroStart = nullptr;
    ColorSwatch *KFGutter_Color = nullptr;
    QPushButton *KFWidok_Font = nullptr;

    void KFWidok_FontClick(); // the font dialog for the window font

private:
    KonfigModel &m_model;
};

QWidget *makeWidokPage(KonfigModel &model);

} // namespace zolvi

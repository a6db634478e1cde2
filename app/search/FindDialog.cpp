/*
 * Builds the find/replace dialog from a FindDialogValues, lets the user edit it modally and reads
 * the controls back into the same struct. RunFindDialog is the usual path: it creates the dialog
 * over the active window, runs exec(), and copies values() back to the caller only on OK. Pressing
 * "Szukaj" first runs btnFindClick, which appends the typed text to the drop-down, and then
 * accepts, so the history returned by values() already holds that text. The replace group is built
 * in every mode but shown only in replace mode.
 */
#include "app/search/FindDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zolvi {

namespace {

// Builds a titled group with two radio buttons stacked vertically and hands them back through the
// pointer references; both share the group as parent, so Qt keeps them mutually exclusive.
QGroupBox *radioPair(const QString &title, QRadioButton *&first, const QString &firstText, const char *firstName,
                     QRadioButton *&second, const QString &secondText, const char *secondName)
{
    auto *box = new QGroupBox(title);
    auto *lay = new QVBoxLayout(box);
    first = new QRadioButton(firstText);
    first->setObjectName(QLatin1String(firstName));
    second = new QRadioButton(secondText);
    second->setObjectName(QLatin1String(secondName));
    lay->addWidget(first);
    lay->addWidget(second);
    return box;
}

} // namespace

TfrmFind::TfrmFind(const FindDialogValues &values, QWidget *parent)
    : QDialog(parent), m_replaceMode(values.replaceMode)
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Znajdź tekst..."));

    auto *findBox = new QGroupBox(QStringLiteral("Znajdź"));
    auto *findLay = new QHBoxLayout(findBox);
    cbFindText = new QComboBox;
    cbFindText->setObjectName(QStringLiteral("cbFindText"));
    cbFindText->setEditable(true);
    // NoInsert stops Enter in the edit field from adding the text itself; the list grows only
    // through btnFindClick.
    cbFindText->setInsertPolicy(QComboBox::NoInsert);
    cbFindText->addItems(values.history);
    cbFindText->setEditText(values.text);
    auto *findLabel = new QLabel(QStringLiteral("Tekst:"));
    findLabel->setBuddy(cbFindText);
    findLay->addWidget(findLabel);
    findLay->addWidget(cbFindText, 1);

    PanelRep = new QGroupBox(QStringLiteral("Zastąp"));
    PanelRep->setObjectName(QStringLiteral("PanelRep"));
    auto *repLay = new QGridLayout(PanelRep);
    edReplace = new QLineEdit(values.replaceText);
    edReplace->setObjectName(QStringLiteral("edReplace"));
    cbReplaceAll = new QCheckBox(QStringLiteral("Zastąp wszystkie"));
    cbReplaceAll->setObjectName(QStringLiteral("cbReplaceAll"));
    cbReplaceAll->setChecked(values.replaceAll);
    auto *replaceLabel = new QLabel(QStringLiteral("Zastąp tekstem:"));
    replaceLabel->setBuddy(edReplace);
    // The field takes the group's whole width; the check box goes below it.
    repLay->addWidget(replaceLabel, 0, 0);
    repLay->addWidget(edReplace, 0, 1);
    repLay->addWidget(cbReplaceAll, 1, 1);
    repLay->setColumnStretch(1, 1);
    findLabel->setMinimumWidth(replaceLabel->sizeHint().width()); // the two fields line up
    // The group is hidden rather than left out, so edReplace and cbReplaceAll still exist and
    // values() reads them back unchanged in find mode.
    PanelRep->setVisible(values.replaceMode);

    auto *optBox = new QGroupBox(QStringLiteral(" Opcje "));
    auto *optLay = new QVBoxLayout(optBox);
    cbMatchCase = new QCheckBox(QStringLiteral("&Rozróżniaj wielkość"));
    cbMatchCase->setObjectName(QStringLiteral("cbMatchCase"));
    cbMatchCase->setChecked(values.matchCase);
    cbWholeWord = new QCheckBox(QStringLiteral("&Tylko całe słowa"));
    cbWholeWord->setObjectName(QStringLiteral("cbWholeWord"));
    cbWholeWord->setChecked(values.wholeWord);
    optLay->addWidget(cbMatchCase);
    optLay->addWidget(cbWholeWord);

    // Each pair gets exactly one checked button from its flag, so values() returns the same three
    // flags when the user changes nothing.
    QGroupBox *originBox = radioPair(QStringLiteral(" Szukaj "), rbEntireScope, QStringLiteral("Od p&oczątku"),
                                     "rbEntireScope", rbFromCursor, QStringLiteral("S&tąd"), "rbFromCursor");
    (values.entireScope ? rbEntireScope : rbFromCursor)->setChecked(true);
    QGroupBox *scopeBox = radioPair(QStringLiteral(" Zasięg"), rbGlobal, QStringLiteral("C&ały tekst"), "rbGlobal",
                                    rbSelectedOnly, QStringLiteral("&Zaznaczony tekst"), "rbSelectedOnly");
    (values.selectedOnly ? rbSelectedOnly : rbGlobal)->setChecked(true);
    QGroupBox *dirBox = radioPair(QStringLiteral(" Kierunek "), rbForward, QStringLiteral("W przód&"), "rbForward",
                                  rbBackward, QStringLiteral(" &W tył"), "rbBackward");
    (values.backward ? rbBackward : rbForward)->setChecked(true);

    auto *btnFind = new QPushButton(QStringLiteral("Szukaj"));
    btnFind->setObjectName(QStringLiteral("btnFind"));
    // As the default button, it is clicked when Enter is pressed in the dialog's fields.
    btnFind->setDefault(true);
    auto *btnCancel = new QPushButton(QStringLiteral("Anuluj"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnFind, &QPushButton::clicked, this, [this] {
        btnFindClick();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout;
    grid->addWidget(optBox, 0, 0);
    grid->addWidget(originBox, 0, 1);
    grid->addWidget(scopeBox, 1, 0);
    grid->addWidget(dirBox, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnFind);
    buttons->addWidget(btnCancel);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(findBox);
    lay->addWidget(PanelRep);
    lay->addLayout(grid);
    lay->addLayout(buttons);

    // Replace mode adds room for the replace group: 338×238 becomes 338×268.
    resize(338, 238 + (m_replaceMode ? 30 : 0));
}

FindDialogValues TfrmFind::values() const
{
    // history is rebuilt from every combo item, including those btnFindClick appended, so it
    // replaces the caller's list rather than merging with it.
    FindDialogValues v;
    v.replaceMode = m_replaceMode;
    v.text = cbFindText->currentText();
    for (int i = 0; i < cbFindText->count(); ++i)
        v.history.append(cbFindText->itemText(i));
    v.replaceText = edReplace->text();
    v.replaceAll = cbReplaceAll->isChecked();
    v.matchCase = cbMatchCase->isChecked();
    v.wholeWord = cbWholeWord->isChecked();
    v.entireScope = rbEntireScope->isChecked();
    v.selectedOnly = rbSelectedOnly->isChecked();
    v.backward = rbBackward->isChecked();
    return v;
}

void TfrmFind::btnFindClick()
{
    const QString text = cbFindText->currentText();
    // addItem appends even when the text is already listed, and an empty text is added as well;
    // setEditText then puts the same text back in the field.
    cbFindText->addItem(text);
    cbFindText->setEditText(text);
}

void TfrmFind::showEvent(QShowEvent *event)
{
    // Centred once laid out, so that the whole window is on the screen.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    // Focus is set after the base show handling, so the dialog is already being shown when the
    // text box takes it.
    cbFindText->setFocus();
}

void TfrmFind::keyReleaseEvent(QKeyEvent *event)
{
    // Esc is acted on when the key is released; the event still goes to QDialog afterwards.
    if (event->key() == Qt::Key_Escape)
        reject();
    QDialog::keyReleaseEvent(event);
}

bool RunFindDialog(FindDialogValues &values)
{
    TfrmFind dialog(values, QApplication::activeWindow());
    // On cancel or Esc the caller's values are left untouched and false is returned.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    values = dialog.values();
    return true;
}

} // namespace zolvi

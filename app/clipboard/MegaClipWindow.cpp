/*
 * Shows a modal window over a MegaClipModel: a list of the model's items beside an editor of its
 * editorText. When the window is shown, the model is told to show, and then the list's row and the
 * editor are read from it. Picking a row selects it in the model and reloads the editor. OK writes
 * the editor back before calling ok(), and Anuluj calls cancel(). Enter and Esc pressed in any of
 * the four controls act as OK and Anuluj.
 */
#include "app/clipboard/MegaClipWindow.h"

#include "app/clipboard/MultiClipboard.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zolvi {

TFrmMegaClip::TFrmMegaClip(MegaClipModel &model, QWidget *parent) : QDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("FrmMegaClip"));
    setWindowTitle(QStringLiteral("MegaSchowek"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint);

    ListBox1 = new QListWidget;
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFixedWidth(57);
    QFont bold = ListBox1->font();
    bold.setBold(true);
    bold.setPixelSize(19);
    ListBox1->setFont(bold);
    // Each row is twice the bold font's line height, with its text at the top left.
    const int itemHeight = 2 * QFontMetrics(bold).height();
    for (const QString &item : model.items()) {
        auto *line = new QListWidgetItem(item, ListBox1);
        line->setSizeHint(QSize(57, itemHeight));
        line->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    // Keyboard moves select through currentRowChanged; a click on the row that is already current
    // comes only through itemClicked.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });

    SynEdit1 = new QPlainTextEdit;
    SynEdit1->setObjectName(QStringLiteral("SynEdit1"));
    SynEdit1->setFont(QFont(QStringLiteral("Courier New")));
    SynEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);

    btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    BtnAnuluj = new QPushButton(QStringLiteral("Anuluj"));
    BtnAnuluj->setObjectName(QStringLiteral("BtnAnuluj"));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(BtnAnuluj, &QPushButton::clicked, this, [this] { BtnAnulujClick(); });

    auto *top = new QHBoxLayout;
    top->addWidget(ListBox1);
    top->addWidget(SynEdit1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnOK);
    bottom->addWidget(BtnAnuluj);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top, 1);
    lay->addLayout(bottom);

    // Only these four controls get the Enter and Esc filter.
    for (QWidget *w : {static_cast<QWidget *>(ListBox1), static_cast<QWidget *>(SynEdit1),
                       static_cast<QWidget *>(btnOK), static_cast<QWidget *>(BtnAnuluj)})
        w->installEventFilter(this);
    resize(448, 323);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFrmMegaClip::showModel()
{
    // Blocked so that setting the row from the model does not call ListBox1Click, which would
    // select and reload once more.
    ListBox1->blockSignals(true);
    ListBox1->setCurrentRow(m_model.selected());
    ListBox1->blockSignals(false);
    SynEdit1->setPlainText(m_model.editorText);
}

void TFrmMegaClip::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The model is prepared before the view reads its row, its text and the OK caption.
    m_model.show();
    showModel();
    ListBox1->setFocus();
    btnOK->setText(m_model.okCaption());
}

void TFrmMegaClip::ListBox1Click()
{
    // The current row is -1 when no row is current, and then nothing is selected.
    if (ListBox1->currentRow() < 0)
        return;
    m_model.select(ListBox1->currentRow());
    showModel();
}

void TFrmMegaClip::btnOKClick()
{
    // The editor's text goes into the model before ok(), so ok() sees the edits.
    m_model.editorText = SynEdit1->toPlainText();
    m_model.ok();
    accept();
}

void TFrmMegaClip::BtnAnulujClick()
{
    m_model.cancel();
    reject();
}

bool TFrmMegaClip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Acts on the press and consumes it, so the focused control never sees Enter or Esc.
            btnOKClick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            BtnAnulujClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The window lives on the stack over the active window, and exec blocks until it closes; the
// outcome stays in the model.
void RunMegaClipWindow(MegaClipModel &model)
{
    TFrmMegaClip window(model, QApplication::activeWindow());
    window.exec();
}

} // namespace zolvi

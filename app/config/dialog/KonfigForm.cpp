/*
 * Builds and runs the configuration window: a tree of page captions, a stacked book of the pages
 * from the page table, and OK and Anuluj. Tree nodes and pages meet only through caption text,
 * compared without case against a property set when each page is made. OK stages every file into
 * one FileBatch, commits them together, tells each page it was written and asks the host to
 * reload; cancelling tells each page to cancel and puts back the highlighter colours the model
 * saved.
 */
#include "app/config/dialog/KonfigForm.h"

#include "app/config/dialog/KonfigHost.h"
#include "app/config/dialog/KonfigModel.h"
#include "app/config/dialog/KonfigPage.h"
#include "app/config/dialog/KonfigPageTable.h"
#include "platform/files/FileBatch.h"
#include "platform/desktop/AltLetters.h"
#include "platform/desktop/MessageService.h"
#include "platform/desktop/WindowSize.h"
#include "platform/desktop/TreeColumnName.h"
#include "platform/errors/Errors.h"
#include "platform/text/UserText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace zolvi {

namespace {

// -1 marks a heading, 0 a page; imageIndex reads it and KFTreeClick sends a heading on to its
// first page.
constexpr int ImageIndexRole = Qt::UserRole + 1;
// Holds each page's upper-cased caption; sameCaption still compares without case.
const char *const CaptionProperty = "konfigCaption";

struct TreeHeading
{
    const char *text;
    // Exactly five page names per heading, as the array's size fixes.
    std::array<const char *, 5> pages;
};

const TreeHeading kTree[] = {
    {"Główne", {"Widok", "Menu", "Paski narzędziowe", "Czcionki", "Integracja z systemem"}},
    {"Języki", {"Opcje HTML", "Znaczniki HTML", "Szablony kodu", "Szablony dokumentów", "Rozszerzenia"}},
};

// Qt's case-insensitive compare folds Unicode case, so "Języki" and "JĘZYKI" match.
bool sameCaption(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TKonfigForm::TKonfigForm(KonfigHost &host, QWidget *parent)
    : QDialog(parent), m_host(host), m_model(std::make_unique<KonfigModel>(host))
{
    setObjectName(QStringLiteral("KonfigForm"));
    setWindowTitle(QStringLiteral("Konfiguracja"));
    setModal(true);

    KFTree = new QTreeWidget(this);
    KFTree->setObjectName(QStringLiteral("KFTree"));
    KFTree->setHeaderHidden(true);
    KFTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KFTree->setFixedWidth(190);
    KFTree->setAccessibleName(QStringLiteral("Strony konfiguracji"));
    NameTreeColumn(KFTree);
    for (const TreeHeading &h : kTree) {
        auto *heading = new QTreeWidgetItem(KFTree, {QString::fromUtf8(h.text)});
        heading->setData(0, ImageIndexRole, -1);
        for (const char *page : h.pages) {
            auto *node = new QTreeWidgetItem(heading, {QString::fromUtf8(page)});
            node->setData(0, ImageIndexRole, 0);
        }
    }
    KFTree->expandAll();
    // The filter shows the page for a node reached by keys, which emits no itemClicked.
    KFTree->installEventFilter(this);
    connect(KFTree, &QTreeWidget::itemClicked, this, [this] { KFTreeClick(); });

    KFLabel = new QLabel(this);
    KFLabel->setObjectName(QStringLiteral("KFLabel"));
    KFLabel->setAlignment(Qt::AlignCenter);
    KFLabel->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; background-color: #c0c0c0; padding: 3px; }"));

    // Owned from the start: a page that fails to build leaves nothing behind.
    KFBook = new QStackedWidget(this);
    KFBook->setObjectName(QStringLiteral("KFBook"));
    for (const KonfigPageDef &def : konfigPages()) {
        QWidget *page = def.make(*m_model);
        page->setProperty(CaptionProperty, QString::fromUtf8(def.caption).toUpper());
        KFBook->addWidget(page);
    }

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    BtnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnAnuluj->setObjectName(QStringLiteral("BtnAnuluj"));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(BtnAnuluj, &QPushButton::clicked, this, [this] { BtnAnulujClick(); });

    // On a low screen the book scrolls.
    auto *bookArea = new QScrollArea(this);
    bookArea->setFrameShape(QFrame::NoFrame);
    bookArea->setWidgetResizable(true);
    bookArea->setFocusPolicy(Qt::NoFocus); // the focus goes to the fields, which the area scrolls into view
    bookArea->setWidget(KFBook);
    // The book is as tall as its shown page: the hidden ones ask for no room.
    const auto fitShownPage = [this](int shown) {
        for (int i = 0; i < KFBook->count(); ++i) {
            const auto policy = i == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            KFBook->widget(i)->setSizePolicy(policy, policy);
        }
    };
    connect(KFBook, &QStackedWidget::currentChanged, this, fitShownPage);
    auto *right = new QVBoxLayout;
    right->addWidget(KFLabel);
    right->addWidget(bookArea, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(KFTree);
    top->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(BtnAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // The book starts on its first page, the tree on "Widok".
    KFBook->setCurrentIndex(0);
    // The book is already on index 0, so setCurrentIndex(0) emits no currentChanged and the fit is
    // done by hand.
    fitShownPage(0);
    // The first heading's first child, which kTree makes "Widok".
    KFTree->setCurrentItem(KFTree->topLevelItem(0)->child(0));
    KFLabel->setText(KFTree->currentItem()->text(0));
    KeepAltLettersOutOfFields(this); // a hidden field's Alt key types nothing into the focused one
    m_comboBoxNames.nameWindowsComboBoxes();

    // Where the screen has room, at least as large as every page needs, so that no page scrolls; on a
    // small screen the book scrolls.
    QSize pages;
    // The largest width and the largest height any page needs, taken separately.
    for (int i = 0; i < KFBook->count(); ++i)
        pages = pages.expandedTo(KFBook->widget(i)->minimumSizeHint());
    resize(682, 505);
    // Activated so that size() minus bookArea's size measures what surrounds the book: a 682x505
    // window with a 470x420 book area leaves 212x85, and pages needing 500x450 ask for 712x535.
    layout->activate();
    const QSize own = QSize(682, 505).expandedTo(size() - bookArea->size() + pages);
    setFixedSize(SizeOnScreen(own, screen()).expandedTo(minimumSizeHint()));
    // Centred on the available area of its screen.
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

TKonfigForm::~TKonfigForm()
{
    // m_model is destroyed before the QDialog base deletes its children.
    delete KFBook; // the pages go before the model they edit
}

int TKonfigForm::imageIndex(const QTreeWidgetItem *node)
{
    // A null node reads as a heading.
    return node ? node->data(0, ImageIndexRole).toInt() : -1;
}

QWidget *TKonfigForm::pageByCaption(const QString &text) const
{
    for (int i = 0; i < KFBook->count(); ++i) {
        QWidget *page = KFBook->widget(i);
        // The first page in book order with that caption wins.
        if (sameCaption(page->property(CaptionProperty).toString(), text))
            return page;
    }
    return nullptr;
}

QWidget *TKonfigForm::currentPage() const
{
    return KFBook->currentWidget();
}

bool TKonfigForm::selectNode(const QString &text)
{
    // MatchExactly compares with case, unlike pageByCaption.
    const QList<QTreeWidgetItem *> found = KFTree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    KFTree->setCurrentItem(found.first());
    // Selecting by code emits no itemClicked, so the page is shown here.
    KFTreeClick();
    return true;
}

void TKonfigForm::KFTreeClick()
{
    QTreeWidgetItem *node = KFTree->currentItem();
    if (!node)
        return;
    // A heading with children stands for its first page: "Języki" shows "Opcje HTML".
    if (imageIndex(node) == -1 && node->childCount() > 0) {
        node = node->child(0);
        KFTree->setCurrentItem(node);
    }
    // A node with no matching page leaves the book where it was, though the label still changes.
    if (QWidget *page = pageByCaption(node->text(0)))
        KFBook->setCurrentWidget(page);
    KFLabel->setText(node->text(0));
}

bool TKonfigForm::eventFilter(QObject *watched, QEvent *event)
{
    // Key releases cover moves by arrow keys; the event still goes on to the tree.
    if (watched == KFTree && event->type() == QEvent::KeyRelease)
        KFTreeClick();
    return QDialog::eventFilter(watched, event);
}

bool TKonfigForm::runOkSteps(QString &failure)
{
    // Every file goes to a copy first; they replace the files only when all of them could be made.
    FileBatch batch;
    // A page that is not a KonfigPage, or a null one when no page has that caption, stages
    // nothing.
    auto pageStage = [&batch](QWidget *page) {
        if (auto *p = dynamic_cast<KonfigPage *>(page))
            p->stage(batch);
    };
    // Staging order is fixed: the menu page, the fonts, the main INI, the file types, the toolbar
    // page, then the other pages in book order.
    QWidget *menuPage = pageByCaption(QString::fromUtf8(KonfigMenuPage));
    QWidget *toolbarPage = pageByCaption(QString::fromUtf8(KonfigToolbarPage));
    pageStage(menuPage);
    m_model->stageFonts(batch);
    m_model->stageMainIni(batch);
    m_model->stageFileTypes(batch);
    pageStage(toolbarPage);
    for (int i = 0; i < KFBook->count(); ++i) {
        QWidget *page = KFBook->widget(i);
        // The menu and toolbar pages were staged above and are skipped so they are not staged
        // twice.
        if (page != menuPage && page != toolbarPage)
            pageStage(page);
    }
    QString failedFile;
    if (!batch.commit(failedFile, &failure))
        return false;
    // Pages hear they were written only after every file was committed.
    for (int i = 0; i < KFBook->count(); ++i)
        if (auto *p = dynamic_cast<KonfigPage *>(KFBook->widget(i)))
            p->written();
    return true;
}

void TKonfigForm::btnOKClick()
{
    // If the window is deleted during the steps below, self turns null and the window is neither
    // messaged about nor accepted.
    QPointer<TKonfigForm> self(this);
    QString failure;
    if (!runOkSteps(failure)) {
        // An empty failure text shows no message.
        if (self && !failure.isEmpty())
            messageService().showMessage(failure);
        return;
    }
    // The reload says itself which files it could not read and applies the rest; one that fails
    // otherwise keeps the running menus and toolbars, and the window stays open.
    try {
        m_host.reloadConfiguration();
    } catch (const Error &e) {
        messageService().showMessage(QString::fromUtf8("Zapisano konfigurację, ale nie mogę jej wczytać: %1\n"
                                                       "Program działa dalej z dotychczasowymi menu i paskami "
                                                       "narzędzi.")
                                         .arg(userText(e.message())));
        return;
    }
    // Accepted only after a reload that threw nothing.
    if (self)
        accept();
}

void TKonfigForm::BtnAnulujClick()
{
    reject();
}

void TKonfigForm::reject()
{
    // Pages cancel first; then the colours edited live on the highlighters are put back before the
    // window closes.
    for (int i = 0; i < KFBook->count(); ++i)
        if (auto *p = dynamic_cast<KonfigPage *>(KFBook->widget(i)))
            p->cancel();
    m_model->restoreHighlighters();
    QDialog::reject();
}

} // namespace zolvi

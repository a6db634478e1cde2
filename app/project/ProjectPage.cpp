/*
 * Builds the project page from three groups: the list of project files, the open project's facts,
 * and the project folder's tree with the two file lists. It wires every button and edit to
 * TProject. User edits flow to the project's setters. The project tells its host of changes, and
 * MainFormProjectHost passes them to showProject, which writes the model back into the widgets
 * while m_showing holds back the edit handlers. Handlers that ask the user something keep a
 * QPointer to the page and the project's Session, and act only if both are unchanged once the
 * modal question returns.
 */
#include "app/project/ProjectPage.h"

#include "app/config/DirListing.h"
#include "app/documents/DocumentKinds.h"
#include "app/mainwindow/ErrorHandler.h"
#include "app/mainwindow/MainForm.h"
#include "app/plugins/DialogLibraries.h"
#include "app/program/PathMacros.h"
#include "app/program/Program.h"
#include "app/program/TypedName.h"
#include "app/toolpages/ItemViewAccess.h"
#include "app/toolpages/SnippetsPage.h"
#include "platform/desktop/MessageService.h"
#include "platform/desktop/TreeColumnName.h"
#include "platform/files/PathLayer.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zolvi {

namespace {

const QString kYes = QStringLiteral("Tak");
const QString kNo = QStringLiteral("Nie");
// The project stores line breaks as CR LF while the comment box uses LF, so the comment is
// converted with this in both directions.
const QString kCrLf = QStringLiteral("\r\n");
const QString kSizeCaption = QStringLiteral("Rozmiar:");

// The one-line fields the user edits, with the project's text and setter.
struct EditField
{
    // Member pointers let one table drive both the wiring in the constructor and the copying of
    // texts in showProject.
    QLineEdit *TProjectPage::*edit;
    QString TProject::Page::*text;
    void (TProject::*set)(const QString &);
};
// Prj_Dir and Prj_Comment are not here: the folder is read-only and set through the chooser, and
// the comment is a multi-line box with its own line-break conversion.
const EditField kEditFields[] = {
    {&TProjectPage::Prj_Name, &TProject::Page::name, &TProject::SetName},
    {&TProjectPage::Prj_version, &TProject::Page::version, &TProject::SetVersion},
    {&TProjectPage::Prj_Autor, &TProject::Page::autor, &TProject::SetAutor},
    {&TProjectPage::Prj_CrDate, &TProject::Page::creationDate, &TProject::SetCreationDate},
    {&TProjectPage::Prj_LmDate, &TProject::Page::lastModified, &TProject::SetLastModified},
    {&TProjectPage::Prj_WebAdress, &TProject::Page::webAdress, &TProject::SetWebAdress},
};

template <class W>
W *named(const char *name, W *widget)
{
    // Returns the same widget, so a widget can be created, named and stored in one expression.
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton *button(const char *name, const char *caption)
{
    return named(name, new QPushButton(QString::fromUtf8(caption)));
}

// A label whose buddy is the field it names; a list takes its name from the caption itself.
QLabel *labelFor(const char *caption, QWidget *field)
{
    auto *label = new QLabel(QString::fromUtf8(caption));
    label->setBuddy(field);
    // For a list the accessible name is the caption without its mnemonic mark, e.g. "Pliki
    // a&utomatycznie otwierane" becomes "Pliki automatycznie otwierane".
    if (qobject_cast<QListWidget *>(field))
        field->setAccessibleName(label->text().remove(QLatin1Char('&')));
    return label;
}

// A field's caption: on one line where there is room, on two where the fields are short of it.
class CaptionLabel : public QLabel
{
public:
    explicit CaptionLabel(const QString &text) : QLabel(text) { setWordWrap(true); }
    QSize sizeHint() const override
    {
        QSize hint = QLabel::sizeHint();
        const QMargins m = contentsMargins();
        // The hint asks for the whole caption on one line, with the mnemonic '&' not measured and
        // the margin counted on both sides. Word wrap lets the layout fall back to two lines when
        // the grid cannot give that width.
        hint.setWidth(fontMetrics().size(Qt::TextShowMnemonic, text()).width() + m.left() + m.right() + 2 * margin());
        return hint;
    }
};

// A button whose caption alone does not say what it acts on.
QPushButton *button(const char *name, const char *caption, const char *accessibleName)
{
    QPushButton *b = button(name, caption);
    b->setAccessibleName(QString::fromUtf8(accessibleName));
    return b;
}

// The list is rebuilt only when its lines differ, so an unchanged list keeps its selection and
// scroll position across the frequent projectChanged calls.
void showLines(QListWidget *list, const QStringList &lines)
{
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    if (shown != lines) {
        list->clear();
        list->addItems(lines);
    }
}

// The files a folder's deletion takes with it: every entry but the folders themselves (a link counts
// as a file: it goes, its target stays).
qint64 filesUnder(const QString &folder)
{
    qint64 count = 0;
    // Without FollowSymlinks the iterator does not descend into a linked folder, so such a link is
    // counted once as a file.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        if (!entry.isDir() || entry.isSymLink())
            ++count;
    }
    return count;
}

// The question before a file or folder of the project goes from the disk: what goes, and for a folder
// that everything in it goes too.
QString deleteQuestion(const QString &path)
{
    const QFileInfo target(path);
    // A link to a folder is asked about as a file, matching filesUnder, which counts a link as one
    // entry.
    if (!target.isDir() || target.isSymLink())
        return QString::fromUtf8("Czy na pewno usunąć plik „%1”?").arg(path);
    return QString::fromUtf8("Czy na pewno usunąć katalog „%1” razem z całą jego zawartością? "
                             "Liczba usuwanych plików: %2.")
        .arg(path, QString::number(filesUnder(path)));
}

QString selectedLine(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    // The empty text stands for no selection; every caller returns early on it.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace

TProjectPage::TProjectPage(TMainForm1 &form, QWidget *parent) : QWidget(parent), m_form(form)
{
    setObjectName(QStringLiteral("tbProjekt"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    buildProjectsGroup(row);
    buildOptionsGroup(row);
    buildFilesGroup(row);

    // Each button is paired with its handler; the loop below connects them all in the same way.
    const std::pair<QPushButton *, void (TProjectPage::*)()> clicks[] = {
        {RxSpeedButton3, &TProjectPage::RxSpeedButton3Click},   {RxSpeedButton4, &TProjectPage::RxSpeedButton4Click},
        {RxSpeedButton5, &TProjectPage::RxSpeedButton5Click},   {RxSpeedButton6, &TProjectPage::RxSpeedButton6Click},
        {Btn_CloseProject, &TProjectPage::Btn_CloseProjectClick}, {RxSpeedButton10, &TProjectPage::RxSpeedButton10Click},
        {RxSpeedButton9, &TProjectPage::RxSpeedButton9Click},   {RxSpeedButton7, &TProjectPage::RxSpeedButton7Click},
        {RxSpeedButton8, &TProjectPage::RxSpeedButton8Click},   {AutoOpen_Buton, &TProjectPage::AutoOpen_ButonClick},
        {RxSpeedButton12, &TProjectPage::RxSpeedButton12Click}, {RxSpeedButton13, &TProjectPage::RxSpeedButton13Click},
    };
    for (const auto &[b, handler] : clicks)
        connect(b, &QPushButton::clicked, this, [this, h = handler] { guardedCall([this, h] { (this->*h)(); }); });
    for (const EditField &f : kEditFields) {
        QLineEdit *edit = this->*f.edit;
        // textEdited is emitted only for user edits, not for setText, so showProject's writes do
        // not come back here. fieldEdited still checks m_showing.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { guardedCall([this, edit] { fieldEdited(edit); }); });
    }
    // QPlainTextEdit::textChanged fires for setPlainText too, so the m_showing check is what stops
    // showProject from writing the comment back and marking the project modified.
    connect(Prj_Comment, &QPlainTextEdit::textChanged, this, [this] {
        TProject *p = project();
        if (m_showing || !p)
            return;
        guardedCall([this, p] { p->SetComment(Prj_Comment->toPlainText().replace(QLatin1Char('\n'), kCrLf)); });
    });
    connect(tvProject, &QTreeWidget::itemClicked, this, [this] { guardedCall([this] { tvProjectClick(); }); });
    // The arrow keys choose a node as a click does.
    connect(tvProject, &QTreeWidget::currentItemChanged, this, [this] { guardedCall([this] { tvProjectClick(); }); });
    // A folder's content is read when its node opens: a large folder never blocks the window.
    connect(tvProject, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *item) { guardedCall([this, item] { ReadDirectoryNode(tvProject, item); }); });
}

void TProjectPage::buildProjectsGroup(QBoxLayout *row)
{
    gbProjekty = named("gbProjekty", new QGroupBox(QStringLiteral(" Projekty: ")));
    lbProjekty = named("lbProjekty", new QListWidget);
    lbProjekty->setAccessibleName(QStringLiteral("Projekty"));
    showFullTextAsToolTip(lbProjekty);
    RxSpeedButton3 = button("RxSpeedButton3", "Nowy", "Nowy projekt");
    RxSpeedButton4 = button("RxSpeedButton4", "Zapisz", "Zapisz projekt");
    RxSpeedButton5 = button("RxSpeedButton5", "Usuń", "Usuń projekt");
    RxSpeedButton6 = button("RxSpeedButton6", "Otwórz", "Otwórz projekt");
    Btn_CloseProject = button("Btn_CloseProject", "Zamknij", "Zamknij projekt");
    auto *buttons = new QGridLayout;
    buttons->addWidget(RxSpeedButton3, 0, 0);
    buttons->addWidget(RxSpeedButton6, 0, 1);
    buttons->addWidget(RxSpeedButton4, 1, 0);
    buttons->addWidget(Btn_CloseProject, 1, 1);
    // The delete button spans both columns of the last row.
    buttons->addWidget(RxSpeedButton5, 2, 0, 1, 2);
    auto *lay = new QVBoxLayout(gbProjekty);
    lay->addWidget(lbProjekty, 1);
    lay->addLayout(buttons);
    gbProjekty->setMaximumWidth(160);
    row->addWidget(gbProjekty);
}

void TProjectPage::buildOptionsGroup(QBoxLayout *row)
{
    Prj_options = named("Prj_options", new QGroupBox(QStringLiteral(" Aktualny projekt: ")));
    Prj_Name = named("Prj_Name", new QLineEdit);
    Prj_version = named("Prj_version", new QLineEdit);
    Prj_Dir = named("Prj_Dir", new QLineEdit);
    // The folder is changed only through the chooser button, RxSpeedButton10Click, which goes
    // through SetDir.
    Prj_Dir->setReadOnly(true);
    RxSpeedButton10 = button("RxSpeedButton10", "...");
    RxSpeedButton10->setToolTip(QStringLiteral("Wybierz katalog projektu"));
    RxSpeedButton10->setAccessibleName(QStringLiteral("Wybierz katalog projektu"));
    RxSpeedButton10->setFixedWidth(32);
    Prj_Autor = named("Prj_Autor", new QLineEdit);
    Prj_CrDate = named("Prj_CrDate", new QLineEdit);
    Prj_LmDate = named("Prj_LmDate", new QLineEdit);
    for (QLineEdit *date : {Prj_CrDate, Prj_LmDate})
        date->setInputMask(QStringLiteral("9999.99.99"));
    Prj_WebAdress = named("Prj_WebAdress", new QLineEdit);
    // This text is the box's initial content, not a placeholder; showProject replaces it with the
    // project's comment.
    Prj_Comment = named("Prj_Comment", new QPlainTextEdit(QStringLiteral("Wpisz tu opis projektu")));
    Prj_Comment->setTabChangesFocus(true);

    auto *dir = new QHBoxLayout;
    dir->setContentsMargins(0, 0, 0, 0);
    dir->addWidget(Prj_Dir, 1);
    dir->addWidget(RxSpeedButton10);
    auto *grid = new QGridLayout;
    const std::pair<const char *, QWidget *> fields[] = {
        // Mnemonics clear of the main menu's (P, E, D, O, R).
        {"&Nazwa:", Prj_Name},       {"&Wersja:", Prj_version},
        {"Kata&log:", Prj_Dir},      {"&Autor:", Prj_Autor},
        {"Da&ta powstania:", Prj_CrDate}, {"Data ostatniej &modyfikacji:", Prj_LmDate},
        {"Adres &internetowy:", Prj_WebAdress},
    };
    int r = 0;
    for (const auto &[caption, field] : fields) {
        auto *label = new CaptionLabel(QString::fromUtf8(caption));
        label->setBuddy(field);
        // Each field keeps its preferred width, so under pressure the CaptionLabel wraps before
        // the field shrinks.
        field->setMinimumWidth(field->sizeHint().width()); // the caption gives way first
        grid->addWidget(label, r, 0);
        if (field == Prj_Dir)
            grid->addLayout(dir, r, 1);
        else
            grid->addWidget(field, r, 1);
        ++r;
    }
    auto *lay = new QVBoxLayout(Prj_options);
    lay->addLayout(grid);
    lay->addWidget(labelFor("&Komentarz:", Prj_Comment));
    lay->addWidget(Prj_Comment, 1);
    // The group stays disabled until showProject applies the page's optionsEnabled.
    Prj_options->setEnabled(false);
    row->addWidget(Prj_options, 3); // the fields get the room the file lists can spare
}

void TProjectPage::buildFilesGroup(QBoxLayout *row)
{
    Prj_Files = named("Prj_Files", new QGroupBox(QStringLiteral(" Pliki projektu: ")));
    RxSpeedButton9 = button("RxSpeedButton9", "Edytuj", "Edytuj zaznaczony plik");
    RxSpeedButton7 = button("RxSpeedButton7", "Edytuj przy otwarciu projektu");
    RxSpeedButton8 = button("RxSpeedButton8", "Usuń", "Usuń zaznaczony plik lub katalog z dysku");
    RxSpeedButton8->setToolTip(QString::fromUtf8("Usuń zaznaczony plik lub katalog z dysku"));
    lb_prSize = named("lb_prSize", new QLabel(kSizeCaption));
    tvProject = named("tvProject", new QTreeWidget);
    tvProject->setHeaderHidden(true);
    tvProject->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvProject->setAccessibleName(QStringLiteral("Pliki projektu"));
    NameTreeColumn(tvProject);
    scrollSideways(tvProject);
    tvProject->setItemDelegate(NewNodeImages(m_form.ilTypes, tvProject));
    Prj_open = named("Prj_open", new QListWidget);
    AutoOpen_Buton = button("AutoOpen_Buton", "-");
    AutoOpen_Buton->setAccessibleName(QStringLiteral("Usuń plik automatycznie otwierany"));
    Prj_append = named("Prj_append", new QListWidget);
    // One line per entry: a project of many files lays its lists out without measuring every line.
    for (QListWidget *list : {Prj_open, Prj_append}) {
        list->setUniformItemSizes(true);
        list->setMinimumHeight(3 * list->fontMetrics().height()); // the group fits a low screen
    }
    RxSpeedButton13 = button("RxSpeedButton13", "+");
    RxSpeedButton13->setAccessibleName(QString::fromUtf8("Dołącz pliki"));
    RxSpeedButton12 = button("RxSpeedButton12", "-");
    RxSpeedButton12->setAccessibleName(QString::fromUtf8("Usuń plik dołączony"));
    for (QPushButton *small : {AutoOpen_Buton, RxSpeedButton13, RxSpeedButton12})
        small->setFixedWidth(28);

    auto *buttons = new QGridLayout;
    buttons->addWidget(RxSpeedButton9, 0, 0);
    buttons->addWidget(RxSpeedButton8, 0, 1);
    buttons->addWidget(RxSpeedButton7, 1, 0, 1, 2);
    auto listRow = [](QListWidget *list, std::initializer_list<QPushButton *> side) {
        auto *h = new QHBoxLayout;
        h->addWidget(list, 1);
        auto *v = new QVBoxLayout;
        for (QPushButton *b : side)
            v->addWidget(b);
        v->addStretch(1);
        h->addLayout(v);
        return h;
    };
    auto *lay = new QVBoxLayout(Prj_Files);
    lay->addLayout(buttons);
    lay->addWidget(lb_prSize);
    lay->addWidget(tvProject, 3);
    lay->addWidget(labelFor("Pliki a&utomatycznie otwierane", Prj_open));
    lay->addLayout(listRow(Prj_open, {AutoOpen_Buton}), 1);
    lay->addWidget(labelFor("Pliki dołą&czone", Prj_append));
    lay->addLayout(listRow(Prj_append, {RxSpeedButton13, RxSpeedButton12}), 1);
    // Disabled like the options group until showProject enables both from optionsEnabled.
    Prj_Files->setEnabled(false);
    row->addWidget(Prj_Files, 2);
}

// This may be null; every handler checks it before use.
TProject *TProjectPage::project() const
{
    return m_form.Project;
}

void TProjectPage::showProject()
{
    const TProject *p = project();
    if (!p)
        return;
    // Set while the widgets take the model's texts, so the change signals they emit do not call
    // the setters back. The scope guard clears it on every exit.
    m_showing = true;
    const auto done = qScopeGuard([this] { m_showing = false; });
    const TProject::Page &page = p->page();
    for (const EditField &f : kEditFields) {
        QLineEdit *edit = this->*f.edit;
        // Each widget is written only when its text differs, which keeps the cursor position in
        // the field the user is typing in.
        if (edit->text() != page.*f.text)
            edit->setText(page.*f.text);
    }
    if (Prj_Dir->text() != page.dir)
        Prj_Dir->setText(page.dir);
    QString comment = page.comment;
    // The conversion turns "a\r\nb" into two lines in the box, and the handler in the constructor
    // converts it back on edit.
    comment.replace(kCrLf, QStringLiteral("\n"));
    if (Prj_Comment->toPlainText() != comment)
        Prj_Comment->setPlainText(comment);
    showLines(Prj_open, p->autoOpenedFiles().toStringList());
    showLines(Prj_append, p->externalFiles().toStringList());
    Prj_options->setEnabled(page.optionsEnabled);
    Prj_Files->setEnabled(page.optionsEnabled);
}

void TProjectPage::showFolder(const QString &folder)
{
    // The bumped generation lets RxSpeedButton8Click see that the tree was rebuilt while its
    // question was open and that its item pointer is gone.
    ++m_treeGeneration;
    tvProject->clear();
    lb_prSize->setText(kSizeCaption); // no file of the tree is selected any more
    if (!folder.isEmpty())
        FillDirectoryLevel(folder, QStringLiteral("*.*;"), tvProject, nullptr, true);
}

void TProjectPage::fieldEdited(QLineEdit *field)
{
    TProject *p = project();
    if (m_showing || !p)
        return;
    // The setter of the matching table row is called, and per the project's contract it also marks
    // the project modified.
    for (const EditField &f : kEditFields) {
        if (this->*f.edit == field)
            (p->*f.set)(field->text());
    }
}

QString TProjectPage::selectedNodePath(bool filesOnly) const
{
    const QTreeWidgetItem *node = tvProject->currentItem();
    // Returns empty when no node is current, or when only files are wanted and the node is not a
    // file node.
    if (!node || (filesOnly && TreeNodeStateIndex(node) != FileNode))
        return QString();
    return TreeNodePath(QString(), node, 0);
}

TProject *TProjectPage::sameProject(int session) const
{
    TProject *p = project();
    // Returns the project only if no open or close happened since `session` was taken; otherwise
    // null, so a late answer acts on nothing.
    return p && p->Session() == session ? p : nullptr;
}

bool TProjectPage::askSaveOpenProject()
{
    // The modal question may outlive the page, so it is checked again through the QPointer once
    // the question returns.
    QPointer<TProjectPage> self(this);
    const bool save = CallUIGetBoolean(QStringLiteral("Czy zapisać otwarty projekt?"), kYes, kNo);
    // The result is true only when the caller may go on: the user declined to save, or the save
    // succeeded, and both page and project still exist.
    if (!self || !project())
        return false;
    // A project that could not be saved stays open: closing it would lose what was not written.
    if (save && project()->Save() != ProjectOk)
        return false;
    return self && project();
}

void TProjectPage::RxSpeedButton3Click()
{
    if (!project())
        return;
    // The question is asked only for an open, modified project; otherwise the caller goes straight
    // on.
    if (project()->Enabled && project()->Modified && !askSaveOpenProject())
        return;
    // The open project is closed before the name is asked, so cancelling the name dialog leaves no
    // project open.
    project()->Close();
    QPointer<TProjectPage> self(this);
    QString name = QStringLiteral("nowy projekt");
    if (!CallUIGetText(QString::fromUtf8("Podaj nazwę projektu"), name) || !self || !project())
        return;
    if (!AcceptTypedName(name))
        return;
    // The name "abc" gives "$Projekty\abc.zpr". Only ProjectExists is reported here; any other
    // result is left unreported.
    if (project()->New(QStringLiteral("$Projekty\\") + name + QStringLiteral(".zpr")) == ProjectExists)
        messageService().showMessage(QString::fromUtf8("Projekt o nazwie \"%1\" już istnieje.").arg(name));
}

void TProjectPage::RxSpeedButton4Click()
{
    if (project())
        project()->Save();
}

void TProjectPage::RxSpeedButton5Click()
{
    TProject *p = project();
    if (!p)
        return;
    // The project deleted is the one chosen in the list; without a chosen line, the open one.
    const QString line = selectedLine(lbProjekty);
    // Without a chosen line, the open project's file name is used only to word the question; the
    // deletion then goes through Remove.
    const QString name = !line.isEmpty() ? line : p->Enabled ? QFileInfo(nativePath(p->FileName)).fileName() : QString();
    if (name.isEmpty())
        return;
    const int session = p->Session();
    QPointer<TProjectPage> self(this);
    const bool yes =
        CallUIGetBoolean(QString::fromUtf8("Czy na pewno usunąć ten projekt „%1”?").arg(name), kYes, kNo);
    // Nothing is deleted unless the user said yes, the page still exists, and the same project
    // session is still open.
    TProject *still = yes && self ? sameProject(session) : nullptr;
    // No chosen line means the open project is removed; a chosen line goes to RemoveListed, which
    // handles both the open project's file and another project's file.
    if (still && line.isEmpty())
        still->Remove();
    else if (still)
        still->RemoveListed(line);
}

void TProjectPage::RxSpeedButton6Click()
{
    const QString line = selectedLine(lbProjekty);
    if (line.isEmpty() || !project())
        return;
    // A project that is open is offered for saving even when unmodified; declining or a failed
    // save stops the open.
    if (project()->Enabled && !askSaveOpenProject())
        return;
    project()->Close();
    // The listed name already carries its extension, so it is appended to the expanded
    // "$Projekty\" folder as it stands.
    project()->Load(FormatPath(QStringLiteral("$Projekty\\")) + line);
}

void TProjectPage::Btn_CloseProjectClick()
{
    if (!project())
        return;
    QPointer<TProjectPage> self(this);
    // Only a modified project is saved first; if the save fails, the close is skipped.
    if (project()->Enabled && project()->Modified && project()->Save() != ProjectOk)
        return; // stays open with what could not be written
    if (self && project())
        project()->Close();
}

void TProjectPage::RxSpeedButton10Click()
{
    if (!m_form.Program || !project())
        return;
    // The chooser starts in the project's folder when it has one.
    const QString start = nativePath(FormatPath(project()->GetDir()));
    const int session = project()->Session();
    QPointer<TProjectPage> self(this);
    QString folder;
    // The chosen folder is applied only if the program answered, the page lives, and the session
    // is the one the chooser was opened for.
    if (m_form.Program->SpecialString(QStringLiteral("GetDirDlg"), start, folder) && self && sameProject(session))
        project()->SetDir(folder);
}

void TProjectPage::tvProjectClick()
{
    const QString node = selectedNodePath(true);
    const QFileInfo file(node.isEmpty() || !project() ? QString() : nativePath(project()->PathInFolder(node)));
    // The size is shown in whole KB, rounded down: 2047 bytes shows as "Rozmiar: 1 KB". A folder
    // or no selection clears the label.
    lb_prSize->setText(file.isFile() ? QStringLiteral("Rozmiar: %1 KB").arg(file.size() / 1024) : QString());
}

void TProjectPage::RxSpeedButton9Click()
{
    const QString node = selectedNodePath(true);
    // PathInFolder is empty without a project folder, and then nothing is opened.
    if (!node.isEmpty() && project() && !project()->PathInFolder(node).isEmpty())
        MakeNewDoc(-1, nativePath(project()->PathInFolder(node)));
}

void TProjectPage::RxSpeedButton7Click()
{
    const QString node = selectedNodePath(true);
    if (!node.isEmpty() && project())
        project()->AddAutoOpenedFile(QStringLiteral("{$PRJ}") + node);
}

void TProjectPage::RxSpeedButton8Click()
{
    const QString node = selectedNodePath(false);
    if (node.isEmpty() || !project())
        return;
    const int generation = m_treeGeneration;
    // The item is taken before the question so that only the node the user was asked about can be
    // removed from the tree.
    QTreeWidgetItem *item = tvProject->currentItem();
    QPointer<TProjectPage> self(this);
    if (!CallUIGetBoolean(deleteQuestion(nativePath(project()->PathInFolder(node))), kYes, kNo))
        return;
    // The tree may have been filled again while the question was open: then the node is gone.
    if (!self || !project() || generation != m_treeGeneration)
        return;
    // The node leaves the tree only if DeleteFromFolder says so and the tree was not rebuilt while
    // the files were being deleted.
    if (project()->DeleteFromFolder(node) && self && generation == m_treeGeneration)
        delete item;
}

void TProjectPage::AutoOpen_ButonClick()
{
    const QString line = selectedLine(Prj_open);
    if (!line.isEmpty() && project())
        project()->RemoveAutoOpenedFile(line);
}

void TProjectPage::RxSpeedButton12Click()
{
    const QString line = selectedLine(Prj_append);
    if (!line.isEmpty() && project())
        project()->RemoveExternalFile(line);
}

void TProjectPage::RxSpeedButton13Click()
{
    if (!project() || !m_form.UI)
        return;
    const int session = project()->Session();
    QPointer<TProjectPage> self(this);
    QString files;
    // The picker starts in the unexpanded project folder; the files chosen come back as one text
    // of CR LF separated paths.
    if (m_form.UI->UILoadFile(project()->GetDir(), -1, QStringLiteral("*.*;"), true, QStringLiteral("Wybierz plik"),
                               files)
        && self && sameProject(session))
        project()->AddExternalFiles(files.split(kCrLf, Qt::SkipEmptyParts));
}

// The host runs outside the page, so it reaches the widgets through the form and checks each one
// exists before use.
void MainFormProjectHost::refillProjectList()
{
    if (!m_form.lbProjekty)
        return;
    m_form.lbProjekty->clear();
    m_form.lbProjekty->addItems(TProject::ProjectFileNames());
}

void MainFormProjectHost::openAutoOpened(const QString &file)
{
    // The stored entry may hold macros such as "{$PRJ}"; FormatPath expands them before the
    // document is opened as kind -1.
    MakeNewDoc(-1, nativePath(FormatPath(file)));
}

void MainFormProjectHost::projectFolderChanged(const QString &folder)
{
    // The page may not exist yet when the project reports its folder; then the call does nothing.
    if (m_form.ProjectPage)
        m_form.ProjectPage->showFolder(folder);
}

void MainFormProjectHost::projectChanged()
{
    // The project may report changes before the page is built; showProject runs only once it
    // exists.
    if (m_form.ProjectPage)
        m_form.ProjectPage->showProject();
}

} // namespace zolvi

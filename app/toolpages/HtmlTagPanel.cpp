/*
 * Lets the user pick a tag scheme and browse its tags, a tag's parameters and a parameter's values
 * in three linked lists, inserting the chosen item into the current document of DocumentHost. A
 * click in each list fills the next one from the scheme named in the combo box; double clicks and
 * Enter insert text, and arrow keys act as clicks through KeyedList. showSelectedTag caches its
 * last reading in m_shown, so HtmlEditorKeyUp, which follows the tag at the caret as keys are
 * released, does not reread the scheme's files while the caret stays in one tag. Each handler
 * connected in the constructor runs inside guardedCall.
 */
#include "app/toolpages/HtmlTagPanel.h"

#include "app/documents/DocumentHost.h"
#include "app/documents/EditorControl.h"
#include "app/mainwindow/ErrorHandler.h"
#include "app/documents/TagPosition.h"
#include "app/toolpages/TagSchemes.h"
#include "app/documents/TextFile.h"
#include "app/config/Configuration.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

namespace zolvi {

namespace {

// A list used from the keyboard as with the mouse: Enter acts as a double click on the current
// item, and a key that moves the current item acts as a click on the item it lands on.
class KeyedList : public QListWidget
{
public:
    std::function<void()> movedByKey;
    std::function<void()> enterPressed;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // Enter counts only without modifiers and on a current item that is also selected; it is
        // then consumed and not passed on to the list.
        if (enter && event->modifiers() == Qt::NoModifier && currentItem() && currentItem()->isSelected()) {
            if (enterPressed)
                enterPressed();
            return;
        }
        // The current item is compared before and after the default handling, so a key that leaves
        // it where it was calls nothing.
        const QListWidgetItem *before = currentItem();
        QListWidget::keyPressEvent(event);
        if (currentItem() != before && movedByKey)
            movedByKey();
    }
};

KeyedList *namedList(const char *name)
{
    auto *list = new KeyedList;
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

QWidget *captioned(const QString &caption, QWidget *list)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto *label = new QLabel(caption);
    label->setBuddy(list);
    list->setAccessibleName(caption); // a view takes no name from its label
    layout->addWidget(label);
    layout->addWidget(list);
    return box;
}

QString selectedText(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    // A current item that is not selected counts as no selection, as after clearSelection in
    // HtmlEditorKeyUp.
    return item && item->isSelected() ? item->text() : QString();
}

bool hasSelection(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item && item->isSelected();
}

void fill(QListWidget *list, const QStringList &lines)
{
    list->clear();
    list->addItems(lines);
}

} // namespace

THtmlTagPanel::THtmlTagPanel(DocumentHost &host, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
{
    cbHTMLTagsDir = new QComboBox;
    cbHTMLTagsDir->setObjectName(QStringLiteral("cbHTMLTagsDir"));
    cbHTMLTagsDir->setAccessibleName(QString::fromUtf8("Schemat znaczników"));
    KeyedList *tags = namedList("HTML_Tags");
    KeyedList *params = namedList("HTML_Params");
    KeyedList *values = namedList("HTML_Values");
    HTML_Tags = tags;
    HTML_Params = params;
    HTML_Values = values;

    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(captioned(QStringLiteral("Tagi"), HTML_Tags));
    splitter->addWidget(captioned(QStringLiteral("Parametry"), HTML_Params));
    splitter->addWidget(captioned(QString::fromUtf8("Wartości"), HTML_Values));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cbHTMLTagsDir);
    layout->addWidget(splitter, 1);

    // Unreadable scheme files raise a file error that the default handler shows.
    using Handler = void (THtmlTagPanel::*)();
    // Turns a member handler into a no-argument callable run inside guardedCall; when connected to
    // itemClicked the item argument is dropped, since each handler reads the current item itself.
    const auto guarded = [this](Handler h) { return [this, h] { guardedCall([this, h] { (this->*h)(); }); }; };
    connect(cbHTMLTagsDir, &QComboBox::currentIndexChanged, this, guarded(&THtmlTagPanel::cbHTMLTagsDirChange));
    connect(HTML_Tags, &QListWidget::itemClicked, this, guarded(&THtmlTagPanel::HTML_TagsClick));
    connect(HTML_Tags, &QListWidget::itemDoubleClicked, this, guarded(&THtmlTagPanel::HTML_TagsDblClick));
    connect(HTML_Params, &QListWidget::itemClicked, this, guarded(&THtmlTagPanel::HTML_ParamsClick));
    connect(HTML_Params, &QListWidget::itemDoubleClicked, this, guarded(&THtmlTagPanel::HTML_ParamsDblClick));
    connect(HTML_Values, &QListWidget::itemClicked, this, guarded(&THtmlTagPanel::HTML_ValuesClick));
    // Keyboard moves in the tag list show parameters as a click does, and Enter inserts as a
    // double click does.
    tags->movedByKey = guarded(&THtmlTagPanel::HTML_TagsClick);
    tags->enterPressed = guarded(&THtmlTagPanel::HTML_TagsDblClick);
    // The arrow keys show a parameter's values and leave the focus in the list, to go on choosing.
    params->movedByKey = guarded(&THtmlTagPanel::showSelectedParamValues);
    params->enterPressed = guarded(&THtmlTagPanel::HTML_ParamsDblClick);
    // Enter on a value inserts it, as a click does; the value list has no double-click handler.
    values->enterPressed = guarded(&THtmlTagPanel::HTML_ValuesClick);
}

QString THtmlTagPanel::scheme() const
{
    return cbHTMLTagsDir->currentText();
}

void THtmlTagPanel::cbHTMLTagsDirChange()
{
    // Each change of scheme builds a TagScheme for the newly chosen name and refills the tag list
    // from it.
    fill(HTML_Tags, TagScheme(scheme()).Tags());
}

void THtmlTagPanel::HTML_TagsClick()
{
    showSelectedTag(false);
}

void THtmlTagPanel::showSelectedTag(bool typing)
{
    if (!hasSelection(HTML_Tags))
        return;
    const QString tag = selectedText(HTML_Tags);
    const QString name = scheme();
    // A click always rereads; typing rereads only when the tag or the scheme differs from the
    // cached reading, so keys typed inside one table tag read the files once.
    if (!typing || tag != m_shown.tag || name != m_shown.scheme) {
        const TagScheme tags(name);
        const QStringList params = tags.Params(tag);
        const TagHelp help = tags.Help(tag);
        m_shown = {name, tag, params, help.format, help.text};
    }
    // The parameters and the hint are shown from the cache on both paths, so a reused reading
    // looks the same as a fresh one.
    fill(HTML_Params, m_shown.params);
    if (showHint)
        showHint(m_shown.helpFormat, m_shown.helpText);
}

void THtmlTagPanel::HTML_TagsDblClick()
{
    // The click runs first, so the parameters and description are shown before insertion; for the
    // tag "a" the inserted text is "<a ".
    HTML_TagsClick();
    if (hasSelection(HTML_Tags))
        insertText(QLatin1Char('<') + selectedText(HTML_Tags) + QLatin1Char(' '), false);
}

void THtmlTagPanel::HTML_ParamsClick()
{
    if (!hasSelection(HTML_Params))
        return;
    // Unlike the arrow keys, a click hands the focus back to the document, so typing goes on
    // there.
    showSelectedParamValues();
    if (TTextFile *doc = m_host.current())
        doc->SetFocus();
}

void THtmlTagPanel::showSelectedParamValues()
{
    if (hasSelection(HTML_Params))
        fill(HTML_Values, TagScheme(scheme()).Values(selectedText(HTML_Params)));
}

void THtmlTagPanel::HTML_ParamsDblClick()
{
    HTML_ParamsClick();
    // For the parameter "href" this inserts "href=" with the caret after it.
    if (hasSelection(HTML_Params))
        insertText(selectedText(HTML_Params) + QLatin1Char('='), false);
}

void THtmlTagPanel::HTML_ValuesClick()
{
    if (hasSelection(HTML_Values))
        insertText(QLatin1Char('"') + selectedText(HTML_Values) + QLatin1Char('"'), true);
}

void THtmlTagPanel::insertText(const QString &text, bool keepSelected)
{
    TTextFile *doc = m_host.current();
    if (!doc)
        return;
    // Selection start reads 1-based and is set 0-based.
    const int at = doc->GetSelStart();
    doc->SetSelectedText(text);
    if (!keepSelected)
        doc->SetSelStart(at - 1 + int(text.size()));
    doc->SetFocus();
}

void THtmlTagPanel::HtmlEditorKeyUp(int key)
{
    TTextFile *doc = m_host.current();
    if (doc && doc->Editor) {
        // These keep their defaults unless CheckInTag sets them; any exception while reading is
        // treated as not being in a tag.
        bool inTag = false;
        int tagStart = 0;
        QString tagName;
        try {
            // Reads the editor's buffer from the nearest bracket before the caret only: typing costs
            // the same in a page of any size.
            CheckInTag(doc->GetSelStart() - 1, EditorTagText(*doc->Editor), inTag, tagStart, tagName);
        } catch (...) {
            inTag = false;
        }
        if (inTag) {
            // With an empty tag list, the tag at the caret is not looked up.
            if (HTML_Tags->count() > 0) {
                // MatchFixedString matches the whole name without regard to case, so "TABLE" at
                // the caret finds "table".
                const QList<QListWidgetItem *> found = HTML_Tags->findItems(tagName, Qt::MatchFixedString);
                HTML_Tags->clearSelection();
                // An unknown tag leaves no current item; after clearSelection, showSelectedTag
                // then finds no selection and leaves the lists as they were.
                HTML_Tags->setCurrentItem(found.isEmpty() ? nullptr : found.first());
                showSelectedTag(true);
            }
        } else if (programConfig().DynamicPreviewMode == QLatin1String("SimpleHTML") && showHint) {
            try {
                showHint(QStringLiteral("SimpleHTML"), doc->GetText());
            } catch (...) {
            }
        }
    }
    // The status bar update runs for every key, whether or not there is a current document.
    if (statusKeyUp)
        statusKeyUp(key);
}

} // namespace zolvi

/*
 * Builds the tag-scheme page: a scheme chooser on its own row, three lists for tags, parameters
 * and values, each with "+" and "-" buttons, and two description tabs with save buttons. Every
 * button, scheme activation and tag or parameter choice calls the TagSchemeEditor through run. run
 * records the chosen tag and both descriptions, executes the command, then redraws the widgets
 * from the model through refresh. The model holds all the state. The redraw blocks the lists'
 * signals, and the chooser only answers activated, so refilling the widgets is never taken for a
 * user's choice.
 */
#include "app/config/editors/TagSchemePage.h"

#include "platform/desktop/ListChoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zolvi {

namespace {

// The caller lays the button out and connects it; here it only gets its object name, caption and
// accessible name.
QToolButton *button(const char *name, const QString &text, const QString &accessibleName)
{
    auto *b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setAccessibleName(accessibleName);
    return b;
}

// Gives the row texts in order, so setList can compare what is shown with the model's lines.
QStringList linesOf(const QListWidget *list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

// Shows the model's lines with `selected` chosen. A choice the program makes is no user's choice: it
// loads nothing. A list that already shows the lines keeps them (it may be the one being chosen in).
void setList(QListWidget *list, const QStringList &items, const QString &selected)
{
    // Blocks the list's signals for the whole function, so clearing, refilling and setting the
    // current row emit nothing that could load a tag or parameter.
    const QSignalBlocker quiet(list);
    if (linesOf(list) != items) {
        list->clear();
        list->addItems(items);
    }
    const QList<QListWidgetItem *> found = list->findItems(selected, Qt::MatchExactly);
    // No row is current when `selected` is empty or absent from the lines; the values list is
    // always passed an empty name, so it never shows a chosen value.
    list->setCurrentItem(!selected.isEmpty() && !found.isEmpty() ? found.first() : nullptr);
}

} // namespace

TagSchemePage::TagSchemePage(QString schemesFolder, SchemePrompts prompts, QWidget *parent)
    : QWidget(parent), m_editor(std::move(schemesFolder), std::move(prompts))
{
    auto *grid = new QGridLayout(this);
    m_schemes = new QComboBox;
    m_schemes->setObjectName(QStringLiteral("cbKFTagSchemes"));
    m_tags = new QListWidget;
    m_tags->setObjectName(QStringLiteral("lbKFHTMLTags"));
    m_params = new QListWidget;
    m_params->setObjectName(QStringLiteral("lbKFHTMLParams"));
    m_values = new QListWidget;
    m_values->setObjectName(QStringLiteral("lbKFHTMLValues"));

    // Holds one list with its label, the object names of its two buttons and the model calls those
    // buttons run.
    struct Group
    {
        QString label;
        QWidget *list;
        const char *plus;
        const char *minus;
        std::function<void()> add;
        std::function<void()> remove;
    };
    const Group groups[] = {
        {QStringLiteral("&Schematy:"), m_schemes, "RxSpeedButton1", "RxSpeedButton2",
         [this] { m_editor.addScheme(); }, [this] { m_editor.removeScheme(); }},
        {QStringLiteral("&Znaczniki:"), m_tags, "RxSpeedButton3", "RxSpeedButton4",
         [this] { m_editor.addTag(); }, [this] { m_editor.removeTag(); }},
        {QStringLiteral("&Parametry:"), m_params, "RxSpeedButton5", "RxSpeedButton6",
         [this] { m_editor.addParam(); }, [this] { m_editor.removeParam(); }},
        {QStringLiteral("&Wartości:"), m_values, "RxSpeedButton7", "RxSpeedButton8",
         [this] { m_editor.addValue(); },
         [this] {
             // Removes the value on the line ChosenLine gives when the button is clicked; when it
             // gives none, nothing is called.
             if (const QListWidgetItem *item = ChosenLine(m_values))
                 m_editor.removeValue(item->text());
         }},
    };
    int column = 0;
    for (const Group &g : groups) {
        // The scheme chooser is the one group laid out apart; the other three take grid columns 0,
        // 1 and 2 in array order.
        const bool schemes = g.list == m_schemes;
        auto *label = new QLabel(g.label);
        label->setBuddy(g.list);
        // The label without its mnemonic ampersand names the list and both buttons, e.g.
        // "&Znaczniki:" gives "Znaczniki:" and the button name "Dodaj: Znaczniki:".
        const QString name = QString(g.label).remove(QLatin1Char('&'));
        g.list->setAccessibleName(name);
        auto *plus = button(g.plus, QStringLiteral("+"), QStringLiteral("Dodaj: ") + name);
        auto *minus = button(g.minus, QStringLiteral("-"), QStringLiteral("Usuń: ") + name);
        // Buttons go through run, so the view is redrawn from the model after the command, even
        // when the command refused.
        connect(plus, &QToolButton::clicked, this, [this, add = g.add] { run(add); });
        connect(minus, &QToolButton::clicked, this, [this, remove = g.remove] { run(remove); });
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(plus);
        buttons->addWidget(minus);
        buttons->addStretch(1);
        if (schemes) {
            // The chooser takes a row of its own, as wide as the page: a scheme's name shows whole.
            auto *row = new QHBoxLayout;
            row->addWidget(label);
            row->addWidget(g.list, 1);
            row->addLayout(buttons);
            grid->addLayout(row, 0, 0, 1, 3);
            continue;
        }
        grid->addWidget(label, 1, column);
        grid->addWidget(g.list, 2, column, Qt::AlignTop);
        grid->addLayout(buttons, 3, column);
        ++column;
    }
    m_schemes->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Keeps the chooser at least twelve characters wide, however short the scheme names are.
    m_schemes->setMinimumContentsLength(12);
    for (QListWidget *list : {m_tags, m_params, m_values})
        list->setMinimumHeight(140);

    auto *describe = new QLabel(QStringLiteral("&Opis:"));
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("KFHTMLDescriptions"));
    describe->setBuddy(tabs);
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("mmKFHTMLText"));
    m_html = new QPlainTextEdit;
    m_html->setObjectName(QStringLiteral("mmKFHTML"));
    // Each description tab is given by its caption, its editor, its save button's object name and
    // the model call that stores its text.
    const std::tuple<QString, QPlainTextEdit *, const char *, std::function<void(const QString &)>> memos[] = {
        {QStringLiteral("Tekstowy:"), m_text, "RxSpeedButton12",
         [this](const QString &t) { m_editor.saveTextDescription(t); }},
        {QStringLiteral("HTML:"), m_html, "RxSpeedButton13",
         [this](const QString &t) { m_editor.saveHtmlDescription(t); }},
    };
    for (const auto &[caption, memo, saveName, save] : memos) {
        auto *page = new QWidget;
        auto *l = new QVBoxLayout(page);
        memo->setAccessibleName(QStringLiteral("Opis ") + caption);
        l->addWidget(memo);
        auto *saveButton = button(saveName, QStringLiteral("Zapisz"), QStringLiteral("Zapisz opis ") + caption);
        l->addWidget(saveButton, 0, Qt::AlignRight);
        // The save reads the editor's text when clicked, not when connected.
        connect(saveButton, &QToolButton::clicked, this,
                [this, memo = memo, save = save] { run([memo, save] { save(memo->toPlainText()); }); });
        tabs->addTab(page, caption);
    }
    grid->addWidget(describe, 4, 0, 1, 3);
    grid->addWidget(tabs, 5, 0, 1, 3);
    // Only the description row grows when the page is resized.
    grid->setRowStretch(5, 1);

    // activated fires only on a user's choice, so refresh refilling the chooser never reloads a
    // scheme.
    connect(m_schemes, &QComboBox::activated, this,
            [this](int) { run([this] { m_editor.chooseScheme(m_schemes->currentText()); }); });
    // A tag or parameter chosen by key loads as one chosen by click.
    FollowListChoice(m_tags, {[this](QListWidgetItem *item) {
                                  run([this, t = item->text()] {
                                      m_editor.chooseTag(t);
                                      // The memos are set inside the command. Choosing the same
                                      // tag again leaves the tag and descriptions equal to what
                                      // run recorded, so run alone would keep unsaved edits; these
                                      // lines replace them with what was read.
                                      m_text->setPlainText(m_editor.textDescription());
                                      m_html->setPlainText(m_editor.htmlDescription());
                                  });
                              },
                              {}});
    FollowListChoice(m_params, {[this](QListWidgetItem *item) {
                                    run([this, p = item->text()] { m_editor.chooseParam(p); });
                                },
                                {}});

    // Fills the lists and both memos from the model. The chooser then shows no scheme, whatever
    // the model holds, until the user activates one.
    m_editor.listSchemes();
    refresh(true);
    m_schemes->setCurrentIndex(-1); // nothing chosen at first
}

void TagSchemePage::run(const std::function<void()> &command)
{
    // The command may show a modal prompt during which the page can be deleted; the guard then
    // skips the redraw.
    QPointer<TagSchemePage> self(this);
    // These are copies of the model's values, compared after the command to decide whether the
    // memos are rewritten.
    const QString tag = m_editor.tag();
    const QString text = m_editor.textDescription();
    const QString html = m_editor.htmlDescription();
    command();
    if (!self)
        return;
    // Unsaved memo edits stay unless the command showed another tag's descriptions.
    refresh(tag != m_editor.tag() || text != m_editor.textDescription() || html != m_editor.htmlDescription());
}

void TagSchemePage::refresh(bool memos)
{
    // The chooser is refilled on every refresh; only activated is connected, so this loads
    // nothing.
    m_schemes->clear();
    m_schemes->addItems(m_editor.schemes());
    // indexOf gives -1 for a scheme not in the list, which leaves the chooser empty.
    m_schemes->setCurrentIndex(int(m_editor.schemes().indexOf(m_editor.scheme())));
    setList(m_tags, m_editor.tags(), m_editor.tag());
    setList(m_params, m_editor.params(), m_editor.param());
    // Values are shown with none chosen; removing one reads the chosen line only when the button
    // is clicked.
    setList(m_values, m_editor.values(), QString());
    if (memos) {
        m_text->setPlainText(m_editor.textDescription());
        m_html->setPlainText(m_editor.htmlDescription());
    }
}

} // namespace zolvi

/*
 * Implements the search tab: the user types a text, picks where to look and optionally a
 * replacement, and RunSearch returns result lines that fill the list. Each line is paired with a
 * Hit holding its document and position, kept in m_hits in the same order as the list rows, so a
 * row number indexes its hit. Clicking a row shows the hit in its document; double-clicking also
 * focuses that document. When a document with hits is destroyed, the rows of its hits are
 * rewritten to the closed-hit text.
 */
#include "app/search/SearchPage.h"

#include "app/documents/DocumentHost.h"
#include "app/documents/TextFile.h"
#include "platform/desktop/ListChoice.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zolvi {

namespace {

// Line breaks become CR LF, so "a\nb" (3 characters) becomes "a\r\nb" (4 characters); the lengths
// used to highlight hits count these extra characters.
QString memoText(const QPlainTextEdit *memo)
{
    return memo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

const char *const kWhereItems[] = {"Zaznaczonym tekście", "Całym dokumencie", "Otwartych plikach"};

} // namespace

TSearchPage::TSearchPage(DocumentHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    tbFind_FindMemo = new QPlainTextEdit;
    tbFind_FindMemo->setObjectName(QStringLiteral("tbFind_FindMemo"));
    tbFind_FindMemo->setMaximumHeight(60);

    tbFind_rgWhere = new QGroupBox(QStringLiteral("Szukaj w:"));
    tbFind_rgWhere->setObjectName(QStringLiteral("tbFind_rgWhere"));
    whereButtons = new QButtonGroup(this);
    auto *whereLay = new QVBoxLayout(tbFind_rgWhere);
    // The button ids 0 to 2 follow the order of kWhereItems, and settings().where is the id of the
    // checked one.
    for (int i = 0; i < 3; ++i) {
        auto *item = new QRadioButton(QString::fromUtf8(kWhereItems[i]));
        whereButtons->addButton(item, i);
        whereLay->addWidget(item);
    }
    whereButtons->button(SearchTabSettings::InDocument)->setChecked(true);

    tbFind_cbcasesensitive = new QCheckBox(QStringLiteral("Wielkość liter istotna"));
    tbFind_cbcasesensitive->setObjectName(QStringLiteral("tbFind_cbcasesensitive"));
    tbFind_cbReplace = new QCheckBox(QStringLiteral("Zastąp tekstem..."));
    tbFind_cbReplace->setObjectName(QStringLiteral("tbFind_cbReplace"));
    tbFind_ReplaceMemo = new QPlainTextEdit;
    tbFind_ReplaceMemo->setObjectName(QStringLiteral("tbFind_ReplaceMemo"));
    tbFind_ReplaceMemo->setMaximumHeight(60);
    // It starts disabled to match the unchecked replace box; the toggled connection keeps the two
    // in step afterwards.
    tbFind_ReplaceMemo->setEnabled(false);
    tbFind_ReplaceMemo->setAccessibleName(QString::fromUtf8("Tekst zastępujący")); // the check box is its caption
    tbFind_FindBtn = new QPushButton(QStringLiteral("Szukaj"));
    tbFind_FindBtn->setObjectName(QStringLiteral("tbFind_FindBtn"));
    tbFind_Results = new QListWidget;
    tbFind_Results->setObjectName(QStringLiteral("tbFind_Results"));
    tbFind_Results->setAccessibleName(QStringLiteral("Wyniki wyszukiwania"));
    tbFind_CountLabel = new QLabel(CountLabelText(0));
    tbFind_CountLabel->setObjectName(QStringLiteral("tbFind_CountLabel"));

    connect(tbFind_cbReplace, &QCheckBox::toggled, this, [this] { tbFind_cbReplaceClick(); });
    connect(tbFind_FindBtn, &QPushButton::clicked, this, [this] { tbFind_FindBtnClick(); });
    // The arrow keys show a hit as a click does; Enter, as a double click, also takes the user to it.
    FollowListChoice(tbFind_Results, {[this](QListWidgetItem *) { tbFind_ResultsClick(); },
                                      [this](QListWidgetItem *) { tbFind_ResultsDblClick(); }});

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    auto *findLabel = new QLabel(QStringLiteral("Znajdź tekst:"));
    findLabel->setBuddy(tbFind_FindMemo);
    lay->addWidget(findLabel);
    lay->addWidget(tbFind_FindMemo);
    lay->addWidget(tbFind_rgWhere);
    lay->addWidget(tbFind_cbcasesensitive);
    lay->addWidget(tbFind_cbReplace);
    lay->addWidget(tbFind_ReplaceMemo);
    lay->addWidget(tbFind_FindBtn);
    lay->addWidget(tbFind_Results, 1);
    lay->addWidget(tbFind_CountLabel);
}

SearchTabSettings TSearchPage::settings() const
{
    SearchTabSettings s;
    s.findText = memoText(tbFind_FindMemo);
    s.replaceText = memoText(tbFind_ReplaceMemo);
    s.caseSensitive = tbFind_cbcasesensitive->isChecked();
    s.replace = tbFind_cbReplace->isChecked();
    s.where = whereButtons->checkedId();
    return s;
}

void TSearchPage::tbFind_FindBtnClick()
{
    const QStringList lines = RunSearch(m_host, settings());
    // The list and m_hits are cleared and refilled together, in the same order, which chosenHit
    // relies on to index m_hits by row.
    tbFind_Results->clear();
    m_hits.clear();
    // A hit belongs to its document, whatever index the document has later.
    for (const QString &line : lines) {
        int index = -1;
        Hit hit;
        // A line that doesn't parse, or whose index gives no document, leaves hit.document null;
        // such hits are marked from the start, so markClosedHits never rewrites their text.
        if (ParseHitLine(line, index, hit.position))
            hit.document = m_host.documentAt(index);
        hit.marked = !hit.document;
        if (hit.document)
            connect(hit.document, &QObject::destroyed, this, &TSearchPage::markClosedHits, Qt::UniqueConnection);
        m_hits.push_back(hit);
    }
    tbFind_Results->addItems(lines);
    tbFind_CountLabel->setText(CountLabelText(tbFind_Results->count()));
}

void TSearchPage::markClosedHits()
{
    // Runs after any hit's document is destroyed: each unmarked hit whose document now reads null
    // is marked and its row rewritten, once only; hits still pointing at a live document are
    // skipped.
    for (size_t row = 0; row < m_hits.size(); ++row) {
        Hit &hit = m_hits[row];
        if (hit.document || hit.marked)
            continue;
        hit.marked = true;
        if (QListWidgetItem *item = tbFind_Results->item(int(row)))
            item->setText(ClosedHitText(item->text()));
    }
}

void TSearchPage::tbFind_cbReplaceClick()
{
    tbFind_ReplaceMemo->setEnabled(tbFind_cbReplace->isChecked());
}

const TSearchPage::Hit *TSearchPage::chosenHit() const
{
    const QListWidgetItem *item = ChosenLine(tbFind_Results);
    const int row = item ? tbFind_Results->row(item) : -1;
    // No chosen line, or a row beyond m_hits, gives null.
    return row >= 0 && size_t(row) < m_hits.size() ? &m_hits[size_t(row)] : nullptr;
}

void TSearchPage::tbFind_ResultsClick()
{
    const Hit *hit = chosenHit();
    if (!hit)
        return;
    const SearchTabSettings s = settings();
    // The highlighted length is the replacement's when replace is checked, otherwise the search
    // text's, both measured after the CR LF conversion and read from the fields as they stand now,
    // not as they were when the search ran.
    ShowHit(m_host, hit->document, hit->position, int(s.replace ? s.replaceText.size() : s.findText.size()));
}

void TSearchPage::tbFind_ResultsDblClick()
{
    tbFind_ResultsClick();
    const Hit *hit = chosenHit();
    // Focus goes to the document only if, after ShowHit, it is the host's current one.
    if (hit && hit->document && m_host.current() == hit->document)
        hit->document->SetFocus();
}

} // namespace zolvi

#pragma once
// The side panel's page "Znajdź" (tbFind): search text, scope, case, replacement, the hit list and its
// counter. A thin view: the search itself is RunSearch (app/search/SearchTab.h).
#include "app/search/SearchTab.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zolvi {

class TSearchPage : public QWidget
{
    Q_OBJECT
public:
    explicit TSearchPage(DocumentHost &host, QWidget *parent = nullptr);

    QPlainTextEdit *tbFind_FindMemo = nullptr;
    QGroupBox *tbFind_rgWhere = nullptr;
    QButtonGroup *whereButtons = nullptr;       // items 0..2 of tbFind_rgWhere
    QCheckBox *tbFind_cbcasesensitive = nullptr;
    QCheckBox *tbFind_cbReplace = nullptr;
    QPlainTextEdit *tbFind_ReplaceMemo = nullptr;
    QPushButton *tbFind_FindBtn = nullptr;
    QListWidget *tbFind_Results = nullptr;
    QLabel *tbFind_CountLabel = nullptr;

    // The page's settings as they stand (memo texts with CR LF line breaks).
    SearchTabSettings settings() const;

    void tbFind_FindBtnClick();    // RunSearch, hit list and counter
    void tbFind_cbReplaceClick();  // the replacement memo enabled while the box is checked
    void tbFind_ResultsClick();    // the selected hit shown in its document
    void tbFind_ResultsDblClick(); // ... and its document takes the focus (Enter too)

private:
    // Marks the hits whose document has been closed: they say so and show nothing.
    void markClosedHits();

    DocumentHost &m_host;
    // Row i of tbFind_Results: the document the hit was found in (null once it is closed) and where.
    struct Hit
    {
        QPointer<TTextFile> document;
        int position = 0;
        bool marked = false; // the list says the document is closed
    };
    std::vector<Hit> m_hits;
    // The hit of the selected line; null without one.
    const Hit *chosenHit() const;
};

} // namespace zolvi

#pragma once
// The "HTML" tool page: the tag scheme chooser and the lists of the scheme's tags, a tag's parameters
// and a parameter's values; clicks insert into the current document, and the HTML documents' key-up
// handler follows the tag at the caret.
#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QListWidget;

namespace zolvi {

class DocumentHost;
class TTextFile;

class THtmlTagPanel : public QWidget
{
    Q_OBJECT
public:
    explicit THtmlTagPanel(DocumentHost &host, QWidget *parent = nullptr);

    QComboBox *cbHTMLTagsDir = nullptr;   // scheme chooser
    QListWidget *HTML_Tags = nullptr;     // "Tagi"
    QListWidget *HTML_Params = nullptr;   // "Parametry"
    QListWidget *HTML_Values = nullptr;   // "Wartości"

    // The hint panel: Program::SetHintText(format, text). Unset: descriptions go nowhere.
    std::function<void(const QString &format, const QString &text)> showHint;
    // Status bar panels of the current document (the plain editor's key handler).
    std::function<void(int key)> statusKeyUp;

    // Handlers.
    void cbHTMLTagsDirChange();           // fills the tag list from the chosen scheme
    void HTML_TagsClick();                // parameters and description of the selected tag
    void HTML_TagsDblClick();             // inserts "<" + tag + " "
    void HTML_ParamsClick();              // values of the selected parameter
    void HTML_ParamsDblClick();           // inserts parameter + "="
    void HTML_ValuesClick();              // inserts the quoted value, left selected
    void HtmlEditorKeyUp(int key);        // tag at the caret, or the live preview; status bar

private:
    QString scheme() const;
    // The selected parameter's values in the value list.
    void showSelectedParamValues();
    // The selected tag's parameters and description. A click reads them from the scheme's files; a
    // key typed inside the tag the last reading was for reuses that reading.
    void showSelectedTag(bool typing);
    // Replaces the current document's selection with `text`; the caret after it unless `keepSelected`.
    void insertText(const QString &text, bool keepSelected);
    DocumentHost &m_host;
    struct ShownTag
    {
        QString scheme, tag;
        QStringList params;
        QString helpFormat, helpText;
    };
    ShownTag m_shown; // the last reading of showSelectedTag
};

} // namespace zolvi

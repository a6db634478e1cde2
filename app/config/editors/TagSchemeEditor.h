#pragma once
// The HTML tag-scheme page's model: the schemes, the chosen scheme's tags, a tag's parameters, a
// parameter's values and the tag's two descriptions. Every change is written to the scheme folder at
// once. Questions and prompts go through the user-dialog library.
#include <QString>
#include <QStringList>
#include <functional>

namespace zolvi {

struct SchemePrompts
{
    // Prompt with a proposed text; false when cancelled.
    std::function<bool(const QString &prompt, QString &text)> getText;
    std::function<void(const QString &caption, const QString &text)> showText;
    // A yes/no question; true for "Tak".
    std::function<bool(const QString &question)> confirm;

    // The user-dialog library's calls.
    static SchemePrompts userDialogs();
};

class TagSchemeEditor
{
public:
    TagSchemeEditor(QString schemesFolder, SchemePrompts prompts);

    // The scheme list, read from the schemes folder.
    void listSchemes();

    void chooseScheme(const QString &scheme);
    // Reads the tag's parameters (an unreadable file throws, the lists stay) and descriptions; a missing
    // description file empties its text.
    void chooseTag(const QString &tag);
    void chooseParam(const QString &param);

    bool addScheme();
    bool removeScheme();
    bool addTag();
    bool removeTag();
    bool addParam();
    bool removeParam();
    bool addValue();
    bool removeValue(const QString &value);
    // False when nothing was written: no tag chosen, or the user declined to lose characters that
    // windows-1250 lacks.
    bool saveTextDescription(const QString &text);
    bool saveHtmlDescription(const QString &text);

    const QStringList &schemes() const { return m_schemes; }
    const QString &scheme() const { return m_scheme; }
    const QStringList &tags() const { return m_tags; }
    const QString &tag() const { return m_tag; }
    const QStringList &params() const { return m_params; }
    const QString &param() const { return m_param; }
    const QStringList &values() const { return m_values; }
    const QString &textDescription() const { return m_text; }
    const QString &htmlDescription() const { return m_html; }

private:
    QString file(const QString &name) const;
    // A typed name is refused (with a message) when empty, "." or "..", or holding "/" or "\".
    bool askName(const QString &proposal, const QString &prompt, QString &name);
    void chooseNothingBelowScheme();

    QString m_folder;
    SchemePrompts m_prompts;
    QStringList m_schemes;
    QString m_scheme;
    QStringList m_tags;
    QString m_tag;
    QStringList m_params;
    QString m_param;
    QStringList m_values;
    QString m_text;
    QString m_html;
};

} // namespace zolvi

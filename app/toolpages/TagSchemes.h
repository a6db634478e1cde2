#pragma once
// HTML tag schemes: one folder per scheme under "$Data\Typy\HTML\Wersje" holding, in windows-1250 lines,
// tag.par (the tag's parameters; the set of these files makes the scheme's tags), parameter.val (the
// parameter's values, shared by every tag of the scheme), tag.htm and tag.txt (optional descriptions).
#include <QString>
#include <QStringList>

namespace zolvi {

// FormatPath("$Data\Typy\HTML\Wersje"): the folder holding one subfolder per scheme.
QString TagSchemesFolder();

// What the hint panel shows for a tag: format "SIMPLEHTML" or "TEXT" (Program::SetHintText) and the text.
struct TagHelp
{
    QString format;
    QString text;
};

class TagScheme
{
public:
    // `name`: the scheme's subfolder of TagSchemesFolder().
    explicit TagScheme(const QString &name);

    QString folder() const { return m_folder; }
    // Names of the ".par" files, each cut at its first dot, in the listing's order.
    QStringList Tags() const;
    // The same files with only ".par" taken off ("a.b.par" is the tag "a.b"), as the scheme editor lists them.
    static QStringList TagsIn(const QString &folder);
    // Lines of tag.par; none when the file is missing. Unreadable files throw EFileError.
    QStringList Params(const QString &tag) const;
    // Lines of param.val; none when the file is missing.
    QStringList Values(const QString &param) const;
    // tag.htm as HTML, else tag.txt as text, else "Brak pomocy dla elementu " + tag.
    TagHelp Help(const QString &tag) const;

private:
    QString path(const QString &fileName) const;
    QString m_folder;
};

} // namespace zolvi

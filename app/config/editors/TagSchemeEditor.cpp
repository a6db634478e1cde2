/*
 * Edits tag schemes kept as folders on disk. Each scheme folder holds, for every tag, a .par list
 * of parameter names and .txt and .htm descriptions; each parameter has a .val list of values that
 * all tags of the scheme share. The choice narrows from scheme to tag to parameter, and each
 * choose call clears the levels below it. The add and remove calls act on the current choice and
 * return false when the level they need is empty, the user declines, or a name is refused. Every
 * change is written to disk at once, and questions and messages go through SchemePrompts, whose
 * userDialogs set calls the program's dialog library.
 */
#include "app/config/editors/TagSchemeEditor.h"

#include "app/config/DirListing.h"
#include "app/plugins/DialogLibraries.h"
#include "app/program/ConsoleRunner.h"
#include "app/toolpages/TagSchemes.h"
#include "platform/files/PathLayer.h"
#include "platform/files/PlainName.h"
#include "platform/text/Cp1250.h"
#include "platform/text/StringList.h"

#include <QFile>

namespace zolvi {

namespace {

QStringList lines(const QString &fileName)
{
    StringList list;
    list.LoadFromFile(fileName);
    return list.toStringList();
}

void saveLines(const QStringList &content, const QString &fileName)
{
    StringList list;
    for (const QString &line : content)
        list.Add(line);
    list.SaveToFile(fileName);
}

QString textOf(const QString &fileName)
{
    // A missing file gives an empty text, not an error; the lines are joined with '\n'.
    return fileExists(fileName) ? lines(fileName).join(QLatin1Char('\n')) : QString();
}

// Scheme files are windows-1250: characters it lacks are written as "?" only when the user agrees.
bool saveText(const QString &text, const QString &fileName, const SchemePrompts &prompts)
{
    if (!Cp1250::canEncode(text)
        && !prompts.confirm(QStringLiteral("Opis zawiera znaki, których nie można zapisać w stronie kodowej "
                                           "windows-1250; zostaną zapisane jako \"?\". Zapisać mimo to?")))
        return false;
    // An empty text is saved as an empty file rather than as one blank line.
    saveLines(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')), fileName);
    return true;
}

// The question before a deletion names what it deletes: "ten znacznik" and "a" ask
// "Czy na pewno usunąć ten znacznik „a”?".
QString deleteQuestion(const char *what, const QString &name)
{
    return QString::fromUtf8("Czy na pewno usunąć %1 „%2”?").arg(QString::fromUtf8(what), name);
}

void removeFile(const QString &fileName)
{
    QFile::remove(nativePath(fileName)); // a file that cannot be deleted stays
}

} // namespace

SchemePrompts SchemePrompts::userDialogs()
{
    SchemePrompts p;
    p.getText = [](const QString &prompt, QString &text) { return CallUIGetText(prompt, text); };
    p.showText = [](const QString &caption, const QString &text) { CallUIShowText(caption, text); };
    p.confirm = [](const QString &question) {
        return CallUIGetBoolean(question, QStringLiteral("Tak"), QStringLiteral("Nie"));
    };
    return p;
}

TagSchemeEditor::TagSchemeEditor(QString schemesFolder, SchemePrompts prompts)
    : m_folder(std::move(schemesFolder)), m_prompts(std::move(prompts))
{
}

QString TagSchemeEditor::file(const QString &name) const
{
    // The path is folder\scheme\name. With an empty name it is the scheme folder followed by a
    // backslash, which removeScheme deletes.
    return m_folder + QLatin1Char('\\') + m_scheme + QLatin1Char('\\') + name;
}

void TagSchemeEditor::listSchemes()
{
    // The subdirectory names arrive as one CRLF-separated string; empty parts are skipped, so a
    // folder with no schemes gives an empty list.
    m_schemes = ListSubdirectories(m_folder).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

void TagSchemeEditor::chooseNothingBelowScheme()
{
    m_tag.clear();
    m_params.clear();
    m_param.clear();
    m_values.clear();
}

void TagSchemeEditor::chooseScheme(const QString &scheme)
{
    m_scheme = scheme;
    chooseNothingBelowScheme();
    m_tags = TagScheme::TagsIn(m_folder + QLatin1Char('\\') + scheme);
}

void TagSchemeEditor::chooseTag(const QString &tag)
{
    // With no scheme or an empty tag the current state stays unchanged.
    if (m_scheme.isEmpty() || tag.isEmpty())
        return;
    // The parameter list is read before any member changes.
    const QStringList params = lines(file(tag + QStringLiteral(".par")));
    m_tag = tag;
    m_params = params;
    m_param.clear();
    m_values.clear();
    // A missing description shows nothing rather than the previous tag's.
    m_text = textOf(file(tag + QStringLiteral(".txt")));
    m_html = textOf(file(tag + QStringLiteral(".htm")));
}

void TagSchemeEditor::chooseParam(const QString &param)
{
    if (m_tag.isEmpty() || param.isEmpty())
        return;
    const QString val = file(param + QStringLiteral(".val"));
    // A parameter without a .val file simply has no values.
    m_values = fileExists(val) ? lines(val) : QStringList();
    m_param = param;
}

bool TagSchemeEditor::askName(const QString &proposal, const QString &prompt, QString &name)
{
    name = proposal;
    if (!m_prompts.getText(prompt, name))
        return false;
    // A non-empty refusal text from plainNameError rejects the name and is shown to the user.
    const QString refusal = plainNameError(name);
    if (!refusal.isEmpty()) {
        m_prompts.showText(QStringLiteral("Błędna nazwa"), refusal);
        return false;
    }
    return true;
}

bool TagSchemeEditor::addScheme()
{
    QString name;
    if (!askName(QStringLiteral("Nowy schemat"), QStringLiteral("Podaj nazwę schematu"), name))
        return false;
    const QString folder = m_folder + QLatin1Char('\\') + name;
    // An existing folder with that name is refused, so an existing scheme is never reused.
    if (pathExists(folder)) {
        m_prompts.showText(QStringLiteral("Błędna nazwa!"),
                           QStringLiteral("Schemat o tej nazwie już istnieje. Wybierz inną."));
        return false;
    }
    makePath(folder);
    m_schemes << name;
    chooseScheme(name);
    return true;
}

bool TagSchemeEditor::removeScheme()
{
    if (m_scheme.isEmpty() || !m_prompts.confirm(deleteQuestion("ten schemat", m_scheme)))
        return false;
    // Deletes the whole scheme folder, then clears every choice.
    DeleteDirectory(file(QString()));
    m_schemes.removeAll(m_scheme);
    m_scheme.clear();
    m_tags.clear();
    chooseNothingBelowScheme();
    return true;
}

bool TagSchemeEditor::addTag()
{
    if (m_scheme.isEmpty())
        return false;
    QString name;
    if (!askName(QStringLiteral("Nowy znacznik"), QStringLiteral("Podaj nazwę znacznika"), name))
        return false;
    if (fileExists(file(name + QStringLiteral(".par")))) {
        m_prompts.showText(QStringLiteral("Błędna nazwa"),
                           QStringLiteral("Znacznik o tej nazwie już istnieje. Wybierz inną."));
        return false;
    }
    // Three empty files are created so the new tag has all its files, and the new tag becomes the
    // current one.
    for (const char *ext : {".par", ".txt", ".htm"})
        saveLines({}, file(name + QLatin1String(ext)));
    m_tags << name;
    m_tag = name;
    m_params.clear();
    m_param.clear();
    m_values.clear();
    m_text.clear();
    m_html.clear();
    return true;
}

bool TagSchemeEditor::removeTag()
{
    if (m_tag.isEmpty() || !m_prompts.confirm(deleteQuestion("ten znacznik", m_tag)))
        return false;
    m_tags.removeAll(m_tag);
    for (const char *ext : {".par", ".txt", ".htm"})
        removeFile(file(m_tag + QLatin1String(ext)));
    chooseNothingBelowScheme();
    return true;
}

bool TagSchemeEditor::addParam()
{
    if (m_tag.isEmpty())
        return false;
    QString name;
    if (!askName(QStringLiteral("Nowy parametr"), QStringLiteral("Podaj nazwę parametru"), name))
        return false;
    const QString val = file(name + QStringLiteral(".val"));
    // A parameter another tag already has keeps its shared values; only a second copy in this tag is refused.
    if (m_params.contains(name)) {
        m_prompts.showText(QStringLiteral("Błędna nazwa"),
                           QStringLiteral("Parametr o tej nazwie już istnieje. Wybierz inną."));
        return false;
    }
    // An existing .val file is left as it is, so a parameter that another tag already uses keeps
    // its values.
    if (!fileExists(val))
        saveLines({}, val);
    m_params << name;
    // The .par file is rewritten with the longer list, and chooseParam then loads the values.
    saveLines(m_params, file(m_tag + QStringLiteral(".par")));
    chooseParam(name);
    return true;
}

bool TagSchemeEditor::removeParam()
{
    if (m_tag.isEmpty() || m_param.isEmpty()
        || !m_prompts.confirm(deleteQuestion("ten parametr", m_param)))
        return false;
    m_params.removeAll(m_param);
    saveLines(m_params, file(m_tag + QStringLiteral(".par")));
    // The values are shared: they go only with the last tag listing the parameter.
    bool usedElsewhere = false;
    for (const QString &other : m_tags) {
        // Each other tag's .par file is read from disk; a tag whose file is missing does not count
        // as a user.
        if (other != m_tag && fileExists(file(other + QStringLiteral(".par")))
            && lines(file(other + QStringLiteral(".par"))).contains(m_param))
            usedElsewhere = true;
    }
    if (!usedElsewhere)
        removeFile(file(m_param + QStringLiteral(".val")));
    m_param.clear();
    m_values.clear();
    return true;
}

bool TagSchemeEditor::addValue()
{
    if (m_tag.isEmpty() || m_param.isEmpty())
        return false;
    QString value = QStringLiteral("Nowa wartość");
    if (!m_prompts.getText(QStringLiteral("Podaj wartość"), value))
        return false;
    // Duplicates are checked without regard to case, so "czerwony" blocks "Czerwony", and the
    // refusal returns false without a message.
    if (m_values.contains(value, Qt::CaseInsensitive))
        return false;
    m_values << value;
    saveLines(m_values, file(m_param + QStringLiteral(".val")));
    return true;
}

bool TagSchemeEditor::removeValue(const QString &value)
{
    // Here the check is case-sensitive. removeOne deletes only the first equal entry before the
    // list is rewritten.
    if (m_tag.isEmpty() || m_param.isEmpty() || !m_values.contains(value)
        || !m_prompts.confirm(deleteQuestion("tę wartość", value)))
        return false;
    m_values.removeOne(value);
    saveLines(m_values, file(m_param + QStringLiteral(".val")));
    return true;
}

bool TagSchemeEditor::saveTextDescription(const QString &text)
{
    // The text in memory changes only after the file was written. Declining the windows-1250
    // question leaves both the file and m_text unchanged.
    if (m_tag.isEmpty() || !saveText(text, file(m_tag + QStringLiteral(".txt")), m_prompts))
        return false;
    m_text = text;
    return true;
}

bool TagSchemeEditor::saveHtmlDescription(const QString &text)
{
    if (m_tag.isEmpty() || !saveText(text, file(m_tag + QStringLiteral(".htm")), m_prompts))
        return false;
    m_html = text;
    return true;
}

} // namespace zolvi

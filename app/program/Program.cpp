/*
 * The automation object of the editor. Each method turns a script call into calls on ProgramHost,
 * mostly by looking the request up in a constant table: text requests, integer requests, focus
 * targets and hint formats. Requests are matched regardless of case. SpecialInteger and
 * SpecialString also route names to plugin functions, in opposite order of precedence. The
 * clipboard methods work on the shared slot list returned by ClipSlots.
 */
#include "app/program/Program.h"

#include "app/program/EventLog.h"
#include "app/clipboard/MegaClip.h"
#include "app/program/PathMacros.h"
#include "app/plugins/PluginHost.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/MessageService.h"
#include "platform/files/PathLayer.h"
#include "script/Interpreter.h"

#include <QUrl>

#include <algorithm>
#include <exception>

namespace zolvi {

namespace {

// funcName "$" selects the editor's own requests instead of a plugin function.
const QString kEditor = QStringLiteral("$");

QString linesText(const QStringList &items)
{
    QString text;
    for (const QString &item : items)
        text += item + QStringLiteral("\r\n");
    return text;
}

// The editor's own text requests of SpecialString: the new value (or the unchanged one) and the answer.
using TextRequest = void (*)(ProgramHost &host, QString &value);

struct TextRequestEntry
{
    const char *request; // lower case
    TextRequest run;
};

// The html_* entries join the named list's items, each followed by CR LF. The preview entries take
// value as the file or address to show and leave it unchanged.
const TextRequestEntry kTextRequests[] = {
    {"html_tags", [](ProgramHost &h, QString &v) { v = linesText(h.listItems(QStringLiteral("HTML_Tags"))); }},
    {"html_params", [](ProgramHost &h, QString &v) { v = linesText(h.listItems(QStringLiteral("HTML_Params"))); }},
    {"html_values", [](ProgramHost &h, QString &v) { v = linesText(h.listItems(QStringLiteral("HTML_Values"))); }},
    {"html_version", [](ProgramHost &h, QString &v) { v = h.controlText(QStringLiteral("cbHTMLTagsDir")); }},
    {"previewexternalfile_simple", [](ProgramHost &h, QString &v) {
         h.loadControlFile(QStringLiteral("HintHTML"), v);
         h.showPage(QStringLiteral("HintBook"), QStringLiteral("HTML"));
     }},
    {"previewexternalfile_ie", [](ProgramHost &h, QString &v) {
         h.showPage(QStringLiteral("MainTabs"), QStringLiteral("Page_IEView"));
         h.navigateBrowser(v);
     }},
};

// The editor's integer requests of SpecialInteger.
struct IntegerRequestEntry
{
    const char *request; // lower case
    qint32 (*value)(ProgramHost &host);
};

const IntegerRequestEntry kIntegerRequests[] = {
    {"application_handle", [](ProgramHost &h) { return h.applicationHandle(); }},
};

// SetElementFocus: the main page to show, then a page of a container, then the control to focus.
struct FocusEntry
{
    const char *element;
    const char *mainPage;
    const char *container;
    const char *page;
    const char *control;
};

const FocusEntry kFocusTable[] = {
    {"FILELIST", "Page_Edit", "ToolTabs", "Pliki", "DirTree"},
    {"OPENFILES", "Page_Edit", "ToolTabs", "Otwarte", "OpenFiles"},
    {"ADDONS", "Page_Edit", "ToolTabs", "Dodatki", "PluginsTree"},
    {"SNIPPETS", "Page_Edit", "ToolTabs", "Snippety", "tvZasoby"},
    {"HTMLTAGS", "Page_Edit", "ToolTabs", "HTML", "HTML_Tags"},
    {"LISTS", "Page_Edit", "ToolTabs", "Listy", "lbListy"},
    {"SEARCH", "Page_Edit", "ToolTabs", "Znajdź", "tbFind_FindMemo"},
    {"SCRIPTEDITOR", "Page_Edit", "HintBook", "Script", "ScriptEd1"},
    {"PROJECT", "tbProjekt", nullptr, nullptr, nullptr},
};

// SetHintText: the control that takes the text, as plain text or HTML, and the hint page shown.
struct HintFormat
{
    const char *format; // upper case
    const char *control;
    bool html;
    const char *page;
};

const HintFormat kHintFormats[] = {
    {"TEXT", "HintMemo", false, "Hint"},
    {"SIMPLEHTML", "HintHTML", true, "HTML"},
};

QString asciiUpper(const QString &s)
{
    // Only a to z change case, so a non-ASCII letter matches only itself under SameAsciiText.
    QString out = s;
    for (QChar &c : out) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

// An address the shell hands to the browser or mail program ("http://...", "mailto:...").
bool isUrl(const QString &target)
{
    const QUrl url(target);
    return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile() &&
           (target.contains(QLatin1String("://")) || url.scheme() == QLatin1String("mailto"));
}

} // namespace

const QString TProgram::WebAdress = QStringLiteral("https://zolvi.example/");

bool SameAsciiText(const QString &a, const QString &b)
{
    return a.size() == b.size() && asciiUpper(a) == asciiUpper(b);
}

TProgram::TProgram(ProgramHost &host) : m_host(host) {}

TProgram::~TProgram() = default;

QString TProgram::GetPath() const
{
    return m_host.programDir();
}

bool TProgram::SpecialInteger(const QString &funcName, const QString &text, qint32 &value)
{
    // A registered plugin function takes precedence here, even over "$". SpecialString instead
    // gives "$" to the editor first.
    if (pluginFunctions().indexOf(funcName) >= 0)
        return pluginFunctions().callInteger(funcName, text, value);
    if (funcName != kEditor)
        return false;
    const QString request = text.toLower();
    for (const IntegerRequestEntry &r : kIntegerRequests) {
        if (request == QLatin1String(r.request)) {
            value = r.value(m_host);
            return true;
        }
    }
    return false;
}

bool TProgram::SpecialString(const QString &funcName, const QString &text, QString &value)
{
    if (funcName != kEditor)
        return pluginFunctions().indexOf(funcName) >= 0 && pluginFunctions().callString(funcName, text, value);
    const QString request = text.toLower();
    for (const TextRequestEntry &r : kTextRequests) {
        if (request == QLatin1String(r.request)) {
            r.run(m_host, value);
            return true;
        }
    }
    return false;
}

void TProgram::ExecuteScript(const QString &from, const QString &lang, const QString &source)
{
    // Only Pascal or an unnamed language runs. When from is neither "var" nor "file", the
    // interpreter runs whatever source it already holds.
    if (!lang.isEmpty() && lang != QLatin1String("Pascal"))
        return;
    Interpreter *interpreter = m_host.interpreter();
    if (!interpreter)
        return;
    if (from == QLatin1String("var"))
        interpreter->setSource(source);
    else if (from == QLatin1String("file"))
        interpreter->setSource(Interpreter::readScriptFile(FormatPath(source))); // a missing file is not caught here
    try {
        interpreter->run();
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        messageService().showMessage(QStringLiteral("Wystąpił błąd w skrypcie.\r\nBłąd:") + interpreter->lastError() +
                                     QStringLiteral("\r\nLinia nr.:") + QString::number(interpreter->lastErrorLine()));
        zolvi::LogEvent(QStringLiteral("OLE"), QStringLiteral("program"),
                        QStringLiteral("Error in script") + message + u':' + from + u':' + lang + u':' + source,
                        QStringLiteral("info"), 3);
    }
}

int TProgram::SetHintText(const QString &format, const QString &text)
{
    // The answer is 0 for a known format and -1 for anything else.
    const QString upper = format.toUpper();
    for (const HintFormat &f : kHintFormats) {
        if (upper != QLatin1String(f.format))
            continue;
        const QString control = QString::fromLatin1(f.control);
        if (f.html)
            m_host.setControlHtml(control, text);
        else
            m_host.setControlText(control, text);
        m_host.showPage(QStringLiteral("HintBook"), QString::fromLatin1(f.page));
        return 0;
    }
    return -1;
}

bool TProgram::HasAction(const QString &name) const
{
    const QStringList names = m_host.actionNames();
    return std::any_of(names.begin(), names.end(), [&](const QString &n) { return SameAsciiText(n, name); });
}

bool TProgram::ExecuteAction(const QString &name)
{
    const QStringList names = m_host.actionNames();
    // Only the first matching action runs, addressed by its index in actionNames.
    for (int i = 0; i < names.size(); ++i) {
        if (SameAsciiText(names[i], name)) {
            m_host.executeAction(i);
            return true;
        }
    }
    return false;
}

bool TProgram::CallDLL(const QString &dllName, const QString &funcName)
{
    return CallPluginFunction(dllName, funcName);
}

void TProgram::ExecuteProgram(const QString &operation, const QString &dir, const QString &fileName,
                              const QString &params, bool show)
{
    // Programs are started as the desktop starts them; there is no hidden start to ask for.
    (void)show;
    // Both dir and fileName go through FormatPath, so macros work in either. Addresses go to
    // openDocument and everything else to shellExecute.
    const QString workingDir = dir.isEmpty() ? QString() : nativePath(FormatPath(dir));
    const QString target = FormatPath(fileName);
    if (isUrl(target))
        desktop().openDocument(target, workingDir);
    else
        desktop().shellExecute(operation, nativePath(target), params, workingDir);
}

int TProgram::GetClipboardCount() const
{
    return int(ClipSlots().size());
}

void TProgram::SetClipBoardCount(int count)
{
    // The count is clamped to 0..MaxClipSlots. Growing adds empty strings and shrinking drops the
    // last slots.
    ClipSlots().resize(std::clamp(count, 0, MaxClipSlots));
}

QString TProgram::GetClipText(int index) const
{
    const QStringList &slots_ = ClipSlots();
    // Indexes out of range give an empty string when read and are ignored when written.
    return index >= 0 && index < slots_.size() ? slots_[index] : QString();
}

void TProgram::SetClipText(int index, const QString &text)
{
    QStringList &slots_ = ClipSlots();
    if (index >= 0 && index < slots_.size())
        slots_[index] = text;
}

void TProgram::SetElementFocus(const QString &element)
{
    const QString upper = element.toUpper();
    if (upper == QLatin1String("CURRENT")) {
        m_host.focusCurrentDocument();
        return;
    }
    // Each entry shows its main page, then the page inside its container, then focuses its
    // control. PROJECT only shows a main page. The page name is read as UTF-8 because "Znajdź" is
    // not ASCII.
    for (const FocusEntry &f : kFocusTable) {
        if (upper != QLatin1String(f.element))
            continue;
        m_host.showPage(QStringLiteral("MainTabs"), QString::fromLatin1(f.mainPage));
        if (f.container)
            m_host.showPage(QString::fromLatin1(f.container), QString::fromUtf8(f.page));
        if (f.control)
            m_host.focusControl(QString::fromLatin1(f.control));
        return;
    }
}

void TProgram::LogEvent(const QString &source, const QString &sourceType, const QString &msg,
                        const QString &msgType, int priority)
{
    // The answer of LogEvent is dropped, so a logging failure never reaches the script.
    zolvi::LogEvent(source, sourceType, msg, msgType, priority);
}

void TProgram::BringToFront()
{
    m_host.bringToFront();
}

} // namespace zolvi

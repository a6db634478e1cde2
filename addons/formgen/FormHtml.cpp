/*
 * Builds the HTML text of a form and the preview file that shows it. GenerateFormHtml writes a
 * comment header, the FORM tag, one control per element in list order, then a reset and a submit
 * button. ElementToHtml picks one emitter per element from its ElementKind. Each emitter starts
 * from the element's stored OpenTag and appends attributes through small helpers, so an optional
 * attribute appears only when its flag is set. The preview functions wrap the form in a page, end
 * every line with CR LF, encode the page as windows-1250 and name the file it goes to.
 */
#include "addons/formgen/FormHtml.h"

#include "platform/text/Cp1250.h"

#include <QRegularExpression>

namespace zolvi::tessan {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Builds ` WORD="value"` with a leading space so it can follow the tag directly; quoted("NAME",
// "a") gives ` NAME="a"`, with the value inserted unchanged.
QString quoted(const char *word, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(word) + QStringLiteral("=\"") + value + QLatin1Char('"');
}

// Builds the same attribute without quotes, used for MAXLENGTH, SIZE, ROWS, COLS and WRAP;
// bare("SIZE", "20") gives ` SIZE=20`.
QString bare(const char *word, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(word) + QLatin1Char('=') + value;
}

// When the flag is off the result is empty, so the attribute is left out entirely rather than
// written with an empty value.
QString optional(bool on, const char *word, const QString &value)
{
    return on ? quoted(word, value) : QString();
}

QString optionalBare(bool on, const char *word, const QString &value)
{
    return on ? bare(word, value) : QString();
}

// Closes the tag and adds a BR, so each visible control sits on its own line in the page.
const QString LineEnd = QStringLiteral("><BR>") + CrLf;

// Shared by checkboxes and radio buttons, which works because TFRadio derives from TFCheckbox; `
// checked=true` is added only when Checked is set.
QString checkable(const TFCheckbox &e)
{
    return e.OpenTag + quoted("NAME", e.NameAttr) + quoted("VALUE", e.ValueAttr) +
           optional(e.IsAlign, "ALIGN", e.Align) + (e.Checked ? QStringLiteral(" checked=true") : QString()) +
           LineEnd;
}

// Shared by text and password fields (TFHaslo derives from TFTekst); MAXLENGTH and SIZE are
// unquoted and each depends on its own flag.
QString textField(const TFTekst &e)
{
    return e.OpenTag + quoted("NAME", e.NameAttr) + quoted("VALUE", e.ValueAttr) +
           optional(e.IsAlign, "ALIGN", e.Align) + optionalBare(e.IsMaxLength, "MAXLENGTH", e.MaxLength) +
           optionalBare(e.IsSize, "SIZE", e.Size) + LineEnd;
}

} // namespace

QString ButtonToHtml(const TFButton &e)
{
    return e.OpenTag + quoted("NAME", e.NameAttr) + quoted("VALUE", e.ValueAttr) +
           optional(e.IsAlign, "ALIGN", e.Align) + LineEnd;
}

QString CheckboxToHtml(const TFCheckbox &e)
{
    return checkable(e);
}

QString RadioToHtml(const TFRadio &e)
{
    return checkable(e);
}

QString TextToHtml(const TFTekst &e)
{
    return textField(e);
}

QString PasswordToHtml(const TFHaslo &e)
{
    return textField(e);
}

QString HiddenToHtml(const TFHidden &e)
{
    // A hidden field gets no BR, so it adds no visible line to the form.
    return e.OpenTag + quoted("NAME", e.NameAttr) + quoted("VALUE", e.ValueAttr) + QLatin1Char('>') + CrLf;
}

QString ImageToHtml(const TFImage &e)
{
    return e.OpenTag + quoted("NAME", e.NameAttr) + quoted("VALUE", e.ValueAttr) + quoted("SRC", e.Src) +
           optional(e.IsAlign, "ALIGN", e.Align) + LineEnd;
}

QString FileToHtml(const TFFile &e)
{
    return e.OpenTag + quoted("NAME", e.NameAttr) + optional(e.IsAlign, "ALIGN", e.Align) + LineEnd;
}

// The start text goes on its own lines between the opening and closing tags, so its CR LF breaks
// become lines of the text area.
QString TextAreaToHtml(const TFLongtx &e)
{
    return e.OpenTag + optionalBare(e.IsRows, "ROWS", e.Rows) + optionalBare(e.IsCols, "COLS", e.Cols) +
           optionalBare(e.IsWrap, "WRAP", e.Wrap) + optional(e.IsAlign, "ALIGN", e.Align) + QLatin1Char('>') + CrLf +
           e.StartText + CrLf + QStringLiteral("</TEXTAREA><BR>") + CrLf;
}

// Each entry of Options is written unchanged on a line of its own; Options {"<OPTION>Opcja1"}
// gives that one line between the SELECT tags.
QString SelectToHtml(const TFLista &e)
{
    QString text = e.OpenTag + (e.Multiple ? QStringLiteral(" MULTIPLE") : QString()) +
                   optionalBare(e.IsSize, "SIZE", e.Size) + optional(e.IsOpis, "TITLE", e.Opis) +
                   optional(e.IsAlign, "ALIGN", e.Align) + QLatin1Char('>') + CrLf;
    for (const QString &line : e.Options)
        text += line + CrLf;
    return text + QStringLiteral("</SELECT><BR>") + CrLf;
}

// The static_cast relies on ElementKind matching the object's class, which each class's
// constructor sets; an unknown kind yields an empty string and the element adds nothing.
QString ElementToHtml(const TCForm &e)
{
    switch (e.ElementKind) {
    case KindButton: return ButtonToHtml(static_cast<const TFButton &>(e));
    case KindCheckbox: return CheckboxToHtml(static_cast<const TFCheckbox &>(e));
    case KindRadio: return RadioToHtml(static_cast<const TFRadio &>(e));
    case KindText: return TextToHtml(static_cast<const TFTekst &>(e));
    case KindPassword: return PasswordToHtml(static_cast<const TFHaslo &>(e));
    case KindHidden: return HiddenToHtml(static_cast<const TFHidden &>(e));
    case KindImage: return ImageToHtml(static_cast<const TFImage &>(e));
    case KindFile: return FileToHtml(static_cast<const TFFile &>(e));
    case KindTextArea: return TextAreaToHtml(static_cast<const TFLongtx &>(e));
    case KindSelect: return SelectToHtml(static_cast<const TFLista &>(e));
    default: return QString();
    }
}

// The enctype attribute appears only for plain text; ACTION is always "mailto:" plus the address;
// METHOD follows form.post alone, so form.get is not read here.
QString GenerateFormHtml(const FormProperties &form, const FormElementList &elements)
{
    QString html = QStringLiteral("<!-- Formularz wstawiony z programu \"ZOLVI\"  -->") + CrLf;
    html += QStringLiteral("<FORM");
    html += optional(form.plainText, "enctype", QStringLiteral("text/plain"));
    html += quoted("ACTION", QStringLiteral("mailto:") + form.address);
    html += quoted("METHOD", form.post ? QStringLiteral("POST") : QStringLiteral("GET"));
    html += optional(form.targetOn, "TARGET", form.target);
    html += LineEnd;
    for (int i = 0; i < elements.Count(); ++i)
        html += ElementToHtml(*elements.Element(i));
    // The reset and submit buttons are always written after the elements, each aligned only when
    // its own flag is set.
    html += QStringLiteral("<INPUT TYPE=\"RESET\"") + quoted("VALUE", form.resetText) +
            optional(form.resetIsAlign, "ALIGN", form.resetAlign) + LineEnd;
    html += QStringLiteral("<INPUT TYPE=\"SUBMIT\"") + quoted("VALUE", form.submitText) +
            optional(form.submitIsAlign, "ALIGN", form.submitAlign) + LineEnd;
    html += QStringLiteral("</FORM>") + CrLf;
    html += QStringLiteral("<!-- Koniec formularza -->") + CrLf;
    return html;
}

QString PreviewPage(const QString &formHtml)
{
    return QStringLiteral("<HTML><BODY>") + formHtml + QStringLiteral("</BODY></HTML>");
}

QByteArray PreviewFileBytes(const QString &pageText)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Any of CR LF, CR or LF counts as a break; "a\nb\r\n" splits into "a", "b" and "".
    QStringList lines = pageText.split(lineBreak);
    // Dropping the trailing empty entry keeps "a\nb\r\n" at two lines, written as "a\r\nb\r\n",
    // instead of gaining an extra empty line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // a text ending in a break has no further line
    QString text;
    for (const QString &line : lines)
        text += line + CrLf;
    return Cp1250::encode(text);
}

QString PreviewFilePath(const QString &programPath)
{
    // The folder is appended as is, so programPath must already end with a separator.
    return programPath + QStringLiteral("Data\\temp\\form.html");
}

} // namespace zolvi::tessan

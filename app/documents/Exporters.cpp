/*
 * Turns an editor's highlighted text into an HTML or RTF document, and prints it. walkStyleRuns
 * styles the whole text, then reads it back in chunks as character and style byte pairs, and hands
 * each same-style stretch of a line to a callback. The exporters write those stretches into the
 * body as they arrive and record the look of every style they meet. The style sheet or colour
 * table is built after the walk, because only then are all the styles known. PrintEditor forces
 * colour-on-white printing for one print and restores the editor's previous mode afterwards.
 */
#include "app/documents/Exporters.h"

#include "platform/text/Cp1250.h"

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QMarginsF>
#include <QPageLayout>

#include <array>
#include <cstdlib>
#include <functional>
#include <map>

namespace zolvi {

namespace {

// The parts of a style the exporters write out; fore is Scintilla's BGR colour, with red in the
// low byte.
struct StyleLook
{
    long fore = 0;   // BGR
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

StyleLook lookOf(QsciScintilla &ed, int style)
{
    StyleLook look;
    look.fore = ed.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style);
    // QScintilla stores a Qt font weight negated.
    const long weight = std::labs(ed.SendScintilla(QsciScintillaBase::SCI_STYLEGETWEIGHT, style));
    // A weight of 600 or more counts as bold, so 400 (normal) is not.
    look.bold = weight >= QsciScintillaBase::SC_WEIGHT_SEMIBOLD;
    look.italic = ed.SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, style) != 0;
    look.underline = ed.SendScintilla(QsciScintillaBase::SCI_STYLEGETUNDERLINE, style) != 0;
    return look;
}

// For example, a BGR value of 0x0080FF gives red 0xFF, green 0x80 and blue 0x00.
int red(long bgr) { return int(bgr & 0xFF); }
int green(long bgr) { return int((bgr >> 8) & 0xFF); }
int blue(long bgr) { return int((bgr >> 16) & 0xFF); }

// Layout of Scintilla's text range with character positions as long.
struct TextRange
{
    long cpMin;
    long cpMax;
    char *text;
};

// Calls run(style, text) for every run of one style within a line and lineBreak() after every line but
// a last empty one. The whole text is styled first.
void walkStyleRuns(QsciScintilla &ed, const std::function<void(int, const QString &)> &run,
                   const std::function<void()> &lineBreak)
{
    const long length = ed.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    ed.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    const long lines = ed.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    // Reading 4096 lines at a time keeps the buffer bounded instead of holding the whole styled
    // text. Chunks start at line starts, so no run or line spans two chunks.
    constexpr long chunkLines = 4096;
    QByteArray buffer;
    for (long first = 0; first < lines; first += chunkLines) {
        const long from = ed.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, first);
        // The last chunk ends at the text's length, since there is no line after it to ask for a
        // position.
        const long to = first + chunkLines >= lines
                            ? length
                            : ed.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, first + chunkLines);
        if (to <= from)
            continue;
        // SCI_GETSTYLEDTEXT writes two bytes per position (character, then style) plus two zero
        // bytes at the end. For example, 10 positions need 22 bytes.
        buffer.resize(2 * (to - from) + 2);
        TextRange range{from, to, buffer.data()};
        ed.SendScintilla(QsciScintillaBase::SCI_GETSTYLEDTEXT, 0UL, reinterpret_cast<long>(&range));
        QByteArray runBytes;
        int runStyle = -1;
        auto flush = [&] {
            if (!runBytes.isEmpty())
                run(runStyle, QString::fromUtf8(runBytes));
            runBytes.clear();
        };
        // Runs gather raw UTF-8 bytes and are decoded only in flush, so a multi-byte character is
        // decoded whole as long as all its bytes carry one style.
        for (long i = 0; i < to - from; ++i) {
            const char c = buffer.at(2 * i);
            const int style = static_cast<unsigned char>(buffer.at(2 * i + 1));
            // A line break ends the run even when the next line starts in the same style. The
            // break itself is never part of a run.
            if (c == '\n') {
                flush();
                lineBreak();
                continue;
            }
            if (style != runStyle) {
                flush();
                runStyle = style;
            }
            runBytes.append(c);
        }
        // Hands over the last line's run when that line has no break.
        flush();
    }
    // The last line of a text that does not end in a break ends the document.
    if (length > 0 && ed.SendScintilla(QsciScintillaBase::SCI_GETCHARAT, length - 1) != '\n')
        lineBreak();
}

// Escapes the four characters that HTML gives a meaning to; spacing and line breaks are kept
// because the body sits in a pre block.
QString htmlEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString rtfEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\t') {
            out += QLatin1String("\\tab ");
        } else if (u >= 0x20 && u < 0x80) {
            out += c;
        } else if (const int byte = Cp1250::fromUnicode(u); byte >= 0) {
            out += QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1?").arg(int(static_cast<qint16>(u)));
        }
    }
    return out;
}

} // namespace

QString ExportAsHtml(QsciScintilla &ed)
{
    QString body;
    // An ordered map, so the style sheet lists styles by ascending number, each once.
    std::map<int, StyleLook> used;
    walkStyleRuns(
        ed,
        [&](int style, const QString &text) {
            used.emplace(style, lookOf(ed, style));
            body += QStringLiteral("<span class=\"s%1\">").arg(style) + htmlEscape(text)
                    + QLatin1String("</span>");
        },
        [&] { body += QLatin1String("\r\n"); });

    QString css;
    for (const auto &[style, look] : used) {
        css += QStringLiteral(".s%1 { color: #%2%3%4;")
                   .arg(style)
                   .arg(red(look.fore), 2, 16, QLatin1Char('0'))
                   .arg(green(look.fore), 2, 16, QLatin1Char('0'))
                   .arg(blue(look.fore), 2, 16, QLatin1Char('0'));
        if (look.bold)
            css += QLatin1String(" font-weight: bold;");
        if (look.italic)
            css += QLatin1String(" font-style: italic;");
        if (look.underline)
            css += QLatin1String(" text-decoration: underline;");
        css += QLatin1String(" }\r\n");
    }
    // A default size of 0 or less falls back to 10 points.
    const long size = ed.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, QsciScintillaBase::STYLE_DEFAULT);
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                          "\"http://www.w3.org/TR/html4/strict.dtd\">\r\n"
                          "<html>\r\n<head>\r\n<title>Untitled</title>\r\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\r\n"
                          "<style type=\"text/css\">\r\n"
                          "pre { font-family: 'Courier New', monospace; font-size: %1pt; }\r\n")
               .arg(size > 0 ? size : 10)
           + css
           + QLatin1String("</style>\r\n</head>\r\n<body>\r\n<pre>") + body
           + QLatin1String("</pre>\r\n</body>\r\n</html>\r\n");
}

QString ExportAsRtf(QsciScintilla &ed)
{
    QString body;
    // Colours get indices in the order they are first used. Index 0 is the automatic colour
    // written by the table's leading ";", so \cf1 is the first real colour.
    std::map<long, int> colours;   // BGR -> colour table index (1-based)
    std::map<int, StyleLook> looks;
    walkStyleRuns(
        ed,
        [&](int style, const QString &text) {
            auto it = looks.find(style);
            if (it == looks.end())
                it = looks.emplace(style, lookOf(ed, style)).first;
            const StyleLook &look = it->second;
            auto colour = colours.find(look.fore);
            if (colour == colours.end())
                colour = colours.emplace(look.fore, int(colours.size()) + 1).first;
            body += QStringLiteral("{\\cf%1").arg(colour->second);
            if (look.bold)
                body += QLatin1String("\\b");
            if (look.italic)
                body += QLatin1String("\\i");
            if (look.underline)
                body += QLatin1String("\\ul");
            body += QLatin1Char(' ') + rtfEscape(text) + QLatin1Char('}');
        },
        [&] { body += QLatin1String("\\par\r\n"); });

    // Puts the colours, which the map keeps sorted by BGR value, back into index order, so that
    // the table's nth entry is the one \cfn refers to.
    std::vector<long> byIndex(colours.size());
    for (const auto &[bgr, index] : colours)
        byIndex[index - 1] = bgr;
    QString table = QStringLiteral("{\\colortbl ;");
    for (long bgr : byIndex)
        table += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(red(bgr)).arg(green(bgr)).arg(blue(bgr));
    table += QLatin1String("}\r\n");
    const long size = ed.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, QsciScintillaBase::STYLE_DEFAULT);
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deftab720\r\n"
                          "{\\fonttbl{\\f0\\fmodern\\fcharset238 Courier New;}}\r\n")
           + table + QLatin1String("{\\info{\\title Untitled}}\r\n")
           + QStringLiteral("\\f0\\fs%1 ").arg(2 * (size > 0 ? size : 10)) + body + QLatin1String("}\r\n");
}

void SetPrintDefaults(QsciPrinter &printer)
{
    // QMarginsF takes left, top, right, bottom, which gives 25, 25, 15 and 25 mm.
    printer.setPageMargins(QMarginsF(25, 25, 15, 25), QPageLayout::Millimeter);
}

bool PrintEditor(QsciPrinter &printer, QsciScintilla &ed, const QString &title)
{
    printer.setDocName(title);
    printer.setWrapMode(QsciScintilla::WrapWord);
    // The editor's own colour mode is saved here and set back after printing, so the forced mode
    // lasts for this print only.
    const long mode = ed.SendScintilla(QsciScintillaBase::SCI_GETPRINTCOLOURMODE);
    ed.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE, QsciScintillaBase::SC_PRINT_COLOURONWHITE);
    // A nonzero result from printRange counts as success.
    const bool printed = printer.printRange(&ed) != 0;
    ed.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE, mode);
    return printed;
}

} // namespace zolvi

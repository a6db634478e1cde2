/*
 * Makes text from a user or a file display literally in Qt widgets by escaping what each widget
 * would read as markup: text Qt would take for rich text goes into an escaped pre-formatted
 * paragraph, which plainToolTipText undoes, while "&" mnemonics and "[*]" title marks are doubled.
 */
#include "platform/text/PlainText.h"

#include <QLabel>
#include <QTextDocument>

namespace zolvi {

namespace {

const QString kOpen = QStringLiteral("<p style='white-space:pre'>");
const QString kClose = QStringLiteral("</p>");

} // namespace

QString plainToolTip(const QString &text)
{
    // Text Qt would show as plain needs no wrapper and stays as it is.
    if (!Qt::mightBeRichText(text))
        return text;
    return kOpen + text.toHtmlEscaped() + kClose;
}

QString plainToolTipText(const QString &toolTip)
{
    if (!toolTip.startsWith(kOpen) || !toolTip.endsWith(kClose))
        return toolTip;
    QString text = toolTip.mid(kOpen.size(), toolTip.size() - kOpen.size() - kClose.size());
    // The escapes of toHtmlEscaped, "&amp;" last.
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // Last, so that an escaped "&amp;lt;" becomes "&lt;" and not "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

QString plainCaption(const QString &text)
{
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString plainWindowTitle(const QString &text)
{
    return QString(text).replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

QLabel *plainLabel(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace zolvi

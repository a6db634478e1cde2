#pragma once
// Escaping of the values written into the XML-like files (menus, toolbars, projects), which are
// windows-1250 text read tag by tag. A value is written so that the reader gives back every
// character: the characters that would end a value, a tag or a line become entities, and a
// character windows-1250 cannot hold becomes a numeric character reference.
#include <QString>
#include <QStringView>

namespace zolvi {

enum class XmlContext {
    Attribute, // inside a double-quoted attribute value: also quotes, "=" and line breaks
    Text,      // between tags: "&", "<" and ">" only
};

QString XmlEscaped(QStringView text, XmlContext context = XmlContext::Attribute);

// Decodes "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" and numeric references ("&#61;", "&#x3D;");
// any other "&" stays as written, so files written without escaping read as before.
QString XmlUnescaped(QStringView text);

} // namespace zolvi

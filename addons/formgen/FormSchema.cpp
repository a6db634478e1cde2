#include "addons/formgen/FormSchema.h"

#include "platform/text/Cp1250.h"
#include "platform/files/IniFile.h"
#include "platform/files/PathLayer.h"

#include <QFile>
#include <QRegularExpression>

namespace zolvi::tessan {

namespace {

const QString FormSection = QStringLiteral("FORM");
const QString SchemaExtension = QStringLiteral(".sch");
const QChar Byte254 = QChar(Cp1250::toUnicode(254));
const QChar Byte255 = QChar(Cp1250::toUnicode(255));

QString elementSection(int index)
{
    return QStringLiteral("ELEM") + QString::number(index);
}

QString joinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList splitLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A start text is kept as one line, its line breaks in the bytes 254 and 255, while it holds neither
// of their own characters ("ţ", "˙"); one that holds them is kept as it is with a line feed after
// it, its line breaks escaped by the INI value's quotes. A value of the first form never holds a
// line break, so one that does is of the second.
QString storedStartText(const QString &text)
{
    if (!text.contains(Byte254) && !text.contains(Byte255))
        return EncodeLineBreaks(text);
    return text + QLatin1Char('\n');
}

QString startTextFromStored(const QString &value)
{
    if (!value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n')))
        return DecodeLineBreaks(value);
    return value.endsWith(QLatin1Char('\n')) ? value.chopped(1) : value;
}

// The field as one INI value: line breaks of multi-line fields are kept by the byte encoding.
QString storedText(const FieldSlot &f)
{
    if (f.lines)
        return EncodeLineBreaks(joinLines(*f.lines));
    if (QByteArray(f.schemaKey) == "start")
        return storedStartText(*f.text);
    return *f.text;
}

void readField(const IniFile &ini, const QString &section, const FieldSlot &f)
{
    const QString key = QLatin1String(f.schemaKey);
    if (f.flag)
        *f.flag = ini.ReadBool(section, key, false);
    else if (f.lines)
        *f.lines = splitLines(DecodeLineBreaks(ini.ReadString(section, key, QString())));
    else if (key == QLatin1String("start"))
        *f.text = startTextFromStored(ini.ReadString(section, key, QString()));
    else
        *f.text = ini.ReadString(section, key, QString());
}

} // namespace

QString EncodeLineBreaks(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\n'), Byte255);
    out.replace(QLatin1Char('\r'), Byte254);
    return out;
}

QString DecodeLineBreaks(const QString &text)
{
    QString out = text;
    out.replace(Byte255, QLatin1Char('\n'));
    out.replace(Byte254, QLatin1Char('\r'));
    return out;
}

QString SchemaFolder(const QString &programPath)
{
    return programPath + QStringLiteral("data\\schematy\\forms\\");
}

QString SchemaFile(const QString &folder, const QString &name)
{
    return folder + name + SchemaExtension;
}

QStringList ListSchemas(const QString &folder)
{
    QStringList names = listNames(folder, ListFileEntries, QStringLiteral("*") + SchemaExtension);
    for (QString &name : names)
        if (name.endsWith(SchemaExtension, Qt::CaseInsensitive))
            name.chop(SchemaExtension.size());
    return names;
}

void SaveSchema(const QString &fileName, const FormProperties &form, const FormElementList &elements)
{
    IniFile ini(fileName);
    ini.BeginUpdate();
    ini.WriteString(FormSection, "adres", form.address);
    ini.WriteBool(FormSection, "post", form.post);
    ini.WriteBool(FormSection, "get", form.get);
    ini.WriteBool(FormSection, "cel", form.targetOn);
    ini.WriteString(FormSection, "celvl", form.target);
    ini.WriteBool(FormSection, "cp", form.plainText);
    ini.WriteString(FormSection, "rs", form.resetText);
    ini.WriteString(FormSection, "sb", form.submitText);
    // "rsa" keeps what older readers expect; the four alignment settings have keys of their own.
    ini.WriteBool(FormSection, "rsa", form.submitIsAlign);
    ini.WriteString(FormSection, "rsalign", form.resetAlign);
    ini.WriteBool(FormSection, "rsisalign", form.resetIsAlign);
    ini.WriteString(FormSection, "sbalign", form.submitAlign);
    ini.WriteBool(FormSection, "sbisalign", form.submitIsAlign);
    ini.WriteInteger(FormSection, "count", elements.Count() - 1);
    for (int i = 0; i < elements.Count(); ++i) {
        TCForm &element = *elements.Element(i);
        const QString section = elementSection(i);
        ini.WriteString(section, "name", element.OpenTag);
        ini.WriteInteger(section, "typ", element.ElementKind);
        for (const FieldSlot &f : Fields(element)) {
            if (f.flag)
                ini.WriteBool(section, QLatin1String(f.schemaKey), *f.flag);
            else
                ini.WriteString(section, QLatin1String(f.schemaKey), storedText(f));
        }
    }
    ini.EndUpdate();
}

bool LoadSchema(const QString &fileName, FormProperties &form, FormElementList &elements)
{
    if (!fileExists(fileName))
        return false;
    elements.Clear();
    const IniFile ini(fileName);
    form.address = ini.ReadString(FormSection, "adres", QString());
    form.post = ini.ReadBool(FormSection, "post", false);
    form.get = ini.ReadBool(FormSection, "get", false);
    form.targetOn = ini.ReadBool(FormSection, "cel", false);
    form.target = ini.ReadString(FormSection, "celvl", QString());
    form.plainText = ini.ReadBool(FormSection, "cp", false);
    form.resetText = ini.ReadString(FormSection, "rs", QString());
    form.submitText = ini.ReadString(FormSection, "sb", QString());
    const bool oldAlign = ini.ReadBool(FormSection, "rsa", false);
    form.resetAlign = ini.ReadString(FormSection, "rsalign", QString());
    form.resetIsAlign = ini.ReadBool(FormSection, "rsisalign", oldAlign);
    form.submitAlign = ini.ReadString(FormSection, "sbalign", QString());
    form.submitIsAlign = ini.ReadBool(FormSection, "sbisalign", oldAlign);
    const int count = ini.ReadInteger(FormSection, "count", 0);
    // The elements end at "count" or at the first missing section, whichever comes first.
    for (int i = 0; i <= count; ++i) {
        const QString section = elementSection(i);
        if (!ini.SectionExists(section))
            break;
        std::unique_ptr<TCForm> element = CreateElement(ini.ReadInteger(section, "typ", 0));
        if (!element)
            continue; // an unknown kind has no element to hold: the entry is left out
        for (const FieldSlot &f : Fields(*element))
            readField(ini, section, f);
        elements.Append(std::move(element));
    }
    return true;
}

void DeleteSchema(const QString &fileName)
{
    QFile::remove(nativePath(fileName));
}

} // namespace zolvi::tessan

// INI files from arbitrary bytes: every read, then a write that must read back.
#include "FuzzSupport.h"

#include "platform/errors/Errors.h"
#include "platform/files/IniFile.h"

using namespace zolvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::scratchFile(data, size, QStringLiteral(".ini"));
    IniFile ini(path);
    // Every read checks the file again, so reading all of a large input is quadratic: the first
    // sections and keys show every reader path at a rate the fuzzer can use.
    const QStringList sections = ini.ReadSections();
    for (const QString &section : sections.mid(0, 16)) {
        for (const QString &key : ini.ReadSection(section).mid(0, 32)) {
            (void)ini.ReadString(section, key, QString());
            (void)ini.ReadInteger(section, key, 0);
            (void)ini.ReadBool(section, key, false);
            (void)ini.ValueExists(section, key);
        }
        (void)ini.ReadSectionValues(section);
        (void)ini.SectionExists(section);
    }
    const QString section = sections.isEmpty() ? QStringLiteral("FUZZ") : sections.first();
    try {
        ini.WriteString(section, QStringLiteral("fuzzkey"), QStringLiteral("wartość"));
    } catch (const EIniFileException &) {
        return 0;
    }
    if (section.trimmed() == section && !section.contains(QLatin1Char(']'))
        && ini.ReadString(section, QStringLiteral("fuzzkey"), QString()) != QStringLiteral("wartość"))
        fuzz::fail("a written value does not read back", section);
    ini.EraseSection(section);
    return 0;
}

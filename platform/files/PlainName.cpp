/*
 * Checks that a typed name names one entry of its folder, and builds the Polish refusal message
 * from that same check, so the two always agree.
 */
#include "platform/files/PlainName.h"

namespace zolvi {

bool isPlainName(const QString &name)
{
    return !name.trimmed().isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString plainNameError(const QString &name)
{
    return isPlainName(name) ? QString()
                 : QStringLiteral("Niedozwolona nazwa \"%1\": nazwa pliku lub katalogu nie może być pusta, "
                                  "nie może być \".\" ani \"..\" i nie może zawierać znaków \"/\" ani \"\\\".")
                       .arg(name);
}

} // namespace zolvi

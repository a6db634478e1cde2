#pragma once
// The number and date settings that the library's texts follow (a Polish desktop's).
#include <QChar>
#include <QString>

namespace zolvi {

struct FormatSettings
{
    QChar decimalSeparator = u',';
    QChar thousandSeparator = QChar(0xA0);
    QChar dateSeparator = u'-';
    QChar timeSeparator = u':';
    QString currencyString = QStringLiteral("zł");
};

// The settings in force for the running script.
const FormatSettings &formatSettings();

} // namespace zolvi

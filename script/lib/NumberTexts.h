#pragma once
// Number texts of SysUtils that follow the format settings: FloatToStrF's formats and CurrToStr.
#include <QString>

namespace zolvi {

class HostRegistry;

enum TFloatFormat : int { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// `precision`: significant digits (1 to 18); `digits`: the exponent's least digits (ffGeneral, ffExponent,
// 0 to 4) or the decimals (ffFixed, ffNumber, ffCurrency, 0 to 18).
QString floatToText(double value, TFloatFormat format, int precision, int digits);
// The value as a currency (four decimals at most), without trailing zeros.
QString currencyToText(double value);

// Fixed point with `decimals` decimals, every whole digit written.
QString fixedPointText(double value, int decimals, QChar separator);
// d.ddd with `decimals` decimals, then E, the exponent's sign and at least `expDigits` digits.
QString exponentPointText(double value, int decimals, int expDigits, QChar separator);

// FloatToStrF, CurrToStr, StrToInt64Def, StrToBoolDef and the ffXxx constants.
void RegisterNumberTexts(HostRegistry &adapter);

} // namespace zolvi

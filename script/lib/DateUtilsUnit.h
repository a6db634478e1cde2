#pragma once
// DateUtils beyond the date arithmetic of SysUtilsUnit: spans between moments, the parts of a date
// (day of the year, ISO week), the starts and ends of days, months and years, comparisons, today.
namespace zolvi {

class HostRegistry;

void RegisterDateUtilsUnit(HostRegistry &adapter);

} // namespace zolvi

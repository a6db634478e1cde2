#pragma once
// The unit Math beyond the interpreter's built-in arithmetic: rounding to whole numbers and to decimal
// places, logarithms, trigonometry, signs and ranges.
namespace zolvi {

class HostRegistry;

void RegisterMathUnit(HostRegistry &adapter);

} // namespace zolvi

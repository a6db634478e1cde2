#pragma once
// The standard units every script may use: SysUtils (with StrUtils and DateUtils), Math, Classes, IniFiles.
namespace zolvi {

class HostRegistry;

// Registers them into `adapter` (GlobalScriptAdapter() in the program); the second and later calls do
// nothing.
void RegisterLibraryUnits(HostRegistry &adapter);

} // namespace zolvi

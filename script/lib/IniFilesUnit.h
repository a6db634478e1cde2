#pragma once
// The unit IniFiles: TIniFile over the platform's INI file (sections and keys without regard to case,
// every write on disk at once).
namespace zolvi {

class HostRegistry;

void RegisterIniFilesUnit(HostRegistry &adapter);

} // namespace zolvi

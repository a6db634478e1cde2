#pragma once
// The start mode of the automation server, read from the raw command line before Qt sees it.
namespace zolvi::automation {

enum class StartMode { Normal, Automation, RegServer, UnregServer };

// A switch is "-" or "/" followed by exactly one of AUTOMATION, EMBEDDING, REGSERVER, UNREGSERVER
// in any case; the first of these tests that matches any argument decides: AUTOMATION or
// EMBEDDING, then REGSERVER, then UNREGSERVER ("--regserver" is no switch).
StartMode startModeFromCommandLine(int argc, const char *const *argv);

} // namespace zolvi::automation

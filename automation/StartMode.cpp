/*
 * Reads the start mode from the raw argv by scanning for each switch in a fixed order of priority.
 */
#include "automation/StartMode.h"

#include <strings.h>

namespace zolvi::automation {

namespace {

bool hasSwitch(int argc, const char *const *argv, const char *word)
{
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        // Skips argv[0] and null entries. Comparing from the second character means "--regserver"
        // is compared as "-regserver" and so does not match.
        if (a && (a[0] == '-' || a[0] == '/') && strcasecmp(a + 1, word) == 0)
            return true;
    }
    return false;
}

} // namespace

StartMode startModeFromCommandLine(int argc, const char *const *argv)
{
    if (hasSwitch(argc, argv, "AUTOMATION") || hasSwitch(argc, argv, "EMBEDDING"))
        return StartMode::Automation;
    if (hasSwitch(argc, argv, "REGSERVER"))
        return StartMode::RegServer;
    if (hasSwitch(argc, argv, "UNREGSERVER"))
        return StartMode::UnregServer;
    return StartMode::Normal;
}

} // namespace zolvi::automation

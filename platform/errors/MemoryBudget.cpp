/*
 * Measures available memory from /proc/meminfo's MemAvailable line, falling back to sysconf's free
 * pages, and compares a request with half of it.
 */
#include "platform/errors/MemoryBudget.h"

#include <cstdio>
#include <unistd.h>

namespace zolvi {

qint64 availableMemory()
{
    if (FILE *f = std::fopen("/proc/meminfo", "re")) {
        char line[256];
        // Stays -1 when no MemAvailable line matches, which sends control to the sysconf fallback.
        long long kb = -1;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "MemAvailable: %lld kB", &kb) == 1)
                break;
        std::fclose(f);
        if (kb >= 0)
            return qint64(kb) * 1024;
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? qint64(pages) * qint64(pageSize) : -1;
}

bool fitsMemoryBudget(double bytes)
{
    const qint64 available = availableMemory();
    // An unknown amount (-1) lets every request through; with 8 GiB available, 4 GiB fits and one
    // byte more does not.
    return available < 0 || bytes <= double(available) / 2;
}

} // namespace zolvi

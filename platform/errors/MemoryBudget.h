#pragma once
// The most bytes one request of a script or a library may make the program allocate: half the memory
// the system still has available, so one request cannot push the desktop into swapping or make the
// kernel end the program.
#include <QtGlobal>

namespace zolvi {

// Bytes of memory the system has available now (MemAvailable, else the free pages); -1 when it does not say.
qint64 availableMemory();

// True when `bytes` fits half of what availableMemory() answers (or the system does not say).
bool fitsMemoryBudget(double bytes);

} // namespace zolvi

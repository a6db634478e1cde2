#pragma once
// The server inside the editor's own process: the client calls it directly, without the bus.
#include "automation/MemberTable.h"
#include <QVariantList>

namespace zolvi::automation {

class LocalServer
{
public:
    virtual ~LocalServer() = default;
    virtual quint32 createObject() = 0;
    virtual void releaseObject(quint32 id) = 0;
    // Runs a member on the UI thread: `args` holds the in and inout arguments, already of the
    // declared types; inout values are written back into it; answers the retval (or nothing).
    // Throws AutomationError.
    virtual QVariant invoke(const MemberInfo &member, QVariantList &args) = 0;
};

// Set by the editor when its server starts; nullptr in every other process.
void setLocalServer(LocalServer *server);
LocalServer *localServer();

} // namespace zolvi::automation

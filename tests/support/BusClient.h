#pragma once
// A fake object model's server on a thread of its own and the client library reaching it over the
// session bus (never in process).
#include "support/automation/FakeModel.h"

#include "automation/Edytor.h"
#include "automation/MemberTable.h"

namespace zolvi::test {

class BusClient
{
public:
    explicit BusClient(automation::ObjectModel &model)
        : server(model, automation::StartMode::Normal), client(QString::fromLatin1(automation::kProgId), overBus())
    {
    }

    ThreadedServer server;
    automation::Edytor client; // ends before the server

private:
    static automation::ClientOptions overBus()
    {
        automation::ClientOptions o;
        o.forceBus = true;
        return o;
    }
};

} // namespace zolvi::test

#pragma once
// The automation client (libzolvi-automation.so): an object of the running editor.
//
// Inside the editor's process every call goes straight to the editor's server, nested on the UI
// thread (an object made or a call made on another thread is refused at once); in any other process
// over the session bus to "Zolvi.Edytor", without a call timeout.
// Failures are thrown as AutomationError carrying the server's message.
#include "automation/AutomationError.h"
#include "automation/MemberTable.h"
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cstdint>

namespace zolvi::automation {

struct ClientOptions
{
    bool autoStart = true;  // let the bus start the editor when it does not run
    int waitForNameMs = 0;  // without auto-start: how long to wait for the editor's bus name
    bool forceBus = false;  // use the bus even inside the editor's process (tests, benchmarks)
    int replyTimeoutMs = 0; // over the bus: how long to wait for each answer (0: as long as it takes)
};

class Edytor
{
public:
    // Creates an automation object for the ProgID (only "Zolvi.Edytor", any case).
    explicit Edytor(const QString &progId = QString::fromLatin1(kProgId), ClientOptions options = {});
    ~Edytor(); // releases the object
    Edytor(const Edytor &) = delete;
    Edytor &operator=(const Edytor &) = delete;

    // Call by name, without regard to case. `args` are the in and inout arguments in order;
    // each is converted to the declared type first (a value that cannot be is refused before
    // anything runs); inout arguments are written back. Answers the retval (invalid when none).
    QVariant call(const QString &name, QVariantList &args);
    QVariant call(const QString &name, const QVariantList &args = {});
    QVariant invoke(const MemberInfo &member, QVariantList &args);

    bool isLocal() const { return m_local; }
    QString objectPath() const { return m_path; }

#include "IEdytorClient.inc"

private:
    QVariant invokeOverBus(const MemberInfo &member, QVariantList &args);
    bool m_local = false;
    quint32 m_localId = 0;
    QString m_path;
    QString m_connectionName;
    int m_replyTimeout = 0; // for QDBusConnection::call
};

} // namespace zolvi::automation

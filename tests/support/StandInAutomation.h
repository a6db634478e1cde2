#pragma once
// The editor's in-process automation server as far as a plug-in asks it: records every call as
// "Member|arg|arg...", fails the member named in `failing`, hands back `handle` as the editor's
// window and `insertAnswer` for Current_SetSelectedText. Tests answer further members in answer().
#include "automation/AutomationError.h"
#include "automation/LocalServer.h"

#include <QStringList>
#include <QVariant>

namespace testing_automation {

class StandInAutomation : public zolvi::automation::LocalServer
{
public:
    quint32 createObject() override { return ++created; }
    void releaseObject(quint32) override { ++released; }
    QVariant invoke(const zolvi::automation::MemberInfo &member, QVariantList &args) override
    {
        const QString name = QString::fromLatin1(member.name);
        QStringList texts{name};
        for (const QVariant &a : args)
            texts << a.toString();
        asked << texts.join('|');
        if (name == failing)
            throw zolvi::automation::AutomationError("Zolvi.IEdytor.Error.Unexpected", "brak edytora");
        if (name == "Program_SpecialInteger")
            args[2] = handle;
        return answer(name, args);
    }

    QStringList asked;
    QString failing;
    int handle = 0;
    int insertAnswer = 0;
    quint32 created = 0;
    int released = 0;

protected:
    virtual QVariant answer(const QString &name, QVariantList &)
    {
        return name == "Current_SetSelectedText" ? insertAnswer : 0;
    }
};

} // namespace testing_automation

#pragma once
// Runs a member of the table on the object model, with the calling convention of the interface:
// refusals come back in the result, every exception as AutomationError
// "Zolvi.IEdytor.Error.Unexpected" carrying its message.
#include "automation/MemberTable.h"
#include "automation/ObjectModel.h"
#include <QVariant>
#include <QVariantList>
#include <span>

namespace zolvi::automation {

// One call in progress: the arguments (in and inout, in order) and the result.
class Call
{
public:
    Call(const MemberInfo &member, QVariantList &args, ObjectModel &model)
        : member(member), model(model), m_args(args)
    {
    }
    int i(int k) const { return m_args.at(k).toInt(); }
    QString s(int k) const { return m_args.at(k).toString(); }
    void set(int k, const QVariant &value) { m_args[k] = value; } // an inout argument
    void ret(const QVariant &value) { result = value; }

    const MemberInfo &member;
    ObjectModel &model;
    QVariant result;

private:
    QVariantList &m_args;
};

using MemberFn = void (*)(Call &);

struct MemberHandler
{
    const char *name;
    Kind kind;
    MemberFn fn;
};

// The handlers of each family (one file per family).
std::span<const MemberHandler> currentDocumentHandlers();
std::span<const MemberHandler> programHandlers();
std::span<const MemberHandler> pluginHandlers();
std::span<const MemberHandler> projectHandlers();
std::span<const MemberHandler> uiFileListHandlers();
std::span<const MemberHandler> documentsHandlers();
std::span<const MemberHandler> pluginToolbarHandlers();

// The handler of a table member, or nullptr when its family is not available.
MemberFn handlerFor(const MemberInfo &member);

// Runs the member: `args` must already hold the declared types. Answers the retval (empty
// text for a text result that nothing wrote, 0 for a number). Throws AutomationError.
QVariant dispatch(ObjectModel &model, const MemberInfo &member, QVariantList &args);

} // namespace zolvi::automation

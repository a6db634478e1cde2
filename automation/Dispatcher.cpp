#include "automation/Dispatcher.h"
#include "automation/AutomationError.h"

#include <array>
#include <exception>

namespace zolvi::automation {

namespace {

constexpr int kFirstPosition = 7;
constexpr int kLastPosition = 155;

std::array<MemberFn, kLastPosition - kFirstPosition + 1> buildHandlerTable()
{
    std::array<MemberFn, kLastPosition - kFirstPosition + 1> table{};
    for (auto family : {currentDocumentHandlers, programHandlers, pluginHandlers, projectHandlers,
                        uiFileListHandlers, documentsHandlers, pluginToolbarHandlers}) {
        for (const MemberHandler &h : family()) {
            for (const MemberInfo &m : members()) {
                if (m.kind == h.kind && qstrcmp(m.name, h.name) == 0)
                    table[m.position - kFirstPosition] = h.fn;
            }
        }
    }
    return table;
}

QVariant emptyResult(const MemberInfo &m)
{
    if (!m.hasRetVal())
        return {};
    switch (m.retVal().type) {
    case Type::BSTR: return QString();
    case Type::R8: return 0.0;
    case Type::I4: break;
    }
    return 0;
}

} // namespace

MemberFn handlerFor(const MemberInfo &member)
{
    static const auto table = buildHandlerTable();
    if (member.position < kFirstPosition || member.position > kLastPosition)
        return nullptr;
    return table[member.position - kFirstPosition];
}

QVariant dispatch(ObjectModel &model, const MemberInfo &member, QVariantList &args)
{
    const MemberFn fn = handlerFor(member);
    if (!fn)
        throw AutomationError(QString::fromLatin1(kErrorUnexpected),
                              QStringLiteral("Member not available: %1").arg(QLatin1String(member.name)));
    // The inout arguments are written back only when the member ran to its end.
    QVariantList work = args;
    Call call(member, work, model);
    call.result = emptyResult(member);
    try {
        fn(call);
    } catch (const AutomationError &) {
        throw;
    } catch (const std::exception &e) {
        throw AutomationError(QString::fromLatin1(kErrorUnexpected), QString::fromUtf8(e.what()));
    } catch (...) {
        throw AutomationError(QString::fromLatin1(kErrorUnexpected), QStringLiteral("Unknown exception"));
    }
    args = work;
    return call.result;
}

} // namespace zolvi::automation

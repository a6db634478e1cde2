#include "automation/Dispatcher.h"
#include "automation/AutomationError.h"

#include "platform/files/BoundedFile.h"
#include "platform/errors/NestingLimit.h"

#include <array>
#include <exception>

namespace zolvi::automation {

namespace {

// Calls in progress: a call served inside the modal loop of an earlier one (or made by a plug-in that
// an earlier one runs) nests inside it.
int g_depth = 0;

constexpr struct
{
    Bound bound;
    qint64 bytes;
    const char *what;
} kBounds[] = {
    {Bound::Name, 4096, "nazwa (pliku, folderu, paska, przycisku, funkcji) może mieć najwyżej 4096 bajtów"},
    {Bound::Message, qint64(1) << 20, "komunikat może mieć najwyżej 1048576 bajtów (1 MB)"},
    {Bound::Text, DocumentSizeLimit, "tekst może mieć najwyżej tyle, ile dokument: 1024 MB"},
};

// The UTF-8 size of a text against a bound, encoded only when its length alone does not decide.
bool longerThan(const QString &text, qint64 bytes)
{
    if (text.size() > bytes)
        return true; // every UTF-16 unit takes at least one byte
    if (qint64(text.size()) * 3 <= bytes)
        return false; // and at most three
    return text.toUtf8().size() > bytes;
}

// Every text argument within the bound of its use, before the member does any work.
void checkBounds(const MemberInfo &member, const QVariantList &args)
{
    for (int k = 0; k < member.argCount() && k < args.size(); ++k) {
        for (const auto &b : kBounds) {
            if (b.bound == member.params[k].bound && longerThan(args.at(k).toString(), b.bytes))
                throw AutomationError(QString::fromLatin1(kErrorUnexpected),
                                      QStringLiteral("Argument %1 elementu %2 jest za długi: %3.")
                                          .arg(QLatin1String(member.params[k].name), QLatin1String(member.name),
                                               QString::fromUtf8(b.what)));
        }
    }
}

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
    checkBounds(member, args);
    // The inout arguments are written back only when the member ran to its end.
    QVariantList work = args;
    Call call(member, work, model);
    call.result = emptyResult(member);
    try {
        const NestingLevel level(g_depth, "Wywołanie odrzucone: najwyżej %1 wywołań automatyzacji może być "
                                          "zagnieżdżonych jedno w drugim (każde czeka w oknie albo wtyczce "
                                          "poprzedniego)");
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

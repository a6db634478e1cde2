/*
 * Holds the interface's members as one constant array, filled from a generated include in
 * function-table order, and answers lookups over it by table position, by D-Bus method name, and
 * by a caller's name with its argument count. Each lookup scans the array and returns a pointer
 * into it, and that pointer stays valid for the program's life. introspectionXml decodes the
 * generated XML text from UTF-8.
 */
#include "automation/MemberTable.h"

namespace zolvi::automation {

namespace {
constexpr MemberInfo kMembers[] = {
#include "IEdytorTable.inc"
};
} // namespace

std::span<const MemberInfo> members()
{
    return kMembers;
}

const MemberInfo *memberAt(int position)
{
    // Positions are taken as consecutive from the first entry's position. If the first entry sits
    // at 7, position 9 gives index 2, and anything below 7 or past the last entry gives nullptr.
    const int i = position - kMembers[0].position;
    return i >= 0 && i < int(std::size(kMembers)) ? &kMembers[i] : nullptr;
}

const MemberInfo *findDBusMember(const QString &dbusName)
{
    for (const MemberInfo &m : kMembers) {
        if (dbusName.compare(QLatin1String(m.dbusName), Qt::CaseInsensitive) == 0)
            return &m;
    }
    return nullptr;
}

const MemberInfo *resolveCall(const QString &name, int argCount)
{
    QString bare = name;
    int wanted = -1; // -1: any kind
    if (name.startsWith(QLatin1String("get_"), Qt::CaseInsensitive)) {
        bare = name.mid(4);
        wanted = int(Kind::Get);
    } else if (name.startsWith(QLatin1String("put_"), Qt::CaseInsensitive)) {
        bare = name.mid(4);
        wanted = int(Kind::Put);
    }
    const MemberInfo *found = nullptr;
    for (const MemberInfo &m : kMembers) {
        if (bare.compare(QLatin1String(m.name), Qt::CaseInsensitive) != 0)
            continue;
        if (wanted >= 0) {
            if (int(m.kind) == wanted)
                return &m;
            continue;
        }
        // With no prefix, a method matches on its name alone, while a get or put must also have
        // exactly argCount arguments. A property name called with one more argument therefore
        // reaches its put.
        if (m.kind == Kind::Method || m.argCount() == argCount)
            return &m;
        if (!found)
            found = &m; // a get called with the wrong count still names the member
    }
    // A prefixed name that found no member of the wanted kind gives nullptr, not the first entry
    // whose name matched.
    return wanted >= 0 ? nullptr : found;
}

QString introspectionXml()
{
    static const char xml[] =
#include "IEdytorIntrospection.inc"
        ;
    return QString::fromUtf8(xml);
}

} // namespace zolvi::automation

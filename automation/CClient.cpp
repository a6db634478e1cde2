// The C interface of the client library (zolvi_automation.h): a handle over Edytor, and every
// member as a C function generated from the member table. No exception leaves a C function.
#include "automation/Edytor.h"
#include "zolvi_automation.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>

struct zolvi_editor
{
    std::unique_ptr<zolvi::automation::Edytor> edytor;
};

namespace zolvi::automation {

namespace {

thread_local QByteArray g_lastError;

int fail(int code, const QString &message)
{
    g_lastError = message.toUtf8();
    return code;
}

int failWith(const AutomationError &e)
{
    const bool argument = e.name() == QLatin1String(kErrorTypeMismatch)
                          || e.name() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod");
    return fail(argument ? ZOLVI_ERROR_ARGUMENT : ZOLVI_ERROR, e.message());
}

char *mallocText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    char *copy = static_cast<char *>(std::malloc(size_t(utf8.size()) + 1));
    if (copy)
        std::memcpy(copy, utf8.constData(), size_t(utf8.size()) + 1);
    return copy;
}

zolvi_value cValue(zolvi_type type, char *text)
{
    zolvi_value v{};
    v.type = type;
    v.text = text;
    return v;
}

zolvi_value cValue(zolvi_type type, int32_t i4)
{
    zolvi_value v{};
    v.type = type;
    v.i4 = i4;
    return v;
}

[[maybe_unused]] zolvi_value cValue(zolvi_type type, double r8)
{
    zolvi_value v{};
    v.type = type;
    v.r8 = r8;
    return v;
}

// The type field as the caller wrote it: C may store any int there, which is no value of the enum.
int typeOf(const zolvi_value &v)
{
    std::underlying_type_t<zolvi_type> raw;
    static_assert(sizeof raw == sizeof v.type);
    std::memcpy(&raw, &v.type, sizeof raw);
    return int(raw);
}

// The argument as a value of its own type (copied: the editor keeps nothing of the caller's memory);
// an invalid QVariant for a type the interface does not have.
QVariant fromC(const zolvi_value &v)
{
    switch (typeOf(v)) {
    case ZOLVI_I4: return v.i4;
    case ZOLVI_R8: return v.r8;
    case ZOLVI_BSTR: return v.text ? QString::fromUtf8(v.text) : QString();
    }
    return {};
}

void toC(const QVariant &value, Type type, zolvi_value &out)
{
    out = zolvi_value{};
    switch (type) {
    case Type::I4: out.type = ZOLVI_I4; out.i4 = value.toInt(); break;
    case Type::R8: out.type = ZOLVI_R8; out.r8 = value.toDouble(); break;
    case Type::BSTR: out.type = ZOLVI_BSTR; out.text = mallocText(value.toString()); break;
    }
}

// One call of a member: `args` holds its in and in-out arguments; in-out ones are replaced and
// the result written only when the member ran to its end.
int callMember(zolvi_editor *editor, const MemberInfo &member, zolvi_value *args, int count, zolvi_value *result)
{
    g_lastError.clear();
    if (!editor || !editor->edytor)
        return fail(ZOLVI_ERROR_ARGUMENT, QStringLiteral("Brak obiektu automatyzacji (zolvi_editor_open)"));
    if (count != member.argCount() || (count > 0 && !args))
        return fail(ZOLVI_ERROR_ARGUMENT, QStringLiteral("%1: oczekiwano argumentów: %2, podano: %3")
                                              .arg(QLatin1String(member.name)).arg(member.argCount()).arg(count));
    try {
        QVariantList values;
        for (int k = 0; k < count; ++k) {
            values << fromC(args[k]);
            if (!values.last().isValid())
                return fail(ZOLVI_ERROR_ARGUMENT, QStringLiteral("%1: argument %2 ma nieznany typ %3")
                                                      .arg(QLatin1String(member.name)).arg(k + 1).arg(typeOf(args[k])));
        }
        const QVariant answer = editor->edytor->invoke(member, values);
        // A C text ends at its first NUL: a text holding one would reach the caller cut short.
        for (int k = 0; k <= count; ++k) {
            const bool out = k < count ? member.params[k].dir == Dir::InOut : result && member.hasRetVal();
            const QVariant &v = k < count ? values.at(k) : answer;
            if (out && v.typeId() == QMetaType::QString && v.toString().contains(QChar(0)))
                return fail(ZOLVI_ERROR, QStringLiteral("%1: tekst zawiera znak NUL, a tekst języka C kończy się na "
                                                        "nim; tekstu nie przekazano")
                                             .arg(QLatin1String(member.name)));
        }
        for (int k = 0; k < count; ++k) {
            if (member.params[k].dir != Dir::InOut)
                continue;
            if (typeOf(args[k]) == ZOLVI_BSTR)
                std::free(args[k].text);
            toC(values.at(k), member.params[k].type, args[k]);
        }
        if (result) {
            *result = zolvi_value{};
            if (member.hasRetVal())
                toC(answer, member.retVal().type, *result);
        }
        return ZOLVI_OK;
    } catch (const AutomationError &e) {
        return failWith(e);
    } catch (const std::exception &e) {
        return fail(ZOLVI_ERROR, QString::fromUtf8(e.what()));
    } catch (...) {
        return fail(ZOLVI_ERROR, QStringLiteral("Nieznany błąd"));
    }
}

} // namespace

} // namespace zolvi::automation

using namespace zolvi::automation;

extern "C" {

zolvi_editor *zolvi_editor_open(const char *progId)
{
    g_lastError.clear();
    try {
        auto editor = std::make_unique<zolvi_editor>();
        editor->edytor = std::make_unique<Edytor>(progId ? QString::fromUtf8(progId) : QString::fromLatin1(kProgId));
        return editor.release();
    } catch (const AutomationError &e) {
        failWith(e);
    } catch (const std::exception &e) {
        fail(ZOLVI_ERROR, QString::fromUtf8(e.what()));
    }
    return nullptr;
}

void zolvi_editor_close(zolvi_editor *editor)
{
    try {
        delete editor;
    } catch (...) {
    }
}

const char *zolvi_last_error(void)
{
    return g_lastError.constData();
}

int zolvi_call(zolvi_editor *editor, const char *name, zolvi_value *args, int count, zolvi_value *result)
{
    g_lastError.clear();
    const MemberInfo *member = name && count >= 0 ? resolveCall(QString::fromUtf8(name), count) : nullptr;
    if (!member)
        return fail(ZOLVI_ERROR_ARGUMENT, QStringLiteral("Nieznany element interfejsu: %1")
                                              .arg(QString::fromUtf8(name ? name : "")));
    return callMember(editor, *member, args, count, result);
}

#include "IEdytorC.inc"

} // extern "C"

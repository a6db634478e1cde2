#pragma once
// The members of the IEdytor interface as data, generated from IEdytor.def.
#include <QString>
#include <cstdint>
#include <span>

namespace zolvi::automation {

inline constexpr char kServiceName[] = "Zolvi.Edytor";
inline constexpr char kObjectPath[] = "/Edytor";
inline constexpr char kInterfaceName[] = "Zolvi.IEdytor";
inline constexpr char kProgId[] = "Zolvi.Edytor";
inline constexpr char kErrorUnexpected[] = "Zolvi.IEdytor.Error.Unexpected";
inline constexpr char kErrorTypeMismatch[] = "org.freedesktop.DBus.Error.InvalidArgs";

enum class Kind : std::uint8_t { Method, Get, Put };
enum class Type : std::uint8_t { I4, BSTR, R8 };
enum class Dir : std::uint8_t { In, InOut, RetVal };
// The largest text a parameter takes in: None for numbers and results; Name for a file or folder
// name or another name (4,096 bytes of UTF-8), Message for a text shown in one window or line
// (1 MiB), Text for what a document may hold.
enum class Bound : std::uint8_t { None, Name, Message, Text };

struct ParamInfo
{
    const char *name;
    Type type;
    Dir dir;
    Bound bound;
};

struct MemberInfo
{
    int position;             // place in the function table, 7..155
    const char *name;         // member name; get and put of a property share it
    Kind kind;
    int dispid;
    const char *dbusName;     // name of the D-Bus method ("put_" + name for a put)
    const char *inSignature;  // D-Bus input: in and inout parameters
    const char *outSignature; // D-Bus output: inout parameters, then the retval
    int paramCount;
    ParamInfo params[8];

    // Parameters the caller passes (in and inout), in order; the retval is not one of them.
    int argCount() const { return paramCount - (hasRetVal() ? 1 : 0); }
    bool hasRetVal() const { return paramCount > 0 && params[paramCount - 1].dir == Dir::RetVal; }
    const ParamInfo &retVal() const { return params[paramCount - 1]; }
};

// Every member in the order of the function table.
std::span<const MemberInfo> members();
// The member at a position of the function table, or nullptr.
const MemberInfo *memberAt(int position);
// A member by its D-Bus method name, without regard to case; nullptr when none has it.
const MemberInfo *findDBusMember(const QString &dbusName);
// A call by name, without regard to case: a method by its name; a property's get or put by its
// name and the number of arguments (the put takes one more), or by "get_"/"put_" + its name.
const MemberInfo *resolveCall(const QString &name, int argCount);
// The D-Bus introspection of interface "Zolvi.IEdytor" (one <interface> element).
QString introspectionXml();

} // namespace zolvi::automation

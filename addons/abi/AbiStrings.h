#pragma once
// Qt-side helpers for the strings of zolvi_abi.h, for libraries written with Qt.
#include <QString>
#include <cstdlib>
#include <cstring>

namespace zolvi::abi {

inline QString text(const char *utf8)
{
    return QString::fromUtf8(utf8 ? utf8 : "");
}

// Replaces an in-out string: frees the old text, stores a malloc'd copy of value.
inline void replace(char **slot, const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    std::free(*slot);
    *slot = static_cast<char *>(std::malloc(bytes.size() + 1));
    std::memcpy(*slot, bytes.constData(), bytes.size() + 1);
}

} // namespace zolvi::abi

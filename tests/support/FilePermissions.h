#pragma once
// File permissions that hold in a test even when the tests run as the administrator: for the life of
// the object, the calling thread's file checks are made as the user "nobody", who may read and enter
// the given folder tree but writes only where a folder's mode lets others write.
#include "platform/errors/Errors.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/fsuid.h>
#include <unistd.h>

namespace zolvi::test {

class FilePermissions
{
public:
    // `root` and every folder above it become enterable by others (a temporary folder is 0700).
    explicit FilePermissions(const QString &root)
    {
        for (QDir d(root); !d.isRoot(); d.cdUp()) {
            const QString path = d.absolutePath();
            if (!(QFile::permissions(path) & QFile::ExeOther))
                QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther | QFile::ExeOther);
        }
        if (::geteuid() == 0) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
    }
    ~FilePermissions()
    {
        if (::geteuid() == 0) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    FilePermissions(const FilePermissions &) = delete;
    FilePermissions &operator=(const FilePermissions &) = delete;
};

// The message of the error `call` throws while permissions apply below `root`; "" when it throws none.
template <class Call> QString failureAsUser(const QString &root, Call call)
{
    FilePermissions asUser(root);
    try {
        call();
    } catch (const Error &e) {
        return e.message();
    }
    return QString();
}

} // namespace zolvi::test

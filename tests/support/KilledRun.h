#pragma once
// A file the program writes for itself (the browser preview) left behind by a run that was killed: the
// file is written in a child process, which is then killed, so nothing of that run removes it.
#include "platform/files/OwnedFile.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace zolvi::test {

inline void LeaveBehindByKilledRun(const QString &file, const QByteArray &bytes)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        OwnedFile owned;
        try {
            owned.write(file, bytes);
        } catch (...) {
            ::_exit(1);
        }
        ::raise(SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run could not write " << file.toStdString();
}

} // namespace zolvi::test

#pragma once
// One copy of the program per user: an exclusive lock "Zolvi4_single_instance" in the user's runtime
// folder, held from the start until the process ends.
#include <QString>

namespace zolvi {

class SingleInstance
{
public:
    // Tries to take the lock; `folder` empty: the user's runtime folder.
    explicit SingleInstance(const QString &folder = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when another process holds the lock (this start is a second start).
    bool alreadyRunning() const { return m_held == false; }
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
    bool m_held = false;
};

} // namespace zolvi

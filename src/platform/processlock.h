#pragma once
// A lock on a file that one process at a time can hold. The kernel keeps it and drops it with the
// holder, however that ends, so no lock is ever left stale, and taking one waits for no disk.
#include <QString>

namespace platform
{

class ProcessLock
{
public:
    explicit ProcessLock(QString path);
    ~ProcessLock();
    ProcessLock(const ProcessLock &) = delete;
    ProcessLock &operator=(const ProcessLock &) = delete;

    enum class Result {
        Taken,  // held by this object (now or already)
        Held,   // another holder has it
        Failed, // the file cannot be opened or locked here
    };
    Result tryLock();
    bool isLocked() const { return m_fd >= 0; }
    // Lets go and removes the file.
    void unlock();

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace platform

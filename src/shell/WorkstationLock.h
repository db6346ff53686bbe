#pragma once
// The single-instance lock of a workstation: a lock the system holds on an
// open file for the program, released the moment the program ends, however
// it ends, so no lock outlives its program and taking it writes nothing.

#include <QString>

namespace zv {

class WorkstationLock {
public:
    explicit WorkstationLock(QString file);
    ~WorkstationLock();
    WorkstationLock(const WorkstationLock &) = delete;
    WorkstationLock &operator=(const WorkstationLock &) = delete;

    // Takes the lock without waiting; false when another program (or
    // another lock on the same file) holds it, or the file cannot be made.
    bool tryLock();

private:
    QString file_;
    int fd_ = -1;
};

}  // namespace zv

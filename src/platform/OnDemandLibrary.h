#pragma once
// A shared library opened the first time one of its functions is needed,
// so that a start which never needs it does not pay for loading it (and
// for the libraries it brings along). Safe to use from several threads.

#include <QLibrary>
#include <QString>
#include <QStringList>
#include <mutex>

namespace zv {

class OnDemandLibrary {
public:
    // `candidates`: file names the dynamic loader looks up (libpq.so.5) or
    // paths, tried in turn until one loads.
    explicit OnDemandLibrary(QStringList candidates);
    OnDemandLibrary(const OnDemandLibrary &) = delete;
    OnDemandLibrary &operator=(const OnDemandLibrary &) = delete;

    // The function's address, the library loaded first when it is not yet;
    // nullptr when the library or the function cannot be had, and then
    // error() says why.
    QFunctionPointer function(const char *name);
    QString error() const;

private:
    bool load();

    const QStringList candidates_;
    mutable std::mutex mutex_;
    QLibrary library_;
    QString error_;
};

}  // namespace zv

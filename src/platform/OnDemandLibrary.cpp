/*
 * Loads the first candidate that opens when a function is first asked for, with one mutex guarding
 * the library and error text.
 */
#include "platform/OnDemandLibrary.h"

namespace zv {

OnDemandLibrary::OnDemandLibrary(QStringList candidates) : candidates_(std::move(candidates)) {}

QFunctionPointer OnDemandLibrary::function(const char *name) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!load()) return nullptr;
    const QFunctionPointer found = library_.resolve(name);
    // The loader's own text says nothing of a missing function.
    if (!found)
        error_ = QStringLiteral("%1 に関数 %2 がありません。").arg(library_.fileName(), QString::fromLatin1(name));
    return found;
}

// Success does not clear the text, so it counts only after function() returned nullptr.
QString OnDemandLibrary::error() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

// Runs with mutex_ already held by function(); after a failure the next call starts again from the
// first candidate.
bool OnDemandLibrary::load() {
    if (library_.isLoaded()) return true;
    QStringList failures;
    for (const QString &candidate : candidates_) {
        library_.setFileName(candidate);
        if (library_.load()) return true;
        failures << library_.errorString();
    }
    error_ = failures.join(QLatin1Char('\n'));
    return false;
}

}  // namespace zv

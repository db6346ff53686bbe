/*
 * Holds one replaceable rebuild function and passes requests to it, or alerts the operator while
 * none is set.
 */
#include "shell/MonthRebuild.h"

#include "foundation/Dialogs.h"

namespace zv::MonthRebuild {

namespace {
Rebuilder &installed() {
    // Being local, it is constructed on first use, so a static initialiser elsewhere can register
    // at any time.
    static Rebuilder r;
    return r;
}
}  // namespace

bool setRebuilder(Rebuilder rebuilder) {
    installed() = std::move(rebuilder);
    return true;
}

bool run(const Request &request) {
    if (!installed()) {
        Utility::Alert(QStringLiteral("この機能はまだ使用できません。"));
        return false;
    }
    return installed()(request);
}

}  // namespace zv::MonthRebuild

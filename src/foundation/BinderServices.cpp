#include "foundation/BinderServices.h"

namespace zv::binderServices {

namespace {
ScreenOpener &installed() {
    static ScreenOpener opener;
    return opener;
}
}  // namespace

bool openScreen(const QString &formName, const QString &kind) {
    return installed() ? installed()(formName, kind) : false;
}

void setScreenOpener(ScreenOpener opener) { installed() = std::move(opener); }

}  // namespace zv::binderServices

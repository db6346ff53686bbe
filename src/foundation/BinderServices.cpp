#include "foundation/BinderServices.h"

namespace zv::binderServices {

namespace {
ScreenOpener installed = nullptr;
}

bool openScreen(const QString &formName, const QString &kind) {
    return installed ? installed(formName, kind) : false;
}

bool setScreenOpener(ScreenOpener opener) {
    installed = opener;
    return true;
}

}  // namespace zv::binderServices

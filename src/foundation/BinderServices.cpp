#include "foundation/BinderServices.h"

namespace zv::binderServices {

bool openScreen(const QString &formName, const QString &kind) { return false; }

}  // namespace zv::binderServices

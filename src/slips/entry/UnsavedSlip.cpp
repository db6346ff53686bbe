#include "slips/entry/UnsavedSlip.h"

#include "foundation/Dialogs.h"

namespace zv::slips {

QString DroppingQuestion(Dropping how) {
    switch (how) {
    case Dropping::ByClearing: return QStringLiteral("この伝票は保存されていません。画面を消去してもよろしいですか？");
    case Dropping::ByReplacingLines: return QStringLiteral("この伝票は保存されていません。明細を置き換えてもよろしいですか？");
    case Dropping::ByClosing: return QStringLiteral("この伝票は保存されていません。閉じてもよろしいですか？");
    }
    return {};
}

bool AgreesToDrop(Dropping how) {
    return Utility::ConfirmRisky(DroppingQuestion(how), QStringLiteral("はい"), QStringLiteral("いいえ"));
}

}  // namespace zv::slips

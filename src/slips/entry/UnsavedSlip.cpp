#include "slips/entry/UnsavedSlip.h"

#include "foundation/Dialogs.h"

#include <QString>

namespace zv::slips {

namespace {

QString droppingQuestion(Dropping how) {
    switch (how) {
    case Dropping::ByClearing: return QStringLiteral("この伝票は保存されていません。画面を消去してもよろしいですか？");
    case Dropping::ByReplacingLines: return QStringLiteral("この伝票は保存されていません。明細を置き換えてもよろしいですか？");
    case Dropping::ByClosing: return QStringLiteral("この伝票は保存されていません。閉じてもよろしいですか？");
    }
    return {};
}

}  // namespace

bool AgreesToDrop(Dropping how) {
    return Utility::ConfirmRisky(droppingQuestion(how), QStringLiteral("はい"), QStringLiteral("いいえ"));
}

}  // namespace zv::slips

/*
 * Words the question from the name of the work and the way it would be lost, and asks it with
 * ConfirmRisky, whose answer is returned unchanged.
 */
#include "foundation/UnsavedWork.h"

#include "foundation/Dialogs.h"

#include <QString>

namespace zv {

QString DroppingQuestion(const QString &unsaved, Dropping how) {
    QString doing;
    // Each phrase ends in て to join the も of the sentence below.
    switch (how) {
    case Dropping::ByClearing: doing = QStringLiteral("画面を消去して"); break;
    case Dropping::ByReplacingLines: doing = QStringLiteral("明細を置き換えて"); break;
    case Dropping::ByClosing: doing = QStringLiteral("閉じて"); break;
    }
    return QStringLiteral("%1は保存されていません。%2もよろしいですか？").arg(unsaved, doing);
}

bool AgreesToDrop(const QString &unsaved, Dropping how) {
    return Utility::ConfirmRisky(DroppingQuestion(unsaved, how), QStringLiteral("はい"), QStringLiteral("いいえ"));
}

}  // namespace zv

#pragma once
// The two 32 x 32 pictures of the message dialogs, drawn at run time: a
// face in profile beside a speech bubble (alert, confirmation, notice) and
// a raised hand on a red octagon (input dialog).

#include <QPixmap>

namespace zv::DialogIcons {

QPixmap TalkingFace();
QPixmap StopHand();

}  // namespace zv::DialogIcons

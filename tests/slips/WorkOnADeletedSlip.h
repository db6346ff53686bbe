#pragma once
// A correction (F10) or deletion (F2) of slip No.1 that another
// workstation deleted since the screen read it, on any slip screen, and
// the refusal it must bring.

#include "slips/entry/SlipStamp.h"

#include <QString>
#include <gtest/gtest.h>

namespace zv::test {

struct WorkOnADeletedSlip {
    const char *what;
    Qt::Key key;
    slips::SlipWork work;
    const char *told;  // the refusal's first line
};

inline const WorkOnADeletedSlip WorksOnADeletedSlip[] = {
    {"correction", Qt::Key_F10, slips::SlipWork::Save, "修正なのにデータが有りません。"},
    {"deletion", Qt::Key_F2, slips::SlipWork::Deletion, ""},
};

// `told`, the one message of `work` on slip No.1 of the kind `name`:
// after the work's own first line, that another workstation deleted it,
// and that nothing was written.
inline void expectToldDeletedElsewhere(const QString &told, const QString &name, const WorkOnADeletedSlip &work) {
    const QString deleted = name + QStringLiteral(" No.1 は、この画面で呼び出した後に、ほかの端末で削除されました。");
    const QString expectedStart = *work.told ? QString::fromUtf8(work.told) + '\n' + deleted : deleted;
    EXPECT_TRUE(told.startsWith(expectedStart)) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("何も書き込んでいません"))) << told.toStdString();
    EXPECT_EQ(told, slips::DeletedElsewhereMessage(name, 1, work.work));
}

}  // namespace zv::test

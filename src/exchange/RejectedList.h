#pragma once
// The staging rows a receiving run did not take as the list "未転送リスト"
// shows them: numbered from 1 within each group, the rows of all groups
// running on, each with the reason it was refused.

#include "exchange/ReceiveRun.h"
#include "foundation/ListModel.h"

#include <QString>
#include <QVector>

namespace zv::exchange {

struct RejectedLine {
    int number = 0;  // within its group
    RejectedRow row;
    QString reason;
};
QVector<RejectedLine> rejectedLines(const QVector<RejectedGroup> &groups);

// Number, product code, product name, reason.
QVector<ListColumn<RejectedLine>> rejectedColumns();

}  // namespace zv::exchange

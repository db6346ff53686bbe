#include "exchange/RejectedList.h"

namespace zv::exchange {

QVector<RejectedLine> rejectedLines(const QVector<RejectedGroup> &groups) {
    QVector<RejectedLine> lines;
    for (const RejectedGroup &g : groups)
        for (int i = 0; i < g.rows.size(); ++i) lines.push_back({i + 1, g.rows[i], refusalReason(g, g.rows[i])});
    return lines;
}

QVector<ListColumn<RejectedLine>> rejectedColumns() {
    return {{.heading = QStringLiteral("番号"), .width = 800,
             .text = [](const RejectedLine &l) { return QString::number(l.number); }},
            {.heading = QStringLiteral("商品コード"), .width = 2500, .text = [](const RejectedLine &l) { return l.row.hinCode; }, .whole = true},
            {.heading = QStringLiteral("商品名"), .width = 2500, .text = [](const RejectedLine &l) { return l.row.hinNamae; }},
            {.heading = QStringLiteral("理由"), .width = 2400, .text = [](const RejectedLine &l) { return l.reason; }}};
}

}  // namespace zv::exchange

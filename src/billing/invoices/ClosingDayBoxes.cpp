#include "billing/invoices/ClosingDayBoxes.h"

#include "foundation/SysFunc.h"

#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace zv::invoices {

ClosingDayBoxes AddClosingDayBoxes(QWidget *form, int top, QObject *keys) {
    const std::pair<const char *, int> captions[] = {{"対象月度", 885}, {"締日", 1245}, {"得意先", 1605}, {"発行日", 2430}};
    for (const auto &[text, y] : captions) {
        auto *label = new QLabel(QString::fromUtf8(text), form);
        label->setGeometry(TwipsRect(720, top + y, 1020, 270));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
        label->setStyleSheet(QStringLiteral("color: white; background: #008000;"));
    }
    struct Box {
        int x, y, width, length;
    };
    const Box boxes[7] = {{1920, 870, 615, 2},  {1920, 1245, 615, 2}, {1920, 1605, 885, 7}, {1920, 1980, 885, 7},
                          {1920, 2400, 615, 4}, {2970, 2400, 615, 2}, {4005, 2400, 615, 2}};
    ClosingDayBoxes made{};
    for (int i = 0; i < 7; ++i) {
        made.box[i] = new QLineEdit(form);
        made.box[i]->setGeometry(TwipsRect(boxes[i].x, top + boxes[i].y, boxes[i].width, 300));
        made.box[i]->setMaxLength(boxes[i].length);
        made.box[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        made.box[i]->installEventFilter(keys);
    }
    const std::pair<const char *, QRect> units[] = {{"月度", TwipsRect(2700, top + 900, 500, 270)},
                                                    {"日", TwipsRect(2700, top + 1290, 300, 270)},
                                                    {"年", TwipsRect(2685, top + 2460, 300, 270)},
                                                    {"月", TwipsRect(3735, top + 2460, 300, 270)},
                                                    {"日", TwipsRect(4770, top + 2460, 300, 270)}};
    for (const auto &[text, at] : units) (new QLabel(QString::fromUtf8(text), form))->setGeometry(at);
    for (int i = 0; i < 2; ++i) {
        made.customerName[i] = new QLabel(form);
        made.customerName[i]->setGeometry(TwipsRect(2970, top + (i == 0 ? 1590 : 1980), 2835, 285));
        made.customerName[i]->setFrameShape(QFrame::Box);
        made.customerName[i]->setStyleSheet(QStringLiteral("background: white;"));
    }
    return made;
}

}  // namespace zv::invoices

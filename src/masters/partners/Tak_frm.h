#pragma once
// The screen of the couriers (宅配) named on sales slips, estimates and customer orders.

#include "masters/partners/CodeMasterScreen.h"

namespace zv {

struct ScreenOpening;

class Tak_frm : public CodeMasterScreen {
    Q_OBJECT
public:
    explicit Tak_frm(const ScreenOpening &opening, QWidget *parent = nullptr);
};

}  // namespace zv

#pragma once
// The screen of the couriers (宅配) named on sales slips, estimates and customer orders.

#include "masters/partners/CodeMasterScreen.h"

namespace zv {

class Tak_frm : public CodeMasterScreen {
    Q_OBJECT
public:
    explicit Tak_frm(QWidget *parent = nullptr);
};

}  // namespace zv

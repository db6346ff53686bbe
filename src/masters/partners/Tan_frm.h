#pragma once
// The screen of the staff (担当者) in charge of slips, customers and suppliers.

#include "masters/partners/CodeMasterScreen.h"

namespace zv {

class Tan_frm : public CodeMasterScreen {
    Q_OBJECT
public:
    explicit Tan_frm(QWidget *parent = nullptr);
};

}  // namespace zv

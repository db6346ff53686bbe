#pragma once
// The screen of the staff (担当者) in charge of slips, customers and suppliers.

#include "masters/partners/CodeMasterScreen.h"

namespace zv {

struct ScreenOpening;

class Tan_frm : public CodeMasterScreen {
    Q_OBJECT
public:
    explicit Tan_frm(const ScreenOpening &opening, QWidget *parent = nullptr);
};

}  // namespace zv

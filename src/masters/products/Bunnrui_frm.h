#pragma once
// The product classification in three levels: large classes (kind "Dai",
// "大分類マスター"), middle classes under a large class ("Chu") and small
// classes under a middle class ("Sho"). The kind is the one it is opened for when the
// screen is made.

#include "masters/products/ClassMasterScreen.h"

namespace zv {

struct ScreenOpening;

class Bunnrui_frm : public ClassMasterScreen {
    Q_OBJECT
public:
    // Serves the opening's kind.
    explicit Bunnrui_frm(const ScreenOpening &opening);

protected:
    QString parentName(int level) const override;
};

}  // namespace zv

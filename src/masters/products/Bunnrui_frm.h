#pragma once
// The product classification in three levels: large classes (kind "Dai",
// "大分類マスター"), middle classes under a large class ("Chu") and small
// classes under a middle class ("Sho"). The kind is CurrentKind when the
// screen is made.

#include "masters/products/ClassMasterScreen.h"

namespace zv {

class Bunnrui_frm : public ClassMasterScreen {
    Q_OBJECT
public:
    explicit Bunnrui_frm(const QString &kind);
    QLabel *DaiLabel() const { return nameLabel(0); }
    QLabel *ChuLabel() const { return nameLabel(1); }

protected:
    QString parentName(int level) const override;
};

}  // namespace zv

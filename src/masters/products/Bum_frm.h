#pragma once
// Department groups (kind "Bgr", "部門グループマスター") and departments
// (kind "Bum", "部門マスター"), every department under one group. The
// kind is CurrentKind when the screen is made.

#include "masters/products/ClassMasterScreen.h"

namespace zv {

class Bum_frm : public ClassMasterScreen {
    Q_OBJECT
public:
    explicit Bum_frm(const QString &kind);
    QLabel *BgrLabel() const { return nameLabel(0); }

protected:
    QString parentName(int level) const override;
};

}  // namespace zv

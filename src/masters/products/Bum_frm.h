#pragma once
// Department groups (kind "Bgr", "部門グループマスター") and departments
// (kind "Bum", "部門マスター"), every department under one group. The
// kind is the one the screen is opened for.

#include "masters/products/ClassMasterScreen.h"

namespace zv {

struct ScreenOpening;

class Bum_frm : public ClassMasterScreen {
    Q_OBJECT
public:
    // Serves the opening's kind.
    explicit Bum_frm(const ScreenOpening &opening);

protected:
    QString parentName(int level) const override;
};

}  // namespace zv

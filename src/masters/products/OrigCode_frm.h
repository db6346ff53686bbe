#pragma once
// Alternate product codes ("オリジナルコード"): a number of up to eight
// digits and the product code it stands for. Enter on a number shows its
// product code ("参照", the cursor stays on the number) or starts a new one
// ("新規", on to the product box). Opened from the menu, and modal from
// slip entry when a typed "*" number is not stored yet.

#include "masters/products/MasterScreen.h"

namespace zv {

struct ScreenOpening;

class OrigCode_frm : public MasterScreen {
    Q_OBJECT
public:
    explicit OrigCode_frm(const ScreenOpening &opening);

    bool Register(const QString &aMode) override;
    bool deleteRec() override;
    void clearDisplay() override;
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;

private:
    long number() const;
    long LastCode = 0;     // the number last looked up
    bool stored_ = false;  // that number is stored (shown from HinX)
};

}  // namespace zv

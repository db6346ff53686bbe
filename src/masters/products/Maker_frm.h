#pragma once
// The maker master ("メーカーマスター"): makers with their address, contact,
// five sales rates and two default shelves. Code-keyed on the binder: the
// binder looks the code up, offers the next free one and decides between
// adding and updating; the screen saves through the shared master table,
// which stores a new maker whose code was taken meanwhile under the next
// free code, and refuses to delete a maker that a product uses.

#include "masters/products/MasterScreen.h"
#include "platform/db/Recordset.h"

#include <memory>

namespace zv {

struct ScreenOpening;

class Maker_frm : public MasterScreen {
    Q_OBJECT
public:
    explicit Maker_frm(const ScreenOpening &opening);

    bool Register(const QString &aMode) override;
    QString renumberedMessage(long code) const override;
    void Display() override;
    bool deleteRec() override;
    db::Recordset *myrs() override { return &rs_; }
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    bool itemLeaving(int item) override;

private:
    std::unique_ptr<products::MasterTable> table_;
    db::Recordset rs_;
};

}  // namespace zv

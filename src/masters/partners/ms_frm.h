#pragma once
// The small code tables' screen: units (Tni), the two shelf codes (Tn1,
// Tn2), customer and supplier classes (Tbn, Sbn), districts (Cku) and
// titles of contact persons (Chi). The kind is fixed when the screen is
// made, from the kind code the menu or the lookup window names.

#include "masters/partners/CodeMasterScreen.h"

namespace zv {

class ms_frm : public CodeMasterScreen {
    Q_OBJECT
public:
    // kindCode: one of the seven tables; any other opens the units.
    explicit ms_frm(const QString &kindCode, QWidget *parent = nullptr);
};

}  // namespace zv

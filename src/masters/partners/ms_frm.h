#pragma once
// The small code tables' screen: units (Tni), the two shelf codes (Tn1,
// Tn2), customer and supplier classes (Tbn, Sbn), districts (Cku) and
// titles of contact persons (Chi). The kind is fixed when the screen is
// made, from the kind code the menu or the lookup window names.

#include "masters/partners/CodeMasterScreen.h"

namespace zv {

struct ScreenOpening;

class ms_frm : public CodeMasterScreen {
    Q_OBJECT
public:
    // The opening's kind: one of the seven tables; any other opens the units.
    explicit ms_frm(const ScreenOpening &opening, QWidget *parent = nullptr);
};

}  // namespace zv

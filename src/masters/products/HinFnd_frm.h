#pragma once
// The product search chooser (caption "商品の検索"). Start-up loads it
// once, hidden and scaled, and it stays loaded for the whole run; its
// callers find it among the resident forms.

#include <QWidget>

namespace zv {

class HinFnd_frm : public QWidget {
    Q_OBJECT
public:
    explicit HinFnd_frm(QWidget *parent = nullptr);
};

}  // namespace zv

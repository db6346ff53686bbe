#pragma once
// Set products and composed items ("セット商品", kind "Set"; "部材管理",
// any other kind): the components of one product size in a grid of ten
// rows. The set's product and size codes are the two items of the binder;
// the grid boxes handle their own keys. A code is looked up as its box is
// left, and one no product or size has is refused, naming its box.
// Another product or size code brings its set whole (codes, names and
// rows) or, when the rows typed are kept, leaves the shown set whole. Saving replaces the set's
// components by the grid rows with a component code and a quantity above
// 0, in one transaction. Rows typed and not saved are work the binder's
// question on unsaved work weighs: closing, clearing and showing another
// set ask before they drop them.

#include "foundation/BinderForm.h"
#include "foundation/Session.h"
#include "foundation/mBureaucrat.h"
#include "masters/products/SetComponents.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {

struct ScreenOpening;

class TextBox;

class Set_frm : public QWidget, public BinderForm {
    Q_OBJECT
public:
    // Set products for the kind "Set", composed items for any other.
    explicit Set_frm(const ScreenOpening &opening);

    // The grid's columns by row.
    enum Column { fHinCode, fHinNamae, fSizCode, fSizNamae, fIrisu, Columns };
    QLineEdit *cell(int row, Column column) const { return grid_[row][column]; }

    QLabel *Title = nullptr;
    QLabel *mode = nullptr;
    QLabel *message = nullptr;
    QLabel *HinLabel = nullptr;
    QLabel *SizLabel = nullptr;
    QLineEdit *RecField = nullptr;
    QVector<TextBox *> ebox;
    QVector<QPushButton *> Command;  // close, clear, save, list

    bool Register(const QString &aMode) override;
    void Display() override;
    void clearDisplay() override;
    void clearDispMass();
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    bool itemLeaving(int item) override;
    bool checkEntries() override;
    QStringList workOutsideItems() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString paddedHin() const;
    QString paddedSiz() const;
    bool gridKey(int row, Column column, int key);
    void focusCell(int row, Column column);
    bool takeProduct();
    bool takeSize();
    QString productName(QLineEdit *box);
    QString sizeName(const QString &hinCode, QLineEdit *box);
    QString refused(QLineEdit *box, const QString &message);
    void putShownSetBack();
    bool showSet();

    // The set whose rows the grid shows: its codes as typed and their names.
    struct ShownSet {
        QString hin, siz, hinName, sizName;
    };
    std::optional<ShownSet> shown_;

    Session session_;
    QString componentCaption_;  // "セット商品コード" or "部材商品コード"
    mBureaucrat binder{*this, this};
    QLineEdit *grid_[products::SetGridRows][Columns] = {};
};

}  // namespace zv

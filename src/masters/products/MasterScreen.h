#pragma once
// The shape the small master screens of the products share: the heading
// `title`, the items in rows of caption and box (and, for a code, the name
// it stands for), then the binder's lines: the confirmation box "確認",
// the mode label, the hint line and the buttons "メニューに戻る(Esc)",
// "画面ｸﾘｱ(F1)", "保存(F10)", "削除(F2)" and "一覧(F6)". The items are
// bound to the binder, which runs the keyboard dialogue and calls the
// screen back to save, show, delete and clear.
//
// Items that hold a field of a master kind (MasterKinds.h) are read into
// and shown from MasterValues by the field's name.

#include "foundation/BinderForm.h"
#include "foundation/BinderLayout.h"
#include "foundation/Session.h"
#include "foundation/mBureaucrat.h"
#include "masters/products/MasterTable.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QComboBox;
class QLabel;

namespace zv {

class TextBox;

class MasterScreen : public QWidget, public BinderForm {
    Q_OBJECT
public:
    // An entry item as a screen declares it: a text or number box (by its
    // descriptor, "NN_S10", "NN_N##0.00") or a combo box ("NN"), with its
    // caption and the field it holds (empty for an item of no field).
    struct ItemDesign {
        QString caption;
        QString descriptor;
        QString field;
        bool combo = false;
        unsigned flags = 0;      // BinderField flags
        bool nameLabel = false;  // a label beside the box shows what the code names
    };

    // Command buttons by index: 0 close, 1 clear, 2 save, 3 delete, 4 list.
    enum Button { CloseButton, ClearButton, SaveButton, DeleteButton, ListButton };

    QLabel *title = nullptr;
    BinderLines lines;
    QLabel *mode = nullptr;
    QVector<TextBox *> ebox;
    QVector<QComboBox *> cbox;
    QVector<QLabel *> Label;  // the caption of each item

    mBureaucrat &binder() { return binder_; }

protected:
    // The label beside an item's box (nullptr when it has none).
    QLabel *nameLabel(int item) const { return nameLabels_.value(item); }
    // The screen works on the session's year while it is open.
    MasterScreen(const Session &session, const QString &formName, const QString &caption,
                 const QString &closeCaption = QStringLiteral("メニューに戻る(Esc)"));

    // Makes, lays out and binds the items in entry order; items from
    // `secondColumn` on stand in a second column.
    void buildItems(const QVector<ItemDesign> &items, mBureaucrat::Binding binding, const QString &lookupKind = {},
                    int secondColumn = -1);
    QWidget *control(int item) const { return controls_[item]; }
    int itemOfField(const QString &field) const { return int(fields_.indexOf(field)); }

    // The field items' entries as the kind's values, and the other way.
    products::MasterValues entries(const products::MasterKind &kind) const;
    void show(const products::MasterKind &kind, const products::MasterValues &values);

    // The short-name box takes the name when it is empty (leaving the name).
    void copyNameToShortName();

    Session session_;
    mBureaucrat binder_{*this, this};

private:
    QVector<QWidget *> controls_;
    QStringList fields_;
    QHash<int, QLabel *> nameLabels_;
};

}  // namespace zv

/*
 * Builds a master screen from a list of item designs and carries values between its controls and
 * named fields. The constructor makes only the heading and the binder's lines; the derived
 * constructor then calls buildItems(), which creates the controls, lays them out and hands them to
 * the binder. After that an item number is the index into both controls_ and fields_, and
 * entries() and show() use this to get from a field's name to its control. Neither finds any item
 * before buildItems() has run.
 */
#include "masters/products/MasterScreen.h"

#include "foundation/BinderDescriptor.h"
#include "foundation/Fonts.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/comboSetting.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zv {

namespace {

// The width of a box in characters: its byte limit or its mask.
int boxChars(const QString &descriptor) {
    // "02_S20" is measured by its byte limit, a number box by the length of its mask. The floor of
    // 3 keeps a very short one from giving too narrow a box.
    const BinderDescriptor d = BinderDescriptor::forTextBox(descriptor);
    return std::max(3, d.kind == 'S' ? d.maxBytes : int(d.numFormat.size()));
}

}  // namespace

MasterScreen::MasterScreen(const Session &session, const QString &formName, const QString &caption,
                           const QString &closeCaption)
    : lines(this, {closeCaption, QStringLiteral("画面ｸﾘｱ(F1)"), QStringLiteral("保存(F10)"), QStringLiteral("削除(F2)"),
                   QStringLiteral("一覧(F6)")}),
      session_(session) {
    setObjectName(formName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A second name for the label that lines already holds, not another label.
    mode = lines.mode;
    title = new QLabel(this);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(Fonts::PGothic(14));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: white; background: teal;"));
}

// To be called once, as it installs the widget's layout. Items are numbered through, but ebox and
// cbox each count their own kind: on the maker screen item 4 is cbox[0], and item 5 is therefore
// ebox[4].
void MasterScreen::buildItems(const QVector<ItemDesign> &items, mBureaucrat::Binding binding,
                              const QString &lookupKind, int secondColumn) {
    auto *grid = new QGridLayout;
    FieldColumns columns(grid);
    QVector<BinderField> fields;
    for (int i = 0; i < items.size(); ++i) {
        const ItemDesign &item = items[i];
        QWidget *w = nullptr;
        if (item.combo) {
            auto *c = new QComboBox(this);
            // The name is taken before the box is appended, so numbering starts at "cbox0" and
            // agrees with the index.
            c->setObjectName(QStringLiteral("cbox%1").arg(cbox.size()));
            cbox << c;
            w = c;
        } else {
            TextBox *t = makeBox(this, boxChars(item.descriptor));
            t->setObjectName(QStringLiteral("ebox%1").arg(ebox.size()));
            t->setFont(Fonts::PGothic(11.25));
            ebox << t;
            w = t;
        }
        QVector<QWidget *> parts{w};
        if (item.nameLabel) {
            auto *name = new QLabel(this);
            name->setMinimumWidth(200);
            nameLabels_.insert(i, name);
            parts << name;
        }
        // With secondColumn at 11, items 0 to 10 go left and the rest right; the default of -1
        // keeps them all in the first column.
        QLabel *caption = columns.addRow(secondColumn >= 0 && i >= secondColumn ? 1 : 0, item.caption, parts);
        caption->setStyleSheet(QStringLiteral("color: white; background: green; padding: 2px;"));
        Label << caption;
        controls_ << w;
        // An empty field name is appended too; leaving it out would shift the later fields against
        // their controls.
        fields_ << item.field;
        fields << BinderField{w, item.descriptor, item.caption, item.flags};
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addWidget(lines.panel);

    binder_.setLines(lines.message, lines.mode, lines.RecField);
    // Only the code-keyed binding uses the session and lookupKind; for another binding lookupKind
    // has no effect.
    if (binding == mBureaucrat::Binding::CodeKeyed) binder_.formLoad(fields, {session_, lookupKind});
    else binder_.formLoad(fields);
    binder_.wireButtons(lines.Command[CloseButton], lines.Command[ClearButton], lines.Command[SaveButton],
                        lines.Command[DeleteButton]);
    binder_.askBeforeDropping();
    // "一覧(F6)" has no action of its own: F6 in a code box opens the lookup.
}

// Fields without an item on the screen are left out of the result. A combo box gives its entry's
// code as a whole number whatever the field's kind; a box gives text or, for both number kinds, a
// Currency.
products::MasterValues MasterScreen::entries(const products::MasterKind &kind) const {
    products::MasterValues values;
    for (const products::MasterField &f : kind.fields) {
        const int item = itemOfField(f.name);
        if (item < 0) continue;
        if (auto *combo = qobject_cast<QComboBox *>(controls_[item])) {
            values.insert(f.name, qlonglong(Utility::SelectedItemData(combo)));
            continue;
        }
        // The cast holds because buildItems() puts nothing but combo boxes and text boxes into
        // controls_.
        auto *box = static_cast<TextBox *>(controls_[item]);
        if (f.kind == products::FieldKind::Text) values.insert(f.name, box->text());
        else values.insert(f.name, QVariant::fromValue(box->number()));
    }
    return values;
}

void MasterScreen::show(const products::MasterKind &kind, const products::MasterValues &values) {
    for (const products::MasterField &f : kind.fields) {
        const int item = itemOfField(f.name);
        if (item < 0) continue;
        // A field missing from the values yields an invalid QVariant, which reads as an empty
        // string, so a text box is emptied and does not keep the previous row's entry.
        const QVariant v = values.value(f.name);
        if (auto *combo = qobject_cast<QComboBox *>(controls_[item])) {
            Utility::SelectByItemData(combo, v);
            continue;
        }
        auto *box = static_cast<TextBox *>(controls_[item]);
        if (f.kind == products::FieldKind::Text) box->setText(v.toString());
        else box->setNumber(Currency::fromVariant(v));
    }
}

void MasterScreen::copyNameToShortName() {
    const int name = itemOfField(QStringLiteral("Namae"));
    const int shortName = itemOfField(QStringLiteral("Ryaku"));
    // A screen may lack either field; itemOfField() then gives -1, which must not be used as an
    // index.
    if (name < 0 || shortName < 0) return;
    Utility::CopyIntoEmptyBox(static_cast<TextBox *>(controls_[name]), static_cast<TextBox *>(controls_[shortName]));
}

}  // namespace zv

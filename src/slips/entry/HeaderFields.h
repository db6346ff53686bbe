#pragma once
// The fields both slip screens' headers open with, in the binder's order:
// the slip number, the date's year, month and day, the partner's class
// and the partner. Each screen's own fields follow from item 6.

#include "foundation/BinderDescriptor.h"
#include "foundation/TextBox.h"

#include <QComboBox>
#include <QString>
#include <QVector>

namespace zv::slips {

// `ebox` 0 to 3 hold the number and the date, `cbox` 0 and 1 the class
// and the partner, named by the slip kind's captions.
inline QVector<BinderField> numberDateAndPartnerFields(const QVector<TextBox *> &ebox, const QVector<QComboBox *> &cbox,
                                                       const QString &classCaption, const QString &partnerCaption) {
    return {
        {ebox[0], QStringLiteral("00_N#####0"), QStringLiteral("伝票Ｎｏ")},
        {ebox[1], QStringLiteral("01_N####"), QStringLiteral("年")},
        {ebox[2], QStringLiteral("02_N##"), QStringLiteral("月")},
        {ebox[3], QStringLiteral("03_N##"), QStringLiteral("日")},
        {cbox[0], QStringLiteral("4"), classCaption},
        {cbox[1], QStringLiteral("5"), partnerCaption},
    };
}

}  // namespace zv::slips

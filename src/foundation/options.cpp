#include "foundation/options.h"

#include "foundation/Global.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "platform/db/Recordset.h"

#include <QComboBox>

namespace zv::options {

void FillComboSql(QComboBox *list, const QString &sql, const QString &textField, const QString &dataField,
                  const QVariantList &params) {
    ClearCombo(list);
    MasterDB->forEachRow(sql, params, [&](const db::Recordset &row) {
        list->addItem(dbAccess::NullToEmpty(row.value(textField)).toString(),
                      QVariant(qlonglong(row.integer(dataField))));
    });
    list->setCurrentIndex(-1);
}

void ClearCombo(QComboBox *list) { list->clear(); }

namespace {
void fillByCode(QComboBox *list, const char *table) {
    FillComboSql(list, QStringLiteral("SELECT Code,Namae FROM %1 ORDER BY Code").arg(QLatin1String(table)),
                 QStringLiteral("Namae"), QStringLiteral("Code"));
}
}  // namespace

void FillBgrCombo(QComboBox *list) { fillByCode(list, "Bgr"); }

void FillBumCombo(int bgrCode, QComboBox *list) {
    FillComboSql(list, QStringLiteral("SELECT BgrCode,Code,Namae FROM Bum WHERE BgrCode = ? ORDER BY Code"),
                 QStringLiteral("Namae"), QStringLiteral("Code"), {bgrCode});
}

void FillDaiCombo(QComboBox *list) {
    FillComboSql(list, QStringLiteral("SELECT DaiCode,Namae FROM Dai ORDER BY DaiCode"), QStringLiteral("Namae"),
                 QStringLiteral("DaiCode"));
}

void FillChuCombo(int daiCode, QComboBox *list) {
    FillComboSql(list, QStringLiteral("SELECT DaiCode,ChuCode,Namae FROM Chu WHERE DaiCode = ? ORDER BY ChuCode"),
                 QStringLiteral("Namae"), QStringLiteral("ChuCode"), {daiCode});
}

void FillShoCombo(int daiCode, int chuCode, QComboBox *list) {
    FillComboSql(list,
                 QStringLiteral("SELECT DaiCode,ChuCode,ShoCode,Namae FROM Sho WHERE DaiCode = ? AND ChuCode = ? "
                                "ORDER BY ShoCode"),
                 QStringLiteral("Namae"), QStringLiteral("ShoCode"), {daiCode, chuCode});
}

void FillTbnCombo(QComboBox *list) { fillByCode(list, "Tbn"); }

void FillTorCombo(int tbnCode, QComboBox *list) {
    if (tbnCode == 0)
        FillComboSql(list, QStringLiteral("SELECT Code,TbnCode,Namae FROM Tor ORDER BY Kana"), QStringLiteral("Namae"),
                     QStringLiteral("Code"));
    else
        FillComboSql(list, QStringLiteral("SELECT Code,TbnCode,Namae FROM Tor WHERE TbnCode = ? ORDER BY Kana"),
                     QStringLiteral("Namae"), QStringLiteral("Code"), {tbnCode});
}

void FillSbnCombo(QComboBox *list) { fillByCode(list, "Sbn"); }

void FillSirCombo(int sbnCode, QComboBox *list) {
    if (sbnCode == 0)
        FillComboSql(list, QStringLiteral("SELECT Code,SbnCode,Namae FROM Sir ORDER BY Kana"), QStringLiteral("Namae"),
                     QStringLiteral("Code"));
    else
        FillComboSql(list, QStringLiteral("SELECT Code,SbnCode,Namae FROM Sir WHERE SbnCode = ? ORDER BY Kana"),
                     QStringLiteral("Namae"), QStringLiteral("Code"), {sbnCode});
}

void FillMakCombo(QComboBox *list) { fillByCode(list, "Mak"); }
void FillTanCombo(QComboBox *list) { fillByCode(list, "Tan"); }
void FillTakCombo(QComboBox *list) { fillByCode(list, "Tak"); }
void FillTniCombo(QComboBox *list) { fillByCode(list, "Tni"); }
void FillTn1Combo(QComboBox *list) { fillByCode(list, "Tn1"); }
void FillTn2Combo(QComboBox *list) { fillByCode(list, "Tn2"); }
void FillCkuCombo(QComboBox *list) { fillByCode(list, "Cku"); }
void FillChiCombo(QComboBox *list) { fillByCode(list, "Chi"); }

void FillTorTenmeiCombo(int tbnCode, QComboBox *list) {
    ClearCombo(list);
    const QString sql = tbnCode == 0
                            ? QStringLiteral("SELECT Code,TbnCode,Namae,Tenmei FROM Tor ORDER BY Kana")
                            : QStringLiteral("SELECT Code,TbnCode,Namae,Tenmei FROM Tor WHERE TbnCode = ? ORDER BY Kana");
    const QVariantList params = tbnCode == 0 ? QVariantList{} : QVariantList{tbnCode};
    MasterDB->forEachRow(sql, params, [&](const db::Recordset &row) {
        list->addItem(Utility::NameWithStore(row.text(QStringLiteral("Namae")), row.text(QStringLiteral("Tenmei"))),
                      QVariant(qlonglong(row.integer(QStringLiteral("Code")))));
    });
    list->setCurrentIndex(-1);
}

void FillNouCombo(QComboBox *list, long torCode) {
    ClearCombo(list);
    MasterDB->forEachRow(QStringLiteral("SELECT Code,Tenmei,Ryaku FROM Nou WHERE TorCode = ? ORDER BY Code"),
                         {qlonglong(torCode)}, [&](const db::Recordset &row) {
                             list->addItem(row.text(QStringLiteral("Ryaku")).trimmed() + QLatin1Char(' ') +
                                               row.text(QStringLiteral("Tenmei")).trimmed(),
                                           QVariant(qlonglong(row.integer(QStringLiteral("Code")))));
                         });
    list->setCurrentIndex(-1);
}

void FillRemitKindCombo(QComboBox *list) { comboSetting::FillFixed(list, {"電信", "文書"}); }
void FillPayeeBankCombo(QComboBox *list) { comboSetting::FillFixed(list, {"同銀行", "他銀行", "他支局"}); }
void FillRoundingModeCombo(QComboBox *list) { comboSetting::FillFixed(list, {"切り捨て", "四捨五入", "切り上げ"}); }
void FillUseCombo(QComboBox *list) { comboSetting::FillFixed(list, {"使わない", "使う"}); }
void FillDoCombo(QComboBox *list) { comboSetting::FillFixed(list, {"する", "しない"}); }

}  // namespace zv::options

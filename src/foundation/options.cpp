#include "foundation/options.h"

#include "foundation/ChoiceLists.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QComboBox>
#include <QRegularExpression>

namespace zv::options {

namespace {
// The table a list's query reads: the name after its FROM.
QString tableOfQuery(const QString &sql) {
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    return from.match(sql).captured(1);
}

void fillByCode(db::Database &db, QComboBox *list, const char *table) {
    FillComboSql(db, list, QStringLiteral("SELECT Code,Namae FROM %1 ORDER BY Code").arg(QLatin1String(table)),
                 QStringLiteral("Namae"), QStringLiteral("Code"));
}
}  // namespace

void FillComboSql(db::Database &db, QComboBox *list, const QString &sql, const QString &textField, const QString &dataField,
                  const QVariantList &params) {
    ChoiceLists::read(list, tableOfQuery(sql), [&db, sql, textField, dataField, params](QComboBox *l) {
        l->clear();
        db.forEachRow(sql, params, [&](const db::Recordset &row) {
            l->addItem(dbAccess::NullToEmpty(row.value(textField)).toString(), QVariant(qlonglong(row.integer(dataField))));
        });
        l->setCurrentIndex(-1);
    });
}

void ClearCombo(QComboBox *list) {
    ChoiceLists::forget(list);
    list->clear();
}

void FillBgrCombo(db::Database &db, QComboBox *list) { fillByCode(db, list, "Bgr"); }

void FillBumCombo(db::Database &db, int bgrCode, QComboBox *list) {
    FillComboSql(db, list, QStringLiteral("SELECT BgrCode,Code,Namae FROM Bum WHERE BgrCode = ? ORDER BY Code"),
                 QStringLiteral("Namae"), QStringLiteral("Code"), {bgrCode});
}

void FillDaiCombo(db::Database &db, QComboBox *list) {
    FillComboSql(db, list, QStringLiteral("SELECT DaiCode,Namae FROM Dai ORDER BY DaiCode"), QStringLiteral("Namae"),
                 QStringLiteral("DaiCode"));
}

void FillChuCombo(db::Database &db, int daiCode, QComboBox *list) {
    FillComboSql(db, list, QStringLiteral("SELECT DaiCode,ChuCode,Namae FROM Chu WHERE DaiCode = ? ORDER BY ChuCode"),
                 QStringLiteral("Namae"), QStringLiteral("ChuCode"), {daiCode});
}

void FillShoCombo(db::Database &db, int daiCode, int chuCode, QComboBox *list) {
    FillComboSql(db, list,
                 QStringLiteral("SELECT DaiCode,ChuCode,ShoCode,Namae FROM Sho WHERE DaiCode = ? AND ChuCode = ? "
                                "ORDER BY ShoCode"),
                 QStringLiteral("Namae"), QStringLiteral("ShoCode"), {daiCode, chuCode});
}

void FillTbnCombo(db::Database &db, QComboBox *list) { fillByCode(db, list, "Tbn"); }

void FillTorCombo(db::Database &db, int tbnCode, QComboBox *list) {
    if (tbnCode == 0)
        FillComboSql(db, list, QStringLiteral("SELECT Code,TbnCode,Namae FROM Tor ORDER BY Kana"), QStringLiteral("Namae"),
                     QStringLiteral("Code"));
    else
        FillComboSql(db, list, QStringLiteral("SELECT Code,TbnCode,Namae FROM Tor WHERE TbnCode = ? ORDER BY Kana"),
                     QStringLiteral("Namae"), QStringLiteral("Code"), {tbnCode});
}

void FillSbnCombo(db::Database &db, QComboBox *list) { fillByCode(db, list, "Sbn"); }

void FillSirCombo(db::Database &db, int sbnCode, QComboBox *list) {
    if (sbnCode == 0)
        FillComboSql(db, list, QStringLiteral("SELECT Code,SbnCode,Namae FROM Sir ORDER BY Kana"), QStringLiteral("Namae"),
                     QStringLiteral("Code"));
    else
        FillComboSql(db, list, QStringLiteral("SELECT Code,SbnCode,Namae FROM Sir WHERE SbnCode = ? ORDER BY Kana"),
                     QStringLiteral("Namae"), QStringLiteral("Code"), {sbnCode});
}

void FillMakCombo(db::Database &db, QComboBox *list) { fillByCode(db, list, "Mak"); }
void FillTniCombo(db::Database &db, QComboBox *list) { fillByCode(db, list, "Tni"); }
void FillTn1Combo(db::Database &db, QComboBox *list) { fillByCode(db, list, "Tn1"); }
void FillTn2Combo(db::Database &db, QComboBox *list) { fillByCode(db, list, "Tn2"); }

void FillTorTenmeiCombo(db::Database &db, int tbnCode, QComboBox *list) {
    const QString sql = tbnCode == 0
                            ? QStringLiteral("SELECT Code,TbnCode,Namae,Tenmei FROM Tor ORDER BY Kana")
                            : QStringLiteral("SELECT Code,TbnCode,Namae,Tenmei FROM Tor WHERE TbnCode = ? ORDER BY Kana");
    const QVariantList params = tbnCode == 0 ? QVariantList{} : QVariantList{tbnCode};
    ChoiceLists::read(list, QStringLiteral("Tor"), [&db, sql, params](QComboBox *l) {
        l->clear();
        db.forEachRow(sql, params, [&](const db::Recordset &row) {
            l->addItem(Utility::NameWithStore(row.text(QStringLiteral("Namae")), row.text(QStringLiteral("Tenmei"))),
                       QVariant(qlonglong(row.integer(QStringLiteral("Code")))));
        });
        l->setCurrentIndex(-1);
    });
}

void FillNouCombo(db::Database &db, QComboBox *list, long torCode) {
    ChoiceLists::read(list, QStringLiteral("Nou"), [&db, torCode](QComboBox *l) {
        l->clear();
        db.forEachRow(QStringLiteral("SELECT Code,Tenmei,Ryaku FROM Nou WHERE TorCode = ? ORDER BY Code"),
                      {qlonglong(torCode)}, [&](const db::Recordset &row) {
                          l->addItem(row.text(QStringLiteral("Ryaku")).trimmed() + QLatin1Char(' ') +
                                         row.text(QStringLiteral("Tenmei")).trimmed(),
                                     QVariant(qlonglong(row.integer(QStringLiteral("Code")))));
                      });
        l->setCurrentIndex(-1);
    });
}

void FillRemitKindCombo(QComboBox *list) { comboSetting::FillFixed(list, {"電信", "文書"}); }
void FillPayeeBankCombo(QComboBox *list) { comboSetting::FillFixed(list, {"同銀行", "他銀行", "他支局"}); }
void FillRoundingModeCombo(QComboBox *list) { comboSetting::FillFixed(list, {"切り捨て", "四捨五入", "切り上げ"}); }
void FillUseCombo(QComboBox *list) { comboSetting::FillFixed(list, {"使わない", "使う"}); }
void FillDoCombo(QComboBox *list) { comboSetting::FillFixed(list, {"する", "しない"}); }

}  // namespace zv::options

#pragma once
// The five kinds of slip the slip screen enters, and everything that
// follows from the kind: its tables, its side (customer or supplier) and
// the captions that follow the side.

#include <QString>
#include <QStringList>

namespace zv::slips {

enum class SlipSide { Customer, Supplier };  // "URI", "KAI"

struct SlipKind {
    QString slipTable;    // header table, also the kind code: Dur, Dsr, Mit, Dcr, Dhr
    QString lineTable;    // Dud, Dsd, Mtd, Dcd, Dhd
    QString remarkTable;  // DudB, DsdB, MtdB; empty for orders
    QString title;        // the screen's title
    SlipSide side;

    bool customerSide() const { return side == SlipSide::Customer; }
    // Partner master, class master and their fields on the slip rows.
    QString partnerTable() const;  // Tor, Sir
    QString classTable() const;    // Tbn, Sbn
    QString partnerField() const;  // TorCode, SirCode
    QString classField() const;    // TbnCode, SbnCode
    QString oneTimeTable() const;  // TempTor, TempSir
    // Sales and purchases are posted to the ledgers (ThiFlag is their
    // posting state); estimates and orders carry the quantity taken over.
    bool posted() const;
    bool hasRemarks() const { return !remarkTable.isEmpty(); }
    // The tables that hold a stored slip by its number: header, lines and,
    // where the kind keeps them, line remarks.
    QStringList tables() const;
    // Buttons that exist only for some kinds.
    bool offersTransfer() const { return posted(); }

    // Captions that follow the side.
    QString classCaption() const;     // 得意先分類 / 仕入先分類
    QString partnerCaption() const;   // 得意先 / 仕入先
    QString historyCaption() const;   // 販売歴(F5) / 仕入歴(F5)
    QString lineKindFirst() const;    // "売  上" / "仕  入"
    QString settlementFirst() const;  // 売掛 / 買掛
    QString missingPartnerMessage() const;

    // The kind of a kind code; nullptr for any other text.
    static const SlipKind *of(const QString &code);
};

// Line kinds (Kubun of a line) and tax kinds (ZeiFlag).
enum LineKind { Sale = 0, Return = 1, Discount = 2, Expense = 3 };
enum TaxKind { TaxNone = 0, TaxAdded = 1, TaxIncluded = 2, NonTaxable = 3, TaxByHand = 4 };
// Tax-notice units of a partner (Zeituuchi).
enum TaxNoticeUnit { PerInvoice = 1, PerDeliveryNote = 2, PerLine = 3, Exempt = 4 };

// Caption of a tax kind beside a line's tax box; the short form while the
// remark boxes share the row.
QString taxKindCaption(int zeiFlag, bool shortForm);
// Caption of a tax-notice unit ("請求書毎" ... "未定義").
QString taxNoticeCaption(int zeituuchi);

}  // namespace zv::slips

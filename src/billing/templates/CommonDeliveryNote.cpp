#include "billing/templates/CommonDeliveryNote.h"

#include "billing/templates/SheetCells.h"
#include "foundation/Dates.h"
#include "foundation/Global.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"
#include "print/PrintError.h"
#include "slips/entry/SlipDraft.h"
#include "slips/print/SlipSpreadsheets.h"

#include <vector>

namespace zv::templates {

namespace {

const QString TemplateName = QStringLiteral("共通納品書");
constexpr int LinesPerSheet = 8;
constexpr int FirstLineRow = 17;
constexpr int CopyOffset = 45;  // the second copy's rows
const QString Amount = QStringLiteral("###,###,##0");
const QString Blankable = QStringLiteral("###,###,###");

// Both copies.
void put(const char *column, int row, const QString &text) {
    PutCell(column, row, text);
    PutCell(column, row + CopyOffset, text);
}

QString nameOf(const QString &table, long code) {
    const QString name = Utility::NameByCode(table, code).toString();
    return name == QLatin1String("NoMatch") ? QString() : name;
}

struct Slip {
    long dno = 0, torCode = 0, nouCode = 0;
    QDate hizuke;
    QString tekiyo;
    long tanCode = 0, takCode = 0, koguchi = 0;
};

void putOneTimeAddressee(const Slip &s) {
    const db::Recordset rs = MasterDB->openRecordset(
        QStringLiteral("SELECT * FROM TempTor WHERE Kind = 'Dur' AND Dno = ? AND EigCode = ?"), {qlonglong(s.dno), gEigCode});
    if (rs.eof()) return;
    put("C", 5, rs.text(QStringLiteral("Addr1")));
    put("C", 7, rs.text(QStringLiteral("Addr2")));
    put("C", 9, rs.text(QStringLiteral("Namae")) + QLatin1Char(' ') + rs.text(QStringLiteral("Keisho")));
}

void putHeader(const Slip &s, int page) {
    for (const char *range : {"A17:Q32", "Q33:Q39", "A62:Q77", "Q78:Q84"})
        Excel::SetTemplateRange(QString::fromLatin1(range), QString(""));
    if (s.torCode == slips::OneTimePartnerCode) {
        putOneTimeAddressee(s);
    } else {
        PutAddressee(s.torCode, s.nouCode, {"C", 4, 5, 7, 9, 11});
        PutAddressee(s.torCode, s.nouCode, {"C", 4 + CopyOffset, 5 + CopyOffset, 7 + CopyOffset, 9 + CopyOffset, 11 + CopyOffset});
    }
    put("I", 7, QStringLiteral("No.") + QString::number(s.dno));
    put("I", 9, SlipDateText(s.hizuke));
    if (const QString staff = nameOf(QStringLiteral("Tan"), s.tanCode); !staff.isEmpty()) put("I", 11, staff);
    put("D", 34, s.tekiyo);
    if (const QString courier = nameOf(QStringLiteral("Tak"), s.takCode); !courier.isEmpty()) put("K", 35, courier);
    if (s.koguchi != 0) put("K", 38, QString::number(s.koguchi) + QStringLiteral(" 個口"));
    put("Q", 4, QStringLiteral("ﾍﾟｰｼﾞ ") + QString::number(page));
    put("A", 41, TextFileLines(QStringLiteral("401"), 1).value(0));
}

struct Line {
    int kubun = 0;
    QString hinCode, hinNamae, sizCode, sizNamae, makerRyaku;
    Currency suu, uTanka, uGaku, zeigaku;
    long tniCode = 0;
    int zeiFlag = 0;
};

void putLine(const Line &l, int upper, int taxNotice) {
    QString hin = l.hinCode;
    QString siz = l.sizCode;
    put("A", upper, QString::number(l.kubun + 1));
    put("B", upper, Utility::StripLeadingZeros(hin));
    put("B", upper + 1, Utility::StripLeadingZeros(siz));
    put("D", upper, l.hinNamae);
    put("D", upper + 1, l.sizNamae);
    if (gListPriceOnSlips) {
        QString h = l.hinCode;
        QString z = l.sizCode;
        const Currency listPrice = options::SizTeika(h, z);
        put("J", upper, listPrice.isZero() ? QStringLiteral("1") : QStringLiteral("標準価格 "));
        put("J", upper + 1, listPrice.isZero() ? QStringLiteral("3") : Utility::FormatMask(listPrice, Blankable));
    } else {
        put("J", upper, l.makerRyaku);
    }
    put("L", upper, Utility::FormatMask(l.suu, QStringLiteral("###,###")));
    put("N", upper, nameOf(QStringLiteral("Tni"), l.tniCode));
    put("O", upper, Utility::FormatMask(l.uTanka, QStringLiteral("#,###,##0.00")));
    put("Q", upper, Utility::FormatMask(l.uGaku, Amount));
    put("Q", upper + 1, taxNotice == 3 || l.zeiFlag == 2 ? Utility::FormatMask(l.zeigaku, Blankable) : QString(""));
}

// The slip and its lines; a line whose product row is gone keeps the
// name stored on the line and counts in the sums.
std::vector<Line> readSlip(long dno, Slip &slip) {
    std::vector<Line> lines;
    MasterDB->forEachRow(
        QStringLiteral("SELECT Dur.Dno AS SlipNo, Dur.Hizuke AS SlipDate, Dur.TorCode AS SlipTor, Dur.NouCode, Dur.Tekiyo, "
                       "Dur.TanCode, Dur.TakCode, Dur.Koguchi, Dud.*, Mak.Ryaku "
                       "FROM Dur INNER JOIN Dud ON Dur.EigCode = Dud.EigCode AND Dur.Dno = Dud.Dno "
                       "LEFT JOIN Hin ON Dud.HinCode = Hin.Code LEFT JOIN Mak ON Hin.MakCode = Mak.Code "
                       "WHERE Dur.Dno = ? AND Dur.EigCode = ? ORDER BY Dud.Eda"),
        {qlonglong(dno), gEigCode}, [&](const db::Recordset &rs) {
            if (lines.empty())
                slip = Slip{dno,
                            long(rs.integer(QStringLiteral("SlipTor"))),
                            long(rs.integer(QStringLiteral("NouCode"))),
                            rs.date(QStringLiteral("SlipDate")),
                            rs.text(QStringLiteral("Tekiyo")),
                            long(rs.integer(QStringLiteral("TanCode"))),
                            long(rs.integer(QStringLiteral("TakCode"))),
                            long(rs.integer(QStringLiteral("Koguchi")))};
            lines.push_back(Line{int(rs.integer(QStringLiteral("Kubun"))), rs.text(QStringLiteral("HinCode")),
                                 rs.text(QStringLiteral("HinNamae")), rs.text(QStringLiteral("SizCode")),
                                 rs.text(QStringLiteral("SizNamae")), rs.text(QStringLiteral("Ryaku")),
                                 rs.currency(QStringLiteral("Suu")), rs.currency(QStringLiteral("UTanka")),
                                 rs.currency(QStringLiteral("UGaku")), rs.currency(QStringLiteral("ZeiGaku")),
                                 long(rs.integer(QStringLiteral("TniCode"))), int(rs.integer(QStringLiteral("ZeiFlag")))});
        });
    return lines;
}

void fillSheets(const Slip &slip, const std::vector<Line> &lines, int taxNotice) {
    int page = 0;
    Currency pageAmount, pageTax, totalAmount, totalTax;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int slot = int(i % LinesPerSheet);
        if (slot == 0) {
            if (page > 0) Excel::PrintTemplateBook();
            pageAmount = pageTax = Currency();
            putHeader(slip, ++page);
        }
        const Line &l = lines[i];
        putLine(l, FirstLineRow + 2 * slot, taxNotice);
        pageAmount += l.uGaku;
        totalAmount += l.uGaku;
        pageTax += l.zeigaku;
        totalTax += l.zeigaku;
        put("Q", 33, Utility::FormatMask(pageAmount, Amount));
        put("Q", 37, Utility::FormatMask(totalAmount, Amount));
        if (i + 1 == lines.size() || l.zeiFlag == 2 || taxNotice == 3) {
            put("Q", 35, Utility::FormatMask(pageTax, Blankable));
            put("Q", 39, Utility::FormatMask(totalTax, Blankable));
        }
    }
    Excel::PrintTemplateBook();
}

}  // namespace

QString SlipDateText(const QDate &date) {
    if (gCalendarMode != 1) return date.toString(QStringLiteral("yyyy 年 MM 月 dd 日 発行"));
    const QString era = Era::eraLetter(date) == QLatin1String("H") ? QStringLiteral("平成") : QStringLiteral("令和");
    return QStringLiteral("%1 %2 年 %3 月 %4 日 発行 ").arg(era).arg(Era::eraYear(date)).arg(date.month()).arg(date.day());
}

void PrintCommonDeliveryNote(long dno) {
    Slip slip;
    const std::vector<Line> lines = readSlip(dno, slip);
    if (lines.empty()) return;
    const int taxNotice =
        MasterDB->scalar(QStringLiteral("SELECT Zeituuchi FROM Tor WHERE Code = ?"), {qlonglong(slip.torCode)}).toInt();
    if (!Excel::OpenTemplateBook(TemplateName))
        throw print::PrintError(0, QStringLiteral("「%1」を開けませんでした。").arg(TemplateName));
    try {
        fillSheets(slip, lines, taxNotice);
    } catch (...) {
        Excel::CloseTemplateBook();
        throw;
    }
    Excel::CloseTemplateBook();
}

namespace {

const bool installed = [] {
    SlipSpreadsheets::Install(SlipSpreadsheets::Form::Common, &PrintCommonDeliveryNote);
    return true;
}();

}  // namespace

}  // namespace zv::templates

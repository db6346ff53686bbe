/*
 * Turns a master's number into a print job and supplies the values its list cannot take straight
 * from a field. The number picks the query, the columns and the title, and BuildJob hands these to
 * ListPrint with the object itself as owner. Columns whose source is "@n" get their text from
 * alpha(n), which reads the job's current record and the number BuildJob stored, so BuildJob has
 * to come first. The word lists for tax notice and rounding serve the printed rows and, as CASE
 * expressions, SQL queries alike.
 */
#include "exchange/MasterPrint.h"

#include "exchange/MasterCatalogue.h"
#include "foundation/Session.h"
#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/Cp932.h"
#include "platform/db/Recordset.h"
#include "print/ListPrint.h"

#include <memory>

namespace zv::exchange {

namespace {

constexpr int HalfWidth10 = 100;  // a half-width character of the rows' 10 points

// One column as fixed text: `source` is a field name or "@n" for alpha(n); `format` is a width for
// kind "S" and a figure mask for kind "N". Headings are read as UTF-8, the other three as Latin-1,
// so Japanese belongs in `heading` alone.
struct MasterColumn {
    const char *heading, *source, *kind, *format;
};

using MasterColumns = std::initializer_list<MasterColumn>;

const MasterColumns NameGroup = {{"ﾌﾘｶﾞﾅ", "Kana", "S", "10"}, {"名称", "Namae", "S", "20"}, {"略称", "Ryaku", "S", "10"}};
const MasterColumns AddressGroup = {{"〒", "Yubin", "S", "8"}, {"住所１", "Addr1", "S", "30"}, {"住所２", "Addr2", "S", "30"}};

// Copies the parts into a vector because an initializer_list does not own its elements: those
// written in braces at the call are gone once that statement ends.
QVector<MasterColumn> join(std::initializer_list<MasterColumns> parts) {
    QVector<MasterColumn> all;
    for (const MasterColumns &p : parts) all += QVector<MasterColumn>(p);
    return all;
}

// Customers and suppliers differ only in the field holding their class. "@0" to "@2" must stay in
// step with the cases alpha() has for masters 14 and 16.
QVector<MasterColumn> partnerColumns(const char *classSource) {
    return join({{{"分類", classSource, "N", "#####"},
                  {"コード", "Code", "N", "#######"},
                  {"名前", "Namae", "S", "20"},
                  {"Tel", "Tel", "S", "12"},
                  {"Fax", "Fax", "S", "12"}},
                 AddressGroup,
                 {{"税通知", "@0", "S", "8"}, {"端数", "@1", "S", "10"}, {"処理", "@2", "S", "10"}, {"締日", "Sime", "N", "##"}}});
}

// `longNames`: product names of up to 50 bytes are kept (else 30), and
// the product list gives its name column room for the longest.
QVector<MasterColumn> columnsOf(int number, bool longNames) {
    const MasterColumn code{"ｺｰﾄﾞ", "Code", "N", "#####"};
    switch (number) {
    case 1:
        return {{"商品コード", "@0", "S", "13"},      {"商品名", "Namae", "S", longNames ? "50" : "30"},
                {"略称", "Ryaku", "S", "20"},         {"ﾌﾘｶﾞﾅ", "Kana", "S", "10"},
                {"在庫", "@1", "S", "6"},             {"標準販売価格", "Teika", "N", "##,###,##0.00"},
                {"仕入価格", "STanka", "N", "##,###,##0.00"}, {"販売価格1", "Uri1", "N", "#,###,##0.00"},
                {"販売価格2", "Uri2", "N", "#,###,##0.00"},   {"販売価格3", "Uri3", "N", "#,###,##0.00"},
                {"販売価格4", "Uri4", "N", "#,###,##0.00"},   {"販売価格5", "Uri5", "N", "#,###,##0.00"}};
    case 2: return join({{{"コード", "Code", "N", "#####"}}, NameGroup});
    case 3: return join({{{"部門ｸﾞ", "BgrCode", "N", "#####"}, code}, NameGroup});
    // The three class levels keep their codes in DaiCode, ChuCode and ShoCode, so the shared
    // `code` column does not fit them; each lower level also prints the codes above it.
    case 4: return join({{{"ｺｰﾄﾞ", "DaiCode", "N", "#####"}}, NameGroup});
    case 5: return join({{{"大分類ﾞ", "DaiCode", "N", "#####"}, {"ｺｰﾄﾞ", "ChuCode", "N", "#####"}}, NameGroup});
    case 6:
        return join({{{"大分類", "DaiCode", "N", "#####"}, {"中分類", "ChuCode", "N", "#####"}, {"ｺｰﾄﾞ", "ShoCode", "N", "#####"}},
                     NameGroup});
    case 7:
        return join({{code, {"ﾌﾘｶﾞﾅ", "Kana", "S", "10"}, {"名称", "Namae", "S", "20"}, {"Tel", "Tel", "S", "12"},
                      {"Fax", "Fax", "S", "12"}},
                     AddressGroup,
                     {{"掛率1", "Kake1", "N", "##0.00"}, {"掛率2", "Kake2", "N", "##0.00"}, {"掛率3", "Kake3", "N", "##0.00"},
                      {"掛率4", "Kake4", "N", "##0.00"}, {"掛率5", "Kake5", "N", "##0.00"}}});
    case 8: return {code, {"名称", "Namae", "S", "10"}};
    case 10:
        return join({{code}, NameGroup, {{"Tel", "Tel", "S", "12"}, {"問い合わせ", "ToiTel", "S", "12"}}, AddressGroup});
    case 11: return join({{code}, NameGroup, {{"レベル", "TanLevel", "N", "##0"}}});
    case 14: return partnerColumns("TbnCode");
    case 16: return partnerColumns("SbnCode");
    // Masters 9, 12, 13 and 15 come here: a code and the three names are their whole list.
    default: return join({{code}, NameGroup});
    }
}

// In order of master number, the first for 1; BuildJob takes entry number - 1, so 14 gives "得意先".
const char *const Titles[] = {"商品マスター", "部門グループ", "部門", "大分類", "中分類", "小分類", "メーカー", "単位",
                              "地区",         "宅配",         "担当", "地位",   "得意先分類", "得意先", "仕入先分類", "仕入先"};

using Words = std::initializer_list<const char *>;
// The position is the stored value, counted from 1, in these three lists: reordering one changes
// what existing records read as, on paper and in SQL.
const Words TaxNotice = {"請求書毎", "納品書毎", "明細行毎", "免税"};
const Words RoundingMode = {"切り捨て", "四捨五入", "切り上げ"};
const Words RoundingUnit = {"円未満", "10円未満", "百円未満", "千円未満"};

QString word(qint64 value, Words words) {
    if (value < 1 || value > qint64(words.size())) return {};
    return QString::fromUtf8(words.begin()[value - 1]);
}

// The words are our own fixed texts, never a user's: they may stand in the SQL.
QString caseOf(const QString &field, Words words) {
    // For `Hsu` the rounding modes give CASE Hsu WHEN 1 THEN '切り捨て' WHEN 2 THEN '四捨五入' WHEN 3 THEN
    // '切り上げ' END. Without an ELSE, other values yield NULL. `field` goes in as SQL, not as a bound
    // value.
    QString sql = QStringLiteral("CASE ") + field;
    int value = 0;
    for (const char *w : words) sql += QStringLiteral(" WHEN %1 THEN '%2'").arg(++value).arg(QString::fromUtf8(w));
    return sql + QStringLiteral(" END");
}

}  // namespace

QString taxNoticeWord(qint64 value) { return word(value, TaxNotice); }
QString roundingModeWord(qint64 value) { return word(value, RoundingMode); }
QString roundingUnitWord(qint64 value) { return word(value, RoundingUnit); }
QString taxNoticeSql(const QString &field) { return caseOf(field, TaxNotice); }
QString roundingModeSql(const QString &field) { return caseOf(field, RoundingMode); }
QString roundingUnitSql(const QString &field) { return caseOf(field, RoundingUnit); }

QString MasterPrint::listQuery(int number) {
    // Hin and Siz both have Code and Namae, so the fields are named one by one. The inner join
    // leaves out a product without a size.
    if (number == 1)
        return QStringLiteral("SELECT Hin.Code,Hin.Namae,Hin.Ryaku,Hin.Kana,Hin.ZaiFlag,Siz.Teika,Siz.STanka,Siz.Uri1,"
                              "Siz.Uri2,Siz.Uri3,Siz.Uri4,Siz.Uri5 FROM Hin INNER JOIN Siz ON Hin.Code=Siz.HinCode "
                              "ORDER BY Hin.Code,Siz.Code");
    // All fields are selected because alpha() also reads some that no column names, such as
    // Zeituuchi. An unknown number gives an empty query.
    const MasterEntry *entry = masterEntry(number);
    return entry ? QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(entry->table, keyOrder(*entry)) : QString();
}

MasterPrint::MasterPrint(const Session &session) : session_(session), job_(PrintOptions::of(session)) {}

bool MasterPrint::BuildJob(int number) {
    job_ = PrintJobState(PrintOptions::of(session_));  // nothing of an earlier print carries over
    number_ = number;
    auto rows = std::make_shared<db::Recordset>(session_.db().openRecordset(listQuery(number)));
    // By now the earlier job has already been replaced, so a false return leaves no old list to
    // print.
    if (rows->eof()) return false;
    ListPrint::Begin(job_, rows, this, paper());
    QVector<ListPrint::Column> columns;
    for (const MasterColumn &c : columnsOf(number, session_.gLongProductNames != 0))
        columns << ListPrint::Column{QString::fromUtf8(c.heading), QString::fromLatin1(c.source),
                                     QString::fromLatin1(c.kind), QString::fromLatin1(c.format), 120};
    // The departments' group code stands further off their own.
    if (number == 3) columns.first().gap = 240;
    // A code's heading wider than its figures reaches left over the gap
    // before it: that gap grows by as much, so a blank stays between the
    // headings ("大分類" over five figures).
    for (qsizetype i = 1; i < columns.size(); ++i) {
        // CP932 bytes count half-width cells, as a full-width letter takes two. "中分類" is 6 over
        // the 5 of "#####", so the gap before it grows from 120 to 220; a narrower heading leaves
        // the gap alone.
        const ListPrint::Column &c = columns[i];
        if (c.kind == QLatin1String("N"))
            columns[i - 1].gap += HalfWidth10 * qMax(0, cp932::byteLength(c.heading) - int(c.format.size()));
    }
    ListPrint::AddColumns(job_, columns);
    ListPrint::AddTitle(job_, QString::fromUtf8(Titles[number - 1]));
    ListPrint::AddRows(job_, 240, 720, 10);
    return true;
}

QVariant MasterPrint::alpha(int index) {
    const db::Recordset &r = *job_.Data;
    if (number_ == 1 && index == 0) {
        QString code = r.text(QStringLiteral("Code"));
        return Utility::StripLeadingZeros(code);
    }
    // Only a ZaiFlag of 2 leaves the column blank; other values print the circle.
    if (number_ == 1 && index == 1) return r.integer(QStringLiteral("ZaiFlag")) == 2 ? QString() : QStringLiteral("○");
    if (number_ == 14 || number_ == 16) {
        switch (index) {
        case 0: return taxNoticeWord(r.integer(QStringLiteral("Zeituuchi")));
        case 1: return roundingModeWord(r.integer(QStringLiteral("Hsu")));
        case 2: return roundingUnitWord(r.integer(QStringLiteral("HsuType")));
        default: break;
        }
    }
    return QString();
}

}  // namespace zv::exchange

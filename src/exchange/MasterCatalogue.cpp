/*
 * Keeps the fixed list that ties a master's number to its title, its table and the two lines that
 * shape its text file. masterEntry looks an entry up by number, offeredMasters picks entries by
 * title, and keyOrder works out the sort fields from the table name. The same numbers select the
 * layouts in masterBook and the queries in MasterPrint and travel as item data in the combo box of
 * MasterChoice, so a number cannot be changed here alone.
 */
#include "exchange/MasterCatalogue.h"

namespace zv::exchange {

const QVector<MasterEntry> &masterCatalogue() {
    // Built on the first call and then kept, so pointers from masterEntry stay good while the
    // program runs. Header and columns are parallel lists: an item is added or removed at the same
    // place in both. Products have 46 items in each, where a bare 2 to 5 in the header is an item
    // of its own; the 45th is empty in both, which keeps Siz.TniCode under the last caption. For
    // master 11 the empty fifth column keeps TanLevel sixth.
    static const QVector<MasterEntry> entries = {
    {1, QStringLiteral("商品"), QStringLiteral("Hin"),
     QStringLiteral("商品ｺｰド,商品名,ﾌﾘｶﾞﾅ,印刷用商品名,略称,部門ｸﾞﾙｰﾌﾟｺｰﾄﾞ,部門ｺｰﾄﾞ,大分類ｺｰﾄﾞ,中分類ｺｰﾄﾞ,小分類ｺｰﾄﾞ,型名,単位ｺｰﾄﾞ,税区分,ﾒｰｶｺｰﾄﾞ,ｶﾀﾛｸﾞ,保存No,性格,ﾎﾟｲﾝﾄﾌﾗｸﾞ,ﾎﾟｲﾝﾄ,在庫ﾌﾗｸﾞ,商品ｺｰﾄﾞ,ｻｲｽﾞｺｰﾄﾞ,ﾌﾘｶﾞﾅ,名称,略称,標準小売価格,最小在庫,最大在庫,入方,入数,容量,棚番1,棚番2,販売掛率1,2,3,4,5,販売価格1,2,3,4,5,標準仕入価格,,単位ｺｰﾄﾞ"),
     QStringLiteral("Hin.Code,Hin.Namae,Hin.Kana,Hin.PNamae,Hin.Ryaku,Hin.BgrCode,Hin.BumCode,Hin.DaiCode,Hin.ChuCode,Hin.ShoCode,Hin.Kata,Hin.TniCode,Hin.ZeiFlag,Hin.MakCode,Hin.Catalog,Hin.HozonNo,Hin.Flag,Hin.PFlag,Hin.Point,Hin.ZaiFlag,Siz.HinCode,Siz.Code,Siz.Kana,Siz.Namae,Siz.Ryaku,Siz.Teika,Siz.ZaikoMin,Siz.ZaikoMax,Siz.Irikata,Siz.Irisu,Siz.Youryo,Siz.Tn1Code,Siz.Tn2Code,Siz.Kake1,Siz.Kake2,Siz.Kake3,Siz.Kake4,Siz.Kake5,Siz.Uri1,Siz.Uri2,Siz.Uri3,Siz.Uri4,Siz.Uri5,Siz.STanka,,Siz.TniCode")},
    {2, QStringLiteral("部門グループ"), QStringLiteral("Bgr"),
     QStringLiteral("部門ｸﾞﾙｰﾌﾟｺｰﾄﾞ,ﾌﾘｶﾞﾅ,部門ｸﾞﾙｰﾌﾟ名,部門ｸﾞﾙｰﾌﾟ略称,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用"),
     QStringLiteral("Code,Kana,Namae,Ryaku,Flag,ZeiFlag,Kake1,Kake2,Kake3,Kake4,Kake5,Tn1Code,Tn2Code")},
    {3, QStringLiteral("部門"), QStringLiteral("Bum"),
     QStringLiteral("部門ｸﾞﾙｰﾌﾟｺｰﾄﾞ,部門ｺｰﾄﾞ,ﾌﾘｶﾞﾅ,部門名,部門略称,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用"),
     QStringLiteral("BgrCode,Code,Kana,Namae,Ryaku,Flag,ZeiFlag,Kake1,Kake2,Kake3,Kake4,Kake5,Tn1Code,Tn2Code")},
    {4, QStringLiteral("大分類"), QStringLiteral("Dai"),
     QStringLiteral("大分類ｺｰド,ﾌﾘｶﾞﾅ,大分類名,大分類略称,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用"),
     QStringLiteral("DaiCode,Kana,Namae,Ryaku,Kake1,Kake2,Kake3,Kake4,Kake5,Tn1Code,Tn2Code")},
    {5, QStringLiteral("中分類"), QStringLiteral("Chu"),
     QStringLiteral("大分類ｺｰﾄﾞ,中分類ｺｰﾄﾞ,ﾌﾘｶﾞﾅ,中分類名,中分類略称,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用"),
     QStringLiteral("DaiCode,ChuCode,Kana,Namae,Ryaku,Kake1,Kake2,Kake3,Kake4,Kake5,Tn1Code,Tn2Code")},
    {6, QStringLiteral("小分類"), QStringLiteral("Sho"),
     QStringLiteral("大分類ｺｰﾄﾞ,中分類ｺｰﾄﾞ,小分類ｺｰﾄﾞ,ﾌﾘｶﾞﾅ,小分類名,小分類略称,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用"),
     QStringLiteral("DaiCode,ChuCode,ShoCode,Kana,Namae,Ryaku,Kake1,Kake2,Kake3,Kake4,Kake5,Tn1Code,Tn2Code")},
    {7, QStringLiteral("メーカー"), QStringLiteral("Mak"),
     QStringLiteral("ｺｰﾄﾞ,ﾌﾘｶﾞﾅ,ﾒｰｶｰ先名,ﾒｰｶｰ略称,担当者地位ｺｰﾄﾞ,担当者,電話番号,ﾌｧｯｸｽ番号,郵便番号,住所１,住所２,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用,内部使用"),
     QStringLiteral("Code,Kana,Namae,Ryaku,ChiCode,Mtantou,Tel,Fax,Yubin,Addr1,Addr2,Kake1,Kake2,Kake3,Kake4,Kake5,Tn1Code,Tn2Code")},
    {8, QStringLiteral("単位"), QStringLiteral("Tni"),
     QStringLiteral("単位ｺｰﾄﾞ,単位名"),
     QStringLiteral("Code,Namae")},
    {9, QStringLiteral("地区"), QStringLiteral("Cku"),
     QStringLiteral("ｺｰﾄﾞ,ﾌﾘｶﾞﾅ,名称地区,略称"),
     QStringLiteral("Code,Kana,Namae,Ryaku")},
    {10, QStringLiteral("宅配"), QStringLiteral("Tak"),
     QStringLiteral("ｺｰﾄﾞ,ﾌﾘｶﾞﾅ,名称宅配,略称,電話番号,問合せ電話番号,郵便番号,住所１,住所２"),
     QStringLiteral("Code,Kana,Namae,Ryaku,Tel,ToiTel,Yubin,Addr1,Addr2")},
    {11, QStringLiteral("担当者"), QStringLiteral("Tan"),
     QStringLiteral("ｺｰﾄﾞ,ﾌﾘｶﾞﾅ,担当者名,担当者略名,内部使用,レベル"),
     QStringLiteral("Code,Kana,Namae,Ryaku,,TanLevel")},
    {12, QStringLiteral("地位"), QStringLiteral("Chi"),
     QStringLiteral("ｺｰﾄﾞ,ﾌﾘｶﾞﾅ,地位名,地位略称"),
     QStringLiteral("Code,Kana,Namae,Ryaku")},
    {13, QStringLiteral("得意先分類"), QStringLiteral("Tbn"),
     QStringLiteral("ｺｰﾄﾞ,ﾌﾘｶﾞﾅ,名前,略称"),
     QStringLiteral("Code,Kana,Namae,Ryaku")},
    {14, QStringLiteral("得意先"), QStringLiteral("Tor"),
     QStringLiteral("ｺｰﾄﾞ,分類ｺｰﾄﾞ,ﾌﾘｶﾞﾅ,名前,店名,略称,地位ｺｰﾄﾞ,担当者,敬称,電話番号,FAX番号,郵便番号,住所１,住所２,担当者ｺｰﾄﾞ,内部使用,税額通知,端数処理ﾀｲﾌﾟ,端数処理,請求締日,内部使用,支払ｺｰﾄﾞ,回収月,回収日,月額最大売掛金,地区ｺｰﾄﾞ,請求先,履歴フラグ,銀行ｺｰﾄﾞ"),
     QStringLiteral("Code,TbnCode,Kana,Namae,Tenmei,Ryaku,ChiCode,Ttantou,KeishoCode,Tel,Fax,Yubin,Addr1,Addr2,TanCode,RCode,Zeituuchi,HsuType,Hsu,Sime,,Shicode,KTuki,KHi,UMax,CkuCode,seikyu,,BankCode")},
    {15, QStringLiteral("仕入先別分類"), QStringLiteral("Sbn"),
     QStringLiteral("ｺｰﾄﾞ,ﾌﾘｶﾞﾅ,名前,略称"),
     QStringLiteral("Code,Kana,Namae,Ryaku")},
    {16, QStringLiteral("仕入先"), QStringLiteral("Sir"),
     QStringLiteral("ｺｰﾄﾞ,分類ｺｰﾄﾞ,ﾌﾘｶﾞﾅ,名前,店名,略称,地位ｺｰﾄﾞ,担当者,敬称,電話番号,FAX番号,郵便番号,住所１,住所２,税額通知,端数処理タイプ,端数処理,請求締日,締日反映,支払ｺｰﾄﾞ,銀行名,店名,口座種類,口座,ﾌﾘｶﾞﾅ,振込,方法,手数料,手形サイト,担当者,地区ｺｰﾄﾞ,支払先ｺｰﾄﾞ"),
     QStringLiteral("Code,SbnCode,Kana,Namae,Tenmei,Ryaku,ChiCode,sTantou,KeishoCode,Tel,Fax,Yubin,Addr1,Addr2,Zeituuchi,HsuType,Hsu,Sime,SimeFlag,Shicode,Bank,Mise,Shurui,Koza,BKana,FCode,aCode,Tesuryo,Saito,TanCode,CkuCode,Shiharai")},
    };
    return entries;
}

const MasterEntry *masterEntry(int number) {
    const QVector<MasterEntry> &all = masterCatalogue();
    // Number 1 is at index 0 and 16 at index 15, which holds while the entries stand in number
    // order without a gap. 0, the value of no choice, and 17 both give nullptr.
    return number >= 1 && number <= all.size() ? &all[number - 1] : nullptr;
}

// Returns the field list alone, without ORDER BY. Fields run from the widest code to the
// narrowest, so a small class sorts within its middle class and that within its large one.
QString keyOrder(const MasterEntry &entry) {
    // Both joined tables have a Code, so the names are qualified; the sizes of one product come
    // out together.
    if (entry.table == QLatin1String("Hin")) return QStringLiteral("Hin.Code, Siz.Code");
    if (entry.table == QLatin1String("Bum")) return QStringLiteral("BgrCode, Code");
    if (entry.table == QLatin1String("Dai")) return QStringLiteral("DaiCode");
    if (entry.table == QLatin1String("Chu")) return QStringLiteral("DaiCode, ChuCode");
    if (entry.table == QLatin1String("Sho")) return QStringLiteral("DaiCode, ChuCode, ShoCode");
    // The remaining tables all have a Code of their own. A new table without one needs its own
    // line above.
    return QStringLiteral("Code");
}

// Asks menuHolds once for each entry, with the title exactly as listed. The result holds master
// numbers, not positions: a menu with just the first and the eighth title gives 1 and 8. It is
// empty when no title is found.
QVector<int> offeredMasters(const std::function<bool(const QString &)> &menuHolds) {
    QVector<int> numbers;
    for (const MasterEntry &e : masterCatalogue())
        if (menuHolds(e.title)) numbers << e.number;
    return numbers;
}

}  // namespace zv::exchange

/*
 * Turns a menu title into the route the dispatcher follows. One constant table holds a row per
 * title with its form, kind, flags and, for some, a procedure or a second form. routeForTitle
 * searches it from the top and translates the row's flags into the fields of MenuRoute, letting
 * the settings choose between the two forms. Nothing is opened here and no state is kept, so a
 * changed setting counts from the next call.
 */
#include "shell/DispatchTable.h"

#include "foundation/Session.h"

namespace zv {

namespace {

// Settings that choose the second form of a row.
enum class Alt { None, DaylyItemsAlt, InvoiceLayout9, STankaByGroup };

// Each flag is a bit of its own, so a row can combine them with |: Offer | Single is 9, Offer |
// FilesOnly is 17. Test them with &, never by comparing the whole value; a new flag takes the next
// free power of two, 32.
enum Flags : unsigned {
    Offer = 1,       // offer the ledger run first
    FromMenu = 2,    // returns to "Menu"
    Modal = 4,       // the first form is shown modal
    Single = 8,      // pState "Single"
    FilesOnly = 16,  // works on a year's files (MenuRoute::filesOnly)
};

// Rows are filled by position, so a new field belongs at the end with a default, or the rows below
// shift. A row whose alt is not None must also name altForm: left null, it would give an empty
// form name.
struct Row {
    const char *title;
    const char *form;
    const char *kind;
    unsigned flags;
    MenuProcedure procedure = MenuProcedure::None;
    Alt alt = Alt::None;
    const char *altForm = nullptr;  // opened instead when the setting says so
};

using P = MenuProcedure;

// A procedure's row leaves form and kind as empty strings, not null. The same form may serve many
// titles and is then told apart by its kind, as Slip_frm is by Mit, Dcr, Dhr, Dsr and Dur.
const Row rows[] = {
    {"見積伝票処理", "Slip_frm", "Mit", FromMenu},
    {"注文伝票処理", "Slip_frm", "Dcr", FromMenu},
    {"発注伝票処理", "Slip_frm", "Dhr", FromMenu},
    {"仕入伝票処理", "Slip_frm", "Dsr", FromMenu},
    {"売上伝票処理", "Slip_frm", "Dur", FromMenu},
    {"支払伝票処理", "newCashier_frm", "Dsh", FromMenu},
    {"入金伝票処理", "newCashier_frm", "Dny", FromMenu},
    {"日報リスト", "DaylyList_frm", "", 0},
    {"商品別売上集計", "DaylyItems_frm", "Uri", 0, P::None, Alt::DaylyItemsAlt, "DaylyItems2_frm"},
    {"商品別仕入集計", "DaylyItems_frm", "Kai", 0, P::None, Alt::DaylyItemsAlt, "DaylyItems2_frm"},
    {"得意先別未納品一覧", "RestWork_frm", "Dcr", 0},
    {"仕入先別未入荷一覧", "RestWork_frm", "Dhr", 0},
    {"注文書発行", "DChuPrt_frm", "", 0},
    {"日次確定", "", "", 0, P::LedgerRunAndExit},
    {"請求書 発行", "Seikyu_frm", "", Offer, P::None, Alt::InvoiceLayout9, "SeikyuNS_frm"},
    {"請求一覧", "SeikyuList_frm", "", Offer},
    {"請求書 印字", "SeikyuEveryDay_frm", "", Offer},
    {"月次更新", "Getuji_frm", "", Offer},
    {"得意先元帳", "Daichou_frm", "Tdc", Offer},
    {"売掛残高一覧", "Zandaka_frm", "Uza", Offer},
    {"内訳売掛残高一覧", "Zandaka_frm", "UzaDtl", Offer},
    {"仕入先元帳", "Daichou_frm", "Sdc", Offer},
    {"買掛残高一覧", "Zandaka_frm", "Kza", Offer},
    {"在庫棚卸入力", "MultiTana_frm", "", Offer},
    {"単品棚卸入力", "SingleTana_frm", "", Offer | Single},
    {"標準仕入価格", "STanka1_frm", "", Modal, P::None, Alt::STankaByGroup, "STankaBgr_frm"},
    {"得意先別注文明細", "Daichou_frm", "Jdc", 0},
    {"仕入先別発注明細", "Daichou_frm", "Hdc", 0},
    {"部門別売上", "BumSheet_frm", "", 0},
    {"適正在庫", "TekiseiZaiko_frm", "", 0},
    {"会計売掛残高一覧", "KaikeiZandaka_frm", "", 0},
    {"会計売掛台帳", "KaikeiDaichou_frm", "", 0},
    {"弥生会計", "Yayoi_frm", "", 0},
    {"データ最適化", "", "", 0, P::RepairAndCompact},
    {"データ復旧", "TipsMenu_frm", "", Offer},
    {"データ受信", "Receive_frm", "", Offer},
    {"年次更新", "NenjiKosin_frm", "", Offer | FilesOnly},
    {"酒税報告", "Syuzei_frm", "", 0},
    {"対象年度変更", "Nendo_frm", "", Offer},
    {"仕入歴、販売歴", "DealRltListSlct_frm", "", 0},
    {"商品台帳", "ViewDaichou_frm", "Thi", 0},
    {"得意先台帳", "ViewDaichou_frm", "Tto", 0},
    {"仕入先台帳", "ViewDaichou_frm", "Tsi", 0},
    {"粗利表示", "ViewDaichou_frm", "Ara", 0},
    {"在庫一覧表", "ZaikoList_frm", "", 0},
    {"日次在庫一覧表", "ZaikoNipo_frm", "", 0},
    {"担当者別売上", "Chouha_frm", "TAN", 0},
    {"部門グループ", "Bum_frm", "Bgr", 0},
    {"部門", "Bum_frm", "Bum", 0},
    {"大分類", "Bunnrui_frm", "Dai", 0},
    {"中分類", "Bunnrui_frm", "Chu", 0},
    {"小分類", "Bunnrui_frm", "Sho", 0},
    {"メーカー", "Maker_frm", "Mak", 0},
    {"単位", "ms_frm", "Tni", 0},
    {"商品", "Hin_frm", "Hin", 0},
    {"セット商品", "Set_frm", "Set", 0},
    {"部材管理", "Set_frm", "Buzai", 0},
    {"棚番１", "ms_frm", "Tn1", 0},
    {"棚番２", "ms_frm", "Tn2", 0},
    {"マスター２エクセル", "MastToExcel_frm", "", 0},
    {"ｵﾘｼﾞﾅﾙｺｰﾄﾞ", "OrigCode_frm", "", 0},
    {"商品写真", "HinPicture_frm", "", 0},
    {"マスターツール", "MastToText_frm", "", 0},
    {"マスター変換", "XferMaster_frm", "", 0},
    {"顧客別価格表", "Tanka_frm", "Tor", 0},
    {"ランク別価格表", "hinTanka_frm", "Tor", 0},
    {"得意先分類", "ms_frm", "Tbn", 0},
    {"得意先", "Deal_frm", "Tor", 0},
    {"納入先", "Nou_frm", "Nou", 0},
    {"得意先別単価", "Price_frm", "Tka", 0},
    {"売上ランク", "Rk1_frm", "", 0},
    {"商品別価格表", "PriceList_frm", "", 0},
    {"振込依頼書", "Furiko_frm", "", Offer},
    {"分引率設定", "Bubiki_frm", "", 0},
    {"分引伝票作成", "BubikiSlip_frm", "", 0},
    {"売上明細表", "Chouha_frm", "URI", 0},
    {"宛名発行", "AtenaPrt_frm", "", 0},
    {"会計繰越", "KaikeiKurikoshi_frm", "", 0},
    {"仕入先別分類", "ms_frm", "Sbn", 0},
    {"仕入先", "Deal_frm", "Sir", 0},
    {"仕入先別単価", "Price_frm", "Ska", 0},
    {"仕入明細表", "Chouha_frm", "KAI", 0},
    {"会社", "Kaisya_frm", "Com", 0},
    {"営業所", "Eigyo_frm", "Eig", 0},
    {"地区", "ms_frm", "Cku", 0},
    {"宅配", "Tak_frm", "Tak", 0},
    {"担当者", "Tan_frm", "", 0},
    {"地位", "ms_frm", "Chi", 0},
    {"摘要", "", "", 0, P::EditTekiyo},
    {"画面スケール", "", "", 0, P::SetScreenScale},
    {"パスワード", "", "", 0, P::ChangePassword},
    {"オプション", "Opt_frm", "", 0},
    {"バックアップ", "Backup_frm", "", 0},
    {"伝票番号", "SlipDno_frm", "", 0},
    {"サブメニュー", "", "", 0, P::RunSubMenu},
    {"ＳＱＬ", "SQLControl_frm", "", 0},
    {"売上履歴一覧", "Reki_frm", "Tor", 0},
    {"仕入履歴一覧", "Reki_frm", "Sir", 0},
    {"得意先商品ｺｰﾄﾞ設定", "AiteCode_frm", "", 0},
};

// True when the setting behind alt asks for the row's second form. Two of the settings count as
// switches, on for any value but 0; the invoice layout must be exactly 9, so layouts 8 and 10 keep
// the first form.
bool alternativeChosen(Alt alt, const Settings &settings) {
    switch (alt) {
    case Alt::None: return false;
    case Alt::DaylyItemsAlt: return settings.gDaylyItemsAlt != 0;
    case Alt::InvoiceLayout9: return settings.gInvoiceLayout == 9;
    case Alt::STankaByGroup: return settings.gSTankaByGroup != 0;
    }
    // Reached only by a value outside the enumerators. With no default case above, a compiler can
    // still warn when a new Alt is not handled.
    return false;
}

}  // namespace

std::optional<MenuRoute> routeForTitle(const QString &title, const Settings &settings) {
    for (const Row &row : rows) {
        // The whole title must be equal, so "部門" does not stop at the earlier row "部門グループ". Width
        // and blanks count too: "請求書 発行" without its blank finds nothing.
        if (title != QString::fromUtf8(row.title)) continue;
        MenuRoute route;
        route.title = title;
        route.kind = QString::fromUtf8(row.kind);
        route.filesOnly = row.flags & FilesOnly;
        // On a server a screen of a year's files only says it does not
        // run there: the ledger run is not offered before that word.
        route.offerLedger = (row.flags & Offer) && !(route.filesOnly && settings.gSqlServerMode);
        // Only the seven slip titles carry this flag. For the others openedFrom stays empty, and
        // the dispatcher then puts in the place used by the opening before.
        if (row.flags & FromMenu) route.openedFrom = QStringLiteral("Menu");
        if (row.flags & Single) route.pState = QStringLiteral("Single");
        route.procedure = row.procedure;
        // Only the form name is exchanged. Kind and ledger offer stay those of the row: "請求書 発行"
        // under layout 9 opens SeikyuNS_frm and still offers the ledger run.
        if (alternativeChosen(row.alt, settings)) {
            route.form = QString::fromUtf8(row.altForm);
        } else {
            route.form = QString::fromUtf8(row.form);
            // Set in this branch alone, so the second form is never modal: "標準仕入価格" waits for
            // STanka1_frm but not for STankaBgr_frm.
            route.modal = row.flags & Modal;
        }
        return route;
    }
    return std::nullopt;
}

QStringList dispatchTitles() {
    QStringList titles;
    for (const Row &row : rows) titles << QString::fromUtf8(row.title);
    return titles;
}

}  // namespace zv

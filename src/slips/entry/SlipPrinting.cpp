#include "slips/entry/SlipPrinting.h"

#include "foundation/Global.h"
#include "print/Excel.h"
#include "print/PrintError.h"
#include "print/Prt_frm.h"
#include "print/dialog.h"
#include "slips/entry/SlipKind.h"

namespace zv::slips {

namespace {

constexpr int SlipStylesRow = 385;
constexpr int SharedSpreadsheetLayout = 8;

bool choosePrinterWindow(QWidget *parent) {
    Prt_frm choice(parent, QStringLiteral("納品書 %1").arg(gSlipLayout), std::nullopt, gSlipLayout);
    choice.exec();
    if (choice.Flag) gSaveSlipCopy = choice.SaveSlipCopy;
    return choice.Flag;
}

// Puts the configured layout back however the print ends.
class LayoutRestore {
public:
    LayoutRestore() : saved_(gSlipLayout) {}
    ~LayoutRestore() { gSlipLayout = saved_; }

private:
    int saved_;
};

// The layout choice; false when it was left with Esc. `asInvoice` tells
// how the chosen entry prints.
bool chooseLayout(QWidget *parent, bool &asInvoice) {
    asInvoice = false;
    const SlipPrintServices &s = slipPrintServices();
    if (!SlipStylesOffered() || !s.chooseLayout) return true;
    const std::optional<DeliveryLayout> chosen = s.chooseLayout(parent);
    if (!chosen) return false;
    asInvoice = chosen->asInvoice;
    if (!asInvoice) gSlipLayout = chosen->layout;
    return true;
}

bool choosePrinter(QWidget *parent) {
    const SlipPrintServices &s = slipPrintServices();
    return s.choosePrinter ? s.choosePrinter(parent) : choosePrinterWindow(parent);
}

// What a range stopped at slip `failed` tells: the slip, the error and the
// slips that went to print before it.
QString rangeStopped(long first, long failed, int number, const QString &description) {
    const QString printed = failed > first ? QStringLiteral("伝票 No.%1 から No.%2 までは印刷しました。").arg(first).arg(failed - 1)
                                           : QStringLiteral("印刷した伝票はありません。");
    return QStringLiteral("伝票 No.%1 の印刷でエラーが起きたため、連続発行を中止しました。\nエラー：%2 %3\n")
               .arg(failed)
               .arg(number)
               .arg(description) +
           printed;
}

}  // namespace

SlipPrintServices &slipPrintServices() {
    static SlipPrintServices services;
    return services;
}

bool SlipStylesOffered() {
    const db::DatabasePtr &db = gSettingsFromSettingsDB && SettingsDB ? SettingsDB : MasterDB;
    return db && db->scalar(QStringLiteral("SELECT Code FROM zSysFunc WHERE Code=?"), {SlipStylesRow}).isValid();
}

QString PrintSlipAfterSave(const SlipKind &kind, long dno, QWidget *parent) {
    gSaveSlipCopy = false;
    if (kind.slipTable != QLatin1String("Dur") || dno <= 0) return {};
    const SlipPrintServices &s = slipPrintServices();
    LayoutRestore restore;
    try {
        const bool isDot = dialog::IsDotPrinter();
        // A shared spreadsheet layout on a page printer needs no choice.
        const bool skipChoice =
            gDotPrinterOption && gCommonExcelSlip && !isDot && gSlipLayout != SharedSpreadsheetLayout;
        bool asInvoice = false;
        if (!skipChoice && !chooseLayout(parent, asInvoice)) return {};
        if (!choosePrinter(parent)) return {};
        if (s.printSlip) s.printSlip(dno, asInvoice);
        return {};
    } catch (const print::PrintError &e) {
        return QStringLiteral("エラー：") + QString::number(e.number()) + QStringLiteral(" ") + e.description();
    } catch (const db::DbError &e) {
        return QStringLiteral("エラー：") + QString::number(e.number()) + QStringLiteral(" ") + e.description();
    }
}

RangePrintResult PrintSlipRange(long first, long last, QWidget *parent) {
    using End = RangePrintResult::End;
    if (first > last)
        return {End::Refused, QStringLiteral("開始の伝票番号 %1 が終了の伝票番号 %2 より大きいため、印刷しません。")
                                  .arg(first)
                                  .arg(last)};
    const SlipPrintServices &s = slipPrintServices();
    LayoutRestore restore;
    Excel::TemplateRun sheets;  // spreadsheet notes of the range go out in one conversion, in slip order
    long n = first;
    try {
        bool asInvoice = false;
        if (!chooseLayout(parent, asInvoice) || !choosePrinter(parent)) return {End::Cancelled, {}};
        if (!s.printSlip) return {};
        for (; n <= last; ++n) s.printSlip(n, asInvoice);
        return {};
    } catch (const print::PrintError &e) {
        return {End::Failed, rangeStopped(first, n, e.number(), e.description())};
    } catch (const db::DbError &e) {
        return {End::Failed, rangeStopped(first, n, e.number(), e.description())};
    }
}

}  // namespace zv::slips

#include "slips/entry/SlipPrinting.h"

#include "foundation/WorkAtHand.h"
#include "print/Excel.h"
#include "print/PrintError.h"
#include "print/dialog.h"
#include "slips/entry/SlipKind.h"

#include <algorithm>

namespace zv::slips {

namespace {

constexpr int SlipStylesRow = 385;
constexpr int SharedSpreadsheetLayout = 8;

// The layout choice: the session's layout when none is offered, nothing
// when it was left with Esc.
std::optional<DeliveryLayout> chooseLayout(const SlipPrintServices &s, const Session &session, QWidget *parent) {
    const DeliveryLayout configured{session.gSlipLayout, false};
    if (!SlipStylesOffered(session) || !s.chooseLayout) return configured;
    std::optional<DeliveryLayout> chosen = s.chooseLayout(session, parent, session.gSlipLayout);
    // The invoice entry prints in the configured layout's place.
    if (chosen && chosen->asInvoice) chosen->layout = session.gSlipLayout;
    return chosen;
}

std::optional<PrinterChoice> choosePrinter(const SlipPrintServices &s, QWidget *parent, const DeliveryLayout &chosen) {
    return s.choosePrinter ? s.choosePrinter(parent, chosen) : std::nullopt;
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

std::shared_ptr<const SlipPrintServices> SlipPrintingAtWork() {
    static const auto none = std::make_shared<const SlipPrintServices>();
    const std::shared_ptr<const SlipPrintServices> named = Utility::ServicesAtWork().slipPrinting;
    return named ? named : none;
}

bool SlipStylesOffered(const Session &session) {
    const db::DatabasePtr &db =
        session.gSettingsFromSettingsDB && session.SettingsDB ? session.SettingsDB : session.MasterDB;
    return db && db->scalar(QStringLiteral("SELECT Code FROM zSysFunc WHERE Code=?"), {SlipStylesRow}).isValid();
}

QString PrintSlipAfterSave(const Session &session, const SlipKind &kind, long dno, bool dotPrinterBox, QWidget *parent) {
    if (kind.slipTable != QLatin1String("Dur") || dno <= 0) return {};
    const std::shared_ptr<const SlipPrintServices> services = SlipPrintingAtWork();
    const SlipPrintServices &s = *services;
    try {
        const bool isDot = dialog::IsDotPrinter();
        // A shared spreadsheet layout on a page printer needs no choice.
        const bool skipChoice = session.gDotPrinterOption && session.gCommonExcelSlip && !isDot &&
                                session.gSlipLayout != SharedSpreadsheetLayout;
        const std::optional<DeliveryLayout> layout =
            skipChoice ? DeliveryLayout{session.gSlipLayout, false} : chooseLayout(s, session, parent);
        if (!layout) return {};
        const std::optional<PrinterChoice> printer = choosePrinter(s, parent, *layout);
        if (!printer) return {};
        if (s.printSlip) s.printSlip(session, {dno, layout->layout, layout->asInvoice, *printer, dotPrinterBox});
        return {};
    } catch (const print::PrintError &e) {
        return QStringLiteral("エラー：") + QString::number(e.number()) + QStringLiteral(" ") + e.description();
    } catch (const db::DbError &e) {
        return QStringLiteral("エラー：") + QString::number(e.number()) + QStringLiteral(" ") + e.description();
    }
}

RangePrintResult PrintSlipRange(const Session &session, long first, long last, bool dotPrinterBox, QWidget *parent) {
    using End = RangePrintResult::End;
    if (first > last)
        return {End::Refused, QStringLiteral("開始の伝票番号 %1 が終了の伝票番号 %2 より大きいため、印刷しません。")
                                  .arg(first)
                                  .arg(last)};
    // A number below 1 is no slip to hand a customer: the negated copy of
    // a corrected or deleted slip waits there for the ledger run.
    if (last < 1)
        return {End::Refused, QStringLiteral("終了の伝票番号 %1 までに印刷できる伝票はありません。").arg(last)};
    first = std::max(first, 1L);
    const std::shared_ptr<const SlipPrintServices> services = SlipPrintingAtWork();
    const SlipPrintServices &s = *services;
    Excel::TemplateRun sheets;  // spreadsheet notes of the range go out in one conversion, in slip order
    long n = first;
    try {
        const std::optional<DeliveryLayout> layout = chooseLayout(s, session, parent);
        if (!layout) return {End::Cancelled, {}};
        const std::optional<PrinterChoice> printer = choosePrinter(s, parent, *layout);
        if (!printer) return {End::Cancelled, {}};
        if (!s.printSlip) return {};
        for (; n <= last; ++n) s.printSlip(session, {n, layout->layout, layout->asInvoice, *printer, dotPrinterBox, &sheets});
        return {};
    } catch (const print::PrintError &e) {
        return {End::Failed, rangeStopped(first, n, e.number(), e.description())};
    } catch (const db::DbError &e) {
        return {End::Failed, rangeStopped(first, n, e.number(), e.description())};
    }
}

}  // namespace zv::slips

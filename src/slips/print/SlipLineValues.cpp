#include "slips/print/SlipLineValues.h"

#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/Session.h"
#include "foundation/Values.h"
#include "platform/Currency.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"
#include "slips/print/SlipBlocks.h"
#include "slips/print/Slip_prn.h"

namespace zv::slipprint {

namespace {

// The line being printed: the row the job's data stands on.
const db::Recordset &line(const PrintJobState &job) { return *job.Data; }

QString text(const PrintJobState &job, const char *field) { return line(job).text(QString::fromLatin1(field)); }
Currency figure(const PrintJobState &job, const char *field) { return line(job).currency(QString::fromLatin1(field)); }

QString strippedCode(const PrintJobState &job, const char *field) {
    QString code = text(job, field);
    return Utility::StripLeadingZeros(code);
}

QString listPriceLabel(const PrintJobState &job, const QString &mask) {
    const Currency price = figure(job, "Teika");
    if (price.isZero()) return QString("");
    return QStringLiteral("標準価格 ") + Utility::RightFormat(price, mask);
}

// The list price after a yen sign, right-aligned in 8 characters (longer
// when the figure needs it); "ｵｰﾌﾟﾝ価格" without one.
QString listPriceYen(const PrintJobState &job) {
    const Currency price = figure(job, "Teika");
    if (price.isZero()) return QStringLiteral("ｵｰﾌﾟﾝ価格");
    return (QStringLiteral("¥") + Utility::FormatMask(price, QStringLiteral("###,###"))).rightJustified(8, QLatin1Char(' '));
}

// The figure right-aligned in `width` characters with its decimal point
// under the others': three blanks after a whole number, one decimal and
// a blank where it has one, two decimals where it has more.
QString pointAligned(Currency value, const QString &wholeMask, int width) {
    const QString plain = Utility::TrimStr(value);
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    QString out;
    if (point < 0) out = Utility::FormatMask(value, wholeMask) + QStringLiteral("   ");
    else if (plain.size() - point - 1 < 2) out = Utility::FormatMask(value, wholeMask + QStringLiteral(".0")) + QLatin1Char(' ');
    else out = Utility::FormatMask(value, wholeMask + QStringLiteral(".00"));
    return out.rightJustified(width, QLatin1Char(' '));
}

// A whole quantity with two blanks after it, one with its decimal,
// right-aligned in 7 characters.
QString pointAlignedQuantity(const PrintJobState &job) {
    const Currency suu = figure(job, "Suu");
    const bool whole = !Utility::TrimStr(suu).contains(QLatin1Char('.'));
    const QString out = whole ? Utility::FormatMask(suu, QStringLiteral("#####")) + QStringLiteral("  ")
                              : Utility::FormatMask(suu, QStringLiteral("#####.0"));
    return out.rightJustified(7, QLatin1Char(' '));
}

// The list price, its amount added to the page's list-price amounts (a
// column of their own would print them over the list prices).
Currency countedListPrice(PrintJobState &job) {
    const Currency price = figure(job, "Teika");
    if (job.RowOnPage == 0) PB::SetPageSum(job, ListPriceAmountSum, Currency());
    PB::SetPageSum(job, ListPriceAmountSum, PB::PageSum(job, ListPriceAmountSum) + figure(job, "Suu") * price);
    return price;
}

// Worked in 128 bits: a nine-digit list price times the rate's
// ten-thousandths leaves 64 bits. The whole yen, cut towards zero.
Currency listPriceWithTax(const PrintJobState &job, const Session &session) {
    constexpr int64_t hundred = 100 * Currency::Scale;
    const __int128 withTax = __int128(figure(job, "Teika").raw()) * (hundred + session.gTaxRateAfter.raw()) / hundred;
    return Currency((long long)(withTax / Currency::Scale));
}

// A line name starting with "*" is the line's own description; so is
// the name of a line whose product is no longer in the master.
bool ownDescription(const PrintJobState &job) {
    return text(job, "HinNamae").startsWith(QLatin1Char('*')) || line(job).isNull(QStringLiteral("HinMaster"));
}
QString masterName(const PrintJobState &job) { return text(job, "HinMasterName").trimmed(); }

QString description(const PrintJobState &job) {
    const QString name = text(job, "HinNamae");
    if (name.startsWith(QLatin1Char('*'))) return name.mid(1);
    if (line(job).isNull(QStringLiteral("HinMaster"))) return name;
    return masterName(job).mid(5) + text(job, "PNamae").trimmed();
}

qsizetype barIn(const QString &size) { return size.indexOf(QLatin1Char('|')); }

}  // namespace

QVariant LineValueOf(PrintJobState &job, const Slip_prn &form, const ColumnDesign &column) {
    const QString mask = QString::fromLatin1(column.mask);
    const bool listPrices = form.session().gListPriceOnSlips != 0;
    switch (column.source.value) {
    case LineValue::Field: return line(job).value(QString::fromLatin1(column.source.field));
    case LineValue::Blank: return QString("");
    case LineValue::Zero: return QVariant::fromValue(Currency());
    case LineValue::KindNumber: return int(line(job).integer(QStringLiteral("Kubun")) + 1);
    case LineValue::ProductCode: return strippedCode(job, "HinCode");
    case LineValue::SizeCode: return strippedCode(job, "SizCode");
    case LineValue::SizeNumber: return QStringLiteral("No.") + strippedCode(job, "SizCode");
    case LineValue::UnitName: return text(job, "TniNamae");
    case LineValue::LineTax: {
        const bool shown = form.figures().taxNotice == TaxPerLine || line(job).integer(QStringLiteral("ZeiFlag")) == 2;
        return QVariant::fromValue(shown ? figure(job, "ZeiGaku") : Currency());
    }
    case LineValue::ListPriceLabel: return listPriceLabel(job, mask);
    case LineValue::MakerOrListPrice: return listPrices ? QVariant(listPriceLabel(job, mask)) : line(job).value(QStringLiteral("Ryaku"));
    case LineValue::MakerUnlessListPrices: return listPrices ? QVariant(QString("")) : line(job).value(QStringLiteral("Ryaku"));
    case LineValue::ListPriceYen: return listPriceYen(job);
    case LineValue::PointAlignedPrice: return pointAligned(figure(job, "UTanka"), mask, QString::fromLatin1(column.format).toInt());
    case LineValue::PointAlignedQuantity: return pointAlignedQuantity(job);
    case LineValue::ListPrice: return QVariant::fromValue(countedListPrice(job));
    case LineValue::ListPriceWithTax: return QVariant::fromValue(listPriceWithTax(job, form.session()));
    case LineValue::CustomerProductCode: {
        QString hin = text(job, "HinCode");
        const QString aite = options::AiteCodeOf(form.session().db(), hin);
        return aite.isEmpty() ? strippedCode(job, "HinCode") : aite;
    }
    case LineValue::SizeCodeAndName: {
        const QString siz = text(job, "SizCode");
        return (siz == QLatin1String("0000000000000") ? QString() : siz) + text(job, "SizNamae");
    }
    case LineValue::SizeBeforeBar: {
        const QString size = text(job, "SizNamae");
        return barIn(size) < 0 ? size : size.left(barIn(size));
    }
    case LineValue::SizeAfterBar: {
        const QString size = text(job, "SizNamae");
        return barIn(size) < 0 ? QStringLiteral(" ") : size.mid(barIn(size) + 1);
    }
    case LineValue::AmountToSen: {
        const Currency price = figure(job, "UTanka");
        const Currency amount = figure(job, "UGaku");
        if (price.isZero() && !amount.isZero()) return QVariant::fromValue(amount);
        // Rounded to the sen as the line shows it, so the page's sum is
        // the sum of the amounts printed.
        return QVariant::fromValue((figure(job, "Suu") * price).rounded(2, RoundMode::HalfAwayZero));
    }
    case LineValue::Description: return description(job);
    case LineValue::NameHead: return ownDescription(job) ? QString("") : masterName(job).left(5);
    case LineValue::Model: return text(job, "Kata");
    case LineValue::PriceOrBlank: {
        const Currency price = figure(job, "UTanka");
        return price.isZero() ? QStringLiteral(" ") : Utility::RightFormat(price, mask);
    }
    case LineValue::LineRemark: return text(job, "Bikou");
    }
    return {};
}

}  // namespace zv::slipprint

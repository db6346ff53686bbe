#include "foundation/NumberRefusals.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace zv::NumberRefusals {

QString notANumber(const QString &caption, const QString &value) {
    return QStringLiteral("%1「%2」は数値ではありません").arg(caption, value);
}

QString beyondRange(const QString &caption, const QString &value) {
    return QStringLiteral("%1「%2」は扱える範囲を超えています").arg(caption, value);
}

QString notWhole(const QString &caption, const QString &value) {
    return QStringLiteral("%1「%2」は整数ではありません").arg(caption, value);
}

bool keepsItsFigure(const Currency &value) { return Currency::fromVariant(value.toVariant()) == value; }

std::optional<Currency> figureOfText(const QString &plain, const QString &caption, const QString &shown,
                                     QString *reason) {
    Currency figure;
    if (Currency::parse(plain, &figure) && keepsItsFigure(figure)) return figure;
    static const QRegularExpression writtenNumber(QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    *reason = writtenNumber.match(plain.trimmed()).hasMatch() ? beyondRange(caption, shown) : notANumber(caption, shown);
    return std::nullopt;
}

namespace {

// Whether a figure fits its kind.
QString refusedFigure(const Currency &figure, NumberKind kind, const QString &caption, const QString &shown) {
    if (kind == NumberKind::Money) return {};
    if (!figure.isWhole()) return notWhole(caption, shown);
    const int64_t whole = figure.truncated();
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return beyondRange(caption, shown);
    return {};
}

}  // namespace

QString refusedNumber(const QVariant &value, NumberKind kind, const QString &caption) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QByteArray: return notANumber(caption, QStringLiteral("バイナリデータ"));
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        const QString shown = QString::number(d, 'g', QLocale::FloatingPointShortest);
        if (!std::isfinite(d)) return notANumber(caption, shown);
        // A currency value's text of six places, as the reading of a double does.
        Currency figure;
        if (std::abs(d) >= 1e16 || !Currency::parse(QString::number(d, 'f', 6), &figure)) return beyondRange(caption, shown);
        return refusedFigure(figure, kind, caption, shown);
    }
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) return {};
        QString reason;
        const std::optional<Currency> figure = figureOfText(text, caption, value.toString(), &reason);
        return figure ? refusedFigure(*figure, kind, caption, value.toString()) : reason;
    }
    default: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        if (!ok) return notANumber(caption, value.toString());
        const QString shown = QString::number(n);
        if (n > std::numeric_limits<int64_t>::max() / Currency::Scale || n < -(std::numeric_limits<int64_t>::max() / Currency::Scale))
            return beyondRange(caption, shown);
        return refusedFigure(Currency(n), kind, caption, shown);
    }
    }
}

}  // namespace zv::NumberRefusals

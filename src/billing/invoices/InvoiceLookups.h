#pragma once
// The names and remarks an invoice run looks up, each once per run: unit
// names, makers' short names, list prices, products' names, delivery
// places' names and the remarks of the run's month lines.

#include "platform/Currency.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <optional>

namespace zv {
struct Session;
}

namespace zv::invoices {

class InvoiceLookups {
public:
    explicit InvoiceLookups(const Session &session);

    QString unitName(long tniCode);
    QString makerRyaku(const QString &hinCode);
    Currency listPrice(const QString &hinCode, const QString &sizCode);
    QString placeName(long torCode, long nouCode);
    // The remark of a line of the run's month lines (LoadMonthLines); the
    // remarks of them all are read at the first call.
    QString lineRemark(long dno, int eda);

    struct HinNames {
        QString namae, pNamae, kata;
    };
    HinNames hinNames(const QString &hinCode);

private:
    const Session &session_;
    QHash<long, QString> units_;
    QHash<QString, QString> makers_;
    QHash<QString, Currency> listPrices_;
    std::optional<QHash<QPair<long, int>, QString>> remarks_;
    QHash<QPair<long, long>, QString> placeNames_;
    QHash<QString, HinNames> hins_;
};

}  // namespace zv::invoices

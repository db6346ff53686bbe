#pragma once
// The print styles offered for one print run, as configured in the
// settings rows: 385 for delivery notes ("Nou"), 395 for invoices ("Sei"),
// 396 for bank-transfer requests ("Fur"). A row holds either a list
// ("0:通常,5:大判,*:請求書": one character for the value, "*" meaning -1,
// one separator character, the caption; entries apart by ",") or "#",
// which sends the reader to the name rows of the kind (1101-1199,
// 1201-1299, 1301-1399), each "value-caption".
//
// An entry whose value cannot be read (a first character that is neither
// a digit nor "*", a name row without "-" or with a value that is no
// whole number) is left out.

#include "foundation/Session.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace zv::slipprint {

struct SlipStyle {
    QString caption;
    int value = 0;
    bool operator==(const SlipStyle &) const = default;
};

// The value that means "print the sales slip as an invoice".
constexpr int InvoiceStyleValue = -1;

// The kind's settings row and name-row range; nullopt for an unknown kind.
struct SlipStyleRows {
    int settingRow;
    int firstNameRow;
    int lastNameRow;
    QString title;  // the chooser's title
};
std::optional<SlipStyleRows> StyleRowsOf(const QString &aState);

// The entries of a list-form text.
QVector<SlipStyle> ParseStyleList(const QString &contents);
// The entries of the name rows' texts, in the order given.
QVector<SlipStyle> ParseStyleNames(const QStringList &nameRows);

// The settings row of the kind, read where the session's settings live
// (dbAccess::SettingsSource); nullopt when the row does not exist.
std::optional<QString> StyleSetting(const Session &session, const QString &aState);
// The entries the chooser offers for the kind; nullopt without the row.
std::optional<QVector<SlipStyle>> ReadStyles(const Session &session, const QString &aState);

}  // namespace zv::slipprint

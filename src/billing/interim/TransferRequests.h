#pragma once
// Bank-transfer requests on the pre-printed multi-part bank forms: for a
// month code and a closing day (and a customer code range), one request
// per customer for its balance at the month's close
//   Zenkaigaku - NTotal + KTotal + Zeigaku   (its own month row)
// and one per delivery place billed on its own (SeiFlag 2), with the
// company's receiving account that Tor.BankCode names (0 or empty: 1)
// and the customer or place as remitter. A balance of 0 makes no
// request. Layout 0 fills four parts of its form (20880 x 6480 twips),
// layout 1 three (18240 x 6000). An amount too wide for the nine digit
// boxes, or an account number outside 0 to 4, makes no request: the
// customer is named among those skipped.
//
// The amount-only request prints a typed amount (eight characters in
// nine boxes), the user ID behind "ID=" (one copy only) and a note on the
// form of layout 0, once per copy.

#include "foundation/Session.h"
#include "platform/Currency.h"
#include "platform/print/RecordedDocument.h"
#include "print/PrintJob.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace zv::interim {

struct BankAccount {
    QString bank, branch, number;
    int kind = 0;  // 1 普通, 2 当座
};
// The company's receiving account 1 to 4 (from Com).
BankAccount CompanyAccount(db::Database &db, int account);

struct TransferRequest {
    long torCode = 0;
    long nouCode = 0;
    Currency amount;
    int account = 1;
    QString namae, tel, addr1, addr2;
};

struct TransferRequests {
    QList<TransferRequest> requests;
    QStringList skipped;  // "得意先 12：…"
};

// The requests of the month in the session's office.
TransferRequests CollectRequests(const Session &session, int getudo, int closingDay, std::optional<long> firstCode,
                                 std::optional<long> lastCode);

// The amount right-aligned in `width` characters, one per digit box;
// nullopt when it does not fit.
std::optional<QString> AmountBoxes(const Currency &amount, int width);

// The paper a layout (0 or 1) is drawn for: A3 and B4 turned.
LayoutPaper TransferPaper(int layout);

// The pages of the requests in the layout (0 or 1), one page each, drawn
// under the session's print options from its database's bank accounts.
print::RecordedDocument PrintRequests(const Session &session, const QList<TransferRequest> &requests, int layout);

// One amount-only request; the ID line only when `withId`.
print::RecordedDocument PrintAmountOnly(const Session &session, const QString &amountText, bool withId, const QString &userId, const QString &note);

}  // namespace zv::interim

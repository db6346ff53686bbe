#pragma once
// The rows the selection lists of the masters offer, read by queries that
// know no list box: each entry is a text to show and the row's numeric
// code. A query is kept with the master it reads, so that a list filled
// from it (options::FillCombo) reads it again when the screen shows again
// or a code is missing (ChoiceLists.h), and a refusal names that master.
// The queries run on the database given, which must outlive the lists
// filled from it (a screen's session holds it).

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace zv::db {
class Database;
}

namespace zv {

struct ChoiceEntry {
    QString text;
    qlonglong code = 0;
    bool operator==(const ChoiceEntry &) const = default;
};

// The rows of one master a list offers, in the list's order.
struct ChoiceQuery {
    QString master;  // the table the rows are of ("Tbn", "Tor"...)
    std::function<QVector<ChoiceEntry>()> rows;
    QString key;  // the query with its values: two queries of one key read the same rows
};

}  // namespace zv

namespace zv::MasterChoices {

// Namae of every row of a master with a numeric Code, in code order: the
// department groups "Bgr", the customer and supplier classes "Tbn",
// "Sbn", the makers "Mak", the staff "Tan", the carriers "Tak", the units
// "Tni", the shelf codes "Tn1", "Tn2", the districts "Cku" and the
// positions "Chi". Throws std::invalid_argument for any other table.
ChoiceQuery byCode(db::Database &db, const QString &master);

// The departments of one group (Bum), by code.
ChoiceQuery departments(db::Database &db, int bgrCode);
// The large classes (Dai); the middle classes of one large class (Chu);
// the small classes of one middle class (Sho); each by its own code.
ChoiceQuery largeClasses(db::Database &db);
ChoiceQuery middleClasses(db::Database &db, int daiCode);
ChoiceQuery smallClasses(db::Database &db, int daiCode, int chuCode);

// The customers (Tor) or suppliers (Sir) of one class, class 0 meaning
// every class, in reading order.
ChoiceQuery customers(db::Database &db, int tbnCode);
ChoiceQuery suppliers(db::Database &db, int sbnCode);
// The customers with their store name: "Namae･Tenmei", or Namae alone
// when the store name is blank.
ChoiceQuery customersWithStore(db::Database &db, int tbnCode);
// The delivery places of one customer: "Ryaku Tenmei" trimmed, by code.
ChoiceQuery deliveryPlaces(db::Database &db, long torCode);

// The entry of the one row of a master (a table of byCode, or "Tor" or
// "Sir") with that Code, as its list shows it (a customer with its store
// name); nothing when there is no such row.
std::optional<ChoiceEntry> oneRow(db::Database &db, const QString &master, qlonglong code);

}  // namespace zv::MasterChoices

#pragma once
// Customers' product codes (相手先コード): the rows of the assignment grid
// and what the screen's buttons do with them. A product has at most one
// counterpart code; several products may share one.
//
// Candidates are gathered into TempTuikaAite, a work table of this
// connection alone (TEMP): another workstation's gathering never adds to
// or empties this one's. Successive additions accumulate in it until the
// screen empties it (when the counterpart-code field is left).

#include "masters/products/ProductFilter.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace zv::db {
class Database;
}

namespace zv::products {

enum class AiteState {
    None,        // the product has no counterpart code
    Registered,  // 済: registered under the row's code
    Elsewhere,   // 別済: registered under another code, the row's code
};

enum class AiteMark {
    None,
    Add,     // ○
    Remove,  // ×
};

struct AiteRow {
    AiteMark mark = AiteMark::None;
    QString hinCode;   // stored form
    QString namae;
    AiteState state = AiteState::None;
    QString aiteCode;  // the row's counterpart code

    // The hidden sort keys: product code then counterpart code (without
    // leading zeros), and the other way round.
    QString hinAiteKey() const;
    QString aiteHinKey() const;
};

// Called with i and n while rows are read (the screen's "i / n").
using AiteProgress = std::function<void(int, int)>;

class AiteCodeSheet {
public:
    explicit AiteCodeSheet(db::Database &db);

    const QVector<AiteRow> &rows() const { return rows_; }

    // "データ表示": the products registered under the code, every
    // registered product when the code is blank.
    void showRegistered(const QString &code, const AiteProgress &progress = {});

    struct Addition {
        bool added = false;
        QString code;     // the code used (taken from the product when none was given)
        QString message;  // why nothing was added
    };
    // "商品追加": gathers the products of the narrowing (and of the one
    // product, when given) not yet registered under the code and lists
    // every candidate gathered so far. With a product but no code, the
    // product's own code is used.
    Addition addProducts(const QString &code, const QString &productCode, const ProductFilter &filter,
                         const AiteProgress &progress = {});

    // A click in the mark cell of a row, cycling as the row's state allows.
    void clickMark(int row);
    // "ﾁｪｯｸ全": ○ in every row without a registration; "ﾁｪｯｸ全消".
    void checkAll();
    void uncheckAll();
    // A click on the product-code or the counterpart-code heading: the
    // first sorts descending, the next ascending, and so on.
    void sortByHinCode();
    void sortByAiteCode();

    // "保存(F10)": registers, moves and deletes as the marks say, all in
    // one transaction; the rows take their new states only once it is
    // committed. `fieldCode` is the counterpart-code field (the target of
    // moved rows). Returns why it was refused; empty when saved.
    QString saveMarks(const QString &fieldCode);

    // Whether a row holds a mark the save has not yet carried out.
    bool hasMarks() const;

    // "画面ｸﾘｱ(F1)": no rows, both sort directions back to their start.
    void clear();
    // Empties the work table (the counterpart-code field was left).
    void clearWork();

private:
    void ensureWorkTable();
    void sortBy(QString (AiteRow::*key)() const, bool &ascendingNext);

    db::Database &db_;
    QVector<AiteRow> rows_;
    bool hinSorted_ = false;   // the next sort by product code is ascending
    bool aiteSorted_ = false;  // the same for the counterpart code
};

// The counterpart codes in use, in order (the pick list).
QStringList aiteCodesInUse(db::Database &db);

}  // namespace zv::products

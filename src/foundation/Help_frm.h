#pragma once
// The one code lookup window of the program ("一覧"). It lists the rows of
// a master table fifteen at a time with code, reading, short name and
// name; the user scrolls with the arrow and page keys, narrows the list by
// typing the beginning of the reading, re-sorts it ("*1" to "*4" or a
// click on a column head) and takes the highlighted row with Enter.
//
//   if (auto code = Help_frm::choose(this, session_, "Tor", "ALL")) ebox[3]->setText(*code);
//
// The window is made once and kept; each use prepares it with init for
// the session of the screen that opens it (its year's database, its
// settings and scale) and shows it modal over the window that asked for
// it (the opener: that window or a control of it; Utility::ExecOver); the
// code taken is what choose gives. The window lets go of that year's
// database when the use ends. Its title says what it lists:
// "一覧 - 得意先".

#include "foundation/ListCursor.h"
#include "foundation/LookupModel.h"
#include "platform/db/Database.h"

#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {

class LabelPage;
struct Session;

class Help_frm : public QDialog {
    Q_OBJECT
public:
    static constexpr int Lines = 15;

    // The window of the whole run (loaded once, hidden and scaled).
    static Help_frm &instance();
    explicit Help_frm(QWidget *parent = nullptr);
    // init, shown modal; the taken value, or nothing. With `offerAppend`
    // the button "新規登録" is shown for that use. An empty list is not
    // shown: the operator is told that the table has no row yet and where
    // its rows are registered ("部門グループが登録されていません。" and the
    // menu item), or that nothing matches a search; nothing is taken.
    static std::optional<QString> choose(QWidget *opener, const Session &session, const QString &state,
                                         const QString &sup1 = {}, const QString &sup2 = {}, bool offerAppend = false);
    // An extra condition of the product list ("Hin"): SQL with "?"
    // placeholders built from codes (never typed text), and their values.
    using ProductCondition = LookupModel::Condition;
    // choose on the product list narrowed by `condition`, for this use only.
    static std::optional<QString> chooseProduct(QWidget *opener, const Session &session, const ProductCondition &condition);
    // A customer ("Tor") or supplier ("Sir") chosen in two steps: its
    // class first, then the partner of that class; nothing when either
    // step is cancelled.
    static std::optional<QString> choosePartner(QWidget *opener, const Session &session, const QString &partnerState);
    // The title of the lookup on `table`: "一覧 - " and what the table
    // holds ("一覧 - 得意先"); "一覧" for a table it has no name for.
    static QString titleFor(const QString &table);
    // What `table` holds, as the menu and the screens name it ("Bgr":
    // "部門グループ"); empty for a table it has no name for.
    static QString nameOf(const QString &table);

    // Prepares the window for the table `aState` with its parent keys:
    // product code for "Siz", customer for "Nou", department group for
    // "Bum", large class for "Chu" and "Sho" (middle class in sup2),
    // customer or supplier class for "Tor" and "Sir" ("ALL": every class),
    // postal code for "Zip" and "Zip7"; the product list ("Hin") narrowed
    // by `productCondition` until the next init.
    void init(const Session &session, const QString &aState, const QString &sup1 = {}, const QString &sup2 = {},
              const ProductCondition &productCondition = {});

    // What line `line` shows in column 0 (code) to 3 (name).
    QString lineText(int line, int column) const;
    int rowTotal() const { return cursor_.total(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void RunQuery(const QString &sortField);
    // Shows the highlight on the cursor's line, and on no other.
    void HighlightRow();
    void kanaKey(int key);
    void moveCursor(int key);
    void takeLine();
    void cancel();
    void appendClicked();
    static std::optional<QString> lookUp(QWidget *opener, const Session &session, const QString &state,
                                         const QString &sup1, const QString &sup2, bool offerAppend,
                                         const ProductCondition &productCondition);

    // What the last use took: whether a line was, and its code (the
    // address of a postal code's line).
    bool receiveFlg = false;
    QString receiveValue;
    // The table looked up and its parent keys, as init was given them.
    QString pState;
    QString pSup1;
    QString pSup2;
    // The controls, named "kana", "Head<column>", "Cell<line>_<column>" and "Append".
    QLineEdit *kana = nullptr;
    QLabel *heads_[4] = {};
    QLabel *cells_[Lines][4] = {};
    QPushButton *Append = nullptr;  // "新規登録", hidden unless a caller shows it
    LookupModel *rows_ = nullptr;
    LabelPage *page_ = nullptr;
    ListCursor cursor_{Lines};
    int highlighted_ = -1;  // the line styled as highlighted (none: -1); every other is styled plain
    QString KanaFilter = QStringLiteral("*");
    ProductCondition productCondition_;  // of the use under way
    db::DatabasePtr db_;         // the year of the use under way
    bool productRyaku_ = false;  // the product list shows short names, not models
};

}  // namespace zv

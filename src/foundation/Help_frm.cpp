/*
 * Runs a modal lookup on one kept window: init stores the query's parts and RunQuery fills the
 * list, then the key and mouse handlers scroll, sort, filter or end the lookup. The handlers leave
 * their outcome in receiveFlg and receiveValue, which lookUp reads once the window has closed.
 * Three parts must agree on the line shown: the model's rows, the cursor and the labels, so a new
 * query resets the cursor and restyles the highlight. Because the window outlives a lookup, init
 * must set afresh whatever the previous use could have changed.
 */
#include "foundation/Help_frm.h"

#include "foundation/BinderServices.h"
#include "foundation/Dialogs.h"
#include "foundation/Session.h"
#include "foundation/KanaWidth.h"
#include "foundation/LabelPage.h"
#include "foundation/LookupModel.h"
#include "foundation/MasterPlaces.h"
#include "foundation/ResidentForms.h"
#include "foundation/SysFunc.h"
#include "foundation/Values.h"
#include "foundation/WindowFocus.h"

#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv {

namespace {
// Positions are designed in twips; 15 twips make a pixel at 96 dpi.
QRect tw(int x, int y, int w, int h) { return QRect(x / 15, y / 15, w / 15, h / 15); }

// In twips, like the arguments of tw: column 1 starts at 1440 / 15 = 96 pixels, and column 0 is
// 1335 / 15 = 89 wide, which leaves a gap of 7 pixels.
const int ColumnX[4] = {0, 1440, 2880, 4320};
const int ColumnW[4] = {1335, 1335, 1335, 2415};

const QString NormalCode = QStringLiteral("color: white; background: rgb(0,0,255);");
const QString NormalText = QStringLiteral("color: black; background: white;");
const QString HighCode = QStringLiteral("color: red; background: black;");
const QString HighText = QStringLiteral("color: white; background: black;");

bool isState(const QString &s, std::initializer_list<const char *> states) {
    for (const char *st : states)
        if (s == QLatin1String(st)) return true;
    return false;
}

// What each table the lookup serves holds, as the menu and the screens
// name it.
const QHash<QString, QString> &tableNames() {
    static const QHash<QString, QString> names{
        {"Tor", "得意先"},       {"Sir", "仕入先"},       {"Tbn", "得意先分類"},   {"Sbn", "仕入先分類"},
        {"Nou", "納入先"},       {"Hin", "商品"},         {"Siz", "サイズ"},       {"Mas", "セット商品"},
        {"Bgr", "部門グループ"}, {"Bum", "部門"},         {"Dai", "大分類"},       {"Chu", "中分類"},
        {"Sho", "小分類"},       {"Mak", "メーカー"},     {"Tni", "単位"},         {"Tn1", "棚番１"},
        {"Tn2", "棚番２"},       {"Cku", "地区"},         {"Chi", "地位"},         {"Tan", "担当者"},
        {"Tak", "宅配"},         {"Eig", "営業所"},       {"Zip", "郵便番号"},     {"Zip7", "郵便番号"},
        {"Tka", "得意先別単価"}, {"Ska", "仕入先別単価"}, {"Rk1", "売上ランク"},
    };
    return names;
}

// What the operator reads instead of an empty list: nothing matches a
// search, or the table has no row yet and where it is registered.
QString emptyListNotice(const QString &table, bool narrowed) {
    // Postal codes get the "nothing matches" text even without a narrowing condition, and no hint
    // where to register them.
    if (isState(table, {"Zip", "Zip7"})) return QStringLiteral("該当する郵便番号がありません。");
    const QString name = tableNames().value(table, QStringLiteral("データ"));
    if (narrowed) return QStringLiteral("該当する%1がありません。").arg(name);
    return MasterPlaces::registerFirst(QStringLiteral("%1が登録されていません。").arg(name), table);
}

}  // namespace

namespace {
// Runs at program start and registers the factory under the name instance() loads. The two names
// must stay the same, and the factory must make a Help_frm, because instance() casts the result
// without a check.
[[maybe_unused]] const bool helpRegistered = ResidentForms::Register("Help_frm", []() -> QWidget * { return new Help_frm; });
}

Help_frm &Help_frm::instance() {
    return *static_cast<Help_frm *>(ResidentForms::Load(QStringLiteral("Help_frm")));
}

std::optional<QString> Help_frm::choose(QWidget *opener, const Session &session, const QString &state,
                                        const QString &sup1, const QString &sup2, bool offerAppend) {
    return lookUp(opener, session, state, sup1, sup2, offerAppend, {});
}

std::optional<QString> Help_frm::chooseProduct(QWidget *opener, const Session &session, const ProductCondition &condition) {
    return lookUp(opener, session, QStringLiteral("Hin"), {}, {}, false, condition);
}

std::optional<QString> Help_frm::lookUp(QWidget *opener, const Session &session, const QString &state,
                                        const QString &sup1, const QString &sup2, bool offerAppend,
                                        const ProductCondition &productCondition) {
    Help_frm &h = instance();
    // init runs the query too, so rowTotal below already speaks of this lookup and not of the one
    // before.
    h.init(session, state, sup1, sup2, productCondition);
    if (h.rowTotal() == 0) {
        // An empty list is not shown: the operator is told, and the box
        // that asked goes on as after a lookup left without a choice.
        h.db_.reset();
        Utility::Alert(emptyListNotice(state, !productCondition.sql.isEmpty()));
        return std::nullopt;
    }
    // Set for this use and hidden again afterwards, since the next caller gets the same window.
    h.Append->setVisible(offerAppend);
    Utility::ExecOver(h, opener);
    h.Append->hide();
    h.db_.reset();
    // init does not clear receiveFlg, so a handler that ends the lookup has to set it; otherwise
    // the outcome of an earlier lookup would be returned here.
    if (!h.receiveFlg) return std::nullopt;
    return h.receiveValue;
}

QString Help_frm::nameOf(const QString &table) { return tableNames().value(table); }

QString Help_frm::titleFor(const QString &table) {
    const QString name = nameOf(table);
    return name.isEmpty() ? QStringLiteral("一覧") : QStringLiteral("一覧 - ") + name;
}

std::optional<QString> Help_frm::choosePartner(QWidget *opener, const Session &session, const QString &partnerState) {
    // Any state other than "Sir" is given the customer classes. The class code taken in the first
    // step becomes sup1 of the second, which is how the partner list is narrowed.
    const QString classState = partnerState == QLatin1String("Sir") ? QStringLiteral("Sbn") : QStringLiteral("Tbn");
    const std::optional<QString> partnerClass = choose(opener, session, classState);
    if (!partnerClass) return std::nullopt;
    return choose(opener, session, partnerState, *partnerClass);
}

Help_frm::Help_frm(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("一覧"));
    setFixedSize(6795 / 15, 5535 / 15);
    const char *heads[4] = {"コード  *1", "ふりがな *2", "略  称  *3", "名  称  *4"};
    for (int c = 0; c < 4; ++c) {
        heads_[c] = new QLabel(QString::fromUtf8(heads[c]), this);
        heads_[c]->setObjectName(QStringLiteral("Head%1").arg(c));
        heads_[c]->setGeometry(tw(ColumnX[c], 120, ColumnW[c], 255));
        heads_[c]->setAlignment(Qt::AlignCenter);
        heads_[c]->setFrameShape(QFrame::Box);
        heads_[c]->setStyleSheet(QStringLiteral("color: white; background: rgb(0,128,128);"));
        // A QLabel has no clicked signal, so presses on the heads are caught in eventFilter, which
        // finds the column by comparing pointers.
        heads_[c]->installEventFilter(this);
    }
    kana = new QLineEdit(this);
    kana->setObjectName(QStringLiteral("kana"));
    kana->setGeometry(tw(1440, 480, 1335, 270));
    // The filter sees a key before the edit box does, so the arrows, Enter and Escape can steer
    // the list while the focus stays in the box.
    kana->installEventFilter(this);
    auto *hint = new QLabel(QStringLiteral("並び替え､検索 全て表示は '*'"), this);
    hint->setGeometry(tw(2880, 480, 3855, 255));
    hint->setFrameShape(QFrame::Box);
    hint->setStyleSheet(QStringLiteral("color: white; background: rgb(0,128,128);"));
    QVector<QVector<QLabel *>> lines;
    for (int i = 0; i < Lines; ++i) {
        for (int c = 0; c < 4; ++c) {
            QLabel *cell = new QLabel(this);
            cell->setObjectName(QStringLiteral("Cell%1_%2").arg(i).arg(c));
            // Lines are 240 / 15 = 16 pixels apart but 255 / 15 = 17 high, so neighbours overlap
            // by one pixel; the last line, 14, starts at (840 + 3360) / 15 = 280.
            cell->setGeometry(tw(ColumnX[c], 840 + 240 * i, ColumnW[c], 255));
            cell->setAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            cell->setTextFormat(Qt::PlainText);  // a name is shown as typed, never as markup
            cell->setStyleSheet(c == 0 ? NormalCode : NormalText);
            cells_[i][c] = cell;
        }
        // LabelPage is handed the same labels that cells_ keeps, so HighlightRow and lineText work
        // on the very cells of the page.
        lines << QVector<QLabel *>(std::begin(cells_[i]), std::end(cells_[i]));
    }
    rows_ = new LookupModel(Lines, this);
    page_ = new LabelPage(lines, this);
    page_->setModel(rows_);
    auto *message = new QLabel(QStringLiteral("↑、↓、PageUp、PageDown、リターンキー"), this);
    message->setGeometry(tw(150, 4665, 6525, 255));
    message->setFrameShape(QFrame::Box);
    message->setStyleSheet(QStringLiteral("color: white; background: rgb(192,64,0);"));
    Append = new QPushButton(QStringLiteral("新規登録"), this);
    Append->setObjectName(QStringLiteral("Append"));
    Append->setGeometry(tw(2280, 5130, 1935, 255));
    // Without this a click would take the focus from kana, and the list keys, which are filtered
    // on that box, would stop working.
    Append->setFocusPolicy(Qt::NoFocus);
    Append->hide();
    connect(Append, &QPushButton::clicked, this, &Help_frm::appendClicked);
}

void Help_frm::init(const Session &session, const QString &aState, const QString &sup1, const QString &sup2,
                    const ProductCondition &productCondition) {
    // The title says what is listed; its leading blank marks the window as
    // scaled already (SysFunc::ScaleForm) and stays.
    const QString scaled = windowTitle().startsWith(QLatin1Char(' ')) ? QStringLiteral(" ") : QString();
    setWindowTitle(scaled + titleFor(aState));
    Currency scale = session.gScreenScale;
    SysFunc::ScaleForm(this, scale);
    // The fields from here to KanaFilter are what RunQuery builds its query from, so they must be
    // set before it is called.
    db_ = session.MasterDB;
    productRyaku_ = session.gProductLookupRyaku != 0;
    pState = aState;
    pSup1 = sup1;
    pSup2 = sup2;
    productCondition_ = productCondition;
    KanaFilter = QStringLiteral("*");
    // Customers and suppliers open in order of reading, other tables in order of code. The filter
    // "*" set above means no narrowing by reading.
    RunQuery(isState(pState, {"Tor", "Sir"}) ? QStringLiteral("Kana") : QStringLiteral("Code"));
    if (!productRyaku_)
        heads_[2]->setText(pState == QLatin1String("Hin") ? QStringLiteral("型 名 * 3") : QStringLiteral("略 称 * 3"));
    kana->setFocus();
}

void Help_frm::RunQuery(const QString &sortField) {
    rows_->list(db_, {pState, pSup1, pSup2, productCondition_, KanaFilter, sortField, productRyaku_});
    // The cursor needs the new row count, so it is reset after the list is loaded and before the
    // highlight is drawn from it.
    cursor_.reset(rows_->rowCount());
    HighlightRow();
}

void Help_frm::HighlightRow() {
    // A style sheet is costly to apply: only a line the highlight leaves or
    // reaches is styled again.
    const int line = cursor_.cursor();
    if (line == highlighted_) return;
    const auto style = [this](int at, const QString &code, const QString &text) {
        cells_[at][0]->setStyleSheet(code);
        for (int c = 1; c < 4; ++c) cells_[at][c]->setStyleSheet(text);
    };
    if (highlighted_ >= 0) style(highlighted_, NormalCode, NormalText);
    style(line, HighCode, HighText);
    highlighted_ = line;
}

QString Help_frm::lineText(int line, int column) const { return cells_[line][column]->text(); }

bool Help_frm::eventFilter(QObject *watched, QEvent *event) {
    try {
        if (watched == kana && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Returning false hands the key on to the edit box, so ordinary typing still works;
            // true keeps it from the box.
            if (!isLookupKey(key)) return false;
            kanaKey(key);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            static const char *const sorts[4] = {"Code", "Kana", "Ryaku", "Namae"};
            for (int c = 0; c < 4; ++c) {
                if (watched == heads_[c]) {
                    // KanaFilter is left as it is, so a click re-sorts the narrowed list, whereas
                    // typing "*1" to "*4" drops the filter as well.
                    RunQuery(QString::fromLatin1(sorts[c]));
                    return true;
                }
            }
        }
    } catch (const db::DbError &e) {
        // A failed query is reported here with its number and description, and the event counts as
        // handled, so the window stays open.
        Utility::Alert(QStringLiteral("エラー：%1 %2").arg(e.number()).arg(e.description()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Help_frm::kanaKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: moveCursor(key); break;
    case Qt::Key_Escape: cancel(); break;
    // Takes whichever lookup keys are not named above, such as Enter. An empty box means take the
    // highlighted line; text in it is a sort command or a new filter.
    default: {
        const QString typed = toHalfWidthKana(kana->text()).trimmed();
        if (typed.isEmpty()) {
            takeLine();
            break;
        }
        // Reset first, so that a sort command also brings back the full list; the else branch then
        // overwrites it with the typed text.
        KanaFilter = QStringLiteral("*");
        static const char *const sorts[4] = {"Code", "Kana", "Ryaku", "Namae"};
        // "*3" picks sorts[2], "Ryaku". "*" alone has the wrong length and goes to the else
        // branch, where it becomes the filter that shows everything; "*5" goes there too and is
        // used as a filter. The order of sorts must match the column heads and the table in
        // eventFilter.
        if (typed.size() == 2 && typed[0] == '*' && typed[1] >= '1' && typed[1] <= '4') {
            RunQuery(QString::fromLatin1(sorts[typed[1].unicode() - '1']));
        } else {
            KanaFilter = typed;
            RunQuery(QStringLiteral("Kana"));
        }
        // Leaves the box empty, so that the next Enter takes a line and does not repeat the
        // search.
        kana->clear();
        break;
    }
    }
}

void Help_frm::moveCursor(int key) {
    // The labels are refilled when the move changes which rows are shown; within the page,
    // restyling is enough.
    if (cursor_.move(key) == ListCursor::Change::Rows) page_->showFrom(cursor_.top());
    HighlightRow();
}

void Help_frm::takeLine() {
    const QString code = lineText(cursor_.cursor(), 0).trimmed();
    // A line without a code counts as no choice: the window closes and the caller gets nothing, as
    // after a cancel.
    if (code.isEmpty()) {
        receiveValue = QString("");
        receiveFlg = false;
    } else {
        // The values come from the labels, so the highlighted line must be up to date. For postal
        // codes the caller receives column 3, the address, in place of the code.
        receiveValue = isState(pState, {"Zip", "Zip7"}) ? lineText(cursor_.cursor(), 3).trimmed() : code;
        receiveFlg = true;
    }
    hide();
}

void Help_frm::cancel() {
    receiveFlg = false;
    hide();
}

void Help_frm::closeEvent(QCloseEvent *event) {
    // Covers closing by the window frame, which does not pass through cancel.
    receiveFlg = false;
    QDialog::closeEvent(event);
}

void Help_frm::appendClicked() {
    hide();
    // The caller gets no value even if a row is then registered, and must look it up again. pState
    // still names the table just listed; where screenOf knows no screen for it, the window merely
    // closes.
    receiveFlg = false;
    // The master screen of the table, for the kind it is to serve.
    if (const std::optional<MasterPlaces::Screen> screen = MasterPlaces::screenOf(pState))
        binderServices::openScreen(screen->form, screen->kind);
}

}  // namespace zv

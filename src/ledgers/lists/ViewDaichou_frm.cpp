/*
 * Shows twelve months of one ledger key in a grid of seven item columns at a time. Up and Down
 * move only the highlight; Enter asks for the codes of the highlighted level one after another,
 * stores them in keys_, has figures_ sum that level and repaints. Left and Right shift the first
 * visible item and repaint from figures_ without summing again. The kind reported by figures_
 * decides the title, the levels, the lookup tables and the names. A lookup that is given up clears
 * keys, figures and labels together.
 */
#include "ledgers/lists/ViewDaichou_frm.h"

#include "foundation/Help_frm.h"
#include "foundation/Lookups.h"
#include "foundation/Values.h"
#include "masters/products/HinFnd_frm.h"
#include "shell/DispatchRegistry.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <optional>

namespace zv::lists {

namespace {

bool productKind(const QString &kind) { return kind == QLatin1String("Thi") || kind == QLatin1String("Ara"); }

// Products have their own chooser, which takes no parent codes; other tables go through the
// general window with up to two. An empty optional means nothing was chosen, and ChooseKey then
// drops the whole view.
std::optional<QString> lookupWindow(QWidget *opener, const Session &session, const QString &table,
                                    const QString &sup1, const QString &sup2) {
    if (table == QLatin1String("Hin")) return HinFnd_frm::chooseProduct(opener, session);
    return Help_frm::choose(opener, session, table, sup1, sup2);
}


}  // namespace

ViewDaichou_frm::ViewDaichou_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent),
      session_(opening.session),
      figures_(opening.session, opening.kind) {
    const QString &kind = figures_.kind();
    setObjectName(QStringLiteral("ViewDaichou_frm"));
    setWindowTitle(QStringLiteral("台帳"));
    setFocusPolicy(Qt::StrongFocus);
    const QString titles[] = {QStringLiteral("商品台帳"), QStringLiteral("得意先台帳"), QStringLiteral("仕入先台帳"),
                              QStringLiteral("粗利表示")};
    const int kindIndex = kind == QLatin1String("Tto") ? 1 : kind == QLatin1String("Tsi") ? 2 : kind == QLatin1String("Ara") ? 3 : 0;
    title = new QLabel(titles[kindIndex], this);
    auto *message = new QLabel(QStringLiteral("↑↓項目選択、Enter-項目確定、Esc-終了、←→スクロール、F9-エクセルシート作成"), this);
    // The position of a caption is both its level and the slot of keys_ that its code goes into,
    // so the order here must match the slots in nameOf and the steps in ChooseKey.
    const QStringList levels = productKind(kind)
        ? QStringList{"部門ｸﾞﾙｰﾌﾟ", "部門", "メーカー", "商品名", "大分類", "中分類", "小分類", "サイズ"}
        : kind == QLatin1String("Tto") ? QStringList{"得意先分類", "得意先", "納入先"}
                                       : QStringList{"仕入先分類", "仕入先"};
    // Up and Down wrap at this level: 7 for the product kinds, 2 for customers, 1 for suppliers.
    lastLevel_ = int(levels.size()) - 1;
    auto *keys = new QGridLayout;
    keys->addWidget(new QLabel(opening.session.gEigName, this), 0, 0);
    keys->addWidget(new QLabel(QString::number(opening.session.gNendo), this), 0, 1);
    // All eight pairs of labels are made for every kind, and those past lastLevel_ are hidden.
    // Loops such as the one in ClearKeys can then run over the whole array without meeting an
    // unset pointer.
    for (int i = 0; i < 8; ++i) {
        Command[i] = new QLabel(levels.value(i), this);
        // Without this the label would not paint the Window colour that MarkLevel sets.
        Command[i]->setAutoFillBackground(true);
        Info[i] = new QLabel(this);
        Command[i]->setVisible(i <= lastLevel_);
        Info[i]->setVisible(i <= lastLevel_);
        keys->addWidget(Command[i], i + 1, 0);
        keys->addWidget(Info[i], i + 1, 1);
        MarkLevel(i, false);
    }
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("月度"), this), 0, 0);
    for (int c = 0; c < 7; ++c) {
        Heading[c] = new QLabel(this);
        grid->addWidget(Heading[c], 0, c + 1);
    }
    for (int r = 0; r < 12; ++r) {
        Tuki[r] = new QLabel(QString::number(figures_.monthOfRow(r)), this);
        grid->addWidget(Tuki[r], r + 1, 0);
        for (int c = 0; c < 7; ++c) {
            QLabel *cell = new QLabel(this);
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(cell, r + 1, c + 1);
            // Stored column by column: item column 2, month row 3 is Value[27]. ShowColumns uses
            // the same formula.
            Value[c * 12 + r] = cell;
        }
    }
    grid->addWidget(new QLabel(QStringLiteral("合計"), this), 13, 0);
    for (int c = 0; c < 7; ++c) {
        Total[c] = new QLabel(this);
        Total[c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(Total[c], 13, c + 1);
    }
    const auto name = [](QLabel *const *labels, int count, const char *what) {
        for (int i = 0; i < count; ++i) labels[i]->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(what)).arg(i));
    };
    title->setObjectName(QStringLiteral("title"));
    name(Command, 8, "Command");
    name(Info, 8, "Info");
    name(Heading, 7, "Heading");
    name(Tuki, 12, "Tuki");
    name(Value, 84, "Value");
    name(Total, 7, "Total");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addLayout(keys);
    layout->addLayout(grid, 1);
    // Must agree with the starting value of cursorLevel_, which is 0.
    MarkLevel(0, true);
}

void ViewDaichou_frm::MarkLevel(int level, bool on) {
    QPalette p = Command[level]->palette();
    p.setColor(QPalette::Window, on ? QColor(255, 255, 0) : QColor(0, 128, 0));
    p.setColor(QPalette::WindowText, on ? Qt::black : Qt::white);
    Command[level]->setPalette(p);
}

// Codes and their names are cleared together, so no name stays on screen for a code that is gone.
void ViewDaichou_frm::ClearKeys() {
    keys_ = {};
    for (QLabel *l : Info) l->clear();
}

// Unlike ShowColumns, this writes "0" into columns that have no item too, and it leaves the
// headings as they are.
void ViewDaichou_frm::ClearView() {
    for (QLabel *v : Value) v->setText(QStringLiteral("0"));
    for (QLabel *t : Total) t->setText(QStringLiteral("0"));
    figures_.Clear();
    ClearKeys();
}

// Many names depend on the parents' codes as well as the slot's own: slot 6 needs 4, 5 and 6, slot
// 7 needs 3. The parents must therefore be in keys_ before this is called, which the order of the
// steps in ChooseKey ensures.
QString ViewDaichou_frm::nameOf(int slot) const {
    const QString &kind = figures_.kind();
    // Most codes are looked up as numbers; product and size codes stay text and are passed through
    // PaddedCode13 instead.
    const auto n = [this](int s) { return int(Utility::NumVal(keys_[size_t(s)])); };
    const auto code = [this](const char *table, int s) {
        return Utility::NameByCode(session_.db(), QString::fromLatin1(table), long(Utility::NumVal(keys_[size_t(s)]))).toString();
    };
    if (kind == QLatin1String("Tto")) {
        if (slot == 2) return options::NouTenmei(session_.db(), n(1), n(2));
        return code(slot == 0 ? "Tbn" : "Tor", slot);
    }
    if (kind == QLatin1String("Tsi")) return code(slot == 0 ? "Sbn" : "Sir", slot);
    switch (slot) {
    case 0: return code("Bgr", 0);
    case 1: return Utility::BumName(session_.db(), n(0), n(1));
    case 2: return code("Mak", 2);
    case 3: return Utility::HinName(session_.db(), Utility::PaddedCode13(keys_[3]));
    case 4: return options::DaiName(session_.db(), n(4));
    case 5: return options::ChuName(session_.db(), n(4), n(5));
    case 6: return options::ShoName(session_.db(), n(4), n(5), n(6));
    default: return Utility::SizName(session_.db(), Utility::PaddedCode13(keys_[3]), Utility::PaddedCode13(keys_[7]));
    }
}

void ViewDaichou_frm::ChooseKey() {
    const int level = cursorLevel_;
    const QString &kind = figures_.kind();
    // One lookup: the slot its code goes into, the table to choose from, and the slots (not the
    // codes) of its parents, -1 for none.
    struct Step {
        int slot;
        const char *table;
        int sup1 = -1, sup2 = -1;
    };
    QList<Step> steps;
    // Customer levels form a single chain, so level n takes the first n + 1 steps: level 1 asks
    // for "Tbn", then "Tor". Suppliers work the same way.
    if (kind == QLatin1String("Tto")) {
        steps = {{0, "Tbn"}, {1, "Tor", 0}, {2, "Nou", 1}};
        steps = steps.mid(0, level + 1);
    } else if (kind == QLatin1String("Tsi")) {
        steps = QList<Step>{{0, "Sbn"}, {1, "Sir", 0}}.mid(0, level + 1);
    } else {
        // Product levels are not one chain, so each has its own path, indexed by level. Level 6
        // asks for slots 4, 5 and 6, level 7 for 3 and 7, and level 2 for slot 2 alone.
        const QList<Step> byLevel[] = {{{0, "Bgr"}}, {{0, "Bgr"}, {1, "Bum", 0}}, {{2, "Mak"}}, {{3, "Hin"}},
                                       {{4, "Dai"}}, {{4, "Dai"}, {5, "Chu", 4}},
                                       {{4, "Dai"}, {5, "Chu", 4}, {6, "Sho", 4, 5}}, {{3, "Hin"}, {7, "Siz", 3}}};
        steps = byLevel[level];
    }
    bool first = true;
    for (const Step &s : steps) {
        // Read inside the loop because the parent's code was stored by an earlier step of this
        // same run.
        const QString sup1 = s.sup1 < 0 ? QString() : keys_[size_t(s.sup1)];
        const QString sup2 = s.sup2 < 0 ? QString() : keys_[size_t(s.sup2)];
        const std::optional<QString> code = lookupWindow(this, session_, QString::fromLatin1(s.table), sup1, sup2);
        // Giving up at any step, even the first, clears the view, so half a key is never summed.
        if (!code) {
            ClearView();
            return;
        }
        // The old keys go only once a first code is chosen. Clearing them here keeps codes of
        // another level out of Sum; the first step of each path has no parent, so it never reads
        // an old key.
        if (first) ClearKeys();
        first = false;
        keys_[size_t(s.slot)] = *code;
        Info[s.slot]->setText(nameOf(s.slot));
    }
    shownLevel_ = level;
    figures_.Sum(level, keys_);
    ShowColumns();
}

// Fills the seven columns with the items from firstItem_ on and blanks those past the last item.
// With 9 items and firstItem_ 3, columns 0 to 5 show items 3 to 8 and column 6 is empty.
void ViewDaichou_frm::ShowColumns() {
    const int items = int(figures_.items().size());
    for (int c = 0; c < 7; ++c) {
        const int item = firstItem_ + c;
        const bool used = item < items;
        for (int r = 0; r < 12; ++r) Value[c * 12 + r]->setText(used ? figures_.cellText(r, item) : QString());
        Total[c]->setText(used ? figures_.totalText(item) : QString());
        Heading[c]->setText(used ? figures_.items()[item] : QString());
    }
}

void ViewDaichou_frm::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Escape: close(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: ChooseKey(); break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        MarkLevel(cursorLevel_, false);
        // The highlight wraps round: with lastLevel_ 2, Up from 0 goes to 2 and Down from 2 goes
        // to 0. The figures shown stay those of the last choice until Enter.
        if (event->key() == Qt::Key_Up) cursorLevel_ = cursorLevel_ == 0 ? lastLevel_ : cursorLevel_ - 1;
        else cursorLevel_ = cursorLevel_ == lastLevel_ ? 0 : cursorLevel_ + 1;
        MarkLevel(cursorLevel_, true);
        break;
    case Qt::Key_Left:
        if (firstItem_ > 0) {
            --firstItem_;
            ShowColumns();
        }
        break;
    case Qt::Key_Right:
        // This kind does not scroll, so firstItem_ stays 0 and Left has no effect for it either.
        if (figures_.kind() == QLatin1String("Ara")) break;
        if (firstItem_ < figures_.lastFirstItem()) ++firstItem_;
        ShowColumns();
        break;
    case Qt::Key_F9: figures_.ExportSheet(); break;
    // Returns before accept(), so the base class decides whether the key goes on to the parent.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

namespace {
// The constant exists for its initializer, which registers the window under its name at program
// start.
const bool viewDaichouRegistered = ScreenRegistry::add(QStringLiteral("ViewDaichou_frm"),
                                                       [](const ScreenOpening &o) { return new ViewDaichou_frm(o); });
}

}  // namespace zv::lists

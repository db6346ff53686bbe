/*
 * Builds the recovery window and routes its input to the ledger engine. Clicks reach Command_Click
 * by button index, and the rebuilds and reflections started there run through busy, which locks
 * the window and tells database errors. Progress comes back through say, the callback held by the
 * posting context. Two registrations made at program start open the window: the screen registry on
 * request, and the annual update, whose AfterNenjiKosin goes round busy so that a failure reaches
 * its caller.
 */
#include "ledgers/screens/TipsMenu_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Fonts.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "ledgers/engine/LedgerRebuild.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/RecoveryCommands.h"
#include "shell/DispatchRegistry.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv {

namespace {

const bool tipsMenuRegistered = ScreenRegistry::add(
    QStringLiteral("TipsMenu_frm"), [](const ScreenOpening &o) { return new TipsMenu_frm(o); });

// The annual update's last step: the window shows the rebuild and stays
// open until the program ends, working with the closing year's session.
const bool rebuilds = LedgerRebuilds::set(LedgerRebuilds::FirstMonthRebuilder([](const LedgerRebuilds::FirstMonth &request) {
    // The window has no parent and deletes itself on close, so nothing here keeps or frees it. An
    // error thrown by AfterNenjiKosin passes through to the update.
    auto *window = new TipsMenu_frm(ScreenOpening{request.closing, {}, {}});
    window->setAttribute(Qt::WA_DeleteOnClose);
    Currency scale = request.closing.gScreenScale;
    SysFunc::ScaleForm(window, scale);
    window->show();
    window->AfterNenjiKosin(request);
}));

// The position is the button's index and the case in Command_Click; 0 to 3 are also cast to
// RebuildKind. Reordering the captions alone would put a text on the wrong action.
const char *const Captions[9] = {"伝票より全ての台帳を再作成する", "伝票より商品台帳を再作成する",
                                 "伝票より得意先台帳を再作成する", "伝票より仕入先台帳を再作成する",
                                 "台帳へ商品マスタの反映",         "台帳へ得意先マスタの反映",
                                 "台帳へ仕入先マスタの反映",       "メニューへ戻る",
                                 "商品原価の反映"};

// The menu's product master screen, when open, is asked to close by its own rule.
void closeProductScreen(MenuSession *menu) {
    if (!menu) return;
    if (QWidget *products = menu->workForms().find(QStringLiteral("Hin_frm"), QStringLiteral("Hin"))) products->close();
}

}  // namespace

TipsMenu_frm::TipsMenu_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), opening_(opening) {
    setWindowTitle(QStringLiteral("データ復旧メニュー"));
    setFixedSize(Twips(5600), Twips(6900));
    const QFont font = Fonts::PGothic(12);
    const auto box = [&](const char *name, int left) {
        auto *b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(font);
        b->setGeometry(TwipsRect(left, 240, 900, 390));
        // Enter, Up and Escape are handled in eventFilter, which sees only the widgets it is
        // installed on.
        b->installEventFilter(this);
        return b;
    };
    const auto label = [&](const char *text, int left) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(TwipsRect(left, 300, 600, 300));
    };
    Text1 = box("Text1", 300);
    label("月度", 1260);
    Text2 = box("Text2", 2700);
    label("月度", 3660);
    // "@" in the first box runs the repair of missing amounts instead.
    FigureBox::declare(Text1, QStringLiteral("月度（から）"), [](const QString &text) {
        return text.trimmed() == QLatin1String("@") ? QStringList() : QStringList{text};
    });
    FigureBox::declare(Text2, QStringLiteral("月度（まで）"));
    for (int i = 0; i < 9; ++i) {
        Command[i] = new QPushButton(QString::fromUtf8(Captions[i]), this);
        Command[i]->setObjectName(QStringLiteral("Command%1").arg(i));
        // Index and place differ for the last two: Command 8 sits in row 7 (top 840 + 7 * 560 =
        // 4760) and the return to the menu, Command 7, below it in row 8 (5320).
        const int row = i == 8 ? 7 : i == 7 ? 8 : i;
        Command[i]->setGeometry(TwipsRect(300, 840 + row * 560, 5000, 480));
        Command[i]->installEventFilter(this);
        connect(Command[i], &QPushButton::clicked, this, [this, i] { Command_Click(i); });
    }
    Information = new QLabel(QStringLiteral("選択してください。"), this);
    Information->setObjectName(QStringLiteral("Information"));
    Information->setFont(font);
    Information->setAlignment(Qt::AlignCenter);
    Information->setFrameShape(QFrame::Box);
    Information->setAutoFillBackground(true);
    Information->setStyleSheet(QStringLiteral("QLabel { background-color: white; }"));
    Information->setGeometry(TwipsRect(300, 6000, 5000, 480));
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command[0]);
    for (int i = 0; i < 7; ++i) setTabOrder(Command[i], Command[i + 1]);
    setTabOrder(Command[7], Command[8]);
    Text1->setFocus();
    closeProductScreen(opening_.menu);
}

// Called from inside long work, while the event loop stands still. Pending events are run except
// the operator's keys and clicks, which stay queued, and the label is painted at once. A window
// not yet visible only takes the text.
void TipsMenu_frm::say(const QString &text) {
    Information->setText(text);
    if (!isVisible()) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Information->repaint();
}

// The progress callback holds `this`, so the context must not outlive the window.
ledgers::PostingContext TipsMenu_frm::context() {
    return ledgers::PostingContext::of(opening_.session, [this](const QString &c) { say(c); });
}

bool TipsMenu_frm::busy(const std::function<void()> &work) {
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    try {
        work();
    } catch (const db::DbError &e) {
        // The text is kept until the cursor and the window are restored, so the alert does not
        // come up under the hourglass.
        failure = QStringLiteral("エラー：%1 %2").arg(e.number()).arg(e.description());
    }
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    if (!failure.isEmpty()) {
        say(failure);
        Utility::Alert(failure);
    }
    return failure.isEmpty();
}

void TipsMenu_frm::rebuildRange(int kind) {
    // Both months are read and checked before any work begins; a box that gives no month gets the
    // focus back and nothing is rebuilt.
    if (!FigureBox::takeAll(this)) return;
    const auto first = ledgers::MonthOfBox(Text1->text());
    if (!first) return Utility::FocusSelectAll(Text1);
    const auto last = ledgers::MonthOfBox(Text2->text());
    if (!last) return Utility::FocusSelectAll(Text2);
    const bool done = busy([&] {
        ledgers::RebuildMonths(context(), *first, *last, static_cast<ledgers::RebuildKind>(kind),
                               opening_.session.gEigCode);
    });
    if (done) Utility::Alert(QStringLiteral("終了しました。"));
}

void TipsMenu_frm::Command_Click(int index) {
    // The closing text appears only on success. After a failure the label keeps the error text
    // that busy put there.
    const auto reflect = [this](const char *start, void (*reflection)(db::Database &)) {
        say(QString::fromUtf8(start));
        if (busy([&] { reflection(opening_.session.db()); })) say(QStringLiteral("終了しました．"));
    };
    switch (index) {
    case 0: case 1: case 2: case 3: rebuildRange(index); break;
    case 4: reflect("商品台帳の調整中です．", ledgers::ReflectProductMaster); break;
    case 5: reflect("得意先台帳の調整中です．", ledgers::ReflectCustomerMaster); break;
    case 6: reflect("仕入先台帳の調整中です．", ledgers::ReflectSupplierMaster); break;
    case 7: close(); break;
    case 8:
        // The screen is looked up by name, so this menu needs no header of it. It gets this
        // window's own opening, hence the same session; when no such screen is registered the
        // operator is told.
        if (const ScreenFactory open = ScreenRegistry::find(QStringLiteral("SizToSka_frm"))) {
            QWidget *screen = open(opening_);
            screen->setAttribute(Qt::WA_DeleteOnClose);
            SysFunc::ScaleForm(screen, opening_.session.gScreenScale);
            screen->show();
        } else {
            Utility::Alert(QStringLiteral("この機能はまだ使用できません。"));
        }
        break;
    }
}

// Runs on the database, period and year of the request, while the start and end months, tax change
// date and company come from the closing session. Database errors are deliberately not caught
// here: swallowing one would let the update go on with a half-built month.
void TipsMenu_frm::AfterNenjiKosin(const LedgerRebuilds::FirstMonth &request) {
    const Session &s = opening_.session;
    Text1->setText(QString::number(s.gFiscalStartMonth));
    Text2->setText(QString::number(s.gFiscalStartMonth));
    // "20240401" becomes "2024-04-01"; a text that is no date becomes an empty string.
    const auto isoDay = [](const QString &yyyymmdd) {
        return QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd")).toString(Qt::ISODate);
    };
    const ledgers::PostingContext c{request.db,         [this](const QString &caption) { say(caption); },
                                    s.gFiscalStartMonth, s.gFiscalEndMonth,
                                    isoDay(request.periodStart), isoDay(request.periodEnd),
                                    request.nendo,      s.gTaxChangeDate,
                                    s.company()};
    setEnabled(false);
    // Enables the window again on every way out, also when a rebuild throws.
    struct Enable {
        QWidget *w;
        ~Enable() { w->setEnabled(true); }
    } enable{this};
    // Each office is finished, product then customers then suppliers, before the next one starts.
    for (int office : ledgers::LedgerOffices(request.db)) {
        const ledgers::MonthScope first{s.gFiscalStartMonth, office};
        ledgers::RebuildProductMonth(c, first);
        ledgers::RebuildPartnerMonth(c, ledgers::LedgerSide::ofSales(), first);
        ledgers::RebuildPartnerMonth(c, ledgers::LedgerSide::ofPurchases(), first);
    }
    say(QStringLiteral("終了しました．"));
}

// Returning true swallows the key; everything else goes on to the widget. Escape closes the window
// from either box or any button.
bool TipsMenu_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == Text1 && enter) {
        if (Text1->text() == QLatin1String("@")) {
            // busy has already told a failure, so its result is not needed; the box is cleared
            // either way, ready for a month.
            busy([this] { ledgers::RepairNullAmounts(opening_.session.db()); });
            Text1->clear();
        } else {
            Utility::FocusSelectAll(Text2);
        }
        return true;
    }
    if (watched == Text2 && enter) {
        // Enter only moves to the first button. The rebuild itself still needs a press there.
        Command[0]->setFocus();
        return true;
    }
    if (watched == Text2 && key == Qt::Key_Up) {
        Utility::FocusSelectAll(Text1);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv

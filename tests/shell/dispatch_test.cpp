// The dispatcher: every title reaches its screen with its kind code.
#include "menu_script.h"
#include "support/FakeDialogs.h"
#include "shell/DispatchRegistry.h"

#include "shell/DispatchTable.h"
#include "shell/Dispatcher.h"
#include "shell/ExitActions.h"
#include "shell/MenuScreen.h"
#include "shell/MenuSession.h"
#include "shell/Eigyo_frm.h"
#include "shell/Kaisya_frm.h"
#include "shell/LogoSetting_frm.h"
#include "foundation/BinderServices.h"
#include "foundation/Dialogs.h"
#include "support/CurrentFolder.h"
#include "support/MenuKeys.h"
#include "support/MenuSessionTest.h"
#include "support/ModalAnswer.h"
#include "support/TestData.h"
#include "support/TestServices.h"
#include "support/ScreenControls.h"
#include "shell/main_menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zv;
using test::StandInForm;

namespace {

// One row of expectations for DispatchMenu: the title sent, the registered form that must open,
// the kind it must see while loading, and whether the ledger question comes first.
struct Expected {
    const char *title;
    const char *form;
    // An empty kind means that the route sets none, so the form sees whatever kind the screen
    // before it was opened with.
    const char *kind;
    bool offer;
};

// The menu's titles as the operator knows them.
const Expected expectedRoutes[] = {
    {"見積伝票処理", "Slip_frm", "Mit", false}, {"注文伝票処理", "Slip_frm", "Dcr", false},
    {"発注伝票処理", "Slip_frm", "Dhr", false}, {"仕入伝票処理", "Slip_frm", "Dsr", false},
    {"売上伝票処理", "Slip_frm", "Dur", false}, {"支払伝票処理", "newCashier_frm", "Dsh", false},
    {"入金伝票処理", "newCashier_frm", "Dny", false}, {"日報リスト", "DaylyList_frm", "", false},
    {"商品別売上集計", "DaylyItems_frm", "Uri", false}, {"商品別仕入集計", "DaylyItems_frm", "Kai", false},
    {"得意先別未納品一覧", "RestWork_frm", "Dcr", false}, {"仕入先別未入荷一覧", "RestWork_frm", "Dhr", false},
    {"注文書発行", "DChuPrt_frm", "", false}, {"請求書 発行", "Seikyu_frm", "", true},
    {"請求一覧", "SeikyuList_frm", "", true}, {"請求書 印字", "SeikyuEveryDay_frm", "", true},
    {"月次更新", "Getuji_frm", "", true}, {"得意先元帳", "Daichou_frm", "Tdc", true},
    {"売掛残高一覧", "Zandaka_frm", "Uza", true}, {"内訳売掛残高一覧", "Zandaka_frm", "UzaDtl", true},
    {"仕入先元帳", "Daichou_frm", "Sdc", true}, {"買掛残高一覧", "Zandaka_frm", "Kza", true},
    {"在庫棚卸入力", "MultiTana_frm", "", true}, {"単品棚卸入力", "SingleTana_frm", "", true},
    {"得意先別注文明細", "Daichou_frm", "Jdc", false}, {"仕入先別発注明細", "Daichou_frm", "Hdc", false},
    {"部門別売上", "BumSheet_frm", "", false}, {"適正在庫", "TekiseiZaiko_frm", "", false},
    {"会計売掛残高一覧", "KaikeiZandaka_frm", "", false}, {"会計売掛台帳", "KaikeiDaichou_frm", "", false},
    {"弥生会計", "Yayoi_frm", "", false}, {"データ復旧", "TipsMenu_frm", "", true},
    {"データ受信", "Receive_frm", "", true}, {"年次更新", "NenjiKosin_frm", "", true},
    {"酒税報告", "Syuzei_frm", "", false}, {"対象年度変更", "Nendo_frm", "", true},
    {"仕入歴、販売歴", "DealRltListSlct_frm", "", false}, {"商品台帳", "ViewDaichou_frm", "Thi", false},
    {"得意先台帳", "ViewDaichou_frm", "Tto", false}, {"仕入先台帳", "ViewDaichou_frm", "Tsi", false},
    {"粗利表示", "ViewDaichou_frm", "Ara", false}, {"在庫一覧表", "ZaikoList_frm", "", false},
    {"日次在庫一覧表", "ZaikoNipo_frm", "", false}, {"担当者別売上", "Chouha_frm", "TAN", false},
    {"部門グループ", "Bum_frm", "Bgr", false}, {"部門", "Bum_frm", "Bum", false},
    {"大分類", "Bunnrui_frm", "Dai", false}, {"中分類", "Bunnrui_frm", "Chu", false},
    {"小分類", "Bunnrui_frm", "Sho", false}, {"メーカー", "Maker_frm", "Mak", false},
    {"単位", "ms_frm", "Tni", false}, {"商品", "Hin_frm", "Hin", false},
    {"セット商品", "Set_frm", "Set", false}, {"部材管理", "Set_frm", "Buzai", false},
    {"棚番１", "ms_frm", "Tn1", false}, {"棚番２", "ms_frm", "Tn2", false},
    {"マスター２エクセル", "MastToExcel_frm", "", false}, {"ｵﾘｼﾞﾅﾙｺｰﾄﾞ", "OrigCode_frm", "", false},
    {"商品写真", "HinPicture_frm", "", false}, {"マスターツール", "MastToText_frm", "", false},
    {"マスター変換", "XferMaster_frm", "", false}, {"顧客別価格表", "Tanka_frm", "Tor", false},
    {"ランク別価格表", "hinTanka_frm", "Tor", false}, {"得意先分類", "ms_frm", "Tbn", false},
    {"得意先", "Deal_frm", "Tor", false}, {"納入先", "Nou_frm", "Nou", false},
    {"得意先別単価", "Price_frm", "Tka", false}, {"売上ランク", "Rk1_frm", "", false},
    {"商品別価格表", "PriceList_frm", "", false}, {"振込依頼書", "Furiko_frm", "", true},
    {"分引率設定", "Bubiki_frm", "", false}, {"分引伝票作成", "BubikiSlip_frm", "", false},
    {"売上明細表", "Chouha_frm", "URI", false}, {"宛名発行", "AtenaPrt_frm", "", false},
    {"会計繰越", "KaikeiKurikoshi_frm", "", false}, {"仕入先別分類", "ms_frm", "Sbn", false},
    {"仕入先", "Deal_frm", "Sir", false}, {"仕入先別単価", "Price_frm", "Ska", false},
    {"仕入明細表", "Chouha_frm", "KAI", false}, {"会社", "Kaisya_frm", "Com", false},
    {"営業所", "Eigyo_frm", "Eig", false}, {"地区", "ms_frm", "Cku", false},
    {"宅配", "Tak_frm", "Tak", false}, {"担当者", "Tan_frm", "", false},
    {"地位", "ms_frm", "Chi", false}, {"オプション", "Opt_frm", "", false},
    {"バックアップ", "Backup_frm", "", false}, {"伝票番号", "SlipDno_frm", "", false},
    {"ＳＱＬ", "SQLControl_frm", "", false}, {"売上履歴一覧", "Reki_frm", "Tor", false},
    {"仕入履歴一覧", "Reki_frm", "Sir", false}, {"得意先商品ｺｰﾄﾞ設定", "AiteCode_frm", "", false},
};

// These titles are kept out of expectedRoutes because the loop over that table demands exactly one
// new form per title. Here they are checked for presence in the table only.
const char *const procedureTitles[] = {"日次確定", "データ最適化", "摘要", "画面スケール", "パスワード", "サブメニュー"};

// Drives a real main_menu whose screens are replaced by recording forms. Member order matters:
// screen and session are references into menu, menu is built on program, and the two service
// handlers write to ended and ledgerRuns, which are declared before them.
class DispatchTest : public ::testing::Test {
protected:
    // Starts each test from a default session and a known remembered kind, 前の値. A title without a
    // kind of its own then shows that value, which makes the reuse visible.
    void SetUp() override {
        running() = Session{};
        openedBefore("前の値", "");
    }
    // Registrations are popped one by one because the order in which a vector destroys its
    // elements is not something to rely on.
    void TearDown() override {
        while (!screens.empty()) screens.pop_back();  // the latest first
        // Forms that a test left open are deleted here, while the menu session that lists them
        // still exists; the fixture's members are destroyed only after TearDown.
        for (QWidget *w : session.workForms().openForms()) delete w;
    }
    // Registers a stand-in for the form; the forms made are kept.
    void provide(const QString &name) {
        // Several titles share a form, for example Slip_frm stands in five rows, so a name is
        // registered once and later calls for it return here.
        if (provided.contains(name)) return;
        provided << name;
        // The factory runs later, when the dispatcher opens the form, so it holds its own copy of
        // the name. It also writes to made, so it must not outlive the fixture; TearDown removes
        // it.
        screens.push_back(std::make_unique<test::ScopedScreen>(name, [this, name](const ScreenOpening &o) -> QWidget * {
            auto *f = new StandInForm(name, o);
            made << f;
            return f;
        }));
    }
    // Besides the forms in expectedRoutes this registers the four that only the settings or 標準仕入価格
    // lead to. With them in place a wrong choice shows up as a form with the wrong name.
    void provideAll() {
        for (const Expected &e : expectedRoutes) provide(QString::fromUtf8(e.form));
        for (const char *alt : {"DaylyItems2_frm", "SeikyuNS_frm", "STankaBgr_frm", "STanka1_frm"}) provide(alt);
    }
    // Gives null when no form was made, and also when the newest one has been deleted, because the
    // QPointer clears itself. Tests check the result before using it where that can happen.
    StandInForm *lastMade() { return made.isEmpty() ? nullptr : made.last().data(); }
    // A form opened through the dispatcher for `kind`, returning to
    // `openedFrom`, and closed again: what a title without them reuses.
    void openedBefore(const QString &kind, const QString &openedFrom) {
        // This screen is registered for the length of the call only and makes a plain QWidget, so
        // made and its count stay untouched.
        test::ScopedScreen before("前の画面", [] { return new QWidget; });
        MenuRoute route;
        route.form = "前の画面";
        // The form is deleted at once because only the trace it leaves in the dispatcher is
        // wanted: the kind and the opener that the next title may take over.
        delete session.dispatcher().openForm(route, ScreenOpening{running(), kind, openedFrom});
    }

    // Declared first, so the fake dialogs are in place before the menu is constructed and are
    // destroyed after it.
    test::FakeDialogs dialogs;
    Session program;  // the session start-up made
    main_menu menu{program};
    MenuScreen &screen = menu.Screen();
    MenuSession &session = menu.Session();
    // The menu's session: the year and office the screens open with.
    Session &running() const { return session.session(); }
    std::vector<std::unique_ptr<test::ScopedScreen>> screens;
    QSet<QString> provided;
    // Entries stay in the list after their form is deleted and merely turn null, so the size
    // counts all forms made during the test, not those still open.
    QList<QPointer<StandInForm>> made;
    // Holds the flag of each ledger run in order, so an empty list means that the ledger was not
    // run.
    QList<int> ledgerRuns;
    int ended = 0;
    // Replaces the service that ends the program with a counter, so the test process goes on and a
    // test can tell whether the end was asked for.
    const test::TestServices ending{{.programEnd = [this] { ++ended; }}};
    const test::TestServices ledger{{.ledgerRun = [this](const Session &, int thiFlag) { ledgerRuns << thiFlag; }}};
};

}  // namespace

TEST_F(DispatchTest, TheTableHoldsEveryTitleOnce) {
    const QStringList titles = dispatchTitles();
    EXPECT_EQ(titles.size(), 99);
    // Turning the list into a set drops duplicates, so an equal size proves that no title occurs
    // twice.
    EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()).size(), 99);
    for (const Expected &e : expectedRoutes) EXPECT_TRUE(titles.contains(QString::fromUtf8(e.title))) << e.title;
    for (const char *t : procedureTitles) EXPECT_TRUE(titles.contains(QString::fromUtf8(t))) << t;
    // The 92 rows, the 6 procedure titles and 標準仕入価格 add up to 99. A title added to the dispatcher
    // must therefore also be added to one of the lists here, and the count raised.
    EXPECT_EQ(std::size(expectedRoutes) + std::size(procedureTitles) + 1, 99u) << "and 標準仕入価格";
    int offers = 0;
    // The bool adds 0 or 1. The expected 16 equals the number of rows marked true in
    // expectedRoutes, so no title outside that table may carry the offer.
    for (const QString &t : titles) offers += routeForTitle(t, running().settings())->offerLedger;
    EXPECT_EQ(offers, 16);
}

TEST_F(DispatchTest, EveryTitleOpensItsFormWithItsKind) {
    provideAll();
    for (const Expected &e : expectedRoutes) {
        const QString title = QString::fromUtf8(e.title);
        const QString kind = QString::fromUtf8(e.kind);
        // Sets the remembered kind and opener again for each row. Without it 日報リスト, which has no
        // kind, would see the Dny left by 入金伝票処理 just before it.
        openedBefore("前の値", "前の値");
        // Questions pile up in the fake, so they are cleared to compare only what this title asks.
        dialogs.questions.clear();
        const int before = int(made.size());
        session.dispatcher().DispatchMenu(title);
        ASSERT_EQ(made.size(), before + 1) << e.title;
        StandInForm *f = lastMade();
        EXPECT_EQ(f->name, QString::fromUtf8(e.form)) << e.title;
        EXPECT_EQ(f->kindAtLoad, kind.isEmpty() ? QString("前の値") : kind) << e.title;
        EXPECT_TRUE(f->isVisible()) << e.title;
        // The slip and cashier forms must be told that the menu opened them. The other titles pass
        // no opener, so they still see the one remembered from openedBefore.
        const bool slipTitle = f->name == "Slip_frm" || f->name == "newCashier_frm";
        EXPECT_EQ(f->openedFromAtLoad, slipTitle ? QString("Menu") : QString("前の値")) << e.title;
        const QString offer = QString("「%1」を開く前に、台帳処理（伝票の台帳への転記）を実行しますか?").arg(title);
        EXPECT_EQ(dialogs.questions, e.offer ? QStringList{offer} : QStringList{}) << e.title;
        // Deleting the form keeps the next title from meeting one that is still open, which would
        // come forward instead of being made and break the count.
        delete f;
    }
}

// A screen opened from the menu works with the services of the session it
// was opened for: what its keys ask goes to them, not to the work's around
// the menu.
TEST_F(DispatchTest, AScreenWorksWithTheServicesOfTheSessionItWasOpenedFor) {
    // A form that raises an alert on any key, so the test can see which session's dialogs receive
    // it.
    class Asking : public QWidget {
    protected:
        void keyPressEvent(QKeyEvent *) override { Utility::Alert(QStringLiteral("画面から")); }
    };
    test::ScopedScreen asking("問う画面", [] { return new Asking; });
    // A second set of dialogs that is reached through the services given to the opened session.
    // The fixture's own dialogs remain the ones around the menu, so the two recipients can be told
    // apart.
    test::FakeDialogs sessions{test::FakeDialogs::HandedIn{}};
    // A copy, so changing the services here leaves the menu's own session as it was.
    Session opened = running();
    opened.services = sessions.services();
    MenuRoute route;
    route.form = "問う画面";
    QWidget *screen = session.dispatcher().openForm(route, ScreenOpening{opened});
    ASSERT_NE(screen, nullptr);
    QTest::keyClick(screen, Qt::Key_A);
    EXPECT_EQ(sessions.alerts, QStringList{QStringLiteral("画面から")});
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join(u'\n').toStdString();
    delete screen;
}

TEST_F(DispatchTest, SettingsChooseBetweenTwoForms) {
    provideAll();
    // Each case holds a pointer to the setting it changes, so one loop can switch it on, open the
    // title and put it back to 0 before the next case.
    const struct { const char *title; int *setting; int value; const char *off; const char *on; } cases[] = {
        {"商品別売上集計", &running().gDaylyItemsAlt, -1, "DaylyItems_frm", "DaylyItems2_frm"},
        {"商品別仕入集計", &running().gDaylyItemsAlt, -1, "DaylyItems_frm", "DaylyItems2_frm"},
        {"請求書 発行", &running().gInvoiceLayout, 9, "Seikyu_frm", "SeikyuNS_frm"},
        {"標準仕入価格", &running().gSTankaByGroup, -1, "STanka1_frm", "STankaBgr_frm"},
    };
    for (const auto &c : cases) {
        *c.setting = c.value;
        // Answers the ledger question with no. Of these titles only 請求書 発行 asks it.
        dialogs.choices = {false};
        session.dispatcher().DispatchMenu(QString::fromUtf8(c.title));
        ASSERT_TRUE(lastMade());
        EXPECT_EQ(lastMade()->name, c.on) << c.title;
        // Matters for 標準仕入価格: its grouped form is opened without waiting, while its ordinary form
        // is modal, as the next test shows.
        EXPECT_FALSE(lastMade()->isModal()) << c.title;
        delete lastMade();
        *c.setting = 0;
    }
    // A layout other than 0 and 9 must still give the ordinary form: the choice depends on the
    // value 9, not on the setting being filled.
    running().gInvoiceLayout = 12;
    session.dispatcher().DispatchMenu("請求書 発行");
    EXPECT_EQ(lastMade()->name, "Seikyu_frm");
    EXPECT_EQ(routeForTitle("商品別売上集計", running().settings())->kind, "Uri");
}

TEST_F(DispatchTest, StandardPurchasePriceWaitsUntilItsModalFormCloses) {
    provide("STanka1_frm");
    bool wasModalWhileOpen = false;
    // The timer has to be set before DispatchMenu, because that call does not return while the
    // modal form is open. The zero timer fires inside the form's own event loop, looks at the form
    // and closes it.
    QTimer::singleShot(0, [&] {
        QWidget *f = lastMade();
        ASSERT_NE(f, nullptr);
        wasModalWhileOpen = f->isVisible() && f->isModal() && QApplication::activeModalWidget() == f;
        f->close();
    });
    session.dispatcher().DispatchMenu("標準仕入価格");
    EXPECT_TRUE(wasModalWhileOpen);
    // Both outcomes are accepted, since a closed form may already be deleted or may only be hidden
    // at this point.
    EXPECT_TRUE(made.last().isNull() || !made.last()->isVisible()) << "the dispatcher returned once the form closed";
}

// An empty factory makes the screen count as not built. データ受信 normally offers the ledger first, so
// the empty question list shows that the dispatcher looks for the screen before it asks anything.
TEST_F(DispatchTest, AScreenNotBuiltYetIsAnnouncedAndNothingElseHappens) {
    // A title whose screen is missing from this build.
    const test::ScopedScreen notBuilt("Receive_frm", ScreenFactory());
    session.dispatcher().DispatchMenu("データ受信");
    EXPECT_EQ(dialogs.alerts, QStringList{"この機能はまだ使用できません。"});
    EXPECT_TRUE(dialogs.questions.isEmpty()) << "no ledger offer";
    EXPECT_TRUE(ledgerRuns.isEmpty());
    provide("DaylyList_frm");
    // 日報リスト has no kind of its own, so it reveals what the dispatcher remembers: still the value
    // from SetUp, untouched by the refused title.
    session.dispatcher().DispatchMenu("日報リスト");
    ASSERT_TRUE(lastMade());
    EXPECT_EQ(lastMade()->kindAtLoad, "前の値") << "the kind reused is still the one before";
}

// Titles match as a whole and exactly: a blank before or after, half-width kana or the mere
// beginning of 売上伝票処理 finds no row. All forms are registered first, so a loose match would really
// make one.
TEST_F(DispatchTest, TextsThatAreNoTitleDoNothing) {
    provideAll();
    for (const char *text : {"", " 部門", "部門 ", "ﾌﾞﾓﾝ", "売上伝票"}) {
        session.dispatcher().DispatchMenu(QString::fromUtf8(text));
        EXPECT_TRUE(made.isEmpty()) << text;
    }
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

// These titles begin alike, such as 部門, 部門グループ and 部門別売上, so a search by prefix would mix them up.
// Only the route lookup is exercised; no form is opened.
TEST_F(DispatchTest, SimilarTitlesReachTheirOwnRows) {
    const struct { const char *title; const char *form; const char *kind; } cases[] = {
        {"部門グループ", "Bum_frm", "Bgr"}, {"部門", "Bum_frm", "Bum"}, {"部門別売上", "BumSheet_frm", ""},
        {"得意先", "Deal_frm", "Tor"}, {"得意先分類", "ms_frm", "Tbn"}, {"仕入先", "Deal_frm", "Sir"},
        {"仕入先別分類", "ms_frm", "Sbn"}, {"仕入先別単価", "Price_frm", "Ska"},
    };
    for (const auto &c : cases) {
        const auto route = routeForTitle(QString::fromUtf8(c.title), running().settings());
        // Stops the test when the title has no route, since the two lines below dereference the
        // optional.
        ASSERT_TRUE(route) << c.title;
        EXPECT_EQ(route->form, c.form) << c.title;
        EXPECT_EQ(route->kind, c.kind) << c.title;
    }
}

TEST_F(DispatchTest, AFormOpenForItsKindComesForwardAndAnotherKindGetsItsOwnForm) {
    provide("Bum_frm");
    session.dispatcher().DispatchMenu("部門グループ");
    QPointer<StandInForm> groups = lastMade();
    // Minimized first, so that coming forward leaves something to observe: the second dispatch
    // must restore this same window.
    groups->showMinimized();
    session.dispatcher().DispatchMenu("部門グループ");
    EXPECT_EQ(made.size(), 1) << "not loaded again";
    EXPECT_FALSE(groups->isMinimized());
    EXPECT_TRUE(groups->isVisible());

    // Both titles use Bum_frm and differ only in kind. Open forms are therefore told apart by name
    // and kind together, not by name alone.
    session.dispatcher().DispatchMenu("部門");
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(lastMade()->kindAtLoad, "Bum") << "the departments never open on the groups' form";
    EXPECT_EQ(groups->kindAtLoad, "Bgr");

    groups->close();  // a closed form is gone: the title loads it anew
    // No event loop runs here, so a deferred deletion would stay pending. Sending those events by
    // hand carries it out, after which the QPointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(groups.isNull());
    session.dispatcher().DispatchMenu("部門グループ");
    // Three forms in all: the groups, the departments, and the groups loaded again.
    EXPECT_EQ(made.size(), 3);
}

// A screen is given the menu that opened it, also when another screen
// opens it with its own session; a second menu gives its screens its own.
TEST_F(DispatchTest, EveryScreenIsGivenTheMenuThatOpenedIt) {
    provide("Bum_frm");
    session.dispatcher().DispatchMenu("部門グループ");
    EXPECT_EQ(lastMade()->menuAtLoad, &session);

    // A copied session with another office, as a screen would pass when it opens a further one.
    // The form must take its office from this copy but its menu from the dispatcher used.
    Session ledgers = running();
    ledgers.gEigCode = 7;
    MenuRoute route;
    route.form = "Bum_frm";
    route.kind = "Bum";
    session.dispatcher().openForm(route, ScreenOpening{ledgers, "Bum", "LstDaichou"});
    EXPECT_EQ(lastMade()->menuAtLoad, &session);
    EXPECT_EQ(lastMade()->officeAtLoad, 7) << "with the session it was given";

    Session secondProgram;
    main_menu second{secondProgram};
    second.Session().dispatcher().DispatchMenu("部門グループ");
    // The first menu still has 部門グループ open. A new form is made all the same, because each menu
    // keeps its own list of open forms.
    ASSERT_EQ(made.size(), 3) << "the second menu's own form";
    EXPECT_EQ(lastMade()->menuAtLoad, &second.Session());
    // TearDown covers the fixture's menu only, so the forms of the second menu are deleted before
    // it goes out of scope.
    for (QWidget *w : second.Session().workForms().openForms()) delete w;
}

TEST_F(DispatchTest, SingleItemStocktakingGetsItsStateBeforeShowing) {
    provide("SingleTana_frm");
    dialogs.choices = {false};
    session.dispatcher().DispatchMenu("単品棚卸入力");
    ASSERT_TRUE(lastMade());
    // The state is handed over as a Qt property. One that was never set would read as an empty
    // string, so this also proves that it was set.
    EXPECT_EQ(lastMade()->property("pState").toString(), "Single");
}

// The answer decides only whether the ledger runs, not whether the form opens. 得意先元帳 is answered
// with no and 仕入先元帳 with yes, and both forms are made.
TEST_F(DispatchTest, LedgerOfferRunsTheLedgerOnYesAndOpensTheFormEitherWay) {
    provide("Daichou_frm");
    dialogs.choices = {false};
    session.dispatcher().DispatchMenu("得意先元帳");
    EXPECT_TRUE(ledgerRuns.isEmpty());
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(lastMade()->kindAtLoad, "Tdc");

    dialogs.choices = {true};
    session.dispatcher().DispatchMenu("仕入先元帳");
    // Exactly one entry: the refusal before it added nothing, and the agreed run was given the
    // flag -1.
    EXPECT_EQ(ledgerRuns, QList<int>{-1});
    EXPECT_EQ(made.size(), 2);

    // Order details by partner read no totals: no offer.
    dialogs.questions.clear();
    session.dispatcher().DispatchMenu("得意先別注文明細");
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(lastMade()->kindAtLoad, "Jdc");
}

// The repair rewrites both files and ends the program: its question opens
// on "いいえ", so Return right after the menu's Enter does nothing.
TEST_F(DispatchTest, RepairAnsweredNoDoesNothing) {
    dialogs.choices = {false};
    session.dispatcher().DispatchMenu("データ最適化");
    EXPECT_EQ(dialogs.questions, QStringList{"実行しますか？"});
    // The fake lists risky questions separately as well. Equal lists mean that the one question
    // asked was put as a risky one.
    EXPECT_EQ(dialogs.riskyQuestions, dialogs.questions);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(dialogs.notices.isEmpty());
}

// Neither form belongs to a title; both open only by a click with Shift, Ctrl and Alt held down,
// one at the right edge of the menu screen and one on Picture0.
TEST_F(DispatchTest, HiddenMaintenanceScreensOpenThroughTheRegistry) {
    provide("SysFunc_frm");
    provide("myHistory_frm");
    // A fixed size and a shown window give the click position a meaning: it lies 2 pixels inside
    // the right edge, halfway down.
    screen.resize(800, 600);
    screen.show();
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    QTest::mousePress(&screen, Qt::LeftButton, all, QPoint(screen.width() - 2, screen.height() / 2));
    ASSERT_TRUE(lastMade());
    EXPECT_EQ(lastMade()->name, "SysFunc_frm");
    QTest::mousePress(test::control(screen, "Picture0"), Qt::LeftButton, all);
    EXPECT_EQ(lastMade()->name, "myHistory_frm");
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

// The shell's own screens on a year's databases.
using ShellScreensTest = test::MenuSessionTest;

TEST_F(ShellScreensTest, CompanyAndOfficesOpenFromTheMenuAndTheLookupWindow) {
    session.dispatcher().DispatchMenu("会社");
    // The cast proves that the registry made the real screen class, and the lookup that it is
    // listed under its name and kind.
    EXPECT_TRUE(dynamic_cast<Kaisya_frm *>(session.workForms().find("Kaisya_frm", "Com")));

    session.dispatcher().DispatchMenu("営業所");
    QWidget *offices = session.workForms().find("Eigyo_frm", "Eig");
    ASSERT_TRUE(dynamic_cast<Eigyo_frm *>(offices));
    EXPECT_TRUE(offices->isVisible());
    EXPECT_TRUE(offices->windowTitle().startsWith(' ')) << "scaled before it was shown";

    // "新規登録" of the lookup window reaches the same dispatcher.
    EXPECT_TRUE(binderServices::openScreen("Eigyo_frm", "Eig"));
    EXPECT_EQ(session.workForms().openForms().size(), 2) << "the open one came forward";
    // Here the caller gets false and no alert appears, unlike DispatchMenu, which tells the
    // operator itself. A caller of openScreen has to handle the refusal.
    EXPECT_FALSE(binderServices::openScreen("NotBuilt_frm", "Mak")) << "not built";
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

// The operator types at once into every form the menu opens: the keys
// have their control from the start (a form that chose none gets its
// first entry box).
// The slip counters of an office whose row is missing say where offices
// are registered.
TEST_F(ShellScreensTest, SlipNumbersOfAnOfficeWithoutItsRowSayWhereOfficesAreRegistered) {
    // The menu table needs its rows before the keys can find a title in it.
    test::fillMenu(menu.Table(), running().db());
    menu.Screen().start();
    running().gEigCode = 2;  // no row
    test::chooseWithKeys(menu.Screen(), menu.Table(), QStringLiteral("伝票番号"));
    EXPECT_EQ(dialogs.alerts,
              QStringList{"この営業所は登録されていません。\nメニューの「その他」にある「営業所」で登録してください。"});
}

TEST_F(ShellScreensTest, EveryFormTheMenuOpensHasTheFocusInside) {
    // A modal question would otherwise hold up the loop for good, as nobody is there to answer it.
    test::ModalAnswer dismiss([](QWidget *dialog) { dialog->close(); });  // a question a form asks on opening
    QStringList withoutFocus;
    int opened = 0;
    for (const QString &title : dispatchTitles()) {
        const std::optional<MenuRoute> route = routeForTitle(title, running().settings());
        // Procedures have no form to examine, and modal routes are left out because they are
        // opened to be waited for.
        if (!route || route->procedure != MenuProcedure::None || route->modal) continue;
        QPointer<QWidget> form = session.dispatcher().openForm(*route);
        if (!form) continue;  // refused, and said why
        ++opened;
        // The control that gets the keys when the window becomes active.
        const QWidget *focus = form->focusWidget();
        // Focus on the form itself is accepted too; what fails is no focus at all, or a widget
        // outside the form.
        if (!focus || (focus != form && !form->isAncestorOf(focus))) withoutFocus << title;
        delete form;
    }
    // Guards against an empty success: if most titles were refused, no form would be listed as
    // lacking focus either.
    EXPECT_GT(opened, 80);
    EXPECT_TRUE(withoutFocus.isEmpty()) << withoutFocus.join(u'|').toStdString();
}

// Enter on a focused button presses it, on every screen.
TEST_F(ShellScreensTest, EnterPressesTheFocusedButton) {
    // The button column holds the caption without blanks, since the search below strips half-width
    // and full-width spaces before comparing.
    const struct {
        const char *title, *form, *button;
    } cases[] = {
        {"酒税報告", "Syuzei_frm", "集計"},
        {"在庫一覧表", "ZaikoList_frm", "最新の情報に更新する"},
        {"請求書 印字", "SeikyuEveryDay_frm", "印刷"},
        {"請求一覧", "SeikyuList_frm", "最新の情報に更新"},
    };
    test::ModalAnswer dismiss([](QWidget *dialog) { dialog->close(); });  // whatever the button opens
    for (const auto &c : cases) {
        session.dispatcher().DispatchMenu(QString::fromUtf8(c.title));
        QPointer<QWidget> form = session.workForms().find(QString::fromUtf8(c.form), QString());
        ASSERT_NE(form, nullptr) << c.title;
        QPushButton *button = nullptr;
        for (QPushButton *b : form->findChildren<QPushButton *>())
            if (b->text().remove(u' ').remove(u'　') == QString::fromUtf8(c.button)) button = b;
        ASSERT_NE(button, nullptr) << c.button;
        // A widget gets the keyboard focus only in the active window, so the form is activated
        // before setFocus.
        QApplication::setActiveWindow(form);
        button->setFocus();
        QSignalSpy pressed(button, &QPushButton::clicked);
        QTest::keyClick(button, Qt::Key_Return);
        // Exactly one click: none would mean that Enter was ignored, and two that both the button
        // and the form had acted on it.
        EXPECT_EQ(pressed.count(), 1) << c.title;
        delete form;
    }
}

// Once start-up has closed the registry, a registration is refused and
// changes nothing: the screens stay those the program registered.
TEST(ScreenRegistryClosed, ARegistrationAfterStartUpIsRefused) {
    // The count is taken before closing, so the comparison below concerns the refused calls alone.
    const int registered = int(ScreenRegistry::registered().size());
    ASSERT_GT(registered, 70);
    ScreenRegistry::close();
    // A name already in use and a new one are both tried, because replacing a screen and adding
    // one must be refused alike.
    EXPECT_THROW(ScreenRegistry::add(QStringLiteral("Eigyo_frm"), [](const ScreenOpening &) { return new QWidget; }),
                 std::logic_error);
    EXPECT_THROW(ScreenRegistry::add(QStringLiteral("NewScreen_frm"), [](const ScreenOpening &) { return new QWidget; }),
                 std::logic_error);
    EXPECT_EQ(int(ScreenRegistry::registered().size()), registered);
    EXPECT_FALSE(ScreenRegistry::find(QStringLiteral("NewScreen_frm")));
    EXPECT_TRUE(ScreenRegistry::find(QStringLiteral("Eigyo_frm")));
}

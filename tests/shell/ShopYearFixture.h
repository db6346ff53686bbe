#pragma once
// A shop's year as an operator finds it, for the tests that work the
// master and slip screens from the menu as the operator does: the
// products of ProductRows, two classes of customers and of suppliers with
// a partner in each, staff, positions, districts, units, shelves,
// couriers, a department, classes of products, the company row, and the
// date proposed for a new slip 2024-06-10. Every dialog is answered by
// FakeDialogs.

#include "foundation/FocusRing.h"
#include "foundation/Session.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "slips/SlipTestSession.h"
#include "slips/entry/ProductRowsFixture.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/KeyTyping.h"
#include "support/TestData.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace zv::test {

class ShopYearFixture : public ::testing::Test, protected KeyTyping {
protected:
    void SetUp() override {
        data.makeYear(2024);
        Session year = slipTestSession(data.openYear(2024));
        year.gSlipDate = year.gCashSlipDate = QDateTime(QDate(2024, 6, 10), QTime());
        year.gEigName = QStringLiteral("本店");
        year.gTaxRateBefore = Currency(8);
        year.gTaxRateAfter = Currency(10);
        year.gTaxChangeDate = QDate(2019, 9, 30);
        menu.Session().session() = year;
        db::Database &db = year.db();
        const auto exec = [&db](const char *sql) { db.execute(QString::fromUtf8(sql)); };
        ProductRows::insert(db);
        exec("UPDATE Com SET SKai = '20240401', EKai = '20250331'");
        exec("INSERT INTO Eig (Code, Namae, DurNo, DsrNo, MitNo, DcrNo, DhrNo, DnyNo, DshNo) "
             "VALUES (1, '本店', 1, 1, 1, 1, 1, 1, 1)");
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売'), (2, '卸')");
        exec("INSERT INTO Sbn (Code, Namae) VALUES (1, '問屋'), (2, 'メーカー')");
        exec("INSERT INTO Tan (Code, Namae) VALUES (1, '佐藤'), (2, '鈴木')");
        exec("INSERT INTO Chi (Code, Namae) VALUES (1, '部長'), (2, '課長')");
        exec("INSERT INTO Cku (Code, Namae) VALUES (1, '北'), (2, '南')");
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, '個'), (2, '本')");
        exec("INSERT INTO Tn1 (Code, Namae) VALUES (1, '第一棚'), (2, '第二棚')");
        exec("INSERT INTO Tn2 (Code, Namae) VALUES (1, '上段'), (2, '下段')");
        exec("INSERT INTO Tak (Code, Namae) VALUES (1, '宅配便'), (2, '路線便')");
        exec("INSERT INTO Bgr (Code, Namae) VALUES (3, '食品')");
        exec("INSERT INTO Bum (BgrCode, Code, Namae) VALUES (3, 1, '野菜')");
        exec("INSERT INTO Dai (DaiCode, Namae) VALUES (1, '文具')");
        exec("INSERT INTO Chu (DaiCode, ChuCode, Namae) VALUES (1, 1, '筆記具')");
        exec("INSERT INTO Sho (DaiCode, ChuCode, ShoCode, Namae) VALUES (1, 1, 1, '万年筆')");
        // Partners of the second class who pay by transfer (振込) as a rule.
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Ryaku, Kana, Zeituuchi, HsuType, Hsu, Sime, Shicode) "
             "VALUES (10, 1, '山田商店', '山田', 'ﾔﾏﾀﾞ', 3, 1, 1, 31, 0), (11, 2, '川村商会', '川村', 'ｶﾜﾑﾗ', 3, 1, 1, 20, 3)");
        // The second place is billed on its own (its receipts name it).
        exec("INSERT INTO Nou (TorCode, Code, Namae, Ryaku, Tenmei, SeiFlag) VALUES (11, 1, '川村本社', '本社', '', 1), "
             "(11, 2, '川村倉庫', '倉庫', '', 2)");
        exec("INSERT INTO Sir (Code, SbnCode, Namae, Ryaku, Kana, Zeituuchi, HsuType, Hsu, Sime, Shicode) "
             "VALUES (20, 1, '大阪物産', '大阪', 'ｵｵｻｶ', 3, 1, 1, 31, 0), (21, 2, '東洋製作所', '東洋', 'ﾄｳﾖｳ', 3, 1, 1, 31, 3)");
    }
    void TearDown() override {
        closeScreens();
        menu.Session().session().MasterDB.reset();
    }

    // The screen of a menu title, opened from the menu and active.
    QWidget *openScreen(const char *title) {
        menu.Session().dispatcher().DispatchMenu(QString::fromUtf8(title));
        settle();
        const QList<QWidget *> open = menu.Session().workForms().openForms();
        if (open.size() != 1) return nullptr;
        QApplication::setActiveWindow(open.first());
        if (!QTest::qWaitForWindowActive(open.first())) return nullptr;
        settle();
        return open.first();
    }
    void closeScreens() {
        for (QWidget *w : menu.Session().workForms().openForms()) delete w;
    }
    db::Database &db() { return menu.Session().session().db(); }

    static QString describe(const QWidget *w) {
        if (!w) return QStringLiteral("(nothing)");
        QString text;
        if (const auto *box = qobject_cast<const QLineEdit *>(w)) text = box->text();
        if (const auto *combo = qobject_cast<const QComboBox *>(w)) text = combo->currentText();
        return QStringLiteral("%1 %2 \"%3\" in %4")
            .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text,
                 QString::fromLatin1(w->window()->metaObject()->className()));
    }

    // The ring in the focus colour along all four edges of the control
    // with the focus, as the window draws it.
    static void expectFocusShown(const QString &where) {
        QWidget *w = focus();
        ASSERT_NE(w, nullptr) << where.toStdString();
        const QImage seen = w->grab().toImage();
        const QRgb ring = FocusRing::colour().rgb();
        const int x = seen.width() / 2, y = seen.height() / 2;
        const QPoint edges[] = {{x, 0}, {x, seen.height() - 1}, {0, y}, {seen.width() - 1, y}};
        for (const QPoint &p : edges)
            EXPECT_EQ(seen.pixel(p) & 0xFFFFFF, ring & 0xFFFFFF)
                << where.toStdString() << ": the focus is not seen on " << describe(w).toStdString();
    }

    TestData data;
    CurrentFolder here{data.root()};
    FakeDialogs dialogs;
    Session program;  // what start-up would have made
    main_menu menu{program};
};

}  // namespace zv::test

#pragma once
// The slip screen driven from the keyboard only, on a year with the
// product rows of ProductRows and:
//   customer classes 1 小売 and 2 卸; supplier class 2 問屋;
//   customer 10 (class 1, rank B for maker 7, tax per line, truncated,
//     closing day 31, delivery places 1 本社 and 2 倉庫), customer 11
//     (class 1, tax per invoice, rounded up, closing day 20, staff 4, place
//     1 支店); supplier 20;
//   staff 3 鈴木 and 4 佐藤, courier 1 宅配, units 1 個, 2 本, 3 冊;
//   alternate code 12 for the pen; stock 42 of the eraser 大;
//   the next sales slip number 1, the date proposed 2024-06-10.

#include "ProductRowsFixture.h"
#include "SlipFixture.h"
#include "foundation/TextBox.h"
#include "slips/entry/SlipGrid.h"
#include "shell/DispatchRegistry.h"
#include "slips/entry/Slip_frm.h"
#include "support/FakeDialogs.h"
#include "support/KeyTyping.h"
#include "support/ScreenControls.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace zv::test {

class SlipKeyboardFixture : public SlipFixture, protected ProductRows, protected KeyTyping {
protected:
    void SetUp() override {
        SlipFixture::SetUp();
        if (!ready()) return;
        ProductRows::insert(session.db());
        // Alternate codes, until their table comes with the product masters.
        exec("CREATE TABLE IF NOT EXISTS HinX (Code INTEGER PRIMARY KEY, HinCode TEXT NOT NULL)");
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売'), (2, '卸')");
        exec("INSERT INTO Sbn (Code, Namae) VALUES (2, '問屋')");
        exec("UPDATE Tor SET Namae='山田商店', Tenmei='本店', Kana='ﾔﾏﾀﾞ' WHERE Code=10");
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Kana, Zeituuchi, HsuType, Hsu, Sime, TanCode) "
             "VALUES (11, 1, '川村商会', 'ｶﾜﾑﾗ', 1, 1, 3, 20, 4)");
        exec("INSERT INTO Nou (TorCode, Code, Ryaku, Tenmei) VALUES (10, 1, '本社', ''), (10, 2, '倉庫', ''), "
             "(11, 1, '支店', '')");
        exec("INSERT INTO Rk1 (TorCode, MakCode, Rank) VALUES (10, 7, 2)");
        exec("INSERT INTO Tan (Code, Namae) VALUES (3, '鈴木'), (4, '佐藤')");
        exec("INSERT INTO Tak (Code, Namae) VALUES (1, '宅配')");
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, '個'), (2, '本'), (3, '冊')");
        exec("INSERT INTO HinX (Code, HinCode) VALUES (12, ?)", {Pen});
        exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) VALUES (?, ?, 1, 42)", {Eraser, BarCode});
        session.gSlipDate = QDateTime(QDate(2024, 6, 10), QTime());
        session.gEigName = QStringLiteral("本店");
    }
    void TearDown() override {
        form.reset();
        SlipFixture::TearDown();
    }

    slips::Slip_frm &open(const char *kind) {
        form.reset();
        menu = session;
        form = std::make_unique<slips::Slip_frm>(ScreenOpening{session, QString::fromLatin1(kind), {}}, &menu);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
        return *form;
    }

    // A new sales slip for customer 10 with delivery place 1 typed from
    // the keyboard, up to the first line's kind box.
    void toFirstLine() {
        open("Dur");
        headerToFirstLine(*form);
    }
    // The same typed on a sales slip screen opened elsewhere, from its
    // first box.
    void headerToFirstLine(slips::Slip_frm &screen) {
        enter();
        enter(), enter(), enter();
        choose(1);
        choose(10);
        enter();
        choose(1);
        while (focus() != control(screen, QStringLiteral("ebox4"))) enter();
        enter();
    }
    // A new purchase slip from supplier 20 typed from the keyboard (no
    // delivery place, courier or parcels), up to the first line's kind box.
    void purchaseToFirstLine() {
        open("Dsr");
        enter();
        enter(), enter(), enter();
        choose(2);
        choose(20);
        while (focus() != ebox(4)) enter();
        enter();
    }
    // The black pen (size 1, offered at 1,300, tax added) on the row whose
    // kind box has the focus, up to its quantity box.
    void penUpToQuantity() {
        enter();
        enter(QStringLiteral("1001"));
        enter(QStringLiteral("1"));
        enter(), enter();
    }

    slips::SlipGrid::Row &row(int r) { return form->grid().row(r); }
    QString text(const QWidget *w) const { return shownText(w); }
    static void clickInto(QWidget *control) { test::clickInto(control); }
    // The screen's controls by their names: the header's boxes and list
    // boxes, its labels and buttons.
    TextBox *ebox(int i) const { return control<TextBox>(*form, QStringLiteral("ebox%1").arg(i)); }
    QComboBox *cbox(int i) const { return control<QComboBox>(*form, QStringLiteral("cbox%1").arg(i)); }
    QWidget *shown(const char *name) const { return control(*form, QLatin1String(name)); }
    QPushButton *button(const char *name) const { return control<QPushButton>(*form, QLatin1String(name)); }
    QLabel *labelOf(int i) const { return control<QLabel>(*form, QStringLiteral("Label%1").arg(i)); }
    QString label(int i) const { return labelOf(i)->text().trimmed(); }

    FakeDialogs dialogs;
    // The session of the menu the screen is opened from: a copy of the
    // test's session as the screen opens.
    Session menu;
    std::unique_ptr<slips::Slip_frm> form;
};

}  // namespace zv::test

#pragma once
// The cash slip screen driven from the keyboard, on the year of
// CashFixture with the date proposed for a new slip 2024-05-21.

#include "CashFixture.h"
#include "foundation/TextBox.h"
#include "shell/DispatchRegistry.h"
#include "slips/cash/newCashier_frm.h"
#include "support/FakeDialogs.h"
#include "support/ScreenControls.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace zv::test {

class CashScreenFixture : public CashFixture {
protected:
    void SetUp() override {
        CashFixture::SetUp();
        session.gEigName = QStringLiteral("本店");
    }
    void TearDown() override {
        form.reset();
        CashFixture::TearDown();
    }

    cash::newCashier_frm &open(const char *kind, bool fromLedger = false) {
        form.reset();
        menu = session;
        const ScreenOpening opening{session, QString::fromLatin1(kind), {}};
        if (fromLedger)
            form = std::make_unique<cash::Cashier_frm>(opening, &menu);
        else
            form = std::make_unique<cash::newCashier_frm>(opening, &menu);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        QApplication::setActiveWindow(form.get());
        settle();
        return *form;
    }

    QWidget *focus() const { return QApplication::focusWidget(); }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focus(), Qt::Key(k), modifiers);
        settle();
    }
    void type(const QString &text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(focus(), &press);
        }
        settle();
    }
    void enter(const QString &text = {}) {
        if (!text.isEmpty()) type(text);
        key(Qt::Key_Return);
    }
    // A code chosen in a header combo with the numeric keypad and Enter.
    void choose(long code) {
        for (QChar c : QString::number(code)) QTest::keyClick(focus(), Qt::Key(c.unicode()), Qt::KeypadModifier);
        key(Qt::Key_Return);
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    static QString text(const QWidget *w) { return shownText(w); }
    static void clickInto(QWidget *control) { test::clickInto(control); }
    // The text of the focused box selected with the keys, so that what is
    // typed next replaces it.
    void selectText() {
        key(Qt::Key_Home);
        key(Qt::Key_End, Qt::ShiftModifier);
    }

    // The screen's controls by their names: the header, the lines, the
    // panel, the captions and the buttons.
    template <class Control>
    Control *named(const char *name, int index = -1) const {
        return control<Control>(*form, index < 0 ? QLatin1String(name) : QStringLiteral("%1%2").arg(QLatin1String(name)).arg(index));
    }
    TextBox *ebox(int i) const { return named<TextBox>("ebox", i); }
    QComboBox *cbox(int i) const { return named<QComboBox>("cbox", i); }
    QComboBox *dKubun(int i) const { return named<QComboBox>("dKubun", i); }
    TextBox *dNaiyou(int i) const { return named<TextBox>("dNaiyou", i); }
    TextBox *dGaku(int i) const { return named<TextBox>("dGaku", i); }
    TextBox *dKurikoshi() const { return named<TextBox>("dKurikoshi"); }
    QLabel *dGakukei() const { return named<QLabel>("dGakukei"); }
    QLabel *dZandaka() const { return named<QLabel>("dZandaka"); }
    QLabel *MonthCaption(int i) const { return named<QLabel>("MonthCaption", i); }
    QLabel *DayCaption(int i) const { return named<QLabel>("DayCaption", i); }
    QLabel *Results(int i) const { return named<QLabel>("Results", i); }
    QLabel *PanelDayHeading() const { return named<QLabel>("PanelDayHeading"); }
    QLabel *EigName() const { return named<QLabel>("EigName"); }
    QLabel *weekDay() const { return named<QLabel>("weekDay"); }
    QLabel *mode() const { return named<QLabel>("mode"); }
    QPushButton *Command(int i) const { return named<QPushButton>("Command", i); }
    QPushButton *DeleteSlip() const { return named<QPushButton>("DeleteSlip"); }

    // A new receipt from the number box to the first line: number, the
    // proposed date, class, customer, no delivery place, staff and
    // invoice number as given.
    void typeReceiptHeader(long customer = 100, long classCode = 1) {
        enter();
        enter(), enter(), enter();
        choose(classCode);
        choose(customer);
        enter();                                  // delivery place: the customer's own rows
        enter();                                  // staff
        enter(QStringLiteral("7"));               // invoice number
    }
    // A line from its kind list: the kind chosen by its number, text, amount.
    void typeLine(int kubun, const QString &naiyo, const QString &amount) {
        choose(kubun);
        enter(naiyo);
        enter(amount);
    }

    FakeDialogs dialogs;
    // The session of the menu the screen is opened from: a copy of the
    // test's session as the screen opens.
    Session menu;
    std::unique_ptr<cash::newCashier_frm> form;
};

}  // namespace zv::test

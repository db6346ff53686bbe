#pragma once
// A small code-keyed master form over a table Kiso of its own, bound to the binder
// the way every master screen is, for the binder's and the lookup
// window's tests; and the keyboard helpers those tests drive it with.

#include "foundation/BinderForm.h"
#include "foundation/Session.h"
#include "foundation/TextBox.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "foundation/options.h"
#include "platform/db/Recordset.h"
#include "support/FocusKeys.h"
#include "support/TestData.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace zv::test {

inline void makeKisoTables(db::Database &db) {
    db.executeScript(QStringLiteral(
        "CREATE TABLE Kiso (Code INTEGER PRIMARY KEY, Kana TEXT, Namae TEXT, Ryaku TEXT, Kake CURRENCY,"
        " ZeiFlag INTEGER, BgrCode INTEGER, Memo TEXT);"
        "INSERT INTO Bgr (Code, Namae) VALUES (1, 'Aグループ'), (2, 'Bグループ'), (12, 'Lグループ');"));
}

class KisoForm : public QWidget, public BinderForm {
public:
    Session session;  // the year the form works on
    QVector<TextBox *> ebox;
    QVector<QComboBox *> cbox;
    QLabel *message = new QLabel(this);
    QLabel *mode = new QLabel(QStringLiteral("参照"), this);
    TextBox *RecField = new TextBox(this);
    mBureaucrat binder{*this, this};
    db::Recordset rs;

    QStringList registered;   // the modes Register was called with
    bool refuseSave = false;  // Register answers false
    bool deleteAnswer = true;
    int clears = 0;

    explicit KisoForm(const Session &year, bool hideMemo = false) : session(year) {
        auto *layout = new QVBoxLayout(this);
        for (int i = 0; i < 5; ++i) layout->addWidget(ebox.emplace_back(new TextBox(this)));
        for (int i = 0; i < 2; ++i) layout->addWidget(cbox.emplace_back(new QComboBox(this)));
        layout->addWidget(RecField);
        layout->addWidget(message);
        layout->addWidget(mode);
        binder.setLines(message, mode, RecField);
        binder.formLoad({{ebox[0], "00_N#0", "コード"},
                         {ebox[1], "01_S10", "ふりがな", BinderField::Reading},
                         {ebox[2], "02_S10", "名称", BinderField::Required},
                         {ebox[3], "03_N#0.00", "掛率"},
                         {cbox[0], "04*", "税区分"},
                         {ebox[4], "05_S8", "メモ"},
                         {cbox[1], "06", "グループ"}},
                        {session, QStringLiteral("Kiso")});
        comboSetting::FillZeiFlagCombo(cbox[0]);
        options::FillBgrCombo(session.db(), cbox[1]);
        if (hideMemo) binder.setVisibleFalse(ebox[4]);
        rs = session.db().openTable(QStringLiteral("Kiso"), {}, {}, QStringLiteral("Code"));
    }

    bool Register(const QString &aMode) override {
        registered << aMode;
        if (refuseSave) return false;
        if (aMode == QLatin1String("NEW")) rs.addNew();
        else rs.edit();
        rs.setValue(QStringLiteral("Code"), qlonglong(ebox[0]->number().toLong()));
        rs.setValue(QStringLiteral("Kana"), ebox[1]->text());
        rs.setValue(QStringLiteral("Namae"), ebox[2]->text());
        rs.setValue(QStringLiteral("Kake"), ebox[3]->number());
        rs.setValue(QStringLiteral("ZeiFlag"), qlonglong(Utility::SelectedItemData(cbox[0])));
        rs.setValue(QStringLiteral("Memo"), ebox[4]->text());
        rs.setValue(QStringLiteral("BgrCode"), qlonglong(Utility::SelectedItemData(cbox[1])));
        rs.update();
        return true;
    }
    void Display() override {
        ebox[0]->setText(rs.text(QStringLiteral("Code")));
        ebox[1]->setText(rs.text(QStringLiteral("Kana")));
        ebox[2]->setText(rs.text(QStringLiteral("Namae")));
        ebox[3]->setNumber(rs.currency(QStringLiteral("Kake")));
        Utility::SelectByItemData(cbox[0], rs.value(QStringLiteral("ZeiFlag")));
        ebox[4]->setText(rs.text(QStringLiteral("Memo")));
        Utility::SelectByItemData(cbox[1], rs.value(QStringLiteral("BgrCode")));
    }
    bool deleteRec() override {
        if (!deleteAnswer) return false;
        session.db().execute(QStringLiteral("DELETE FROM Kiso WHERE Code = ?"), {rs.integer(QStringLiteral("Code"))});
        rs.requery();
        return true;
    }
    void clearDisplay() override { ++clears; }
    db::Recordset *myrs() override { return &rs; }
};

// Typing as an input method hands text over; a screen test that types
// key by key has its own helpers (masters/products/ScreenKeys.h).
inline namespace input_method {

// Text as the input method hands it over (Japanese, or any text).
inline void type(const QString &text) {
    QWidget *w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

// Text, then Enter.
inline void enter(const QString &text = {}) {
    if (!text.isEmpty()) type(text);
    press(Qt::Key_Return);
}

}  // namespace input_method
}  // namespace zv::test

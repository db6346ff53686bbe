/*
 * Shows a quotation's heading and standing texts for editing, stores the texts and prints the
 * sheet. init needs pDno set, since it fills the boxes from that estimate. The button runs
 * Command_Click, which saves the texts and prints after a successful save. kept_ holds the texts
 * as last loaded or saved, and closeEvent compares the boxes with it to decide whether to ask
 * before closing.
 */
#include "slips/print/Mit_prn.h"

#include "foundation/Dialogs.h"
#include "foundation/Fonts.h"
#include "foundation/SysFunc.h"
#include "foundation/UnsavedWork.h"
#include "platform/db/DbError.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "print/Prt_frm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zv {

using namespace slipprint;

namespace {

const QString QuotationName = print::PrintCatalogue::listed(QStringLiteral("見積書"));

const QString GreenLabel = QStringLiteral("color: white; background: rgb(0,128,0); border: 1px solid black;");

QLabel *label(QWidget *parent, const QString &text, int x, int y, int w, int h, const QString &style = GreenLabel) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(TwipsRect(x, y, w, h));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(style);
    return l;
}

// Positions and sizes are in twips. The caption has no size of its own here because the
// constructor gives each row of boxes a fixed one.
struct Box {
    const char *caption;
    int captionX, captionY;
    int x, y, w, h;
};
// 照会番号, 日付, 宛先
const Box LineBoxes[] = {
    {"照会番号", 75, 750, 960, 720, 1755, 300},
    {"日付", 3105, 750, 3990, 735, 1755, 300},
    {"宛先", 6030, 750, 6915, 720, 2880, 300},
};
// The texts kept in zMit, codes 1 to 5.
const Box TextBoxes[] = {
    {"挨拶文", 90, 1200, 90, 1515, 4920, 1200},
    {"支払条件", 75, 2805, 75, 3105, 3150, 1080},
    {"会社名", 5250, 1155, 5250, 1485, 4920, 435},
    {"住所＆電話番号", 5265, 2055, 5250, 2370, 4965, 2025},
    {"御案内", 660, 4410, 660, 4755, 9255, 1455},
};

}  // namespace

Mit_prn::Mit_prn(const Session &session, QWidget *parent) : QWidget(parent, Qt::Window), session_(session) {
    setObjectName(QStringLiteral("Mit_prn"));
    setWindowTitle(QStringLiteral("御見積書"));
    resize(Twips(10380), Twips(7245));
    auto *title = label(this, QStringLiteral("見積書"), 3735, 90, 2985, 330,
                        QStringLiteral("color: white; background: rgb(0,128,128); border: 1px solid black;"));
    title->setFont(Fonts::PGothic(12));
    // The index has a meaning elsewhere: 0 is the number, 1 the date and 2 the addressee, as init
    // and sheet use them.
    for (int i = 0; i < 3; ++i) {
        const Box &b = LineBoxes[i];
        label(this, QString::fromUtf8(b.caption), b.captionX, b.captionY, 840, 270);
        Text[i] = new QLineEdit(this);
        Text[i]->setGeometry(TwipsRect(b.x, b.y, b.w, b.h));
    }
    for (int i = 0; i < QuotationTextCount; ++i) {
        const Box &b = TextBoxes[i];
        label(this, QString::fromUtf8(b.caption), b.captionX, b.captionY, 1700, 270);
        Notes[i] = new QPlainTextEdit(this);
        Notes[i]->setGeometry(TwipsRect(b.x, b.y, b.w, b.h));
        // Without this, Tab would be typed into the text instead of moving on, and Return cannot
        // serve for that because it starts a new line here.
        Notes[i]->setTabChangesFocus(true);
    }
    message = label(this, QString(), 75, 6360, 10275, 255,
                    QStringLiteral("color: white; background: rgb(255,128,0); border: 1px solid black;"));
    Command = new QPushButton(QStringLiteral("発行"), this);
    Command->setGeometry(TwipsRect(4305, 6705, 1860, 390));
    connect(Command, &QPushButton::clicked, this, [this] { Command_Click(); });

    // Tab order: the boxes as numbered, then the button.
    QWidget *previous = Text[0];
    for (QWidget *w : std::initializer_list<QWidget *>{Text[1], Text[2], Notes[0], Notes[1], Notes[2], Notes[3],
                                                       Notes[4], Command}) {
        // Each call links one pair, so previous must move along for the pairs to form a single
        // chain.
        setTabOrder(previous, w);
        previous = w;
    }
    // The filter goes on the button as well, so that Escape closes the window wherever the focus
    // is.
    for (QWidget *w : std::initializer_list<QWidget *>{Text[0], Text[1], Text[2], Notes[0], Notes[1], Notes[2],
                                                       Notes[3], Notes[4], Command})
        w->installEventFilter(this);
    SysFunc::FollowResizing(this);
}

void Mit_prn::init() {
    Text[0]->setText(QStringLiteral("No.") + QString::number(pDno));
    message->setText(QStringLiteral("次の項目に移動するのは、Tabキーです。"));
    // What cannot be read leaves its boxes empty to be typed.
    try {
        const QuotationTexts stored = LoadQuotationTexts(session_);
        for (int i = 0; i < QuotationTextCount; ++i) Notes[i]->setPlainText(stored[size_t(i)]);
        // Taken from the boxes and not from the stored texts, so a change the box itself makes,
        // such as to line breaks, does not count as typing. It is done before the heading is read,
        // so an error there still leaves the loaded texts counted as unchanged.
        kept_ = texts();
        const QuotationHead head = ReadQuotationHead(session_, pDno);
        // When no heading is found, the date and addressee boxes stay as they are, to be typed by
        // hand.
        if (head.found) {
            Text[2]->setText(head.addressee);
            Text[1]->setText(QuotationDateBox(head.date));
        }
    } catch (const db::DbError &e) {
        Utility::Alert(QStringLiteral("見積書の内容を読めませんでした。\nエラー：%1 %2").arg(e.number()).arg(e.description()));
    }
}

QuotationTexts Mit_prn::texts() const {
    QuotationTexts t;
    for (int i = 0; i < QuotationTextCount; ++i) t[size_t(i)] = Notes[i]->toPlainText();
    return t;
}

// The sheet prints what stands in the boxes. A changed number, date or addressee therefore appears
// on paper, but is not saved with the texts and does not cause the question on closing.
QuotationSheet Mit_prn::sheet() const { return {Text[0]->text(), Text[1]->text(), Text[2]->text(), texts()}; }

void Mit_prn::Command_Click() {
    if (SaveQuotationTexts()) PrintQuotation();
}

bool Mit_prn::SaveQuotationTexts() {
    try {
        // The namespace is needed because the method of the same name would hide the function that
        // stores the texts.
        slipprint::SaveQuotationTexts(session_.db(), texts());
        // Reached when saving did not throw, so after a failed save the texts still count as
        // changed.
        kept_ = texts();
        return true;
    } catch (const db::DbError &e) {
        Utility::Alert(QStringLiteral("見積書の文章を保存できませんでした。\nエラー：%1 %2").arg(e.number()).arg(e.description()));
        return false;
    }
}

void Mit_prn::PrintQuotation() {
    try {
        // Checked by pDno, not by the text in the number box, and before the dialog, so an
        // estimate without lines does not ask for a printer.
        if (!EstimateHasLines(session_, pDno)) {
            Utility::Alert(QStringLiteral("見積伝票 No.%1 には明細がありません。").arg(pDno));
            return;
        }
        Prt_frm choice(this, QuotationName, QuotationPrint::paper());
        choice.exec();
        if (!choice.Flag) return;
        QuotationPrint quotation(session_);
        // When prepare answers false, nothing is sent to the printer.
        if (quotation.prepare(pDno, sheet())) PB::PrintDocument(quotation.job());
    } catch (const std::exception &e) {
        PB::ReportError(e);
    }
}

void Mit_prn::closeEvent(QCloseEvent *event) {
    // The question comes up just for changed texts; if the operator does not agree, ignoring the
    // event keeps the window open. Escape takes the same way, since it calls close.
    if (texts() != kept_ && !AgreesToDrop(QStringLiteral("入力した内容"), Dropping::ByClosing)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool Mit_prn::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    for (int i = 0; i < 3; ++i) {
        // Return leads from number to date to addressee and then to the first text. In the text
        // boxes it is not caught, so it starts a new line as usual.
        if (watched != Text[i] || !enter) continue;
        (i < 2 ? static_cast<QWidget *>(Text[i + 1]) : Notes[0])->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv

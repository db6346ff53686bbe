#include "exchange/XferMaster_frm.h"

#include "exchange/MasterImport.h"
#include "foundation/Dialogs.h"
#include "foundation/Fonts.h"
#include "foundation/ListGrid.h"
#include "foundation/ListRoad.h"
#include "foundation/PathFiles.h"
#include "foundation/SysFunc.h"
#include "shell/DispatchRegistry.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace zv {

using namespace exchange;

namespace {

const bool xferMasterRegistered = ScreenRegistry::add(QStringLiteral("XferMaster_frm"), [](const ScreenOpening &o) { return new XferMaster_frm(o); });

// The grid's columns for the records added and for the lines refused.
QVector<ListColumn<ImportShownLine>> addedColumns() {
    return {{.heading = QStringLiteral("コード"), .width = 1800,
             .text = [](const ImportShownLine &l) { return std::get<AddedRecord>(l).code; }},
            {.heading = QStringLiteral("名前"), .width = 3800,
             .text = [](const ImportShownLine &l) { return std::get<AddedRecord>(l).name; }}};
}

QVector<ListColumn<ImportShownLine>> refusedColumns() {
    return {{.heading = QStringLiteral("行"), .width = 1800,
             .text = [](const ImportShownLine &l) { return QStringLiteral("%1 行目").arg(std::get<RefusedLine>(l).number); }},
            {.heading = QStringLiteral("取り込めない理由"), .width = 3800,
             .text = [](const ImportShownLine &l) { return std::get<RefusedLine>(l).reason; }}};
}

// The lines of the grid, each of one kind.
template <typename Line>
QVector<ImportShownLine> shownLines(const QVector<Line> &lines) {
    return {lines.cbegin(), lines.cend()};
}

QLabel *framedLabel(QWidget *parent, const QString &text, const QString &background, const QRect &twips) {
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: white; background: %1; border: 1px solid black;").arg(background));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(twips);
    return l;
}

}  // namespace

XferMaster_frm::XferMaster_frm(const ScreenOpening &opening)
    : session_(opening.session), lines_(new RowListModel<ImportShownLine>(addedColumns(), this)) {
    setObjectName(QStringLiteral("XferMaster_frm"));
    setWindowTitle(QStringLiteral("マスター変換"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    Label1 = framedLabel(this, QStringLiteral("マスター変換"), QStringLiteral("#008080"), TwipsRect(810, 135, 5445, 375));
    Label1->setFont(Fonts::PGothic(14.25));
    const QString captions[] = {QStringLiteral("商品"), QStringLiteral("得意先")};
    const QRect places[] = {TwipsRect(1350, 735, 2100, 435), TwipsRect(3600, 735, 2010, 435)};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(captions[i], this);
        b->setObjectName(QStringLiteral("Command%1").arg(i));
        b->setFont(Fonts::PGothic(14.25));
        b->setGeometry(places[i]);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { Command_Click(i); });
        Command << b;
    }
    List = makeListView(this, session_.gScreenScale, lines_);
    List->setGeometry(TwipsRect(315, 1470, 6300, 4815));
    ListRoad::lay(Command.last(), List);
    QFont f = List->font();
    f.setPointSizeF(10 * session_.gScreenScale.toDouble());
    List->setFont(f);
    message = framedLabel(this, QStringLiteral("ＥＳＣ：戻る"), QStringLiteral("#C04000"), TwipsRect(645, 6435, 5670, 255));
    resize(Twips(6840), Twips(6840));
    Command[0]->setFocus();
}

void XferMaster_frm::Command_Click(int index) {
    const bool products = index == 0;
    const QString name = products ? ProductImportFileName : CustomerImportFileName;
    const QString path = PathFiles::resolveNoCase(QDir::currentPath(), name);
    lines_->clear();
    for (QPushButton *b : std::as_const(Command)) b->setEnabled(false);
    Utility::ShowMessage(QStringLiteral("取り込み中です。しばらくおまちください"));
    const ImportProgress progress = [](int done, int total) {
        if (done % 500 != 0 && done != total) return;
        Utility::UpdateMessage(QStringLiteral("取り込み中です（%1 / %2 件）").arg(done).arg(total));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const ImportOutcome outcome =
        products ? importProducts(session_.db(), path, progress) : importCustomers(session_.db(), path, progress);
    Utility::HideMessage();
    for (QPushButton *b : std::as_const(Command)) b->setEnabled(true);
    Command[index]->setFocus();
    showOutcome(outcome);
}

void XferMaster_frm::showOutcome(const ImportOutcome &outcome) {
    if (!outcome.failure.isEmpty()) {
        Utility::Alert(outcome.failure);
        return;
    }
    if (!outcome.refused.isEmpty()) {
        lines_->setColumns(refusedColumns());
        lines_->setRows(shownLines(outcome.refused));
        Utility::Alert(QStringLiteral("取り込めない行が %1 行あります。このファイルは何も取り込んでいません。")
                           .arg(outcome.refused.size()));
        return;
    }
    lines_->setColumns(addedColumns());
    lines_->setRows(shownLines(outcome.added));
    const QString changed = changedItemsReport(outcome.changed);
    Utility::Alert(changed.isEmpty() ? QStringLiteral("完了しました｡") : QStringLiteral("完了しました｡\n\n") + changed);
}

bool XferMaster_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    const int index = Command.indexOf(qobject_cast<QPushButton *>(watched));
    if (index < 0 || (key != Qt::Key_Left && key != Qt::Key_Right)) return false;
    Command[1 - index]->setFocus();
    return true;
}

void XferMaster_frm::changeEvent(QEvent *event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isMinimized() && !isMaximized()) {
        resizing_ = true;
        lastWidth_ = Currency(width());
        lastHeight_ = Currency(height());
    }
    QWidget::changeEvent(event);
}

void XferMaster_frm::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (!resizing_ || isMinimized()) return;
    try {
        SysFunc::ResizeControls(this, lastWidth_, lastHeight_);
    } catch (...) {
        // A failed rescale leaves the controls as they were.
    }
}

}  // namespace zv

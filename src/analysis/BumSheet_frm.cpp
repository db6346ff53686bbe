/*
 * Takes a period from two rows of date boxes and writes the department sheet for it as a book. A
 * click on the button checks the boxes, then the period, and then builds the sheet from the
 * database for the session's office. The window filters the events of the date boxes and the
 * button, so Escape closes it from any of them.
 */
#include "analysis/BumSheet_frm.h"

#include "analysis/DepartmentSheet.h"
#include "analysis/ListScreenKeys.h"
#include "foundation/Dialogs.h"
#include "foundation/Fonts.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "shell/DispatchRegistry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv {

namespace {

// Ties the name to the factory during static initialization, before a screen is opened by it.
const bool bumSheetRegistered = ScreenRegistry::add(QStringLiteral("BumSheet_frm"), [](const ScreenOpening &o) { return new BumSheet_frm(o); });

}  // namespace

BumSheet_frm::BumSheet_frm(const ScreenOpening &opening) : session_(opening.session) {
    setObjectName(QStringLiteral("BumSheet_frm"));
    setWindowTitle(QStringLiteral("部門別売上詳細"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *title = new QLabel(QStringLiteral("部門別売上詳細"), this);
    title->setFont(Fonts::PGothic(15.75));
    title->setStyleSheet(QStringLiteral("color: white; background: teal;"));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(TwipsRect(240, 120, 5400, 480));
    dates = new DateRangeBoxes(this, session_.gCalendarMode, 240, 840, 480);
    // The words use the same 840 and 480 as the date boxes above, so they stand beside the rows at
    // 840 and 1320.
    for (int row = 0; row < 2; ++row)
        (new QLabel(row == 0 ? QStringLiteral("より") : QStringLiteral("まで"), this))
            ->setGeometry(TwipsRect(4680, 840 + row * 480, 600, 330));
    MakeExcel = new QPushButton(QStringLiteral("エクセルシート作成"), this);
    MakeExcel->setObjectName(QStringLiteral("MakeExcel"));
    MakeExcel->setGeometry(TwipsRect(2640, 1920, 3000, 480));
    MakeExcel->installEventFilter(this);
    connect(MakeExcel, &QPushButton::clicked, this, [this] { MakeExcel_Click(); });
    dates->next = MakeExcel;
    for (QLineEdit *box : std::as_const(dates->ebox)) box->installEventFilter(this);
    resize(Twips(5880), Twips(2640));
}

void BumSheet_frm::MakeExcel_Click() {
    if (analysis::refuseUnformedDate(*dates)) return;
    // Without a valid pair both dates stay null, and periodProblem decides what to say about them.
    const bool typed = dates->valid();
    const QDate from = typed ? dates->from() : QDate();
    const QDate to = typed ? dates->to() : QDate();
    // An empty text means that the period can be used; otherwise the focus goes to the box to
    // correct and nothing is built.
    const QString problem = analysis::periodProblem(from, to);
    if (!problem.isEmpty()) {
        Utility::Alert(problem);
        Utility::FocusSelectAll(analysis::periodBoxToCorrect(*dates));
        return;
    }
    // Building and writing share one handler, so an exception from either ends in a message and
    // the window stays open. A sheet without rows writes no book.
    try {
        const analysis::DepartmentSheet sheet = analysis::buildDepartmentSheet(session_.db(), from, to, session_.gEigCode);
        if (!sheet.rows.isEmpty()) analysis::writeDepartmentSheet(sheet);
    } catch (const std::exception &e) {
        Utility::Alert(QStringLiteral("部門別日報を作成できませんでした。\n") + QString::fromStdString(e.what()));
    }
    // Reached after a book, an empty sheet and a failure alike; a refused period has returned
    // earlier with the focus in its box.
    MakeExcel->setFocus();
}

// True keeps Escape from the watched widget; other events go on to it as usual.
bool BumSheet_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv

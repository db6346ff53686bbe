#include "ledgers/screens/AfterWork_frm.h"

#include "foundation/DialogIcons.h"
#include "foundation/Dialogs.h"
#include "foundation/Fonts.h"
#include "foundation/PaintNow.h"
#include "foundation/SysFunc.h"
#include "ledgers/engine/LedgerRunner.h"
#include "shell/LedgerRun.h"

#include <QLabel>

namespace zv {

AfterWork_frm::AfterWork_frm(const Session &session, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowDoesNotAcceptFocus),
      session_(session) {
    // A notice: the window the run was started from keeps the keys.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("台帳処理"));
    setFixedSize(Twips(5895), Twips(1140));  // wide enough for a step and its place in the run
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(DialogIcons::TalkingFace());
    image->setGeometry(TwipsRect(180, 300, 480, 480));
    message = new QLabel(this);
    message->setObjectName(QStringLiteral("message"));
    message->setFont(Fonts::Gothic(12));
    message->setAlignment(Qt::AlignCenter);
    message->setFrameShape(QFrame::Box);
    message->setAutoFillBackground(true);
    message->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: green; }"));
    message->setGeometry(TwipsRect(840, 360, 4815, 375));
    message->setText(QStringLiteral("台帳処理中"));  // from the first moment, before the first step says more
}

void AfterWork_frm::showCaption(const QString &caption) {
    message->setText(caption);
    // The operator's keys and clicks wait until the run is over.
    Utility::PaintNow(message);
}

void AfterWork_frm::ActionAfterWork(int &aThiFlag) {
    const ledgers::PostingContext context =
        ledgers::PostingContext::of(session_, [this](const QString &c) { showCaption(c); });
    const auto outcome = ledgers::RunLedger(context, aThiFlag, session_.gPriceMemoryMode == 0);
    if (const QString told = ledgers::RunMessage(context, outcome); !told.isEmpty()) Utility::Alert(told);
}

namespace {

// The shell asks for the run on the session of its caller.
const bool afterWorkRegistered = LedgerRun::setRunner([](const Session &session, int thiFlag) {
    if (!session.MasterDB) return;
    AfterWork_frm form(session);
    Currency scale = session.gScreenScale;
    SysFunc::ScaleForm(&form, scale);
    form.show();
    Utility::PaintNow(&form);
    form.ActionAfterWork(thiFlag);
});

}  // namespace

}  // namespace zv

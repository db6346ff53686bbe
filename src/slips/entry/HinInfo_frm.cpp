/*
 * Lays out a window of labels and fills them with what init is handed; it works out no figure
 * itself. The constructor makes each label once and init only replaces texts, so init can be
 * called again for another line while the window is open. The code and name labels also serve as
 * input: ShowPurchasePrices reads them back to fill a modal price dialog. Keys arrive in
 * keyPressEvent either from the window itself or, while the button Ret has the focus, through
 * eventFilter.
 */
#include "slips/entry/HinInfo_frm.h"

#include "foundation/NumberMask.h"
#include "foundation/SysFunc.h"
#include "foundation/Values.h"
#include "slips/entry/PurchacePrice_frm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zv::slips {

namespace {

// Width and height in twips of a heading or value box; the lambdas in the constructor take another
// width where one is given, but the height is the same for both.
constexpr int W = 1335;
constexpr int H = 255;
const QString Money = QStringLiteral("##,###,##0.00");
const QString Rate = QStringLiteral("##0.00");
const QString Hidden = QStringLiteral("未表示");

// A figure that is absent leaves its box empty, while a zero is still formatted by the mask, so
// the two can be told apart.
QString shown(const std::optional<Currency> &v, const QString &mask) { return v ? Utility::RightFormat(*v, mask) : QString(); }

}  // namespace

HinInfo_frm::HinInfo_frm(const Session &session, QWidget *parent) : QWidget(parent, Qt::Window), session_(session) {
    setObjectName(QStringLiteral("HinInfo_frm"));
    setWindowTitle(QStringLiteral("商品－情報"));
    // Closing only hides the window, so the same object can be filled and shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(Twips(8190), Twips(3660));
    const auto heading = [this](const QString &text, int x, int y, int w = W) {
        auto *l = new QLabel(text, this);
        l->setGeometry(TwipsRect(x, y, w, H));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: white; background: rgb(0,128,0);"));
    };
    // The new label is returned because init fills it later; a heading keeps its text, so that
    // lambda returns nothing. The window owns both as their parent.
    const auto value = [this](int x, int y, int w = W, bool right = true) {
        auto *l = new QLabel(this);
        l->setGeometry(TwipsRect(x, y, w, H));
        l->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
        return l;
    };
    heading(QStringLiteral("商品"), 120, 120, 855);
    dHinCode = value(1080, 120, 1575, false);
    dHinNamae = value(2760, 120, 3015, false);
    heading(QStringLiteral("サイズ"), 120, 480, 855);
    dSizCode = value(1080, 480, 1575, false);
    dSizNamae = value(2760, 480, 3015, false);
    // The figures: each heading with its value box right below it.
    const struct {
        const char *caption;
        int x, y;
        // The address of the member pointer, so that the loop below can store the new label in the
        // member itself. A figure left out of the table would leave its pointer unset for init.
        QLabel **box;
    } figures[] = {
        {"標準小売価格", 120, 840, &dTeika},   {"標準仕入価格", 1560, 840, &dSiire}, {"販売価格", 3000, 840, &dUri},
        {"リベート", 4440, 840, &dRebate},     {"粗利", 120, 1560, &dArari},       {"粗利率", 1560, 1560, &dArariPer},
        {"リ込粗利", 3000, 1560, &dArariReb}, {"リ込粗利率", 4440, 1560, &dArariRebPer},
        {"在庫数", 120, 2400, &dZaiko},        {"欠減数", 1560, 2400, &dKetugen},
    };
    for (const auto &f : figures) {
        // The value box starts 360 twips below its heading: the one for dTeika, with its heading
        // at 840, stands at 1200, which leaves 105 below the 255 high heading.
        heading(QString::fromUtf8(f.caption), f.x, f.y);
        *f.box = value(f.x, f.y + 360);
    }
    heading(QStringLiteral("商品単価"), 6360, 525);
    const QString circled[5] = {QStringLiteral("①"), QStringLiteral("②"), QStringLiteral("③"), QStringLiteral("④"),
                                QStringLiteral("⑤")};
    const int ys[5] = {840, 1170, 1500, 1845, 2175};
    for (int i = 0; i < 5; ++i) {
        auto *mark = new QLabel(circled[i], this);
        mark->setGeometry(TwipsRect(5955, ys[i], 540, H));
        mark->setAlignment(Qt::AlignCenter);
        mark->setStyleSheet(QStringLiteral("color: black; background: rgb(255,255,128);"));
        dTanka[i] = value(6570, ys[i]);
    }
    dSet = new QLabel(QStringLiteral("セット商品"), this);
    dSet->setGeometry(TwipsRect(120, 3210, W, 285));
    dSet->setAlignment(Qt::AlignCenter);
    dSet->setStyleSheet(QStringLiteral("background: yellow;"));
    dSet->hide();
    Ret = new QPushButton(QStringLiteral("戻る"), this);
    Ret->setGeometry(TwipsRect(3780, 2280, 1635, 375));
    MoreInfo = new QPushButton(QStringLiteral("仕入先別価格 (F8)"), this);
    MoreInfo->setGeometry(TwipsRect(3780, 2760, 1635, 375));
    connect(Ret, &QPushButton::clicked, this, &QWidget::close);
    connect(MoreInfo, &QPushButton::clicked, this, &HinInfo_frm::ShowPurchasePrices);
    Ret->installEventFilter(this);
}

void HinInfo_frm::init(const QString &hinCode, const QString &sizCode, const QString &hinNamae, const QString &sizNamae,
                       const QString &purchaseText, const QString &saleText, const ProductInfoFigures &f) {
    // The helpers below work on local copies, so the caller's strings stay as they are.
    QString hin = hinCode, siz = sizCode, hn = hinNamae, sn = sizNamae;
    dHinCode->setText(Utility::PadCode13(hin));
    dSizCode->setText(Utility::PadCode13(siz));
    dHinNamae->setText(Utility::StripLeadingZeros(hn));
    dSizNamae->setText(Utility::StripLeadingZeros(sn));
    dTeika->setText(shown(f.teika, Money));
    for (int i = 0; i < 5; ++i) dTanka[i]->setText(shown(f.ranks[i], QStringLiteral("###,###,###")));
    // These two prices arrive as finished text and are shown unchanged, unlike the figures around
    // them, which are formatted here.
    dSiire->setText(purchaseText);
    dUri->setText(saleText);
    dRebate->setText(shown(f.rebate, Money));
    dArari->setText(shown(f.profit, Money));
    dArariPer->setText(shown(f.profitRate, Rate));
    dArariReb->setText(shown(f.profitWithRebate, Money));
    dArariRebPer->setText(shown(f.rateWithRebate, Rate));
    // stockHidden is tested first, so the word for hidden stock appears even when f.stock holds a
    // figure.
    dZaiko->setText(f.stockHidden ? Hidden : shown(f.stock, QStringLiteral("##,###,##0")));
    dKetugen->setText(f.stockHidden ? Hidden : QString());
    dSet->setVisible(f.setProduct);
}

void HinInfo_frm::ShowPurchasePrices() {
    PurchacePrice_frm prices(session_, this);
    Currency scale = session_.gScreenScale;
    SysFunc::ScaleForm(&prices, scale);
    prices.init(session_, dHinCode->text(), dSizCode->text(), dHinNamae->text(), dSizNamae->text());
    // exec returns only when the dialog is closed, so prices can live on the stack although this
    // window is its parent.
    prices.exec();
}

bool HinInfo_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Ret && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        // The accepted flag tells whether keyPressEvent used the key: F8 is accepted and ends
        // here, while Space is ignored, gives false and still presses the button.
        return event->isAccepted();
    }
    return QWidget::eventFilter(watched, event);
}

void HinInfo_frm::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Escape: close(); break;
    case Qt::Key_F8: ShowPurchasePrices(); break;
    // Returns before the accept below, which would otherwise mark the unused key as handled.
    default: event->ignore(); return;
    }
    event->accept();
}

}  // namespace zv::slips

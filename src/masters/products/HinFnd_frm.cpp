/*
 * Runs a product search from button to chosen code. A click reaches search(), which gets a
 * narrowing, asking for a class or maker code where the kind needs one, and passes it to
 * productStep() for the choice of the product itself. The outcome travels in receiveFlg and
 * receiveValue, which chooseProduct() turns into an optional. One resident form serves all
 * callers, so the session is held only while ShowWindow runs.
 */
#include "masters/products/HinFnd_frm.h"

#include "foundation/ButtonChooser.h"
#include "foundation/Help_frm.h"
#include "foundation/ResidentForms.h"
#include "foundation/SysFunc.h"
#include "foundation/Values.h"
#include "foundation/WindowFocus.h"
#include "masters/products/HelpE_frm.h"

#include <QCloseEvent>
#include <QPushButton>

namespace zv {

using products::ProductSearch;

namespace {

constexpr int ButtonLeft = 240, ButtonTop = 240, ButtonWidth = 3735, ButtonHeight = 375, ButtonPitch = 480;

// The order is that of the buttons and must match the searches listed in the constructor; the last
// caption is the way back.
const char *const Captions[] = {"通常の検索", "部門グループで検索", "部門で検索", "大分類で検索",
                                "中分類で検索", "小分類で検索",     "メーカーで検索", "何もしないで戻る"};

// The shared lookup on the session's year, over the chooser, as a chooser
// of codes: its row's code read as a number.
std::optional<long> chooseCode(QWidget *chooser, const Session &session, const QString &table, const QString &sup1,
                               const QString &sup2) {
    const auto chosen = Help_frm::choose(chooser, session, table, sup1, sup2);
    if (!chosen) return std::nullopt;
    return long(Utility::NumVal(*chosen));
}

}  // namespace

HinFnd_frm::HinFnd_frm(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("商品の検索"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Eight buttons take seven pitches and one height: 480 + 7 * 480 + 375 = 4215 twips, with a
    // margin of 240 above and below.
    resize(Twips(2 * ButtonLeft + ButtonWidth), Twips(2 * ButtonTop + 7 * ButtonPitch + ButtonHeight));
    for (int i = 0; i < 8; ++i) {
        auto *button = new QPushButton(QString::fromUtf8(Captions[i]), this);
        button->setGeometry(TwipsRect(ButtonLeft, ButtonTop + i * ButtonPitch, ButtonWidth, ButtonHeight));
        Command << button;
    }
    const ProductSearch searches[] = {ProductSearch::Plain,      ProductSearch::Group,       ProductSearch::Department,
                                      ProductSearch::LargeClass, ProductSearch::MiddleClass, ProductSearch::SmallClass,
                                      ProductSearch::Maker};
    for (int i = 0; i < 7; ++i)
        connect(Command[i], &QPushButton::clicked, this, [this, s = searches[i]] { search(s); });
    connect(Command[7], &QPushButton::clicked, this, [this] { goBack(); });
    new ButtonChooser(this, Command, [this] { goBack(); });
}

HinFnd_frm::~HinFnd_frm() = default;

// The cast holds because the name is registered at the end of the file with a maker that creates
// this very class.
HinFnd_frm &HinFnd_frm::instance() {
    QWidget *form = ResidentForms::Find(QStringLiteral("HinFnd_frm"));
    if (!form) form = ResidentForms::Load(QStringLiteral("HinFnd_frm"));
    return *static_cast<HinFnd_frm *>(form);
}

std::optional<QString> HinFnd_frm::chooseProduct(QWidget *opener, const Session &session) {
    HinFnd_frm &chooser = instance();
    chooser.ShowWindow(opener, session);
    if (!chooser.receiveFlg) return std::nullopt;
    return chooser.receiveValue;
}

// Blocks until the chooser closes. The session is copied in first, since the button handlers have
// no other way to reach the caller's year and settings.
void HinFnd_frm::ShowWindow(QWidget *opener, const Session &session) {
    session_ = session;
    SysFunc::ScaleForm(this, session_.gScreenScale);
    // A search that ends in any other way than with a product leaves this.
    receiveFlg = false;
    Utility::ExecOver(*this, opener);
    session_ = Session();  // the chooser stays loaded: it keeps no year open
}

void HinFnd_frm::search(ProductSearch kind) {
    // No narrowing means that the search was given up before the product step; that closes the
    // chooser as well, rather than returning to its buttons.
    const auto narrowing = products::narrowingFor(
        kind, [this](const QString &table, const QString &sup1, const QString &sup2) {
            return chooseCode(this, session_, table, sup1, sup2);
        });
    if (narrowing) {
        productStep(*narrowing);
    } else {
        receiveFlg = false;
    }
    hide();
    done(receiveFlg ? QDialog::Accepted : QDialog::Rejected);
}

void HinFnd_frm::productStep(const products::ProductFilter &narrowing) {
    if (session_.gExtendedProductList) {
        // Made at the first use and kept as a child of the chooser; init before each exec replaces
        // the narrowing of the search before.
        if (!extendedList_) extendedList_ = new HelpE_frm(this);
        extendedList_->init(session_, QStringLiteral("Hin"), {}, {}, narrowing);
        extendedList_->exec();
        receiveFlg = extendedList_->receiveFlg;
        receiveValue = extendedList_->receiveValue;
        return;
    }
    // The condition and its values go together, as the values fill the placeholders of the
    // condition. Without a choice the value becomes empty and the flag false.
    const auto chosen = Help_frm::chooseProduct(this, session_, {narrowing.condition(), narrowing.params()});
    receiveFlg = chosen.has_value();
    receiveValue = chosen.value_or(QString());
}

void HinFnd_frm::goBack() {
    receiveFlg = false;
    receiveValue.clear();
    hide();
    done(QDialog::Rejected);
}

// The frame's close box goes back without a product.
void HinFnd_frm::closeEvent(QCloseEvent *event) {
    receiveFlg = false;
    receiveValue.clear();
    QDialog::closeEvent(event);
}

namespace {
// Initialised at program start, which enters the maker under the name that instance() asks for;
// the two strings must stay the same.
const bool hinFndRegistered = ResidentForms::Register("HinFnd_frm", []() -> QWidget * { return new HinFnd_frm; });
}  // namespace

}  // namespace zv

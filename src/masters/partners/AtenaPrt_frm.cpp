/*
 * Prints partner or hand-typed addresses on envelopes and label sheets. The edit boxes are the
 * working state: a partner's row is written into them, the postal and barcode numbers are worked
 * out from them, and boxes() reads them back for the markup. Envelopes go straight to printSheet,
 * while labels collect in sheet_, which calls printSheet when a sheet is put out. choosePrinter
 * must run before each issue, since it resets the printFailed_ flag that printSheet sets. Keys of
 * the boxes, lists and buttons pass through one event filter, which also decides where the focus
 * goes next.
 */
#include "masters/partners/AtenaPrt_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Help_frm.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/BoxRefusal.h"
#include "foundation/Lookups.h"
#include "foundation/MasterPlaces.h"
#include "foundation/NumberRefusals.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "foundation/Services.h"
#include "foundation/Values.h"
#include "foundation/WorkAtHand.h"
#include "foundation/ZipAddress.h"
#include "masters/partners/BetWeenCom_frm.h"
#include "masters/partners/Yubin.h"
#include "platform/db/Database.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "print/Prt_frm.h"
#include "shell/DispatchRegistry.h"

#include <QCloseEvent>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace zv {

namespace {

const bool atenaPrtRegistered =
    ScreenRegistry::add(QStringLiteral("AtenaPrt_frm"), [](const ScreenOpening &o) { return new AtenaPrt_frm(o); });

// The papers of the box "用紙", in the order of atena::Paper, and the
// print of each, by its name.
const QStringList AtenaPapers{QStringLiteral("業務封筒"), QStringLiteral("学院封筒"), QStringLiteral("タックシール")};
// The printer choice builds its name with this function from the paper list's text, so the listed
// names and the chosen one agree only while both come from AtenaPapers.
QString atenaPrintName(const QString &paper) { return QStringLiteral("宛名 ") + paper; }
const bool atenaPrintsListed = print::PrintCatalogue::list(
    {atenaPrintName(AtenaPapers[0]), atenaPrintName(AtenaPapers[1]), atenaPrintName(AtenaPapers[2])});

// The values index ebox, BoxCaptions and BoxLimits alike. Their order is also the order on the
// screen, and boxKey steps through it with box + 1 and box - 1, so a new box has to be fitted into
// all of these.
enum Box { Code, Barcode, Postal, Addr1, Addr2, Name1, Name2, Name3 };
const char *const BoxCaptions[] = {"コード", "ﾊﾞｰｺｰﾄﾞNo", "郵便番号", "住所１", "住所２", "名前１", "名前２", "名前３"};
// QLineEdit cuts text set by the program to these lengths as well as typed text. A finished postal
// box such as "〒123-4567" takes 9 of its 10 characters.
const int BoxLimits[] = {7, 21, 10, 30, 30, 30, 30, 30};
const QString FailedSearch = QStringLiteral("自動検索は失敗しました｡ ");

// The barcode picture of the run: blank, in a folder of the run's own
// (the number is shown on the screen, not printed as a symbol).
QString barcodePicture() {
    // Static, so the folder and the picture in it last until the program ends; QTemporaryDir
    // deletes its folder when destroyed, and markup made earlier still names the file.
    static QTemporaryDir folder;
    static const QString file = [] {
        const QString path = folder.filePath(QStringLiteral("BarCode.bmp"));
        QImage blank(16, 16, QImage::Format_RGB32);
        blank.fill(Qt::white);
        blank.save(path, "BMP");
        return path;
    }();
    return file;
}

// A partner's code typed into the code box: a whole number above 0, read
// as every figure box reads its text.
bool partnerCodeOf(const QLineEdit *box, long *code) {
    const std::optional<long> typed = FigureBox::readWhole(box);
    // On refusal *code keeps its old value, so callers must look at the result first.
    if (!typed || *typed <= 0) return false;
    *code = *typed;
    return true;
}

}  // namespace

void AtenaPrt_frm::PrintWithEngine(const Session &session, const QStringList &lines) {
    // A service that answers true has taken the sheet. Without one, or when it answers false, the
    // sheet goes through the print engine.
    if (const auto sheets = Utility::ServicesAtWork().addressSheets; sheets && sheets(lines)) return;
    PrintJobState job(PrintOptions::of(session));
    PB::BeginJob(job);
    for (const QString &line : lines) PB::AddLine(job, line);
    PB::PrintDocument(job);
}

// The callback given to sheet_ uses session_ and printFailed_. Both are declared before sheet_, so
// they are set up before it and outlive it.
AtenaPrt_frm::AtenaPrt_frm(const ScreenOpening &opening)
    : session_(opening.session),
      sheet_(barcodePicture(), [this](const QStringList &lines) { printSheet(lines); }) {
    setWindowTitle(QStringLiteral("宛名印刷"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("宛名発行"), this), 0, 0, 1, 3);
    cbox[0] = new QComboBox(this);
    cbox[0]->addItems({QStringLiteral("得意先"), QStringLiteral("納入先"), QStringLiteral("仕入先"), QStringLiteral("手入力")});
    cbox[1] = new QComboBox(this);
    cbox[1]->addItems(AtenaPapers);
    grid->addWidget(new QLabel(QStringLiteral("種別"), this), 1, 0);
    grid->addWidget(cbox[0], 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("用紙"), this), 2, 0);
    grid->addWidget(cbox[1], 2, 1);
    for (int i = 0; i < 8; ++i) {
        ebox[i] = new QLineEdit(this);
        ebox[i]->setMaxLength(BoxLimits[i]);
        ebox[i]->installEventFilter(this);
        if (i == Code) FigureBox::declare(ebox[i], QStringLiteral("コード"));
        grid->addWidget(new QLabel(QString::fromUtf8(BoxCaptions[i]), this), 3 + i, 0);
        grid->addWidget(ebox[i], 3 + i, 1);
    }
    eNamae = new QLabel(this);
    grid->addWidget(eNamae, 3, 2);
    const char *const captions[] = {"発 行", "検索(F6)", "範囲指定(F8)"};
    for (int i = 0; i < 3; ++i) {
        Command[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        Command[i]->setAutoDefault(false);
        Command[i]->installEventFilter(this);
        grid->addWidget(Command[i], 11, i);
    }
    for (int i = 0; i < 2; ++i) cbox[i]->setObjectName(QStringLiteral("cbox%1").arg(i));
    for (int i = 0; i < 8; ++i) ebox[i]->setObjectName(QStringLiteral("ebox%1").arg(i));
    eNamae->setObjectName(QStringLiteral("eNamae"));
    for (int i = 0; i < 3; ++i) Command[i]->setObjectName(QStringLiteral("Command%1").arg(i));
    // Copies, paper and printer are all asked for inside IssueAddress, so the button passes
    // nothing on.
    connect(Command[0], &QPushButton::clicked, this, [this] { IssueAddress(); });
    // Tab on the button goes to the barcode number, to be mended before issuing.
    QWidget::setTabOrder(Command[0], ebox[Barcode]);
    for (QComboBox *c : cbox) {
        c->installEventFilter(this);
        ListBoxKeys::onEnter(c, [this, c] { listEntered(c); });
        connect(c, &QComboBox::currentIndexChanged, this, [this] { sourceChanged(); });
    }
    // The lists were filled before their signals were connected, so the first state of the boxes
    // and of the range button has to be set by hand.
    sourceChanged();
}

// Covers a screen destroyed without being closed; after a normal close there is no open sheet left
// to put out. It has to happen in the body, while the members the callback uses still exist.
AtenaPrt_frm::~AtenaPrt_frm() { sheet_.putOut(); }

// Gives an empty name for hand typing, which callers must rule out before they query. A list
// without a selection (index -1) counts as the first entry.
QString AtenaPrt_frm::sourceTable() const {
    static const QString tables[] = {QStringLiteral("Tor"), QStringLiteral("Nou"), QStringLiteral("Sir"), QString()};
    return tables[qBound(0, cbox[0]->currentIndex(), 3)];
}

bool AtenaPrt_frm::typedByHand() const { return cbox[0]->currentIndex() == 3; }

atena::Paper AtenaPrt_frm::paper() const { return atena::Paper(qBound(0, cbox[1]->currentIndex(), 2)); }

// Runs for a change of either list, so with hand typing chosen a change of paper empties the boxes
// too. The barcode box is left out of the loop and can be edited for every source.
void AtenaPrt_frm::sourceChanged() {
    // A typed address is entered in the boxes a partner's row fills otherwise.
    for (int i = Postal; i <= Name3; ++i) ebox[i]->setReadOnly(!typedByHand());
    ebox[Code]->setEnabled(!typedByHand());
    Command[2]->setVisible(paper() == atena::Paper::Labels && !typedByHand());
    if (typedByHand()) ClearAddress();
}

void AtenaPrt_frm::ClearAddress() {
    for (QLineEdit *box : ebox) box->clear();
    eNamae->clear();
}

// The name lines are composed for the paper chosen at this moment. The postal box gets the stored
// code as it is, say "〒1234567"; MakeBarcodeNumber or PrintAddressRange then turns it into
// "〒123-4567".
void AtenaPrt_frm::ShowPartnerAddress(const atena::PartnerAddress &p) {
    const QString honorific = options::HonorificText(p.keishoCode);
    const QString contact = atena::ContactLine(p.title, p.contact, honorific);
    const auto names = atena::NameLines(p.namae, p.tenmei, contact, honorific, paper());
    eNamae->setText(p.namae);
    ebox[Postal]->setText(QStringLiteral("〒") + p.yubin);
    ebox[Addr1]->setText(p.addr1);
    ebox[Addr2]->setText(p.addr2);
    for (int i = 0; i < 3; ++i) ebox[Name1 + i]->setText(names[size_t(i)]);
}

// True means that the focus may move on, not that a partner was found: an empty code box also
// gives true and leaves the other boxes alone.
bool AtenaPrt_frm::LoadPartner() {
    if (typedByHand()) {
        ClearAddress();
        return true;
    }
    long code = 0;
    if (!partnerCodeOf(ebox[Code], &code)) {
        if (ebox[Code]->text().trimmed().isEmpty()) return true;
        Utility::RefuseBox(ebox[Code], QStringLiteral("「コード」には数字を入力してください。"));
        return false;
    }
    ClearAddress();
    // ClearAddress has emptied the code box as well, so the code is put back, now in plain form:
    // "0012" becomes "12".
    ebox[Code]->setText(QString::number(code));
    // A range of one code. For a destination the customer is the one picked in the last F6 lookup,
    // 0 before any.
    const auto found = atena::RangeAddresses(session_.db(), sourceTable(), lookupTorCode_, code, code);
    if (found.isEmpty()) {
        // No partner has the code: said so in its box, rather than as a
        // failed postal-code search.
        Utility::RefuseBox(ebox[Code], MasterPlaces::registerFirst(QStringLiteral("「コード」にコード%1はありません。").arg(code),
                                                                   sourceTable()));
        return false;
    }
    ShowPartnerAddress(found.first());
    // The result is not passed on: a partner without a usable postal code is still shown, after
    // the alert, and IssueAddress tries again before printing.
    MakeBarcodeNumber();
    return true;
}

bool AtenaPrt_frm::MakeBarcodeNumber() {
    // Kept because the lookup below overwrites the box, and a failed search must give the user
    // back what was typed.
    const QString before = ebox[Postal]->text();
    if (typedByHand()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Only a typed address is looked up; a partner's postal code is taken from its row as
        // shown.
        ebox[Postal]->setText(Yubin::FindPostalCode(session_.db(), ebox[Addr1]->text(), ebox[Postal]->text(), 4));
        QApplication::restoreOverrideCursor();
    }
    const QString digits = Yubin::DigitsOnly(ebox[Postal]->text());
    if (digits.size() != 7) {
        ebox[Barcode]->clear();
        Utility::Alert(FailedSearch);
        // The box keeps what it held, to be typed over: no stand-in figure.
        ebox[Postal]->setText(before);
        Utility::FocusSelectAll(ebox[Postal]);
        return false;
    }
    // The barcode number is made from both address boxes as they now read, so it does not follow
    // an address edited afterwards until this runs again.
    ebox[Barcode]->setText(atena::BarcodeNumber(digits, ebox[Addr1]->text(), ebox[Addr2]->text()));
    ebox[Postal]->setText(atena::PostalBox(digits));
    return true;
}

// Whatever the boxes show is what prints, including changes made by hand after a partner was
// loaded.
atena::AddressBoxes AtenaPrt_frm::boxes() const {
    return {ebox[Postal]->text(), ebox[Addr1]->text(), ebox[Addr2]->text(),
            {ebox[Name1]->text(), ebox[Name2]->text(), ebox[Name3]->text()}};
}

// Clears the failure of the previous issue, so it must come before the first sheet is printed;
// callers test printFailed_ afterwards. False means the user backed out and nothing may be
// printed.
bool AtenaPrt_frm::choosePrinter() {
    printFailed_ = false;
    // A previewed sheet needs no printer.
    if (session_.gPrintPreview) return true;
    Prt_frm choice(this, atenaPrintName(cbox[1]->currentText()), atena::PaperOf(paper()));
    choice.exec();
    return choice.Flag;
}

// Sheets of both kinds end here. A printer error becomes a message and a flag instead of
// travelling on through LabelSheet or the destructor, where an escaping exception would end the
// program.
void AtenaPrt_frm::printSheet(const QStringList &lines) {
    try {
        PrintWithEngine(session_, lines);
    } catch (const std::exception &) {
        printFailed_ = true;
        SystemErrorBox(QStringLiteral("エラーコード：482\nプリンタエラーです。プリンタを正しく接続してください。\n"));
    }
}

void AtenaPrt_frm::IssueAddress() {
    // Only an address with its seven-digit postal code is printed.
    if (!atena::IsPostalBox(ebox[Postal]->text()) && !MakeBarcodeNumber()) return;
    int copies = 1;
    if (paper() == atena::Paper::Labels) {
        const std::optional<Currency> typed = NumberRefusals::typedFigure(Utility::Request(QStringLiteral("枚数を指定してください")));
        // The range is tested on the Currency value before it is narrowed to int. Fractions, 0 and
        // unreadable text are all refused.
        if (!typed || !typed->isWhole() || *typed < Currency(1) || Currency(32767) < *typed) {
            Utility::Alert(QStringLiteral("「枚数」には 1 から 32767 までの数を入力してください。"));
            return;
        }
        copies = int(typed->truncated());
    }
    if (!choosePrinter()) return;  // the boxes and the open sheet stay
    // Labels may print nothing yet: 13 copies on an empty sheet put out one full sheet of 12 and
    // leave the thirteenth label on an open one.
    if (paper() == atena::Paper::Labels) sheet_.place(boxes(), copies);
    else printSheet(atena::EnvelopeLines(paper(), boxes(), barcodePicture()));
    // After a printer error the boxes keep the address, so it can be issued again without
    // retyping.
    if (printFailed_) return;
    ClearAddress();
    cbox[0]->setFocus();
}

// Labels go on from the next free position of a sheet left open by earlier issues. Starting empty,
// 5 partners with 3 copies make 15 labels: one full sheet, and 3 on a second that the closing
// putOut prints.
void AtenaPrt_frm::PrintAddressRange(long torCode, long from, long to, int copies) {
    const QVector<atena::PartnerAddress> partners = atena::RangeAddresses(session_.db(), sourceTable(), torCode, from, to);
    if (partners.isEmpty()) {
        // An empty or reversed range is told before a printer is chosen.
        Utility::Alert(QStringLiteral("指定された範囲に宛名がありません。"));
        return;
    }
    if (!choosePrinter()) return;
    QStringList withoutPostalCode;
    for (const atena::PartnerAddress &partner : partners) {
        // The flag is set while place puts out a full sheet, so a printer error ends the loop
        // before the next partner.
        if (printFailed_) break;
        ShowPartnerAddress(partner);
        const QString digits = Yubin::DigitsOnly(partner.yubin);
        // PostalBox gives an empty text unless there are seven digits, so the label prints without
        // a postal code and the partner's code is collected for the closing message.
        ebox[Postal]->setText(atena::PostalBox(digits));
        if (digits.size() != 7) withoutPostalCode << QString::number(partner.code);
        sheet_.place(boxes(), copies);
    }
    sheet_.putOut();
    ClearAddress();
    if (!withoutPostalCode.isEmpty())
        Utility::Alert(QStringLiteral("郵便番号がないため、郵便番号を印刷しなかったコード：\n") + withoutPostalCode.join(QStringLiteral("、")));
}

void AtenaPrt_frm::lookupPartner() {
    const QString table = sourceTable();
    const bool supplier = table == QLatin1String("Sir");
    // A destination takes two choices, first its customer and then the destination among that
    // customer's. Cancelling either one leaves the code box as it was.
    std::optional<QString> code = Help_frm::choosePartner(this, session_, supplier ? QStringLiteral("Sir") : QStringLiteral("Tor"));
    if (code && table == QLatin1String("Nou")) {
        lookupTorCode_ = code->toLong();
        code = Help_frm::choose(this, session_, QStringLiteral("Nou"), QString::number(lookupTorCode_));
    }
    if (code) ebox[Code]->setText(*code);
}

void AtenaPrt_frm::rangePrinting() {
    // F8 comes here from the keyboard even while the range button is hidden, so the conditions for
    // showing it are tested again.
    if (paper() != atena::Paper::Labels || typedByHand()) return;
    if (const std::optional<AddressRange> range = BetWeenCom_frm::ask(session_, sourceTable(), this))
        PrintAddressRange(range->customer, range->from, range->to, range->labels);
}

// True means the key is used up; false lets the box handle it as ordinary editing.
bool AtenaPrt_frm::boxKey(int box, int key) {
    switch (key) {
    case Qt::Key_F1:
        ClearAddress();
        cbox[0]->setFocus();
        return true;
    case Qt::Key_F8:
        rangePrinting();
        return true;
    case Qt::Key_F6:
        if (box != Code || typedByHand()) return false;
        lookupPartner();
        if (LoadPartner()) Command[0]->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // LoadPartner has already put the focus back on a refused code, so it must not be moved
        // here.
        if (box == Code && !LoadPartner()) return true;
        // The address is filled from the postal code only on Enter, only when the session asks for
        // it, and never over an address already there.
        if (box == Postal && key != Qt::Key_Down && session_.gZipToAddress && ebox[Addr1]->text().trimmed().isEmpty())
            ebox[Addr1]->setText(Utility3::AddrOfZip(session_, Utility::DigitChars(ebox[Postal]->text()), this));
        // A typed address ends with its barcode number; a partner's goes
        // from its code to the button (Down: to the barcode number).
        if (box == Barcode || (!typedByHand() && box == Code && key != Qt::Key_Down))
            Command[0]->setFocus();
        else
            Utility::FocusSelectAll(ebox[box == Name3 || box == Code ? Barcode : box + 1]);
        return true;
    case Qt::Key_Up:
        if (box == Code || (typedByHand() && box == Postal)) cbox[1]->setFocus();
        else Utility::FocusSelectAll(ebox[box == Barcode && typedByHand() ? Name3 : box - 1]);
        return true;
    default:
        return false;
    }
}

void AtenaPrt_frm::listEntered(const QObject *list) {
    // The code box is disabled for hand typing, so entry starts at the postal code.
    if (list == cbox[0]) cbox[1]->setFocus();
    else Utility::FocusSelectAll(ebox[typedByHand() ? Postal : Code]);
}

bool AtenaPrt_frm::eventFilter(QObject *watched, QEvent *event) {
    // Reaching the issue button with a typed address but no barcode number makes the number first.
    // If that fails, the focus goes to the postal box. The event itself is not used up.
    if (event->type() == QEvent::FocusIn && watched == Command[0] && typedByHand() &&
        ebox[Barcode]->text().trimmed().isEmpty() && !ebox[Addr1]->text().trimmed().isEmpty())
        MakeBarcodeNumber();
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto *k = static_cast<QKeyEvent *>(event);
    const int key = dbAccess::TranslateTabKey(k->key(), k->modifiers());
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    for (int i = 0; i < 8; ++i)
        if (watched == ebox[i]) return boxKey(i, key);
    if ((watched == cbox[0] || watched == cbox[1]) && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        listEntered(watched);
        return true;
    }
    if (watched == cbox[1] && key == Qt::Key_Up) {
        cbox[0]->setFocus();
        return true;
    }
    if (key == Qt::Key_F1) {
        ClearAddress();
        cbox[0]->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AtenaPrt_frm::closeEvent(QCloseEvent *event) {
    // Closing need not destroy the widget, so the labels still waiting are printed here rather
    // than left to the destructor.
    sheet_.putOut();
    QWidget::closeEvent(event);
}

}  // namespace zv

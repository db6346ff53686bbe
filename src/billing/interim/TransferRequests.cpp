#include "billing/interim/TransferRequests.h"

#include "billing/invoices/InvoiceAmounts.h"
#include "foundation/NumberMask.h"
#include "ledgers/engine/ClosingBalance.h"
#include "platform/db/Recordset.h"
#include "platform/print/RecordingSurface.h"
#include "print/PB.h"
#include "print/PrintJob.h"
#include "print/FixedTextFit.h"
#include "print/TextFit.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zv::interim {

namespace {

void line(PrintJobState &job, const QString &text) { PB::AddLine(job, text); }

// The bank forms are drawn for A3 (layout 0) and B4 (layout 1) turned.
void paper(PrintJobState &job, int sheet) {
    job.Paper = LayoutPaper{sheet, LayoutPaper::Landscape};
    line(job, QStringLiteral("<PSIZE>%1,%2").arg(sheet).arg(LayoutPaper::Landscape));
}
}  // namespace

LayoutPaper TransferPaper(int layout) { return {layout == 1 ? LayoutPaper::B4 : LayoutPaper::A3, LayoutPaper::Landscape}; }

namespace {


struct Group {
    int x0, y;
};

const QString FormFont = QStringLiteral("ＭＳ 明朝");

// The box a bank's or branch's name is printed in: its line's place on
// the form, the twips a line has before the next field (its blank
// taken), and the height the box gives two lines about that line.
struct NameBox {
    int x, y, room, height;
};

// The name's first half and its second, split at a whole character.
std::pair<QString, QString> halves(const QString &name) {
    qsizetype k = (name.size() + 1) / 2;
    if (k < name.size() && name[k].isLowSurrogate()) ++k;
    return {name.left(k), name.mid(k)};
}

// A bank's or branch's name in its box in the layout's size (the job's
// current one): on the box's line where it fits as far as a text shrinks,
// else on two lines set about the middle of that line, in the largest
// size down to 7 points whose lines fit the box's room and height.
void nameInBox(PrintJobState &job, int points, const NameBox &box, const QString &name) {
    const auto fits = [&](const QString &text, int size) { return print::CutToWidth(text, FormFont, size, box.room) == text; };
    if (fits(name, print::SmallestSize(points))) {
        PB::AddFree(job, box.x, box.y, name);
        return;
    }
    const auto [first, second] = halves(name);
    int size = std::min(points, box.height / 44);  // two lines of an em and a fifth
    while (size > 7 && !(fits(first, size) && fits(second, size))) --size;
    size = std::max(size, 7);
    const int top = box.y + 10 * points - 22 * size;
    PB::AddSize(job, size);
    PB::AddFree(job, box.x, top, first);
    PB::AddFree(job, box.x, top + 24 * size, second);
    PB::AddSize(job, points);
}

// Nine digit boxes per group, 288 twips apart: character k of the text
// in box k, the boxes past the text empty.
void amountGroups(PrintJobState &job, const QString &text, std::initializer_list<Group> groups) {
    for (const Group &g : groups)
        for (int k = 0; k < 9; ++k) PB::AddFree(job, g.x0 + 288 * k, g.y, k < text.size() ? QString(text[k]) : QString());
}

void layout0(PrintJobState &job, const TransferRequest &r, const BankAccount &a, const QString &amount) {
    paper(job, LayoutPaper::A3);
    line(job, QStringLiteral("<FONT>ＭＳ 明朝"));
    PB::AddSize(job, 11);
    line(job, QStringLiteral("<AREA>20880,6480"));
    amountGroups(job, amount, {{3800, 880}, {6960, 2580}, {11740, 2160}, {16520, 2160}});
    line(job, QStringLiteral("<FONT>ＭＳ 明朝"));
    // A long name takes two lines of its box: 9 points in the boxes of
    // 11, 7 in the small copy's, whose boxes are widened to hold five
    // characters a line (its account kind and number further right).
    PB::AddSize(job, 11);
    nameInBox(job, 11, {360, 1800, 1450, 400}, a.bank);
    nameInBox(job, 11, {1920, 1800, 1330, 400}, a.branch);
    PB::AddSize(job, 7);
    nameInBox(job, 7, {7260, 3120, 770, 320}, a.bank);
    nameInBox(job, 7, {8100, 3120, 770, 320}, a.branch);
    PB::AddSize(job, 11);
    nameInBox(job, 11, {10260, 2640, 1270, 400}, a.bank);
    nameInBox(job, 11, {11640, 2640, 970, 400}, a.branch);
    nameInBox(job, 11, {15080, 2640, 1150, 400}, a.bank);
    nameInBox(job, 11, {16340, 2640, 970, 400}, a.branch);
    if (a.kind == 1 || a.kind == 2) {
        const bool ordinary = a.kind == 1;
        const QString word = ordinary ? QStringLiteral("(普通)") : QStringLiteral("(当座)");
        PB::AddSize(job, 11);
        PB::AddFree(job, 3360, 1800, word);
        PB::AddSize(job, 7);
        PB::AddFree(job, 8940, 3120, ordinary ? QStringLiteral("(普)") : word);
        PB::AddSize(job, 11);
        PB::AddFree(job, ordinary ? 12720 : 12840, 2640, word);
        PB::AddSize(job, 11);
        PB::AddFree(job, 17420, 2640, word);
    }
    PB::AddSize(job, 12);
    PB::AddFree(job, 4800, 1800, a.number);
    PB::AddSize(job, 7);
    PB::AddFree(job, 9440, 3120, a.number);
    PB::AddSize(job, 11);
    PB::AddFree(job, 13360, 2640, a.number);
    PB::AddSize(job, 11);
    PB::AddFree(job, 18120, 2640, a.number);
    const QString id = QStringLiteral("ID=980") + QString::number(r.torCode);
    PB::AddFree(job, 5040, 3600, id);
    PB::AddFree(job, 17860, 4080, id);
    PB::AddSize(job, 11);
    PB::AddFree(job, 360, 4020, r.addr1);
    PB::AddFree(job, 360, 4260, r.addr2);
    PB::AddFree(job, 360, 4500, r.namae);
    PB::AddFree(job, 600, 4740, QStringLiteral("phone:") + r.tel);
    PB::AddSize(job, 7);
    PB::AddFree(job, 7320, 3600, r.addr1);
    PB::AddFree(job, 7320, 3840, r.addr2);
    PB::AddSize(job, 8);
    PB::AddFree(job, 7320, 4080, r.namae);
    PB::AddSize(job, 11);
    PB::AddFree(job, 15260, 3120, r.addr1);
    PB::AddFree(job, 15260, 3360, r.addr2);
    PB::AddFree(job, 15260, 3600, r.namae);
    PB::AddFree(job, 15500, 3840, QStringLiteral("phone:") + r.tel);
}

void layout1(PrintJobState &job, const TransferRequest &r, const BankAccount &a, const QString &amount) {
    paper(job, LayoutPaper::B4);
    line(job, QStringLiteral("<FONT>ＭＳ 明朝"));
    PB::AddSize(job, 11);
    line(job, QStringLiteral("<AREA>18240,6000"));
    amountGroups(job, amount, {{440, 1200}, {4620, 1200}, {13640, 1440}});
    line(job, QStringLiteral("<FONT>ＭＳ 明朝"));
    // A long bank's name takes two lines of its box (10 points); a
    // branch's has a line long enough in 11 points or more.
    PB::AddSize(job, 12);
    nameInBox(job, 12, {200, 1680, 1360, 480}, a.bank);
    nameInBox(job, 12, {1680, 1680, 2640, 480}, a.branch);
    nameInBox(job, 12, {4440, 1680, 1200, 480}, a.bank);
    nameInBox(job, 12, {5760, 1680, 3720, 480}, a.branch);
    nameInBox(job, 12, {9600, 1440, 1560, 480}, a.bank);
    nameInBox(job, 12, {11280, 1440, 2240, 480}, a.branch);
    if (a.kind == 1) {
        PB::AddFree(job, 40, 2160, QStringLiteral("○"));
        PB::AddFree(job, 4200, 2160, QStringLiteral("○"));
        PB::AddFree(job, 9400, 1920, QStringLiteral("○"));
    } else if (a.kind == 2) {
        PB::AddFree(job, 520, 2160, QStringLiteral("○"));
        PB::AddFree(job, 4720, 2160, QStringLiteral("○"));
        PB::AddFree(job, 9960, 1920, QStringLiteral("○"));
    }
    PB::AddFree(job, 1920, 2160, a.number);
    PB::AddFree(job, 6000, 2160, a.number);
    PB::AddFree(job, 11520, 1920, a.number);
    PB::AddFree(job, 40, 2680, QStringLiteral("株式"));
    PB::AddFree(job, 4240, 2640, QStringLiteral("株式"));
    PB::AddFree(job, 9540, 2400, QStringLiteral("株式"));
    PB::AddFree(job, 120, 3360, r.namae);
    PB::AddFree(job, 4200, 3360, r.namae);
    PB::AddFree(job, 9000, 3840, r.namae);
    PB::AddFree(job, 10920, 4380, r.tel);
    PB::AddFree(job, 9000, 4680, r.addr1);
    PB::AddFree(job, 9000, 5160, r.addr2);
}

// Where the four parts of the layout-0 form are torn apart, and its right
// edge: a name or address keeps to its own part.
const std::vector<print::RuleDown> PartEdges0 = {{6960, 0, 6480}, {10260, 0, 6480}, {15080, 0, 6480}, {20880, 0, 6480}};

// The job built so far, each text fitted to its room on the form (within
// the parts `edges` divide the form into), run on the recording surface;
// its pages are added to `out`.
void keepPages(PrintJobState &job, print::RecordingSurface &out, const std::vector<print::RuleDown> &edges = {}) {
    print::FitFixedTexts(job, edges);
    PB::RunJob(job);
    const print::RecordedDocument &doc = PB::LastDocument(job);
    for (int p = 0; p < doc.pageCount(); ++p) doc.replayPage(p, out);
}

// Remitter fields of a customer (nouCode 0) or place.
void remitter(db::Database &db, TransferRequest &r) {
    const db::Recordset rs =
        r.nouCode == 0
            ? db.openRecordset(QStringLiteral("SELECT Namae, Tel, Addr1, Addr2 FROM Tor WHERE Code = ?"), {qlonglong(r.torCode)})
            : db.openRecordset(QStringLiteral("SELECT Namae, Tel, Addr1, Addr2 FROM Nou WHERE TorCode = ? AND Code = ?"),
                               {qlonglong(r.torCode), qlonglong(r.nouCode)});
    if (rs.eof()) return;
    r.namae = rs.text(QStringLiteral("Namae"));
    r.tel = rs.text(QStringLiteral("Tel"));
    r.addr1 = rs.text(QStringLiteral("Addr1"));
    r.addr2 = rs.text(QStringLiteral("Addr2"));
}

}  // namespace

BankAccount CompanyAccount(db::Database &db, int n) {
    const db::Recordset com = db.openRecordset(QStringLiteral("SELECT * FROM Com"));
    if (com.eof()) return {};
    const auto text = [&](const char *name) { return com.text(QString::fromLatin1(name) + QString::number(n)); };
    return {text("Bank"), text("Mise"), text("Koza"), int(com.integer(QStringLiteral("Shurui%1").arg(n)))};
}

std::optional<QString> AmountBoxes(const Currency &amount, int width) {
    const QString digits = Utility::FormatMask(amount, QString(width, QLatin1Char('#')));
    if (digits.size() > width) return std::nullopt;
    return digits.rightJustified(width, QLatin1Char(' '));
}

TransferRequests CollectRequests(const Session &session, int getudo, int closingDay, std::optional<long> firstCode,
                                 std::optional<long> lastCode) {
    db::Database &db = session.db();
    QString sql = QStringLiteral("SELECT Code, BankCode FROM Tor WHERE Sime = ?");
    QVariantList params{closingDay};
    if (firstCode) {
        sql += QStringLiteral(" AND Code >= ? AND Code <= ?");
        params << qlonglong(*firstCode) << qlonglong(lastCode.value_or(*firstCode));
    }
    QList<QPair<long, int>> customers;
    db.forEachRow(sql + QStringLiteral(" ORDER BY Code"), params, [&](const db::Recordset &rs) {
        customers << qMakePair(long(rs.integer(QStringLiteral("Code"))), int(rs.integer(QStringLiteral("BankCode"))));
    });
    TransferRequests out;
    for (const auto &[tor, bankCode] : customers) {
        QList<long> accounts{0};
        db.forEachRow(QStringLiteral("SELECT Code FROM Nou WHERE TorCode = ? ORDER BY Code"), {qlonglong(tor)},
                      [&](const db::Recordset &rs) { accounts << long(rs.integer(QStringLiteral("Code"))); });
        for (long nou : accounts) {
            const std::optional<invoices::MonthRow> row = invoices::ReadMonthRow(db, session.gEigCode, tor, nou, getudo);
            if (!row || (nou != 0 && row->seiFlag != 2)) continue;
            TransferRequest r;
            r.torCode = tor;
            r.nouCode = nou;
            r.amount = ledgers::ClosingBalance({row->zenkaigaku, row->kTotal, row->zeigaku, row->nTotal});
            r.account = bankCode == 0 ? 1 : bankCode;
            if (r.amount.isZero()) continue;
            const QString who = nou == 0 ? QStringLiteral("得意先 %1").arg(tor) : QStringLiteral("得意先 %1-%2").arg(tor).arg(nou);
            if (r.account < 1 || r.account > 4) {
                out.skipped << who + QStringLiteral("：振込先口座の番号（%1）が正しくありません。").arg(bankCode);
                continue;
            }
            if (!AmountBoxes(r.amount, 9)) {
                out.skipped << who + QStringLiteral("：金額が振込依頼書の桁数を超えています。");
                continue;
            }
            remitter(db, r);
            out.requests << r;
        }
    }
    return out;
}

print::RecordedDocument PrintRequests(const Session &session, const QList<TransferRequest> &requests, int layout) {
    print::RecordingSurface pages;
    for (const TransferRequest &r : requests) {
        const BankAccount account = CompanyAccount(session.db(), r.account);
        PrintJobState job(PrintOptions::of(session));
        PB::BeginJob(job);
        if (layout == 0)
            layout0(job, r, account, *AmountBoxes(r.amount, 9));
        else
            layout1(job, r, account, *AmountBoxes(r.amount, 9));
        keepPages(job, pages, layout == 0 ? PartEdges0 : std::vector<print::RuleDown>{});
    }
    return pages.document();
}

print::RecordedDocument PrintAmountOnly(const Session &session, const QString &amountText, bool withId, const QString &userId, const QString &note) {
    print::RecordingSurface pages;
    PrintJobState job(PrintOptions::of(session));
    PB::BeginJob(job);
    paper(job, LayoutPaper::A3);
    line(job, QStringLiteral("<FONT>ＭＳ 明朝"));
    PB::AddSize(job, 11);
    line(job, QStringLiteral("<AREA>20880,6480"));
    amountGroups(job, amountText, {{4040, 880}, {7200, 2580}, {11980, 2160}, {16760, 2160}});
    if (withId) PB::AddFree(job, 1080, 3600, QStringLiteral("ID=") + userId);
    PB::AddFree(job, 1080, 2160, note);
    keepPages(job, pages, PartEdges0);
    return pages.document();
}

}  // namespace zv::interim

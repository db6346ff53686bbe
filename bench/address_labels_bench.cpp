// Address printing on a year of 10,000 customers and 120,000 postal
// codes, each measure timed in turn with its reference after both gave
// the same result:
//   a range of 10,000 labels, one per customer, put on the recording
//   surface                     the customers read by one plain query,
//                               each composed into its label and placed
//                               on the sheets, every sheet put on the
//                               surface the same way; the sheets' markup
//                               checked line by line
//   the range's database work   the plain SELECT of the same rows, the
//                               contacts' titles read once, read by field
//                               place into the same addresses, every field
//   the postal code of an address over four levels
//                               the same four plain queries, each level
//                               until one finds one area or several
// Targets: each within 1.5x.

#include "GeneratedYear.h"
#include "OffscreenMain.h"
#include "Paired.h"
#include "SameTables.h"
#include "foundation/Lookups.h"
#include "masters/partners/AddressLabels.h"
#include "masters/partners/AtenaPrt_frm.h"
#include "masters/partners/Yubin.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"
#include "shell/DispatchRegistry.h"
#include "support/FakeDialogs.h"
#include "support/TestServices.h"

#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

using namespace zv;

namespace {

constexpr int Customers = 10000;
constexpr int PostalCodes = 120000;

// Customers 1 to 10,000, every third with a contact, and 120,000 areas.
Session &useYear() {
    return bench::openSharedYear([](db::Database &db) {
        db::Transaction tx(db);
        const std::initializer_list<QPair<QString, QString>> parts{
            {QStringLiteral("customers"), bench::counting(QStringLiteral("seq"), Customers)},
            {QStringLiteral("codes"), bench::counting(QStringLiteral("seq"), PostalCodes)}};
        db.execute(QStringLiteral("INSERT INTO Chi (Code, Namae) VALUES (1, '部長'), (2, '課長')"));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {customers} INSERT INTO Tor (Code, TbnCode, Namae, Tenmei, "
                                              "ChiCode, Ttantou, KeishoCode, Yubin, Addr1, Addr2) "
                                              "SELECT n, 1, '得意先' || n, CASE WHEN n % 2 THEN '本店' ELSE '' END, "
                                              "1 + n % 2, CASE WHEN n % 3 = 0 THEN '担当' || n ELSE '' END, 1 + n % 2, "
                                              "printf('%07d', 1000000 + n * 7), '県' || (n % 47) || '市' || n || '町' "
                                              "|| (n % 9 + 1) || '-' || (n % 20 + 1), '' FROM seq"),
                               parts));
        // Area n: one of 47 prefectures, one of 520 cities in it, town n.
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {codes} INSERT INTO Zip7 (Code, Addr) "
                                              "SELECT 1000000 + n * 7, char(12450 + n % 47) || '県' || "
                                              "char(12450 + n / 47 % 40) || char(12450 + n % 13) || '市' || "
                                              "'町' || n FROM seq"),
                               parts));
        tx.commit();
    });
}

// Each sheet of labels put on the recording surface.
void sheetToSurface(const QStringList &lines) {
    PrintJobState job;
    PB::BeginJob(job);
    for (const QString &line : lines) PB::AddLine(job, line);
    PB::RunJob(job);
}

// The range printed by the screen, each sheet through `printSheet`.
class RangeScreen {
public:
    RangeScreen() : session_(previewing()), screen_(ScreenOpening{session_, QString(), QString()}) {
        screen_.cbox[1]->setCurrentIndex(2);
    }
    void print(const std::function<void(const QStringList &lines)> &printSheet) {
        const test::TestServices sheets({.addressSheets = [&printSheet](const QStringList &lines) {
            printSheet(lines);
            return true;
        }});
        screen_.PrintAddressRange(0, 1, Customers, 1);
    }

private:
    // The year's session with the pages previewed: no printer is asked for.
    static Session previewing() {
        Session s = useYear();
        s.gPrintPreview = -1;
        return s;
    }
    Session session_;
    test::FakeDialogs dialogs_;
    AtenaPrt_frm screen_;
};

// The reference's blank picture where each label's bar code goes.
QString referencePicture() {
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

// The customers of the range in code order, each handed to `take` as an
// address: one query for the rows, the contacts' position titles read
// once.
void forEachAddress(db::Database &db, const std::function<void(const atena::PartnerAddress &)> &take) {
    QHash<qint64, QString> titles;
    db.forEachRow(QStringLiteral("SELECT Code, Namae FROM Chi"), {},
                  [&titles](const db::Recordset &r) { titles.insert(r.valueAt(0).toLongLong(), r.valueAt(1).toString().trimmed()); });
    db.forEachRow(QStringLiteral("SELECT Code, Namae, Tenmei, Yubin, Addr1, Addr2, KeishoCode, ChiCode, Ttantou FROM Tor "
                                 "WHERE Code >= ? AND Code <= ? ORDER BY Code"),
                  {1, Customers}, [&](const db::Recordset &r) {
                      atena::PartnerAddress a;
                      a.code = long(r.valueAt(0).toLongLong());
                      a.namae = r.valueAt(1).toString();
                      a.tenmei = r.valueAt(2).toString();
                      a.yubin = r.valueAt(3).toString().trimmed();
                      a.addr1 = r.valueAt(4).toString().trimmed();
                      a.addr2 = r.valueAt(5).toString().trimmed();
                      a.keishoCode = r.valueAt(6).toInt();
                      a.title = titles.value(r.valueAt(7).toLongLong());
                      a.contact = r.valueAt(8).toString();
                      take(a);
                  });
}

// Reference of the range: each customer read by the plain queries, its
// label composed (name lines with the honorific and the contact's line,
// the postal box) and placed on the sheets.
void plainRangeOfLabels(db::Database &db, const atena::LabelSheet::PutOut &printSheet) {
    atena::LabelSheet sheet(referencePicture(), printSheet);
    forEachAddress(db, [&sheet](const atena::PartnerAddress &a) {
        const QString honorific = options::HonorificText(a.keishoCode);
        const QString contact = atena::ContactLine(a.title, a.contact, honorific);
        sheet.place({atena::PostalBox(Yubin::DigitsOnly(a.yubin)), a.addr1, a.addr2,
                     atena::NameLines(a.namae, a.tenmei, contact, honorific, atena::Paper::Labels)},
                    1);
    });
    sheet.putOut();
}

// The sheets' markup, each line; the bar code picture (a file of each
// side's own) by its name.
QStringList markupOf(const std::function<void(const atena::LabelSheet::PutOut &)> &print) {
    QStringList lines;
    print([&lines](const QStringList &sheet) { lines << sheet; });
    static const QRegularExpression picture(QStringLiteral("[^,>]*BarCode\\.bmp"));
    for (QString &line : lines) line.replace(picture, QStringLiteral("BarCode.bmp"));
    return lines;
}

// Target: the screen's range within 1.5x.
void BM_RangeOfLabelsToTheRecordingSurface(benchmark::State &state) {
    RangeScreen screen;
    db::Database &db = useYear().db();
    if (!bench::sameResults(state,
                            bench::differingRows(markupOf([&](const auto &put) { screen.print(put); }),
                                                 markupOf([&](const auto &put) { plainRangeOfLabels(db, put); }))))
        return;
    bench::runPaired(
        state, 1.5, [&] { screen.print(sheetToSurface); }, [&] { plainRangeOfLabels(db, sheetToSurface); });
    state.counters["labels"] = Customers;
}
BENCHMARK(BM_RangeOfLabelsToTheRecordingSurface)->Unit(benchmark::kMillisecond)->UseRealTime();

QString addressText(const atena::PartnerAddress &a) {
    return QStringList{QString::number(a.code), a.namae, a.tenmei, a.yubin, a.addr1, a.addr2, a.contact, a.title,
                       QString::number(a.keishoCode)}
        .join(QLatin1Char('|'));
}

QStringList addressTexts(const QVector<atena::PartnerAddress> &addresses) {
    QStringList texts;
    for (const atena::PartnerAddress &a : addresses) texts << addressText(a);
    return texts;
}

// Reference of the range's database work: the plain queries read by
// field place into the addresses.
QVector<atena::PartnerAddress> plainRangeAddresses(db::Database &db) {
    QVector<atena::PartnerAddress> addresses;
    forEachAddress(db, [&addresses](const atena::PartnerAddress &a) { addresses << a; });
    return addresses;
}

// The range's database work: one query for the rows, the position titles
// read once. Target: within 1.5x.
void BM_RangeOfLabelsDatabaseWork(benchmark::State &state) {
    db::Database &db = useYear().db();
    const auto program = [&db] { return atena::RangeAddresses(db, QStringLiteral("Tor"), 0, 1, Customers); };
    if (!bench::sameResults(state, bench::differingRows(addressTexts(program()), addressTexts(plainRangeAddresses(db)))))
        return;
    bench::runPaired(
        state, 1.5, [&] { benchmark::DoNotOptimize(program()); },
        [&db] { benchmark::DoNotOptimize(plainRangeAddresses(db)); });
    state.SetItemsProcessed(state.iterations() * Customers);
}
BENCHMARK(BM_RangeOfLabelsDatabaseWork)->Unit(benchmark::kMillisecond)->UseRealTime();

// An address whose town no area has: all four levels are searched, the
// last one (the prefecture and the city's first letter) ending on
// several areas.
const QString Searched = QString(QChar(12450 + 5)) + QStringLiteral("県") + QChar(12450 + 3) + QChar(12450 + 5) +
                         QStringLiteral("市サシ町12-3");

// Reference: at each level the address cut there, the plain query of the
// first two areas containing it; one area is the answer, several or none
// at the last level none.
QString plainPostalCode(db::Database &db) {
    for (int level = 1; level <= 4; ++level) {
        const QString cut = Yubin::CutAddress(Searched, level);
        if (cut.isEmpty()) continue;
        QVariantList codes;
        db.forEachRow(QStringLiteral("SELECT Code FROM Zip7 WHERE Code >= 10000 AND Code <= 9999999 AND Addr LIKE ? "
                                     "ESCAPE '!' ORDER BY Code LIMIT 2"),
                      {QLatin1Char('%') + cut + QLatin1Char('%')}, [&](const db::Recordset &row) { codes << row.valueAt(0); });
        if (codes.size() > 1) return {};
        if (codes.size() == 1) return QString::number(codes.first().toLongLong()).rightJustified(7, QLatin1Char('0'));
    }
    return {};
}

// Target: within 1.5x.
void BM_PostalCodeOverFourLevels(benchmark::State &state) {
    db::Database &db = useYear().db();
    test::FakeDialogs dialogs;
    const auto program = [&db] { return Yubin::FindPostalCode(db, Searched, QString(), 4); };
    if (!bench::sameResults(state, bench::differingRows({program()}, {plainPostalCode(db)}))) return;
    bench::runPaired(
        state, 1.5, [&] { benchmark::DoNotOptimize(program()); }, [&db] { benchmark::DoNotOptimize(plainPostalCode(db)); });
}
BENCHMARK(BM_PostalCodeOverFourLevels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZORVEK_OFFSCREEN_BENCHMARK_MAIN()

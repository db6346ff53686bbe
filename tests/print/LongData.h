#pragma once
// A year whose rows are as long as the screens let them be, for the tests
// that print with the widest data: a 30-character product name, a
// 40-character partner name with a 20-character shop name, 9-digit
// amounts, a 10-digit total and decimal quantities, a set and a line
// without quantity, and both kinds of delivery place (one billed through
// its customer, one invoiced to itself) with slips of their own. The
// partners are addressed all three ways: the customer "御中" on its name
// line, the place billed through it by its contact person ("様" on the
// contact line), the place invoiced to itself "様" on its name line.
// The same year can be made with short names (a fixture that answers
// names() with ShortNames), figures as wide as ever.
// Printing goes to the PDF file of a workstation without printers.

#include "PageReading.h"
#include "PrintTestSupport.h"

#include "foundation/YearFixture.h"
#include "support/CurrentFolder.h"

#include <QTemporaryDir>

#include <ostream>
#include <tuple>

namespace zv::test {

// A product name of the thirty bytes the slip screen takes, with the rare
// forms names are written with, a circled figure and half-width kana; a
// model and a size name of twenty bytes in full-width letters and figures,
// whose ink stands lower and higher than a kanji's.
inline const QString LongProduct = QStringLiteral("特撰吟醸酒髙﨑蔵元限定①ｽﾍﾟｼｬﾙ");
inline const QString LongModel = QStringLiteral("ＹＳ－１８００Ｌ髙﨑");
inline const QString LongSize = QStringLiteral("一升瓶１．８Ｌ×６本");
// Forty characters, more than the masters' twenty bytes hold: full-width
// mostly, with a character beyond the print fonts (𠮷, two UTF-16 units,
// first, so that a name cut to one character is cut between them), the
// rare forms names are written with (髙, 﨑), half-width kana and a
// circled figure.
inline const QString LongPartner = QStringLiteral("𠮷田髙﨑ﾔﾏﾀﾞ商事株式会社大阪北浜本町通中央青果卸売販売事業部第二営業所北館①");
// The partners' shop name as long as the master holds it (twenty bytes:
// ten full-width characters; a print never cuts it), and a name of 10
// characters (a contact person, a staff person, a bank's, the small
// masters').
inline const QString LongShop = QStringLiteral("髙﨑屋北浜地下食品部");
inline const QString LongContact = QStringLiteral("髙﨑営業部長代理北浜");
// An address line and the company's name, 20 characters each.
inline const QString LongAddress = QStringLiteral("大阪府大阪市北区梅田三丁目一番三号第一");
// The company's two address lines as long as its master holds them, the
// second ending in a room number, and its bank and branch.
inline const QString LongCompanyAddress1 = QStringLiteral("大阪府大阪市北区梅田三丁目一番");
inline const QString LongCompanyAddress2 = QStringLiteral("第一髙﨑ビル北館１２３４号室①");
inline const QString LongBank = QStringLiteral("北浜髙﨑信用金庫本店");
inline const QString LongBranch = QStringLiteral("梅田髙﨑支店出張所①");
inline const QString LongCompany = QStringLiteral("有限会社北浜青果卸売大阪中央市場第二支社");
constexpr qlonglong NineDigits = 123456789;
constexpr int LongLines = 12;  // twelve lines of nine digits: a ten-digit total
constexpr long LongSlipNo = 12345678;  // the widest slip number
// The slips of the delivery places: billed through the customer, and
// invoiced to itself.
constexpr long PlaceSlipNo = LongSlipNo + 2;
constexpr long OwnAccountSlipNo = LongSlipNo + 3;
// Each of their slips: two lines of 123,450,527 with 12,345,052 of tax.
constexpr qlonglong PlaceSlipAmount = 246901054;
constexpr qlonglong PlaceSlipTax = 24690104;

// The names a year is made with: the long ones above, which every print
// must fit, or short ones, of an everyday length, which the prints show
// in their own size (a name in its full size keeps to its box and line,
// and clear of the texts under it, as a long one shrunk does).
struct YearNames {
    const char *label;  // the case's name in a test's name
    QString product, partner, shop, contact, address, company;
    QString model, size;                  // a product's model, its sizes' name
    QString companyAddress1, companyAddress2, bank, branch;  // the company's
};
inline void PrintTo(const YearNames &names, std::ostream *out) { *out << names.label; }
inline const YearNames LongNames{"LongNames", LongProduct, LongPartner, LongShop,  LongContact,
                                 LongAddress, LongCompany, LongModel,   LongSize,  LongCompanyAddress1,
                                 LongCompanyAddress2,      LongBank,    LongBranch};
inline const YearNames ShortNames{"ShortNames",
                                  QStringLiteral("吟醸酒"),
                                  QStringLiteral("丸一青果株式会社"),
                                  QStringLiteral("梅田駅前本店"),
                                  QStringLiteral("鈴木一郎"),
                                  QStringLiteral("大阪市北区梅田1-3-1"),
                                  QStringLiteral("有限会社北浜青果"),
                                  QStringLiteral("YS-1800"),
                                  QStringLiteral("1.8L×6"),
                                  QStringLiteral("吹田市江坂町1-23-4"),
                                  QStringLiteral("江坂ビル3F"),
                                  QStringLiteral("北浜信金"),
                                  QStringLiteral("梅田支店")};

// Customer 100 and supplier 200 as the prints address them, with the
// postal codes of the customer, its delivery places and the supplier.
inline Partner addresseeOf(const YearNames &names) {
    return {names.partner, names.shop, names.contact,
            {QStringLiteral("5300001"), QStringLiteral("5300002"), QStringLiteral("5300003")}};
}
inline const Partner LongAddressee = addresseeOf(LongNames);

class LongDataTest : public YearFixture, protected CaughtPrints {
protected:
    // The names the year is made with; the long ones unless a test asks
    // for others.
    virtual const YearNames &names() const { return LongNames; }

    void SetUp() override {
        YearFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        catchPrints({}, folder.filePath(QStringLiteral("config")), folder.filePath(QStringLiteral("PDF")));
        Session &s = yearSession();
        s.services = services();  // the prints read back through the session's record
        s.gDecimalQuantities = 1;
        s.gSlipIssuer = 1;
        s.gInvoiceIssuer = 1;
        s.gListPriceOnSlips = 1;
        company();
        partners();
        products();
        sales();
        otherSlips();
        places();
        monthRows();
        masterRows();
    }
    void TearDown() override {
        releasePrints();
        YearFixture::TearDown();
    }

    // Office 1, the company's name and address at their longest.
    void company() {
        exec("INSERT INTO Eig (Code, Namae, SeikyuNo) VALUES (1, '本店', 100)");
        exec("UPDATE Com SET Kaisya = ?, Yubin = '5410041', Addr1 = ?, Addr2 = ?, Tel = '06-1111-2222', "
             "Fax = '06-1111-3333'",
             {names().company, names().companyAddress1, names().companyAddress2});
        exec("UPDATE Com SET Bank1 = ?, Mise1 = ?, Koza1 = '1234567', Shurui1 = 1",
             {names().bank, names().branch});
    }

    // Customer 100 ("御中", no contact person) and supplier 200 with long
    // names, shop names and addresses; a staff person and a courier.
    void partners() {
        exec("INSERT INTO Tor (Code, Namae, Ryaku, Kana, Tenmei, KeishoCode, Yubin, Addr1, Addr2, Tel, Fax, "
             "Sime, TbnCode, Zeituuchi, BankCode) VALUES (100, ?, ?, ?, ?, 2, '5300001', ?, ?, '06-9999-8888', "
             "'06-9999-7777', 31, 1, 1, 1)",
             {names().partner, names().partner.left(20), names().partner, names().shop, names().address,
              names().address});
        exec("INSERT INTO Tor (Code, Namae, Ryaku, Kana, Tenmei, KeishoCode, Yubin, Addr1, Addr2, Tel, Sime, TbnCode, "
             "BankCode) SELECT 101, Namae, Ryaku, Kana, Tenmei, KeishoCode, Yubin, Addr1, Addr2, Tel, 20, TbnCode, "
             "BankCode FROM Tor WHERE Code = 100");
        exec("INSERT INTO Sir (Code, Namae, Ryaku, Kana, Tenmei, KeishoCode, Yubin, Addr1, Addr2, Sime, SbnCode) "
             "VALUES (200, ?, ?, ?, ?, 2, '5300003', ?, ?, 31, 1)",
             {names().partner, names().partner.left(20), names().partner, names().shop, names().address,
              names().address});
        exec("INSERT INTO Tan (Code, Kana, Namae, Ryaku) VALUES (1, ?, ?, ?)",
             {names().contact, names().contact, names().contact});
        exec("INSERT INTO Tak (Code, Kana, Namae, Ryaku) VALUES (1, ?, ?, ?)",
             {names().contact, names().contact, names().contact});
    }

    // The long product in twelve sizes, each with a June stock of 1,500.5
    // and prices of nine digits.
    void products() {
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, 'ケース')");
        exec("INSERT INTO Mak (Code, Kana, Namae, Ryaku) VALUES (1, ?, ?, ?)",
             {names().contact, names().company, names().contact});
        exec("INSERT INTO Hin (Code, Namae, Ryaku, Kana, PNamae, MakCode, Kata, ZaiFlag) "
             "VALUES ('0000000001001', ?, ?, ?, ?, 1, ?, 1)",
             {names().product, names().product.left(20), names().product, names().product, names().model});
        for (int size = 1; size <= LongLines; ++size) {
            const QString code = QString::asprintf("%013d", size);
            exec("INSERT INTO Siz (HinCode, Code, Namae, STanka, Teika, Uri1, Uri2, Uri3, Uri4, Uri5) "
                 "VALUES ('0000000001001', ?, ?, 98765.43, ?, ?, ?, ?, ?, ?)",
                 {code, names().size, NineDigits, NineDigits, NineDigits, NineDigits, NineDigits, NineDigits});
            exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, TSuu, SSuu, USuu, KSuu) "
                 "VALUES ('0000000001001', ?, 1, 6, 1500.5, 10.5, 3.5, -0.5)",
                 {code});
        }
    }

    // Sales slip 12345678 of 5 June: twelve lines of the widest quantity the slip
    // screen takes, 9,999.5, at 12,345.67: 123,450,527 a line and
    // 1,481,406,324 the slip. Listed for the interim invoices too, as is
    // the month's receipt.
    void sales() {
        exec("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, Tekiyo, TanCode, TakCode, Koguchi, EigCode) "
             "VALUES (?, '2024-06-05', 100, 0, 0, ?, 1, 1, 99, 1)",
             {qlonglong(LongSlipNo), names().product.left(16)});
        for (int eda = 1; eda <= LongLines; ++eda)
            exec("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, UTanka, "
                 "UGaku, STanka, SGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) VALUES (?, ?, 0, "
                 "'2024-06-05', '0000000001001', ?, ?, ?, 1, 9999.5, 12345.67, 123450527, 12345.67, 123450527, 100, 12345052, "
                 "1, 1, 6, 0)",
                 {qlonglong(LongSlipNo), eda, names().product, QString::asprintf("%013d", eda), names().size});
        // A set of two of the long product, given at no charge, and a line
        // of remark alone: no quantity, no price.
        exec("INSERT INTO Hin (Code, Namae, Ryaku, Kana, PNamae, ZaiFlag) VALUES ('0000000002001', ?, ?, ?, ?, 2)",
             {names().product, names().product.left(20), names().product, names().product});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Teika) VALUES ('0000000002001', '0000000000001', ?, ?)",
             {names().size, NineDigits});
        exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu, Gyo) "
             "VALUES ('0000000002001', '0000000000001', '0000000001001', '0000000000001', 2, 1)");
        exec("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, UTanka, UGaku, "
             "TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) VALUES (?, ?, 0, '2024-06-05', '0000000002001', ?, "
             "'0000000000001', ?, 1, 2, 0, 0, 100, 0, 1, 1, 6, 0)",
             {qlonglong(LongSlipNo), LongLines + 1, names().product, names().size});
        exec("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinNamae, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, "
             "ThiFlag) VALUES (?, ?, 0, '2024-06-05', ?, 0, 100, 0, 1, 1, 6, 0)",
             {qlonglong(LongSlipNo), LongLines + 2, names().product});
        exec("INSERT INTO TempDud (Class, Dno, EigCode) VALUES (101, ?, 1)", {qlonglong(LongSlipNo)});
        // A receipt of 10 June with a long remark.
        exec("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, Nnaiyo, NGaku, Getudo, EigCode) "
             "VALUES (?, 1, '2024-06-10', 100, 0, 1, ?, ?, 6, 1)",
             {qlonglong(LongSlipNo + 1), names().product.left(20), NineDigits});
        exec("INSERT INTO TempDud (Class, Dno, EigCode) VALUES (201, ?, 1)", {qlonglong(LongSlipNo + 1)});
    }

    // The same slip as an estimate and a customer order of customer 100,
    // and as a purchase and a purchase order of supplier 200.
    void otherSlips() {
        const QString lines = QStringLiteral(
            "Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, UTanka, UGaku, STanka, SGaku, "
            "ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag");
        for (const char *head : {"Mit", "Dcr"})
            exec(QStringLiteral("INSERT INTO %1 (Dno, Hizuke, TorCode, NouCode, Kubun, Tekiyo, EigCode) "
                                "SELECT Dno, Hizuke, TorCode, NouCode, Kubun, Tekiyo, EigCode FROM Dur")
                     .arg(QLatin1String(head)));
        for (const char *head : {"Dsr", "Dhr"})
            exec(QStringLiteral("INSERT INTO %1 (Dno, Hizuke, SirCode, Kubun, Tekiyo, EigCode) "
                                "SELECT Dno, Hizuke, 200, Kubun, Tekiyo, EigCode FROM Dur")
                     .arg(QLatin1String(head)));
        for (const char *body : {"Mtd", "Dcd"})
            exec(QStringLiteral("INSERT INTO %1 (%2, TorCode) SELECT %2, TorCode FROM Dud").arg(QLatin1String(body), lines));
        for (const char *body : {"Dsd", "Dhd"})
            exec(QStringLiteral("INSERT INTO %1 (%2, SirCode) SELECT %2, 200 FROM Dud").arg(QLatin1String(body), lines));
    }

    // Customer 100's delivery places with long names: place 1 billed
    // through the customer, addressed by its contact person, place 2
    // invoiced to itself, "様"; a slip of two long lines for each, and
    // each place's month rows of its own slip, as the ledger run posts
    // them.
    void places() {
        for (const auto &[code, contact, honorific] : {std::tuple{1, names().contact, 2}, std::tuple{2, QString(), 1}})
            exec("INSERT INTO Nou (TorCode, Code, Kana, Namae, Ryaku, Tenmei, Ntantou, KeishoCode, Yubin, Addr1, Addr2, Tel, "
                 "Fax, SeiFlag) VALUES (100, ?, ?, ?, ?, ?, ?, ?, '5300002', ?, ?, '06-5555-4444', '06-5555-3333', ?)",
                 {code, names().partner, names().partner, names().partner.left(20), names().shop,
                  contact.isEmpty() ? QVariant() : contact, honorific, names().address, names().address, code});
        for (const auto &[dno, nou] : {std::pair{PlaceSlipNo, 1}, std::pair{OwnAccountSlipNo, 2}}) {
            exec("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, Tekiyo, TanCode, EigCode) "
                 "VALUES (?, '2024-06-12', 100, ?, 0, ?, 1, 1)",
                 {qlonglong(dno), nou, names().product.left(16)});
            for (int eda = 1; eda <= 2; ++eda)
                exec("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, UTanka, "
                     "UGaku, STanka, SGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) VALUES (?, ?, 0, "
                     "'2024-06-12', '0000000001001', ?, ?, ?, 1, 9999.5, 12345.67, 123450527, 12345.67, 123450527, 100, "
                     "12345052, 1, 1, 6, 0)",
                     {qlonglong(dno), eda, names().product, QString::asprintf("%013d", eda), names().size});
            exec("INSERT INTO TempDud (Class, Dno, EigCode) VALUES (101, ?, 1)", {qlonglong(dno)});
        }
        exec("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae, NouNamae, SeiFlag, Sime, TbnCode) "
             "VALUES (100, 1, 1, ?, ?, 1, 31, 1), (100, 2, 1, ?, ?, 2, 31, 1)",
             {names().partner, names().partner, names().partner, names().partner});
        for (int getudo : {6, 206}) {
            exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, NTotal, Gaku, HGaku, NGaku, KGaku, "
                 "Zeigaku, KTotal, Genkin) VALUES (100, 1, 1, ?, 0, 0, ?, 0, 0, 0, ?, ?, 0)",
                 {getudo, PlaceSlipAmount, PlaceSlipTax, PlaceSlipAmount + PlaceSlipTax});
            exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, NTotal, Gaku, HGaku, NGaku, KGaku, "
                 "Zeigaku, KTotal, Genkin) VALUES (100, 2, 1, ?, ?, 0, ?, 0, 0, 0, ?, ?, 0)",
                 {getudo, NineDigits * 8, PlaceSlipAmount, PlaceSlipTax, PlaceSlipAmount + PlaceSlipTax});
        }
    }

    // The month rows of customer 100 and supplier 200 for June (month 6)
    // and for the accounting (206): nine-digit amounts, a ten-digit
    // balance. Customer 101, closing on the 20th, owes the widest balance
    // a bank-transfer request takes.
    void monthRows() {
        exec("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae, NouNamae, SeiFlag, Sime, TbnCode) "
             "VALUES (100, 0, 1, ?, '', 0, 31, 1), (101, 0, 1, ?, '', 0, 20, 1)",
             {names().partner, names().partner});
        exec("INSERT INTO Tsi (SirCode, SirNamae, SbnCode, EigCode, Sime) VALUES (200, ?, 1, 1, 31)", {names().partner});
        exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, NTotal, Gaku, HGaku, NGaku, KGaku, "
             "Zeigaku, KTotal) VALUES (101, 0, 1, 6, 999999999, 0, 0, 0, 0, 0, 0, 0)");
        const QVariantList amounts{NineDigits * 8, NineDigits * 3, NineDigits * LongLines, -NineDigits, -NineDigits / 2,
                                   NineDigits, NineDigits * LongLines - NineDigits * 3 / 2, NineDigits};
        for (int getudo : {6, 206}) {
            exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, NTotal, Gaku, HGaku, NGaku, KGaku, "
                 "Zeigaku, KTotal, Genkin) VALUES (100, 0, 1, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
                 QVariantList{getudo} + amounts);
            exec("INSERT INTO TsiD (SirCode, EigCode, Getudo, Zenkaigaku, NTotal, Gaku, HGaku, NGaku, KGaku, "
                 "Zeigaku, KTotal, Genkin) VALUES (200, 1, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
                 QVariantList{getudo} + amounts);
        }
    }

    // One row with the year's names in each of the smaller masters.
    void masterRows() {
        const QVariantList rowNames{names().contact, names().company, names().contact};
        for (const char *insert : {"Bgr (Code", "Bum (BgrCode, Code", "Dai (DaiCode", "Chu (DaiCode, ChuCode",
                                   "Sho (DaiCode, ChuCode, ShoCode", "Cku (Code", "Chi (Code", "Tbn (Code", "Sbn (Code"}) {
            const QString keys = QString::fromLatin1(insert);
            const QString ones = QStringLiteral("1, ").repeated(int(keys.count(QLatin1Char(',')) + 1));
            exec(QStringLiteral("INSERT INTO %1, Kana, Namae, Ryaku) VALUES (%2?, ?, ?)").arg(keys, ones), rowNames);
        }
    }

    QTemporaryDir folder;
    CurrentFolder here{folder.path()};
};

}  // namespace zv::test

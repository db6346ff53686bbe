// F9 and F10 on the customer-side slips (sales, estimates, customer
// orders) check the header alike: a customer with delivery places and
// none chosen is refused, naming the box, with the keys there and nothing
// stored; with a place chosen, or for a customer without places, the slip
// is stored, and F9 on an estimate then shows its quotation.

#include "SlipKeyboardFixture.h"
#include "slips/entry/SlipPrinting.h"
#include "support/TestServices.h"

#include <memory>
#include <optional>

using namespace zv;
using namespace zv::slips;

namespace {

class DeliveryPlaceOnSave : public test::SlipKeyboardFixture {
protected:
    // A new slip of the kind under the number proposed for the customer of
    // class 1, with delivery place `place` chosen (none for 0), the pen on
    // the first line, the keys on the second line.
    void typeSlip(const char *kind, long customer, long place) {
        open(kind);
        enter();
        enter(), enter(), enter();
        choose(1);
        choose(customer);
        enter();
        ASSERT_EQ(focus(), cbox(3));
        if (place) choose(place);
        else enter();
        while (focus() != ebox(4)) enter();
        enter();
        penUpToQuantity();
        while (focus() != row(1).fKubun) enter();
    }
};

TEST_F(DeliveryPlaceOnSave, EveryCustomerSideKindChecksThePlaceAlikeOnF9AndF10) {
    exec("INSERT INTO Tor (Code, TbnCode, Namae, Kana, Zeituuchi, HsuType, Hsu, Sime) "
         "VALUES (12, 1, '海野商店', 'ｳﾐﾉ', 3, 1, 1, 31)");  // no delivery places
    QStringList quotations;
    const auto handOffs = std::make_shared<SlipPrintServices>();
    const test::TestServices printing({.slipPrinting = handOffs});
    SlipPrintServices &s = *handOffs;
    s.showQuotation = [&](const Session &, long dno, QWidget *) { quotations << QString::number(dno); };
    s.choosePrinter = [](QWidget *, const DeliveryLayout &) { return std::optional<PrinterChoice>(); };  // the delivery note not printed
    const struct {
        long customer, place;
        bool stored;
    } cases[] = {{10, 0, false}, {10, 2, true}, {12, 0, true}};
    for (const char *kind : {"Dur", "Mit", "Dcr"}) {
        for (const int saveKey : {Qt::Key_F9, Qt::Key_F10}) {
            for (const auto &c : cases) {
                SCOPED_TRACE(QStringLiteral("%1, %2, customer %3, place %4")
                                 .arg(QString::fromLatin1(kind), saveKey == Qt::Key_F9 ? "F9" : "F10")
                                 .arg(c.customer)
                                 .arg(c.place)
                                 .toStdString());
                ASSERT_NO_FATAL_FAILURE(typeSlip(kind, c.customer, c.place));
                const long number = ebox(0)->text().trimmed().toLong();
                const int before = count(QString::fromLatin1(kind));
                dialogs.alerts.clear();
                quotations.clear();
                key(saveKey);
                if (!c.stored) {
                    EXPECT_EQ(dialogs.alerts, QStringList{"納入先が記入されていません。"});
                    EXPECT_EQ(focus(), cbox(3));
                    EXPECT_EQ(count(QString::fromLatin1(kind)), before);
                    EXPECT_TRUE(quotations.isEmpty());
                    continue;
                }
                EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('|').toStdString();
                EXPECT_EQ(scalar(QStringLiteral("SELECT NouCode FROM %1 WHERE Dno=?").arg(QString::fromLatin1(kind)),
                                 {qlonglong(number)})
                              .toInt(),
                          c.place);
                const bool estimatePrinted = saveKey == Qt::Key_F9 && QString::fromLatin1(kind) == "Mit";
                EXPECT_EQ(quotations, estimatePrinted ? QStringList{QString::number(number)} : QStringList{});
            }
        }
    }
}

}  // namespace

#pragma once
// What an address printing puts on paper: the name lines with the
// honorific, the postal code as "〒nnn-nnnn", the customer-barcode number,
// and the print markup of an envelope or of a sheet of twelve labels
// (2 across, 6 down, from (1440, 1440), 5040 twips across, 2400 down).
// A label sheet that is not full stays open across issues; it is put out
// when it fills or when its owner says so. An address or name line
// longer than its label, or than the envelope's printable width, prints
// smaller, and an address is cut where even three quarters of its size is
// too wide. A name line on a label shrinks as far as it must and is never
// cut; on an envelope only the name is cut, and only in three quarters of
// its size: what follows it after two blanks (the shop name, the
// honorific) prints whole.

#include "print/PrintJob.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

namespace zv::db {
class Database;
}

namespace zv::atena {

// What an address is printed from, read from Tor, Nou or Sir.
struct PartnerAddress {
    long code = 0;
    QString namae, tenmei, yubin, addr1, addr2;
    QString contact;  // the contact person (Ttantou, Ntantou or sTantou)
    QString title;    // the contact's position title (Chi)
    int keishoCode = 0;
};

// The partners of `table` ("Tor", "Nou" of customer `torCode`, "Sir")
// with codes from..to, in code order: one query for the rows, the
// position titles read once.
QVector<PartnerAddress> RangeAddresses(db::Database &db, const QString &table, long torCode, long from, long to);

enum class Paper { BusinessEnvelope = 0, SecondEnvelope = 1, Labels = 2 };
// The sheet each is printed on: the envelopes (長形3号, 角形2号) turned,
// the labels on A4.
LayoutPaper PaperOf(Paper paper);

// The boxes an address prints from.
struct AddressBoxes {
    QString postal;  // "〒nnn-nnnn"; anything else is not printed
    QString addr1;
    QString addr2;
    std::array<QString, 3> names;
};

// The contact line: position title, contact and honorific, two blanks
// apart; empty without a contact.
QString ContactLine(const QString &title, const QString &contact, const QString &honorific);
// The three name lines of a partner: its name, shop name and contact
// line, the honorific where it belongs (on an envelope a shop name goes on
// the name's line, on a label on a line of its own).
std::array<QString, 3> NameLines(const QString &namae, const QString &tenmei, const QString &contactLine,
                                 const QString &honorific, Paper paper);
// The house numbers of an address joined by "-": "本町３丁目１２－５" gives "3-12-5".
QString AddressNumberPart(const QString &address);
// "〒" + three digits + "-" + four digits of a seven-digit code; empty
// for anything that is not seven digits.
QString PostalBox(const QString &digits);
bool IsPostalBox(const QString &text);
// The seven digits followed by the house numbers of both address lines.
QString BarcodeNumber(const QString &digits, const QString &addr1, const QString &addr2);

// The markup of one envelope: AREA, the address from (x0, y0), PUBLISH.
// x0 is 720 for the business envelope and 4800 for the second one.
QStringList EnvelopeLines(Paper paper, const AddressBoxes &address, const QString &barcodePicture);

class LabelSheet {
public:
    // Receives the markup of each sheet put out, AREA to PUBLISH.
    using PutOut = std::function<void(const QStringList &lines)>;
    LabelSheet(QString barcodePicture, PutOut putOut);

    // Places `copies` labels of the address from the next free position;
    // every sheet that fills is put out.
    void place(const AddressBoxes &address, int copies);
    // Puts out the open sheet when it holds a label.
    void putOut();

    static constexpr int Positions = 12;

private:
    QString picture_;
    PutOut putOut_;
    QStringList lines_;
    int last_ = -1;  // the last position filled on the open sheet (0 to 11); -1 when empty
};

}  // namespace zv::atena

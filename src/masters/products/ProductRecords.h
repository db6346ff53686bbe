#pragma once
// The rows of a product (Hin), its sizes (Siz) and a size's office data
// (SizX), read and written by code. Codes passed in and out are in their
// stored form (storedCode); texts are written with one blank for the
// empty text, as every master keeps them. A record is read from a row of
// its fields in the order it declares them, by their places.

#include "platform/Currency.h"

#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace zv::db {
class Database;
class Recordset;
}  // namespace zv::db

namespace zv::products {

struct HinRecord {
    QString Code;
    QString Namae, Kana, PNamae, Ryaku;
    long BgrCode = 0, BumCode = 0;
    long DaiCode = 0, ChuCode = 0, ShoCode = 0;
    long MakCode = 0;
    long Flag = 0;  // ProductRule: 1 ordinary, 2 no discount, 3 minus, 4 weighed; 0 none
    QString Kata;
    long TniCode = 0;
    QString Catalog, HozonNo;
    long ZeiFlag = 0;  // TaxKind: 1 added, 2 included, 3 non-taxable; 0 none
    long PFlag = 0;    // 1 no points, 2 points
    int Point = 0;
    long ZaiFlag = 0;  // 1 stock kept, 2 not kept

    static HinRecord fromRow(const db::Recordset &row);
};

constexpr int Ranks = 5;  // customer ranks A to E

struct SizRecord {
    QString HinCode, Code;
    QString Kana, Namae, Ryaku;
    Currency Teika, ZaikoMin, ZaikoMax;
    long Irikata = 0;  // 1 pieces, 2 cases
    Currency Irisu, Youryo;
    long TniCode = 0, Tn1Code = 0, Tn2Code = 0;
    std::array<Currency, Ranks> Kake{};  // rates of ranks A to E, in percent
    std::array<Currency, Ranks> Uri{};   // prices of ranks A to E
    Currency STanka;

    static SizRecord fromRow(const db::Recordset &row);
};

struct SizXRecord {
    QString HinCode, Code;
    int EigCode = 0;
    Currency ZaikoMin, ZaikoMax;
    long Tn1Code = 0, Tn2Code = 0;

    static SizXRecord fromRow(const db::Recordset &row);
};

std::optional<HinRecord> findHin(db::Database &db, const QString &hinCode);
std::optional<SizRecord> findSiz(db::Database &db, const QString &hinCode, const QString &sizCode);
std::optional<SizXRecord> findSizX(db::Database &db, const QString &hinCode, const QString &sizCode, int eigCode);
// The sizes of a product in code order.
QVector<SizRecord> sizesOf(db::Database &db, const QString &hinCode);
// The first size, of any product, with this size code (a bar code read
// into a product code box names a size).
std::optional<SizRecord> findSizeByCode(db::Database &db, const QString &sizCode);
// Another product than `hinCode` that has a size of this code.
std::optional<QString> otherProductWithSize(db::Database &db, const QString &hinCode, const QString &sizCode);

// Writes a row, adding it or replacing the stored one of the same key.
void writeHin(db::Database &db, const HinRecord &r);
void writeSiz(db::Database &db, const SizRecord &r);
void writeSizX(db::Database &db, const SizXRecord &r);

}  // namespace zv::products

#pragma once
// The closing year of the annual update's tests.

#include "foundation/Session.h"
#include "support/TestData.h"

#include <QDate>

namespace zv::test {

// A year from April 2008 to March 2009 (closing day 20) with one office:
// slips of month 12 and of the carry-over month 13, a customer, a
// supplier and two items with their thirteen month rows.
inline void makeClosingYear(const test::TestData &data) {
    data.makeYear(2008);
    auto db = data.openYear(2008);
    db->execute("UPDATE Com SET SKai = '20080401', EKai = '20090331', Ki = 5, Sime = 20");
    db->execute("INSERT INTO Eig (Code, Namae) VALUES (1, '本社')");
    // Sales: slip 1 wholly in month 13 (three lines), slip 2 in month 12,
    // slip 3 with a line of each, slip 4 without lines.
    for (int dno : {1, 2, 3, 4})
        db->execute("INSERT INTO Dur (Dno, Hizuke, TorCode, Kubun, EigCode) VALUES (?, '2009-03-25', 20, 0, 1)", {dno});
    const auto line = [&](int dno, int eda, int month, const char *day) {
        db->execute("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, SizCode, Suu, UTanka, UGaku, TorCode, ZeiGaku, "
                    "ZeiFlag, EigCode, Getudo, ThiFlag) VALUES (?, ?, 0, ?, 'A', '0', 1, 100, 100, 20, 5, 1, 1, ?, 0)",
                    {dno, eda, QString::fromLatin1(day), month});
    };
    for (int eda : {1, 2, 3}) line(1, eda, 13, "2009-03-25");
    line(2, 1, 12, "2009-03-10");
    line(3, 1, 13, "2009-03-26");
    line(3, 2, 12, "2009-03-11");
    for (int month : {12, 13})
        db->execute("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, NGaku, Getudo, EigCode) "
                    "VALUES (?, 1, '2009-03-22', 20, 0, 1, 50, ?, 1)",
                    {month, month});
    // Customer 10 and supplier 30: month 3 (the last) 1,000 + 500 + 25 - 300.
    db->execute("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae, Nendo, Zan) VALUES (10, 0, 1, '得意先', 2008, 0)");
    db->execute("INSERT INTO Tsi (SirCode, EigCode, SirNamae, Nendo, Zan) VALUES (30, 1, '仕入先', 2008, 0)");
    for (int month = 1; month <= 13; ++month) {
        const bool last = month == 3;
        const QVariantList figures{last ? 1000 : 7, last ? 500 : 11, last ? 25 : 1, last ? 300 : 3};
        db->execute("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, KTotal, Zeigaku, NTotal) "
                    "VALUES (10, 0, 1, ?, ?, 9, ?, ?, ?)",
                    QVariantList{month} + figures);
        db->execute("INSERT INTO TsiD (SirCode, EigCode, Getudo, Zenkaigaku, Gaku, KTotal, Zeigaku, NTotal) "
                    "VALUES (30, 1, ?, ?, 9, ?, ?, ?)",
                    QVariantList{month} + figures);
    }
    // Item B: book stock 40 at the end of month 3, with sales and a shortage.
    for (const char *hin : {"A", "B"}) {
        db->execute("INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, Nendo, Zan) VALUES (?, '0', 1, '品', 2008, 40)",
                    {QString::fromLatin1(hin)});
        for (int month = 1; month <= 13; ++month)
            db->execute("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, USuu, UGaku, SSuu, ZSuu, TSuu, KSuu) "
                        "VALUES (?, '0', 1, ?, 5, 500, 2, ?, ?, 2)",
                        {QString::fromLatin1(hin), month, month == 3 ? 43 : 9, month == 3 ? 40 : 9});
    }
}

// A year of one office from the first day of the month `start` to the
// day before a year later, closing day 20, as the program keeps it:
// customer 10 and item B with their thirteen month rows (the last month
// closing on 1,000 + 500 + 25 - 300 and a book stock of 40 that counts
// every sale of the last calendar month), and one
// posted sales slip dated after the last closing day (month 13): 3 of
// item B to customer 10 at 100, tax 30. The year is named by the
// calendar year of its start.
inline void makeYearStarting(const test::TestData &data, QDate start) {
    const int year = start.year();
    const int first = start.month(), last = first == 1 ? 12 : first - 1;
    const QDate end = start.addYears(1).addDays(-1);
    data.makeYear(year);
    auto db = data.openYear(year);
    db->execute("UPDATE Com SET SKai = ?, EKai = ?, Ki = 5, Sime = 20",
                {start.toString("yyyyMMdd"), end.toString("yyyyMMdd")});
    db->execute("INSERT INTO Eig (Code, Namae) VALUES (1, '本社')");
    db->execute("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae, Nendo, Zan) VALUES (10, 0, 1, '得意先', ?, 0)",
                {year});
    db->execute("INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, Nendo, Zan) VALUES ('B', '0', 1, '品', ?, 40)",
                {year});
    db->execute("INSERT INTO Hin (Code, Namae, Flag, ZeiFlag, ZaiFlag) VALUES ('B', '品', 1, 1, 1)");
    db->execute("INSERT INTO Siz (HinCode, Code, Namae) VALUES ('B', '0', '')");
    for (int month = 1; month <= 13; ++month) {
        const bool closing = month == last;
        db->execute("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, KTotal, Zeigaku, NTotal) "
                    "VALUES (10, 0, 1, ?, ?, 9, ?, ?, ?)",
                    {month, closing ? 1000 : 7, closing ? 500 : 11, closing ? 25 : 1, closing ? 300 : 3});
        db->execute("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, USuu, UGaku, SSuu, ZSuu, TSuu, KSuu) "
                    "VALUES ('B', '0', 1, ?, 5, 500, 2, ?, ?, 2)",
                    {month, closing ? 43 : 9, closing ? 40 : 9});
    }
    const QString day = end.toString(Qt::ISODate);
    db->execute("INSERT INTO Dur (Dno, Hizuke, TorCode, Kubun, NouCode, EigCode) VALUES (1, ?, 10, 0, 0, 1)", {day});
    db->execute("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, SizCode, Suu, UTanka, UGaku, TorCode, "
                "ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) VALUES (1, 1, 0, ?, 'B', '0', 3, 100, 300, 10, 30, 1, 1, 13, 0)",
                {day});
}

// The session of the closing year (no database opened in it).
inline Session closingYearSession() {
    Session closing;
    closing.gYearFolders = -1;
    closing.gNendo = 2008;
    closing.gFiscalStartMonth = 4;
    closing.gFiscalEndMonth = 3;
    closing.gSqlServerMode = 0;
    closing.gEigCode = 1;
    return closing;
}

}  // namespace zv::test

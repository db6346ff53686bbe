#pragma once
// A fiscal year opened for the test's session, and a second connection
// to the same files standing for another workstation.

#include "masters/YearSessionFixture.h"
#include "masters/partners/MasterFields.h"

namespace zv::test {

class PartnerFixture : public YearSessionFixture {
protected:
    void SetUp() override {
        YearSessionFixture::SetUp();
        if (!ready()) return;
        other = engine() == TestEngine::File ? data.openYear(2024) : connectAgain();
    }
    void TearDown() override {
        other.reset();
        YearSessionFixture::TearDown();
    }
    // A slip row naming a partner (and, on the customer side, a delivery
    // destination); receipts and payments need a line number as well.
    void slip(const QString &table, const QString &partnerField, qint64 partner, qint64 nouCode = 0) {
        const bool lines = table == QLatin1String("Dny") || table == QLatin1String("Dsh");
        const bool withNou = partnerField == QLatin1String("TorCode");
        QString sql = QStringLiteral("INSERT INTO %1 (Dno, EigCode, %2%3%4) VALUES (%5, 1, ?%6%7)")
                          .arg(table, partnerField, withNou ? QStringLiteral(", NouCode") : QString(),
                               lines ? QStringLiteral(", Eda") : QString())
                          .arg(++slipNo)
                          .arg(withNou ? QStringLiteral(", ?") : QString(), lines ? QStringLiteral(", 1") : QString());
        QVariantList params{partner};
        if (withNou) params << nouCode;
        exec(sql, params);
    }
    db::DatabasePtr other;
    int slipNo = 0;
};

}  // namespace zv::test

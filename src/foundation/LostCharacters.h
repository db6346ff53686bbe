#pragma once
// A text file for other programs is written in CP932; a character the
// code page cannot carry (𠮷, for one) goes as "?". The file is still
// written: what the other program keys and sums on (codes, dates,
// amounts) always survives, and one name should not withhold every other
// record. The operator is told, place by place, which record and field
// lost which characters, to mend them there or in the other program.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace zv {

class LostCharacters {
public:
    // Notes the characters of `text` CP932 lacks, if any, as lost at the
    // record and field given.
    void note(const QString &record, const QString &field, QStringView text);
    bool isEmpty() const { return count_ == 0; }
    int count() const { return count_; }
    // The places for the operator, the first few of many; empty when
    // nothing was lost.
    QString report() const;

private:
    QStringList places_;  // the first ones
    int count_ = 0;
};

}  // namespace zv

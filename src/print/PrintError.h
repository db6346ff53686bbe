#pragma once
// Errors that end a print run. They carry a number in the style of the
// system's error numbers (5 a bad argument, 6 an overflow, 9 out of
// range, 13 a value of the wrong kind, 91 no owner, 94 a missing value,
// 438 an owner without the call asked for, 3265 a field that does not
// exist) and a description that names the layout line or the column at
// fault. The calling screen reports them (PB::ErrorMessage).

#include <QString>
#include <stdexcept>

namespace zv::print {

namespace printerr {
constexpr int BadArgument = 5;
constexpr int Overflow = 6;
constexpr int OutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int NoOwner = 91;
constexpr int MissingValue = 94;
constexpr int NotAPicture = 481;
constexpr int MemberMissing = 438;
constexpr int UnknownField = 3265;
constexpr int DeviceFailed = 482;
}  // namespace printerr

class PrintError : public std::runtime_error {
public:
    PrintError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int number() const { return number_; }
    const QString &description() const { return description_; }

private:
    int number_;
    QString description_;
};

}  // namespace zv::print

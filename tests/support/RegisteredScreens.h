#pragma once
// The dispatcher's registry as the tests that walk every screen read it:
// the forms registered, and the class each form's registration makes, as
// its code writes it ("ScreenRegistry::add(QStringLiteral("Slip_frm"), ...
// return new Slip_frm(o); })").

#include <QString>
#include <QStringList>

namespace zv::test {

// Every registered form's name, sorted.
QStringList registeredForms();
// The class the form's registration makes, without its namespace; empty
// when no registration of that form in the program's code makes one.
QString registeredClass(const QString &form);

}  // namespace zv::test

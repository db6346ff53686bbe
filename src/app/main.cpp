// Zorvek: the program starts in the current folder, where its path files
// and, on the first run, the empty databases lie.
#include "foundation/Global.h"
#include "foundation/GuardedApplication.h"
#include "print/ExcelOutput.h"
#include "shell/StartUp.h"

#include <QApplication>

int main(int argc, char **argv) {
    zv::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvek"));
    zv::print::connectExcelOutput();
    zv::FormsStartUpUi ui;
    // Start-up makes the program's session; the screens opened from the
    // menu each take a copy of it. It is the program-wide one while code
    // elsewhere still reads it by its old names.
    zv::StartUp startUp(ui, zv::programSession());
    const zv::StartUp::Ending ending = startUp.Form_Load();
    if (ending != zv::StartUp::Ending::MenuShown) return zv::StartUp::ExitCode(ending);
    return app.exec();
}

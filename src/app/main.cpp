// Zorvek: the program starts in the current folder, where its path files
// and, on the first run, the empty databases lie.
#include "foundation/GuardedApplication.h"
#include "print/ExcelOutput.h"
#include "shell/StartUp.h"

#include <QApplication>

int main(int argc, char **argv) {
    zv::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvek"));
    zv::print::connectExcelOutput();
    zv::FormsStartUpUi ui;
    zv::StartUp startUp(ui);
    const zv::StartUp::Ending ending = startUp.Form_Load();
    if (ending != zv::StartUp::Ending::MenuShown) return zv::StartUp::ExitCode(ending);
    return app.exec();
}

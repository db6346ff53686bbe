// Zorvek: the program starts in the current folder, where its path files
// and, on the first run, the empty databases lie.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Zorvek"));
    label.show();
    return app.exec();
}

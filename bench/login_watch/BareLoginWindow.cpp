// The start-up benchmark's reference: what any Qt program showing a
// password window does to start. QApplication, one window with a text and
// a password box, shown.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("パスワードを入力してください。")));
    auto *box = new QLineEdit;
    box->setEchoMode(QLineEdit::Password);
    layout->addWidget(box);
    return window.exec();
}

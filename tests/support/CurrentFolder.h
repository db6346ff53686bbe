#pragma once
// Runs a test in another current folder (the program's folder, where its
// path files lie) and goes back to the previous one at the end.

#include <QDir>
#include <QString>

namespace zv::test {

class CurrentFolder {
public:
    explicit CurrentFolder(const QString &folder) : previous_(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(previous_); }
    CurrentFolder(const CurrentFolder &) = delete;
    CurrentFolder &operator=(const CurrentFolder &) = delete;

private:
    QString previous_;
};

}  // namespace zv::test

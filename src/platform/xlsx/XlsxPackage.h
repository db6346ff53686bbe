#pragma once
// The zip container of an .xlsx file, held in memory: every part by its
// name in the order the file stored them. Reading takes the whole file at
// once; writing gives the bytes of a new container.

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace zv::xlsx {

class Package {
public:
    // False with a reason when the file is missing or no zip container.
    bool read(const QString &path, QString *error);
    bool readBytes(const QByteArray &zip, QString *error);

    bool has(const QString &name) const;
    QByteArray part(const QString &name) const;
    // Replaces the part or adds it at the end.
    void setPart(const QString &name, const QByteArray &bytes);
    void removePart(const QString &name);

    // The container's bytes, every part deflated.
    QByteArray toBytes(QString *error) const;

private:
    std::vector<std::pair<QString, QByteArray>> parts_;
};

}  // namespace zv::xlsx

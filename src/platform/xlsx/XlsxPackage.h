#pragma once
// The zip container of an .xlsx file, held in memory: every part by its
// name in the order the file stored them. Reading takes the whole file at
// once; a container with parts changed is written by changedZip.

#include <QByteArray>
#include <QString>
#include <QStringList>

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

private:
    std::vector<std::pair<QString, QByteArray>> parts_;
};

using Parts = std::vector<std::pair<QString, QByteArray>>;

// How the parts written go in: deflated as small as libzip makes them,
// or stored as they are, for a container read once moments later, where
// deflating costs more than it saves.
enum class Packing { Deflated, Stored };

// The container's bytes with the parts named replaced (or added at the
// end) and the parts listed removed; every other part is copied as it is
// stored, not inflated and deflated again. Empty with a reason on failure.
QByteArray changedZip(const QByteArray &zip, const Parts &replaced, const QStringList &removed, Packing packing,
                      QString *error);

}  // namespace zv::xlsx

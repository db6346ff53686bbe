#pragma once
// A libzip source over a container held in memory that an archive reads
// from and writes its new container into, the two kept apart. libzip's
// own buffer source, written in place, shares the memory it was lent
// with the new container and may free or overwrite it.

#include <QByteArray>

#include <zip.h>

namespace zv::xlsx {

class ZipMemorySource {
public:
    // `stored` (empty: a new archive) must outlive the source.
    explicit ZipMemorySource(const QByteArray &stored);
    ~ZipMemorySource();
    ZipMemorySource(const ZipMemorySource &) = delete;
    ZipMemorySource &operator=(const ZipMemorySource &) = delete;

    // The source to open the archive on; the archive takes it over. Null
    // (with the reason in error()) when libzip could not make it.
    zip_source_t *source() const { return source_; }
    zip_error_t *error() { return &error_; }
    // The container once the archive is closed: the one written, or the
    // stored one when the archive had nothing to write.
    QByteArray result() const { return committed_ ? written_ : stored_; }

private:
    static zip_int64_t call(void *self, void *data, zip_uint64_t length, zip_source_cmd_t command);
    zip_int64_t handle(void *data, zip_uint64_t length, zip_source_cmd_t command);
    // Moves the read or write position as the seek command in `data` asks.
    zip_int64_t seek(qsizetype &position, qsizetype size, void *data, zip_uint64_t length);

    const QByteArray &stored_;
    QByteArray written_;
    qsizetype readAt_ = 0;
    qsizetype writeAt_ = 0;
    bool committed_ = false;
    zip_error_t error_;
    zip_source_t *source_ = nullptr;
};

}  // namespace zv::xlsx

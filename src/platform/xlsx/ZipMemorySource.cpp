/*
 * Answers libzip's source commands out of two byte arrays: reads come from stored_, writes go to
 * written_, each with a position of its own. libzip calls the static function with the object's
 * address, which passes the command on to handle(). The object must therefore stay at its place
 * and outlive the archive opened on it. Committing or removing sets committed_, which makes
 * result() hand out written_.
 */
#include "platform/xlsx/ZipMemorySource.h"

#include <cstring>

namespace zv::xlsx {

ZipMemorySource::ZipMemorySource(const QByteArray &stored) : stored_(stored) {
    // The error has to be initialised first, since creating the source may already report into it.
    zip_error_init(&error_);
    source_ = zip_source_function_create(&ZipMemorySource::call, this, &error_);
}

ZipMemorySource::~ZipMemorySource() {
    zip_error_fini(&error_);
}

zip_int64_t ZipMemorySource::call(void *self, void *data, zip_uint64_t length, zip_source_cmd_t command) {
    return static_cast<ZipMemorySource *>(self)->handle(data, length, command);
}

zip_int64_t ZipMemorySource::seek(qsizetype &position, qsizetype size, void *data, zip_uint64_t length) {
    // Takes the offset and its origin from `data` and checks the target against `size`: from
    // position 10 of 100, an offset of -4 from the current place gives 6. On failure the reason is
    // in error_ and the position stays.
    const zip_int64_t at =
        zip_source_seek_compute_offset(zip_uint64_t(position), zip_uint64_t(size), data, length, &error_);
    if (at < 0)
        return -1;
    position = qsizetype(at);
    return 0;
}

zip_int64_t ZipMemorySource::handle(void *data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
    case ZIP_SOURCE_SUPPORTS:
        // Reading, seeking and writing: every command below.
        return ZIP_SOURCE_SUPPORTS_WRITABLE;
    case ZIP_SOURCE_OPEN:
        readAt_ = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // The last read comes up short: with 100 bytes and readAt_ at 90, a request for 64 gets
        // 10. The next gets 0, which means the end.
        const qsizetype n = std::min(qsizetype(length), stored_.size() - readAt_);
        std::memcpy(data, stored_.constData() + readAt_, size_t(n));
        readAt_ += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(stored_.size());
        // Only fields flagged in `valid` count for libzip, so the size is all this claims to know.
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        // This is how libzip learns the reason after another command returned -1.
        return zip_error_to_data(&error_, data, length);
    case ZIP_SOURCE_SEEK:
        return seek(readAt_, stored_.size(), data, length);
    case ZIP_SOURCE_TELL:
        return readAt_;
    case ZIP_SOURCE_BEGIN_WRITE:
        written_.clear();
        written_.reserve(stored_.size() + 65536);
        writeAt_ = 0;
        return 0;
    case ZIP_SOURCE_WRITE: {
        // Writes after a seek back overwrite: with 100 bytes written, 10 more at position 20 leave
        // the size at 100.
        const qsizetype end = writeAt_ + qsizetype(length);
        if (end > written_.size())
            written_.resize(end);
        std::memcpy(written_.data() + writeAt_, data, size_t(length));
        writeAt_ = end;
        return zip_int64_t(length);
    }
    case ZIP_SOURCE_SEEK_WRITE:
        return seek(writeAt_, written_.size(), data, length);
    case ZIP_SOURCE_TELL_WRITE:
        return writeAt_;
    case ZIP_SOURCE_COMMIT_WRITE:
        committed_ = true;
        return 0;
    case ZIP_SOURCE_ROLLBACK_WRITE:
        written_.clear();
        return 0;
    case ZIP_SOURCE_REMOVE:  // the archive was left without entries
        written_.clear();
        committed_ = true;
        return 0;
    default:
        zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

}  // namespace zv::xlsx

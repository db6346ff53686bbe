/*
 * Unpacks zip containers into memory and builds changed copies of them, through libzip. Package
 * reads every file entry into parts_ in one go, so later lookups touch neither the disk nor
 * libzip. changedZip does not use Package: it opens the given bytes as an archive, queues the
 * removals and replacements, and has the new bytes only once closing the archive has written them.
 * Failures come back as false or as empty bytes, with the reason in *error.
 */
#include "platform/xlsx/XlsxPackage.h"

#include "platform/xlsx/ZipMemorySource.h"

#include <QFile>

#include <zip.h>

#include <memory>

namespace zv::xlsx {

namespace {

QString zipErrorText(zip_error_t *error) {
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

struct ZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};

// The archive written into its source; false with a reason, the archive
// discarded, on failure.
bool closeArchive(zip_t *archive, QString *error) {
    if (zip_close(archive) == 0)
        return true;
    *error = QString::fromLocal8Bit(zip_strerror(archive));
    // A failed zip_close leaves the archive open, so it still has to be discarded, and its message
    // copied before that frees it.
    zip_discard(archive);
    return false;
}

}  // namespace

bool Package::read(const QString &path, QString *error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    return readBytes(file.readAll(), error);
}

bool Package::readBytes(const QByteArray &zip, QString *error) {
    parts_.clear();
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *src = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &ze);
    if (!src) {
        *error = zipErrorText(&ze);
        zip_error_fini(&ze);
        return false;
    }
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(src, ZIP_RDONLY, &ze));
    if (!archive) {
        // libzip takes the source over only when the open succeeds; after a failure it is still
        // ours to free.
        zip_source_free(src);
        *error = zipErrorText(&ze);
        zip_error_fini(&ze);
        return false;
    }
    zip_error_fini(&ze);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // The buffer below is allocated from the unpacked size, so an entry that does not state
        // one ends the read.
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            *error = QString::fromLocal8Bit(zip_strerror(archive.get()));
            return false;
        }
        const QString name = QString::fromUtf8(st.name);
        if (name.endsWith(u'/'))
            continue;  // folder entry
        zip_file_t *f = zip_fopen_index(archive.get(), zip_uint64_t(i), 0);
        if (!f) {
            *error = QString::fromLocal8Bit(zip_strerror(archive.get()));
            return false;
        }
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(f, bytes.data(), st.size);
        // A short read counts as a failure too, since the rest of the buffer would be
        // uninitialized bytes.
        const bool ok = got == zip_int64_t(st.size);
        if (!ok)
            *error = QString::fromLocal8Bit(zip_file_strerror(f));
        zip_fclose(f);
        if (!ok)
            return false;
        parts_.emplace_back(name, std::move(bytes));
    }
    return true;
}

bool Package::has(const QString &name) const {
    for (const auto &p : parts_)
        if (p.first == name)
            return true;
    return false;
}

// The first entry of that name wins. A missing part and an empty one both give empty bytes; has()
// tells them apart.
QByteArray Package::part(const QString &name) const {
    for (const auto &p : parts_)
        if (p.first == name)
            return p.second;
    return {};
}

QByteArray changedZip(const QByteArray &zip, const Parts &replaced, const QStringList &removed, Packing packing,
                      QString *error) {
    // The archive is opened on the bytes as stored (none: a new archive)
    // and writes its new container apart: libzip copies the entries left
    // alone as they are.
    ZipMemorySource memory(zip);
    if (!memory.source()) {
        *error = zipErrorText(memory.error());
        return {};
    }
    zip_error_t ze;
    zip_error_init(&ze);
    zip_t *archive = zip_open_from_source(memory.source(), ZIP_CREATE, &ze);
    if (!archive) {
        *error = zipErrorText(&ze);
        zip_error_fini(&ze);
        zip_source_free(memory.source());
        return {};
    }
    zip_error_fini(&ze);
    auto fail = [&] {
        *error = QString::fromLocal8Bit(zip_strerror(archive));
        zip_discard(archive);
        return QByteArray();
    };
    // Removals come before replacements, so a name in both lists ends up present with its new
    // bytes. A name the archive does not hold is passed over.
    for (const QString &name : removed) {
        const zip_int64_t index = zip_name_locate(archive, name.toUtf8().constData(), 0);
        if (index >= 0 && zip_delete(archive, zip_uint64_t(index)) != 0)
            return fail();
    }
    for (const auto &[name, bytes] : replaced) {
        const QByteArray utf8Name = name.toUtf8();
        // The 0 leaves the bytes with the caller. libzip reads them only on closing, so `replaced`
        // must stay unchanged until closeArchive returns.
        zip_source_t *s = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!s)
            return fail();
        zip_int64_t index = zip_name_locate(archive, utf8Name.constData(), 0);
        // Either call takes the source over only on success. The add also sets index, which the
        // compression call below needs.
        if (index >= 0 ? zip_file_replace(archive, zip_uint64_t(index), s, 0) != 0
                       : (index = zip_file_add(archive, utf8Name.constData(), s, ZIP_FL_ENC_UTF_8)) < 0) {
            zip_source_free(s);
            return fail();
        }
        if (packing == Packing::Stored && zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) != 0)
            return fail();
    }
    // closeArchive discards the archive itself on failure, so fail() must not be used here: it
    // would discard it twice.
    if (!closeArchive(archive, error))
        return {};
    QByteArray result = memory.result();
    if (result.isEmpty())
        *error = QStringLiteral("empty container");
    return result;
}

}  // namespace zv::xlsx

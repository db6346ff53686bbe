#include "platform/xlsx/XlsxPackage.h"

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

QByteArray Package::part(const QString &name) const {
    for (const auto &p : parts_)
        if (p.first == name)
            return p.second;
    return {};
}

void Package::setPart(const QString &name, const QByteArray &bytes) {
    for (auto &p : parts_)
        if (p.first == name) {
            p.second = bytes;
            return;
        }
    parts_.emplace_back(name, bytes);
}

void Package::removePart(const QString &name) {
    std::erase_if(parts_, [&](const auto &p) { return p.first == name; });
}

QByteArray Package::toBytes(QString *error) const {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *out = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!out) {
        *error = zipErrorText(&ze);
        zip_error_fini(&ze);
        return {};
    }
    zip_source_keep(out);  // still ours after the archive is closed
    zip_t *archive = zip_open_from_source(out, ZIP_TRUNCATE, &ze);
    if (!archive) {
        *error = zipErrorText(&ze);
        zip_error_fini(&ze);
        zip_source_free(out);
        zip_source_free(out);
        return {};
    }
    zip_error_fini(&ze);
    for (const auto &[name, bytes] : parts_) {
        zip_source_t *s = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!s || zip_file_add(archive, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) < 0) {
            if (s)
                zip_source_free(s);
            *error = QString::fromLocal8Bit(zip_strerror(archive));
            zip_discard(archive);
            zip_source_free(out);
            return {};
        }
    }
    if (zip_close(archive) != 0) {
        *error = QString::fromLocal8Bit(zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(out);
        return {};
    }
    QByteArray result;
    if (zip_source_open(out) == 0) {
        zip_source_seek(out, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(out);
        zip_source_seek(out, 0, SEEK_SET);
        if (size >= 0) {
            result.resize(qsizetype(size));
            if (zip_source_read(out, result.data(), zip_uint64_t(size)) != size)
                result.clear();
        }
        zip_source_close(out);
    }
    if (result.isEmpty())
        *error = QString::fromLocal8Bit(zip_error_strerror(zip_source_error(out)));
    zip_source_free(out);
    return result;
}

}  // namespace zv::xlsx

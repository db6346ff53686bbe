#include "platform/db/FilePages.h"

#include <QtEndian>

namespace zv::db {

namespace {

constexpr int FileHeaderSize = 100;
constexpr quint32 LogMagic = 0x377f0682;  // the lowest bit: checksums of big-endian words
constexpr quint32 LogVersion = 3007000;
constexpr int LogHeaderSize = 32;
constexpr int FrameHeaderSize = 24;

quint32 word32(const QByteArray &bytes, int at) { return qFromBigEndian<quint32>(bytes.constData() + at); }

// The log's running checksum, carried on over `size` bytes (a multiple of
// eight) read as pairs of 32-bit words in the byte order the log names.
void addChecksum(bool bigEndianWords, const char *bytes, int size, quint32 &s1, quint32 &s2) {
    const auto wordAt = [&](int at) {
        return bigEndianWords ? qFromBigEndian<quint32>(bytes + at) : qFromLittleEndian<quint32>(bytes + at);
    };
    for (int at = 0; at + 8 <= size; at += 8) {
        s1 += wordAt(at) + s2;
        s2 += wordAt(at + 4) + s1;
    }
}

}  // namespace

FilePages::FilePages(const QString &path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly)) return;
    const QByteArray header = file_.read(FileHeaderSize);
    if (header.size() < FileHeaderSize || !header.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return;
    const int size = qFromBigEndian<quint16>(header.constData() + 16);
    const int pageSize = size == 1 ? 65536 : size;
    // A power of two from 512 on, as the format allows.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return;
    pageSize_ = pageSize;
    reserved_ = quint8(header[20]);
    pageCount_ = quint32(file_.size() / pageSize_);
    readLog(path + QStringLiteral("-wal"));
}

void FilePages::readLog(const QString &logPath) {
    log_.setFileName(logPath);
    if (!log_.open(QIODevice::ReadOnly)) return;
    const QByteArray header = log_.read(LogHeaderSize);
    if (header.size() < LogHeaderSize) return;
    const quint32 magic = word32(header, 0);
    if ((magic & ~1u) != LogMagic || word32(header, 4) != LogVersion || word32(header, 8) != quint32(pageSize_)) return;
    const bool bigEndianWords = (magic & 1u) != 0;
    quint32 s1 = 0, s2 = 0;
    addChecksum(bigEndianWords, header.constData(), 24, s1, s2);
    if (s1 != word32(header, 24) || s2 != word32(header, 28)) return;
    // Frames count up to the first one that is not of this log (its salt
    // differs, its checksum does not follow on, it is cut short); of
    // those, what the last commit frame closes.
    QHash<quint32, qint64> uncommitted;
    for (qint64 at = LogHeaderSize;; at += FrameHeaderSize + pageSize_) {
        const QByteArray frame = log_.read(FrameHeaderSize + pageSize_);
        if (frame.size() < FrameHeaderSize + pageSize_ || frame.mid(8, 8) != header.mid(16, 8)) break;
        addChecksum(bigEndianWords, frame.constData(), 8, s1, s2);
        addChecksum(bigEndianWords, frame.constData() + FrameHeaderSize, pageSize_, s1, s2);
        const quint32 number = word32(frame, 0);
        if (s1 != word32(frame, 16) || s2 != word32(frame, 20) || number == 0) break;
        uncommitted.insert(number, at + FrameHeaderSize);
        if (const quint32 pagesAfterCommit = word32(frame, 4); pagesAfterCommit != 0) {
            logged_.insert(uncommitted);
            uncommitted.clear();
            pageCount_ = pagesAfterCommit;
        }
    }
}

QByteArray FilePages::page(quint32 number) const {
    if (number == 0 || number > pageCount_) return {};
    QFile &from = logged_.contains(number) ? log_ : file_;
    const qint64 at = logged_.contains(number) ? logged_.value(number) : qint64(number - 1) * pageSize_;
    if (!from.seek(at)) return {};
    QByteArray bytes = from.read(pageSize_);
    if (bytes.size() != pageSize_) return {};
    return bytes;
}

}  // namespace zv::db

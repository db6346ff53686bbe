#pragma once
// Bytes added to the end of a byte array piece after piece. Room is made
// ahead in large steps and the pieces are copied straight in, which costs
// far less than appending each small piece of XML on its own. While the
// writer lives the array may hold room not yet written; when it goes, the
// array holds just what was written.

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace zv::xlsx {

class ByteWriter {
public:
    explicit ByteWriter(QByteArray &out, qsizetype expected = 0) : out_(out), size_(out.size()) { room(expected); }
    ~ByteWriter() { out_.truncate(size_); }
    ByteWriter(const ByteWriter &) = delete;
    ByteWriter &operator=(const ByteWriter &) = delete;

    // Where the next n bytes (or fewer) go; wroteUpTo takes in those
    // written, up to where they end.
    char *room(qsizetype n) {
        if (out_.size() - size_ < n)
            out_.resize(std::max(size_ + n, 2 * out_.size()));
        return out_.data() + size_;
    }
    void wroteUpTo(const char *end) { size_ = end - out_.constData(); }

    void put(QByteArrayView bytes) {
        if (bytes.isEmpty())
            return;
        std::memcpy(room(bytes.size()), bytes.data(), size_t(bytes.size()));
        size_ += bytes.size();
    }
    void put(char c) {
        *room(1) = c;
        ++size_;
    }
    void putNumber(long long number) {
        constexpr int Digits = 20;
        char *at = room(Digits);
        wroteUpTo(std::to_chars(at, at + Digits, number).ptr);
    }

    // What has been written so far, and going back to an earlier size.
    qsizetype size() const { return size_; }
    void cutTo(qsizetype size) { size_ = std::min(size, size_); }

private:
    QByteArray &out_;
    qsizetype size_;
};

}  // namespace zv::xlsx

#include "foundation/Passwords.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace zv::Passwords {

namespace {

const QString Marker = QStringLiteral("pbkdf2-sha256");
constexpr int Iterations = 100000;
// The counts a stored hash may name. The count is read from the row, so a
// hand-edited row could make the hash cheap to guess or the log-in hang:
// such a row opens nothing.
constexpr int MinIterations = Iterations;
constexpr int MaxIterations = 10 * Iterations;
constexpr int SaltBytes = 16;

// PBKDF2-HMAC-SHA-256, one block (32 bytes).
QByteArray derive(const QString &password, const QByteArray &salt, int iterations) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password.toUtf8());
    mac.addData(salt);
    mac.addData(QByteArray("\x00\x00\x00\x01", 4));
    QByteArray u = mac.result();
    QByteArray out = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int b = 0; b < out.size(); ++b) out[b] = char(out[b] ^ u[b]);
    }
    return out;
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

QString Store(const QString &password) {
    if (password.isEmpty()) return {};
    quint32 words[SaltBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char *>(words), sizeof words);
    return QStringList{Marker, QString::number(Iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(derive(password, salt, Iterations).toBase64())}
        .join(QLatin1Char('$'));
}

bool IsHashed(const QString &stored) { return stored.startsWith(Marker + QLatin1Char('$')); }

namespace {
// The count a hashed row names; 0 when it names none.
int iterationsOf(const QStringList &parts) {
    bool ok = false;
    const int iterations = parts.size() == 4 ? parts[1].toInt(&ok) : 0;
    return ok ? iterations : 0;
}
}  // namespace

bool NeedsRehash(const QString &stored) {
    if (stored.isEmpty()) return false;
    return !IsHashed(stored) || iterationsOf(stored.split(QLatin1Char('$'))) != Iterations;
}

bool Verify(const QString &stored, const QString &typed) {
    if (!IsHashed(stored)) return stored == typed;
    const QStringList parts = stored.split(QLatin1Char('$'));
    const int iterations = iterationsOf(parts);
    if (iterations < MinIterations || iterations > MaxIterations) return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray hash = QByteArray::fromBase64(parts[3].toLatin1());
    return sameBytes(derive(typed, salt, iterations), hash);
}

}  // namespace zv::Passwords

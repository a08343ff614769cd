#include "platform/password/password.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace vorn::password {
namespace {

const QString kMark = QStringLiteral("#1");
constexpr int kSaltBytes = 12;  // 16 characters of base64
constexpr int kHashBytes = 24;  // 32 characters of base64
constexpr int kIterations = 100000;

QByteArray derive(const QString& password, const QByteArray& salt) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              kIterations, kHashBytes);
}

bool sameBytes(const QByteArray& a, const QByteArray& b) {
    // Every byte is looked at whatever the first difference, so the time tells nothing.
    unsigned diff = unsigned(a.size() ^ b.size());
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        diff |= unsigned(quint8(a[i]) ^ quint8(b[i]));
    }
    return diff == 0;
}

}  // namespace

QString hash(const QString& password) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return kMark + QString::fromLatin1(salt.toBase64()) +
           QString::fromLatin1(derive(password, salt).toBase64());
}

bool isHash(const QString& stored) {
    if (stored.size() != kStoredLength || !stored.startsWith(kMark)) {
        return false;
    }
    const QByteArray body = stored.mid(kMark.size()).toLatin1();
    auto decoded = QByteArray::fromBase64Encoding(body, QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == kSaltBytes + kHashBytes;
}

bool matches(const QString& password, const QString& stored) {
    if (!isHash(stored)) {
        return sameBytes(password.toUtf8(), stored.toUtf8());
    }
    const QByteArray salt = QByteArray::fromBase64(stored.mid(2, 16).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(stored.mid(18).toLatin1());
    return sameBytes(derive(password, salt), expected);
}

}  // namespace vorn::password

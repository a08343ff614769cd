#pragma once

// Passwords are kept only as salted, slow hashes (PBKDF2-HMAC-SHA256). A stored hash fits
// a 50-character column: a two-character mark of the scheme, 16 characters of salt and 32
// of hash, in base64.

#include <QString>

namespace vorn::password {

inline constexpr int kStoredLength = 50;

// A new hash of the password with a fresh random salt.
QString hash(const QString& password);
// Whether the stored text is a hash of ours (anything else is a password in the clear,
// as an outside editor may have written it).
bool isHash(const QString& stored);
// Compares in constant time: against the hash, or, for clear text, against the text itself.
bool matches(const QString& password, const QString& stored);

}  // namespace vorn::password

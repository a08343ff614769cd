/*
 * Builds RAR and ZIP archives byte by byte in memory, with entry data stored uncompressed. Both
 * builders share the little-endian writers, the checksum and one fixed timestamp, so equal entries
 * give equal bytes. An entry's declared size can differ from its data, while the packed size and
 * checksum still describe the real bytes.
 */
#include "support/rawarchives.h"

namespace vorn::test {
namespace {

quint32 crc32(const QByteArray& b) {
    quint32 c = 0xFFFFFFFFu;
    for (char ch : b) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k) {
            // The subtraction yields all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
    }
    return ~c;
}

void put16(QByteArray& b, quint32 v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

void put32(QByteArray& b, quint32 v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// The year counts from 1980 in the bits above the month and day, so 44 gives 2024.
constexpr quint32 kDosDate = (44u << 9) | (7u << 5) | 20u;  // 20.07.2024
constexpr quint32 kDosTime = 0;

QByteArray rarBlock(quint8 type, quint16 flags, const QByteArray& rest,
                    const QByteArray& data = {}) {
    QByteArray body;
    body.append(char(type));
    put16(body, flags);
    // The size counts the header's own checksum, type, flags and size fields but not the data: the
    // main block's 6 bytes of rest give 13.
    put16(body, quint16(2 + 1 + 2 + 2 + rest.size()));
    body.append(rest);
    QByteArray out;
    put16(out, crc32(body) & 0xFFFF);
    return out + body + data;
}

}  // namespace

QByteArray storedRar(const std::vector<StoredEntry>& entries) {
    QByteArray out = QByteArray::fromHex("526172211a0700");
    QByteArray main;
    put16(main, 0);
    put32(main, 0);
    out += rarBlock(0x73, 0, main);
    for (const StoredEntry& r : entries) {
        // A negative declared size means the real one.
        const quint64 unpacked =
            r.declaredSize < 0 ? quint64(r.data.size()) : quint64(r.declaredSize);
        const bool large = (unpacked >> 32) != 0;
        QByteArray h;
        put32(h, quint32(r.data.size()));  // packed
        put32(h, quint32(unpacked));
        h.append(char(2));  // made on Windows
        put32(h, crc32(r.data));
        put32(h, (kDosDate << 16) | kDosTime);
        h.append(char(20));    // version to extract
        h.append(char(0x30));  // stored
        put16(h, quint16(r.name.size()));
        put32(h, r.folder ? 0x10 : 0x20);
        if (large) {
            put32(h, 0);  // the high half of the packed size
            put32(h, quint32(unpacked >> 32));
        }
        h.append(r.name);
        // 0x8000 announces data after the header, and 0x100 the two high halves, which must stand
        // before the name.
        out += rarBlock(0x74, quint16(0x8000 | (r.folder ? 0xE0 : 0) | (large ? 0x100 : 0)), h,
                        r.data);
    }
    out += rarBlock(0x7B, 0x4000, {});
    return out;
}

QByteArray storedZip(const std::vector<StoredEntry>& entries) {
    QByteArray out, central;
    for (const StoredEntry& e : entries) {
        // Taken before the local header is written, since the central record must point at its
        // start.
        const quint32 offset = quint32(out.size());
        // Both headers carry this run of fields in the same order, so they cannot disagree.
        auto common = [&](QByteArray& b) {
            put16(b, 20);  // version needed
            put16(b, 0);   // flags
            put16(b, 0);   // stored
            put16(b, kDosTime);
            put16(b, kDosDate);
            put32(b, crc32(e.data));
            put32(b, quint32(e.data.size()));
            put32(b, quint32(e.declaredSize < 0 ? e.data.size() : e.declaredSize));
            put16(b, quint16(e.name.size()));
            put16(b, 0);  // extra
        };
        put32(out, 0x04034b50);
        common(out);
        out += e.name + e.data;
        put32(central, 0x02014b50);
        put16(central, 20);  // made by
        common(central);
        put16(central, 0);  // comment
        put16(central, 0);  // disk
        put16(central, 0);  // internal attributes
        put32(central, e.folder ? 0x10 : 0);
        put32(central, offset);
        central += e.name;
    }
    // The directory's start must be read before it is appended.
    const quint32 at = quint32(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, at);
    put16(out, 0);
    return out;
}

}  // namespace vorn::test

#pragma once

// Archives laid out byte by byte, with whatever entries a test needs (climbing paths,
// absolute paths, Windows separators), in the two formats extraction reads. Entries are
// stored uncompressed.

#include <QByteArray>

#include <vector>

namespace vorn::test {

struct StoredEntry {
    QByteArray name;  // as stored: "dat\kestro-2011.db", "../evil.txt"
    QByteArray data;
    bool folder = false;
    // The unpacked size that the headers give, which a crafted archive sets apart from what
    // its data holds; -1 gives the data's own size. A zip carries 32 bits of it.
    qint64 declaredSize = -1;
};

// A RAR 4 archive, the form that older archives of a data folder have; no free tool writes
// RAR.
QByteArray storedRar(const std::vector<StoredEntry>& entries);
// A zip archive.
QByteArray storedZip(const std::vector<StoredEntry>& entries);

}  // namespace vorn::test

#pragma once

struct sqlite3;

namespace vorn::db {

// Registers on a connection what every connection of the system has: the collation CP1251
// (code page 1251 byte order, trailing blanks ignored), the exact sums vsum (amounts), vsumq (quantities) and vsum6,
// the rounding vround(x, decimals) half away from zero, and vupper/vlower for Cyrillic text.
// False when the engine refused one of them.
bool registerFunctions(sqlite3* handle);

// The collation itself, for tests and sorting in memory: <0, 0, >0.
int compareCp1251(const char* a, int aLen, const char* b, int bLen);

}  // namespace vorn::db

#pragma once

#include <string>
#include <string_view>

struct sqlite3;

namespace vorn::db {

// Registers on a connection what every connection of the system has: the collation CP1251
// (code page 1251 byte order, trailing blanks ignored), the exact sums vsum (amounts), vsumq
// (quantities) and vsum6, the rounding vround(x, decimals) half away from zero, vupper/vlower
// for Cyrillic text, vfold(x), the text as a find or a filter regardless of case compares it
// (text::folded), and vorder(x), the sort key of text in the order of the collation.
// False when the engine refused one of them.
bool registerFunctions(sqlite3* handle);

// The collation itself, for tests and sorting in memory: <0, 0, >0.
int compareCp1251(const char* a, int aLen, const char* b, int bLen);
// The sort key of UTF-8 text: bytes that compare with memcmp as the collation compares the
// texts (trailing blanks dropped; a character of the code page is one byte, any other four),
// ended by a 0 byte so that the keys of several fields can be joined into one.
void appendSortKey(std::string_view utf8, std::string& out);

}  // namespace vorn::db

#include "platform/db/functions.h"

#include "platform/codepage/codepage.h"
#include "platform/db/fixed.h"
#include "platform/text.h"

#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <string>

namespace vorn::db {
namespace {

// Decodes one UTF-8 sequence at p (bounded by end) and returns its code point.
char32_t decodeUtf8(const unsigned char*& p, const unsigned char* end) {
    unsigned char c = *p++;
    if (c < 0x80) {
        return c;
    }
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = c & (0x3F >> extra);
    for (int i = 0; i < extra && p < end; ++i) {
        cp = (cp << 6) | (*p++ & 0x3F);
    }
    return cp;
}

// Order key of one code point: its code page 1251 byte, or past every byte when the
// code page lacks it (so such text still sorts, consistently).
std::uint32_t orderKey(char32_t cp) {
    if (cp < 0x80) {
        return cp;
    }
    // The Cyrillic letters are by far the most common: А..я map straight onto C0..FF.
    if (cp >= 0x0410 && cp <= 0x044F) {
        return cp - 0x0410 + 0xC0;
    }
    if (auto b = codepage::cp1251Byte(cp)) {
        return *b;
    }
    return 0x100 + cp;
}

int trimmedLength(const char* s, int len) {
    while (len > 0 && s[len - 1] == ' ') {
        --len;
    }
    return len;
}

int collateCp1251(void*, int aLen, const void* a, int bLen, const void* b) {
    return compareCp1251(static_cast<const char*>(a), aLen, static_cast<const char*>(b), bLen);
}

struct SumState {
    __int128 units;
    bool any;
};

// The engine's aggregate memory is aligned for 8 bytes only, and a 128-bit sum needs 16: the
// state is copied out of it and back rather than used in place.
SumState loadState(const void* memory) {
    SumState s;
    std::memcpy(&s, memory, sizeof s);
    return s;
}

int scaleOf(sqlite3_context* ctx) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(sqlite3_user_data(ctx)));
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    void* memory = sqlite3_aggregate_context(ctx, sizeof(SumState));
    if (!memory) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    SumState state = loadState(memory);
    SumState* st = &state;
    int t = sqlite3_value_numeric_type(argv[0]);
    if (t == SQLITE_NULL) {
        return;
    }
    std::int64_t factor = fixed_detail::pow10(scaleOf(ctx));
    if (t == SQLITE_INTEGER) {
        st->units += static_cast<__int128>(sqlite3_value_int64(argv[0])) * factor;
    } else {
        // Stored amounts were rounded when written, so this recovers their exact units.
        st->units += std::llround(sqlite3_value_double(argv[0]) * double(factor));
    }
    st->any = true;
    std::memcpy(memory, &state, sizeof state);
}

void sumFinal(sqlite3_context* ctx) {
    void* memory = sqlite3_aggregate_context(ctx, 0);
    const SumState state = memory ? loadState(memory) : SumState{0, false};
    const SumState* st = &state;
    if (!st->any) {
        sqlite3_result_null(ctx);
        return;
    }
    int decimals = scaleOf(ctx);
    std::int64_t factor = fixed_detail::pow10(decimals);
    if (decimals == 0) {
        sqlite3_result_int64(ctx, static_cast<std::int64_t>(st->units));
    } else {
        sqlite3_result_double(ctx, double(st->units) / double(factor));
    }
}

void roundFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    int d = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER && d >= 0) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    }
    sqlite3_result_double(ctx, roundHalfAway(sqlite3_value_double(argv[0]), d));
}

enum class Case { Upper, Lower, Folded };

// The case of text that holds only Latin and the basic Cyrillic letters (the text of
// nearly every row), changed on its UTF-8 bytes without building a string: false when the
// text holds anything else, which the caller changes the long way.
template <Case To>
bool changeCaseQuickly(const unsigned char* p, int len, std::string& out) {
    constexpr bool Upper = To == Case::Upper;
    out.resize(std::size_t(len));
    for (int i = 0; i < len; ++i) {
        unsigned char c = p[i];
        if (c < 0x80) {
            if (Upper ? (c >= 'a' && c <= 'z') : (c >= 'A' && c <= 'Z')) {
                c ^= 0x20;
            }
            out[std::size_t(i)] = char(c);
            continue;
        }
        if (i + 1 >= len || (c != 0xD0 && c != 0xD1)) {
            return false;
        }
        unsigned char n = p[i + 1];
        // D0 80..BF is U+0400..043F, D1 80..9F is U+0440..045F; the capitals are
        // U+0400..042F, the small letters U+0430..045F.
        const int cp = (c == 0xD0 ? 0x400 : 0x440) + (n - 0x80);
        if (n < 0x80 || n > 0xBF || cp > 0x45F) {
            return false;
        }
        int to = cp;
        if (Upper) {
            to = cp >= 0x450 ? cp - 0x50 : cp >= 0x430 ? cp - 0x20 : cp;
        } else {
            to = cp < 0x410 ? cp + 0x50 : cp < 0x430 ? cp + 0x20 : cp;
        }
        if (To == Case::Folded && to == 0x451) {
            to = 0x435;  // ё as е
        }
        out[std::size_t(i)] = char(to < 0x440 ? 0xD0 : 0xD1);
        out[std::size_t(i + 1)] = char(0x80 + (to < 0x440 ? to - 0x400 : to - 0x440));
        ++i;
    }
    return true;
}

template <Case To>
void caseFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    int len = sqlite3_value_bytes(argv[0]);
    std::string quick;
    if (changeCaseQuickly<To>(reinterpret_cast<const unsigned char*>(text), len, quick)) {
        sqlite3_result_text(ctx, quick.data(), int(quick.size()), SQLITE_TRANSIENT);
        return;
    }
    QString s = QString::fromUtf8(text, len);
    QByteArray out = (To == Case::Upper   ? s.toUpper()
                      : To == Case::Lower ? s.toLower()
                                          : text::folded(s))
                         .toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// vorder(x): text as its sort key, so that a sort compares keys made once per row rather
// than calling the collation for every comparison; any other value as it is.
void orderFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    std::string key;
    appendSortKey(std::string_view(p, std::size_t(sqlite3_value_bytes(argv[0]))), key);
    sqlite3_result_blob(ctx, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

void appendSortKey(std::string_view utf8, std::string& out) {
    auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* end = p + trimmedLength(utf8.data(), int(utf8.size()));
    while (p < end) {
        const std::uint32_t k = *p < 0x80 ? *p++ : orderKey(decodeUtf8(p, end));
        if (k >= 1 && k <= 0xFE) {
            out.push_back(char(k));
        } else {
            // Past the single bytes (я, the characters outside the code page, and the
            // rare NUL, which so sorts last): a mark above them all and the key itself.
            const char wide[] = {'\xFF', char((k >> 16) & 0xFF), char((k >> 8) & 0xFF),
                                 char(k & 0xFF)};
            out.append(wide, sizeof wide);
        }
    }
    out.push_back('\0');
}

int compareCp1251(const char* a, int aLen, const char* b, int bLen) {
    aLen = trimmedLength(a, aLen);
    bLen = trimmedLength(b, bLen);
    auto* pa = reinterpret_cast<const unsigned char*>(a);
    auto* pb = reinterpret_cast<const unsigned char*>(b);
    const unsigned char* ea = pa + aLen;
    const unsigned char* eb = pb + bLen;
    while (pa < ea && pb < eb) {
        if (*pa < 0x80 && *pb < 0x80) {
            if (*pa != *pb) {
                return int(*pa) - int(*pb);
            }
            ++pa;
            ++pb;
            continue;
        }
        std::uint32_t ka = orderKey(decodeUtf8(pa, ea));
        std::uint32_t kb = orderKey(decodeUtf8(pb, eb));
        if (ka != kb) {
            return ka < kb ? -1 : 1;
        }
    }
    if (pa < ea) {
        return 1;
    }
    if (pb < eb) {
        return -1;
    }
    return 0;
}

bool registerFunctions(sqlite3* h) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_collation_v2(h, "CP1251", SQLITE_UTF8, nullptr, collateCp1251,
                                          nullptr) == SQLITE_OK;
    // Exact sums: vsum for amounts (two decimals), vsumq for quantities (three), vsum6 for
    // six-decimal rates. The scale rides in the function's user data.
    struct Sum {
        const char* name;
        std::intptr_t scale;
    };
    for (Sum s : {Sum{"vsum", 2}, Sum{"vsumq", 3}, Sum{"vsum6", 6}}) {
        ok = ok && sqlite3_create_function_v2(h, s.name, 1, flags, reinterpret_cast<void*>(s.scale),
                                              nullptr, sumStep, sumFinal, nullptr) == SQLITE_OK;
    }
    ok = ok && sqlite3_create_function_v2(h, "vround", 2, flags, nullptr, roundFunc, nullptr,
                                          nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "vround", 1, flags, nullptr, roundFunc, nullptr,
                                          nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "vupper", 1, flags, nullptr, caseFunc<Case::Upper>,
                                          nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "vlower", 1, flags, nullptr, caseFunc<Case::Lower>,
                                          nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "vfold", 1, flags, nullptr, caseFunc<Case::Folded>,
                                          nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "vorder", 1, flags, nullptr, orderFunc, nullptr,
                                          nullptr, nullptr) == SQLITE_OK;
    return ok;
}

}  // namespace vorn::db

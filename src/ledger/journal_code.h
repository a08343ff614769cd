#pragma once

// The pieces the journals of operations share: a posting side's code text, its collapse by
// level, the netting of a signed sum to a side, and the membership of a journal in a pair's
// list.

#include "platform/db/fixed.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::ledger {

// The fields a side's code text is made of (a posting's side, or an opening balance).
struct CodeFields {
    QString statadm;
    QString razdel;
    QString cstat;
    QString vrash;
    QString kodandop;  // the side's extra code; empty for the budget code of the fields
    QString vidb;
    QString sch;
    QString stat;
};
// 39 characters: administrator "." section, target article (of `cstatSize` characters),
// expense kind; two blanks, budget kind "." synthetic account and group "." operation code;
// two blanks and the article. Each piece takes its width, padded with blanks.
QString codeText(const CodeFields& f, int cstatSize = 10);
// The code text of the years up to 2015, 38 characters: administrator "." section, target
// article (of `cstatSize` characters, 7 in those years) and expense kind; three blanks, budget
// kind "." synthetic account and group "." operation code; three blanks and the article.
QString codeTextUpTo2015(const CodeFields& f, int cstatSize = 7);

enum class Collapse { Full = 1, Grbs = 2, FkFo = 3 };
// The account and the code text at the level; the full level keeps both.
QString collapseAccount(const QString& sch, Collapse level);
QString collapseCodeText(const QString& text, Collapse level);
// The levels of the years up to 2015 on their code text: the operation code of the second
// group becomes "000" at levels 2 and 3; level 3 also drops the article.
QString collapseCodeTextUpTo2015(const QString& text, Collapse level);

// A signed sum as a debit (positive) or a credit (negative); the other side 0.
struct Netted {
    Money debit;
    Money credit;
};
Netted net(Money signedSum);

// Whether journal `zur` is among those the pair's list names ("2/1, 6").
bool inListzur(const QString& listzur, const QString& zur);

// Account tests by character positions.
inline bool begins(const QString& text, const char* prefix) {
    return text.startsWith(QLatin1String(prefix));
}
inline QString group(const QString& sch) {
    return sch.mid(4, 2);
}
// Compared as the tables compare them: trailing blanks do not count.
QString rtrim(const QString& text);
// Whether rtrim could take something off a text: it ends in a blank, a control character or
// any character outside ASCII (some of which are blanks).
bool mayEndInBlank(std::string_view utf8);
// Each sort key's place in the order of the keys; equal keys share a place.
std::vector<std::uint32_t> keyRanks(const std::vector<std::string>& keys);

}  // namespace vorn::ledger

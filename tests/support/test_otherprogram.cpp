// A check by another program gives its verdict only when that program really read the file:
// one that is missing or hangs must leave the check undone, never passed.

#include "support/testsupport.h"

#include <gtest/gtest.h>

using vorn::test::OtherProgram;
using vorn::test::runOtherProgram;
using Verdict = OtherProgram::Verdict;

namespace {

struct Case {
    const char* what;
    QString program;
    QStringList arguments;
    Verdict verdict;
    QString says;
    int timeoutMs = 60000;
};

TEST(OtherProgram, GivesAVerdictOnlyWhenTheProgramRanToItsEnd) {
    const Case cases[] = {
        {"missing", "vorn-no-such-reader", {}, Verdict::NoVerdict, "is not installed"},
        // cat waits for the end of its input, which never comes.
        {"hangs", "cat", {}, Verdict::NoVerdict, "did not finish", 200},
        {"finds a fault", "sh", {"-c", "echo bad cell; exit 1"}, Verdict::Refused, "bad cell"},
        {"crashes", "sh", {"-c", "kill -SEGV $$"}, Verdict::Refused, "crashed"},
        {"accepts", "sh", {"-c", "echo OK"}, Verdict::Accepted, "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OtherProgram r = runOtherProgram(c.program, c.arguments, c.timeoutMs);
        EXPECT_EQ(r.verdict, c.verdict);
        EXPECT_TRUE(r.text.contains(c.says)) << r.text.toStdString();
    }
}

}  // namespace

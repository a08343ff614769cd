// A workstation importing a file of payment orders, driven over a pipe; its write is held
// before the commit, so that the test can end it there as a crash would:
//   open <folder>                  -> ok | fail
//   import <file> <debit> <credit> -> held, then (after "go" or anything else) the number of
//                                     documents written | fail
//   quit
// The accounts are written with "_" in place of their blanks.

#include "../documents/peer_support.h"
#include "treasury/imports/outside_imports.h"

using namespace vorn;

using test::peer::reply;

namespace {

bool command(shell::Session& session, test::peer::Answers&, const QStringList& words) {
    if (words[0] != "import" || words.size() != 4) {
        return false;
    }
    treasury::OutsideImport imp(session, treasury::ImportKind::WorkplacePayments);
    imp.posting = {QString(words[2]).replace(u'_', u' '), QString(words[3]).replace(u'_', u' '),
                   QString()};
    if (!imp.read(words[1])) {
        reply("fail");
        return true;
    }
    imp.beforeCommit = test::peer::heldUntilGo;
    const auto written = imp.write();
    reply(written ? QString::number(*written) : QStringLiteral("fail"));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return test::peer::run(argc, argv, true, command);
}

// A second workstation that makes payment orders of documents not yet saved, driven over a
// pipe:
//   open <folder>          -> ok | fail
//   order <payer>          -> saved <key> | refused <the last message>
//   quit

#include "../documents/peer_support.h"
#include "cashdocs/payment/form_viddok_platpor.h"

using namespace vorn;

using test::peer::reply;

namespace {

bool order(shell::Session& session, test::peer::Answers& answers, const QStringList& words) {
    if (words[0] != "order" || words.size() != 2) {
        return false;
    }
    cashdocs::form_viddok_platpor form(session);
    // The window of a document that is being entered and not saved yet.
    form.Init(std::nullopt, {"1", QDate(2024, 3, 15), Money::fromDouble(100)});
    form.shown.org = words[1];
    form.shown.orgp = "Получатель";
    answers.last.clear();
    if (form.cmdSave()) {
        reply("saved " + QString::number(form.dok_counter));
    } else {
        reply("refused " + answers.last);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return test::peer::run(argc, argv, true, order);
}

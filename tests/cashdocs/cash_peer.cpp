// A second workstation that saves cash orders, driven over a pipe:
//   open <folder>                              -> ok | fail
//   order <receipt|disbursement> <document|new> <number> <person>
//                                              -> saved <key> | refused <the last message>
//   quit

#include "../documents/peer_support.h"
#include "cashdocs/cash/form_viddok_cash.h"

using namespace vorn;

using test::peer::reply;

namespace {

bool order(shell::Session& session, test::peer::Answers& answers, const QStringList& words) {
    if (words[0] != "order" || words.size() != 5) {
        return false;
    }
    const cashdocs::CashKind kind =
        words[1] == "receipt" ? cashdocs::CashKind::Receipt : cashdocs::CashKind::Disbursement;
    std::optional<std::int64_t> document;
    if (words[2] != "new") {
        document = words[2].toLongLong();
    }
    cashdocs::form_viddok_cash form(session, kind);
    documents::PlatPor values;
    values.m_PlatPor_ndp = words[3];
    values.m_PlatPor_ddp = QDate(2024, 3, 15);
    values.m_PlatPor_sumpl = Money::fromDouble(100);
    values.m_PlatPor_give = words[4];
    form.Init(document, values);
    // A stored order's values win at opening; the person is the one typed here.
    form.shown.give = words[4];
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

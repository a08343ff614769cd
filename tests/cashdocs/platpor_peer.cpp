// A second workstation that makes payment orders, driven over a pipe:
//   open <folder>          -> ok | fail
//   order <payer>          -> saved <key> | refused <the last message>
//                             (the window of a document not saved yet)
//   hold <document> <payer> -> opened found | opened none
//                             (the window of a stored document held open)
//   save                   -> saved <key> | refused <the last message>
//                             (the window held open by "hold")
//   quit

#include "../documents/peer_support.h"
#include "cashdocs/payment/form_viddok_platpor.h"

using namespace vorn;

using test::peer::reply;

namespace {

void save(cashdocs::form_viddok_platpor& form, test::peer::Answers& answers) {
    answers.last.clear();
    if (form.cmdSave()) {
        reply("saved " + QString::number(form.dok_counter));
    } else {
        reply("refused " + answers.last);
    }
}

bool order(shell::Session& session, test::peer::Answers& answers, const QStringList& words) {
    // The window that "hold" left open; closed by its save, before the session ends.
    static std::unique_ptr<cashdocs::form_viddok_platpor> held;
    if (words[0] == "order" && words.size() == 2) {
        cashdocs::form_viddok_platpor form(session);
        form.Init(std::nullopt, {"1", QDate(2024, 3, 15), Money::fromDouble(100)});
        form.shown.org = words[1];
        form.shown.orgp = "Получатель";
        save(form, answers);
        return true;
    }
    if (words[0] == "hold" && words.size() == 3) {
        held = std::make_unique<cashdocs::form_viddok_platpor>(session);
        held->Init(words[1].toLongLong(), {"1", QDate(2024, 3, 15), Money::fromDouble(100)});
        held->shown.org = words[2];
        held->shown.orgp = "Получатель";
        reply(held->flag_edit ? "opened found" : "opened none");
        return true;
    }
    if (words[0] == "save" && words.size() == 1 && held) {
        save(*held, answers);
        held.reset();
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    return test::peer::run(argc, argv, true, order);
}

// A second workstation that saves cash orders, driven over a pipe:
//   open <folder>                              -> ok | fail
//   order <receipt|disbursement> <document|new> <number> <person>
//                                              -> saved <key> | refused <the last message>
//   hold <receipt|disbursement> <document> <number> <person>
//                                              -> opened found | opened none
//   save                                       -> saved <key> | refused <the last message>
//                                                 (the window held open by "hold")
//   asked                                      -> the first line of the last message | -
//   invoice <document> nazplat|prim1|rukfio <text>
//                                              -> saved | refused <the last message>
//                                                 (the invoice window on the document's
//                                                 header, one field typed and saved)
//   quit

#include "../documents/peer_support.h"
#include "cashdocs/cash/form_viddok_cash.h"
#include "cashdocs/invoice/form_viddok_sfak.h"

using namespace vorn;

using test::peer::reply;

namespace {

// The window opened on an order, as the words say.
std::unique_ptr<cashdocs::form_viddok_cash> opened(shell::Session& session,
                                                   const QStringList& words) {
    const cashdocs::CashKind kind =
        words[1] == "receipt" ? cashdocs::CashKind::Receipt : cashdocs::CashKind::Disbursement;
    std::optional<std::int64_t> document;
    if (words[2] != "new") {
        document = words[2].toLongLong();
    }
    auto form = std::make_unique<cashdocs::form_viddok_cash>(session, kind);
    documents::PlatPor values;
    values.m_PlatPor_ndp = words[3];
    values.m_PlatPor_ddp = QDate(2024, 3, 15);
    values.m_PlatPor_sumpl = Money::fromDouble(100);
    values.m_PlatPor_give = words[4];
    form->Init(document, values);
    // A stored order's values win at opening; the person is the one typed here.
    form->shown.give = words[4];
    return form;
}

void save(cashdocs::form_viddok_cash& form, test::peer::Answers& answers) {
    answers.last.clear();
    if (form.cmdSave()) {
        reply("saved " + QString::number(form.dok_counter));
    } else {
        reply("refused " + answers.last);
    }
}

bool order(shell::Session& session, test::peer::Answers& answers, const QStringList& words) {
    // The window that "hold" left open; closed by its save, before the session ends.
    static std::unique_ptr<cashdocs::form_viddok_cash> held;
    if (words[0] == "order" && words.size() == 5) {
        save(*opened(session, words), answers);
        return true;
    }
    if (words[0] == "hold" && words.size() == 5) {
        held = opened(session, words);
        reply(held->m_Edit ? "opened found" : "opened none");
        return true;
    }
    if (words[0] == "save" && words.size() == 1 && held) {
        save(*held, answers);
        held.reset();
        return true;
    }
    if (words[0] == "invoice" && words.size() >= 4) {
        cashdocs::form_viddok_sfak form(session);
        form.Init(words[1].toLongLong());
        const QString text = words.mid(3).join(u' ');
        if (words[2] == "nazplat") {
            form.shown.nazplat = text;
        } else if (words[2] == "prim1") {
            form.shown.prim1 = text;
        } else if (words[2] == "rukfio") {
            form.shown.rukfio = text;
        } else {
            return false;
        }
        answers.last.clear();
        reply(form.cmdSave() ? QStringLiteral("saved") : "refused " + answers.last);
        return true;
    }
    if (words[0] == "asked" && words.size() == 1) {
        reply(answers.last.isEmpty() ? QStringLiteral("-") : answers.last.section(u'\r', 0, 0));
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    return test::peer::run(argc, argv, true, order);
}

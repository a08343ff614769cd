// A second workstation's payment-file export dialog on the same account, driven over a pipe:
//   open <folder>                   -> ok | fail
//   dialog                          -> ok (the dialog opened on the stored account)
//   save <office code> <budget>     -> ok | fail (Save of the register; the day has no orders)
//   quit

#include "../documents/peer_support.h"
#include "treasury/payfiles/form_select_list.h"

using namespace vorn;

using test::peer::reply;

namespace {

std::unique_ptr<treasury::form_select_list> dialog;

bool command(shell::Session& session, test::peer::Answers& answers, const QStringList& words) {
    if (words[0] == "dialog") {
        dialog = std::make_unique<treasury::form_select_list>(treasury::form_select_list::Services{
            session.database(), session.oorg, session.oadm, session.pub, answers,
            [] { return QDate(2024, 3, 11); }, session.database().folder()});
        reply(dialog->accountIndex() >= 0 ? "ok" : "fail");
        return true;
    }
    if (words[0] == "save" && words.size() == 3 && dialog) {
        dialog->setTreasuryCode(words[1]);
        dialog->header().setValue(treasury::form_file_settings::NameBug, words[2]);
        dialog->chapter = QStringLiteral("075");
        dialog->save();
        reply(answers.last.contains(QStringLiteral("нет платежек")) ? "ok" : "fail");
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const int code = test::peer::run(argc, argv, false, command);
    (void)dialog.release();  // it belonged to the session that run() has closed already
    return code;
}

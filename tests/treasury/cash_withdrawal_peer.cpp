// A second workstation saving a new cash-withdrawal request of organisation 5, driven over a
// pipe:
//   save <number>   -> <the request's key> | clash | fail
//   quit

#include "../documents/peer_support.h"
#include "treasury/cashrequests/form_rf_add_platp.h"

using namespace vorn;

using test::peer::reply;

namespace {

bool command(shell::Session& session, test::peer::Answers& answers, const QStringList& words) {
    if (words[0] != "save" || words.size() != 2) {
        return false;
    }
    treasury::form_rf_add_platp editor(session, {});
    if (!editor.open({})) {
        reply("fail");
        return true;
    }
    editor.header.Num_ZVK = words[1];
    editor.header.Check_Ser = QStringLiteral("ВГ");
    editor.header.Check_Nom = QStringLiteral("9");
    editor.header.Name_Isp = QStringLiteral("Сидорова");
    const auto key = editor.save();
    if (key) {
        reply(QString::number(*key));
    } else {
        reply(answers.last.contains(QStringLiteral("таким номером")) ? QStringLiteral("clash")
                                                                     : QStringLiteral("fail"));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return test::peer::run(argc, argv, true, command);
}

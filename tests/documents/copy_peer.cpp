// A second workstation that copies documents on a shared database, driven over a pipe:
//   open <folder>                 -> ok | fail
//   copy <source> <number>        -> copied <counter> | refused <the last message>
//   hold <source> <number>        -> held, once the copy has written everything but its
//                                    commit; then "go" lets it commit (its reply follows as
//                                    for copy) and "fail" breaks it
//   quit

#include "documents/form_enterdoc_signature.h"
#include "peer_support.h"
#include "shell/services/cls_document.h"
#include "shell/services/session.h"

using namespace vorn;

using test::peer::reply;

namespace {

bool copy(shell::Session& session, test::peer::Answers& answers, const QStringList& words) {
    const QString command = words[0];
    if ((command != "copy" && command != "hold") || words.size() != 3) {
        return false;
    }
    shell::cls_Document source(session.database());
    source.FillValues(true, words[1].toLongLong());
    source.Set_d_datdok(QDate(2024, 3, 15));
    source.Set_d_numdok(words[2]);
    documents::form_enterdoc_signature dialog(session);
    dialog.Init(source);
    if (command == "hold") {
        dialog.beforeCommit = test::peer::heldUntilGo;
    }
    answers.last.clear();
    if (dialog.cmdNext()) {
        reply("copied " + QString::number(*dialog.m_tmp_copy_doc_newcounter));
    } else {
        reply("refused " + answers.last);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return test::peer::run(argc, argv, false, copy);
}

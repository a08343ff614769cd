// A second workstation that writes documents on a shared database, driven over a pipe:
//   open <folder>            -> ok | fail
//   write <kind> <number>    -> written <counter> | refused <the last message>
//   hold <kind> <number>     -> held, once the write has done everything but its commit;
//                               then "go" lets it commit (its reply follows as for write)
//                               and "fail" breaks it
//   propose <kind>           -> proposed <number>, as the kind field of a new document would
//   rename <counter> <text>  -> renamed
//   delete <counter>         -> deleted | kept, through the journal's delete
//   holddelete <counter>     -> held, once the delete has done everything but its commit;
//                               then "go" or "fail" as for hold
//   edit <counter>           -> opened | refused, the editor opened on the document
//   content <text>           -> set, the open editor's content
//   save                     -> saved | refused <the last message>, the open editor's save
//   quit

#include "documents/document_write.h"
#include "documents/form_enterdoc_new.h"
#include "documents/form_enteroper.h"
#include "documents/numbering.h"
#include "peer_support.h"
#include "shell/services/session.h"

using namespace vorn;

using test::peer::reply;

namespace {

// The editor that "edit" opened, until the next "edit".
std::unique_ptr<documents::form_enteroper> editor;

bool commands(shell::Session& session, test::peer::Answers& answers, const QStringList& words) {
    const QString command = words[0];
    if (command == "edit" && words.size() == 2) {
        editor = std::make_unique<documents::form_enteroper>(session);
        const bool opened = editor->Init(words[1].toLongLong()) && !editor->m_error_flag();
        reply(opened ? "opened" : "refused");
        return true;
    }
    if (command == "content" && words.size() >= 2 && editor) {
        editor->header.soder = QStringList(words.mid(1)).join(' ');
        reply("set");
        return true;
    }
    if (command == "save" && words.size() == 1 && editor) {
        reply(editor->cmdDokSave() ? QStringLiteral("saved") : "refused " + answers.last);
        return true;
    }
    if ((command == "write" || command == "hold") && words.size() == 3) {
        documents::WorkingLists lists(session.database(), session.pub);
        lists.create();
        documents::Operation op;
        op.schd = "201 11 510";
        op.schk = "401 10 172";
        op.sumop = Money::fromWhole(10);
        op.vidb = "1";
        lists.insert(op);
        documents::DocumentWrite write(session.database(), session.pub, session.oerror,
                                       session.oadm, session.oorg, answers, lists);
        if (command == "hold") {
            write.beforeCommit = test::peer::heldUntilGo;
        }
        documents::WriteRequest r;
        r.header = {words[1], words[2], "from the other workstation", QDate(2024, 3, 15),
                    QDate(2024, 3, 15)};
        auto out = write.check(r);
        if (out.ok()) {
            out = write.write(r);
        }
        if (out.result == documents::WriteOutcome::Result::Written) {
            reply("written " + QString::number(out.counter));
        } else {
            reply("refused " + answers.last);
        }
        return true;
    }
    if (command == "propose" && words.size() == 2) {
        documents::DocumentNumbering numbering(session.database(), session.pub, session.oadm);
        documents::DocumentNumbering::KindAsk ask;
        ask.koddok = words[1];
        ask.workingDate = QDate(2024, 3, 15);
        reply("proposed " + numbering.kindRule(ask).value_or(QString()));
        return true;
    }
    if (command == "rename" && words.size() == 3) {
        session.database().exec(u"UPDATE documents SET soder = ? WHERE counter = ?",
                                {words[2], words[1].toLongLong()});
        reply("renamed");
        return true;
    }
    if ((command == "delete" || command == "holddelete") && words.size() == 2) {
        documents::form_enterdoc_new journal(session);
        if (command == "holddelete") {
            journal.beforeCommit = test::peer::heldUntilGo;
        }
        reply(journal.cmdDelete(words[1].toLongLong()) ? "deleted" : "kept");
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    return test::peer::run(argc, argv, true, commands);
}

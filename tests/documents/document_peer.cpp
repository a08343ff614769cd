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
//   keepinserting            -> inserting, once the first of its single-row writes is in;
//                               it goes on writing until the next line comes, then
//                               inserted <count> longest <ms>
//   quit

#include "documents/document_write.h"
#include "documents/form_enterdoc_new.h"
#include "documents/form_enteroper.h"
#include "documents/numbering.h"
#include "peer_support.h"
#include "shell/services/session.h"

#include <QElapsedTimer>

#include <poll.h>

#include <algorithm>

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
    if (command == "keepinserting" && words.size() == 1) {
        // One row at a time, each its own write, until the next line comes; "inserting" once
        // the first is in. The longest of the writes is what another workstation's large
        // write made this one wait.
        long long count = 0;
        double longest = 0;
        for (;;) {
            QElapsedTimer t;
            t.start();
            if (!session.database().insert(u"documents",
                                           {{"c_org", 5}, {"koddok", "01"}, {"numdok", "peer"}})) {
                reply("failed " + answers.last);
                return true;
            }
            longest = std::max(longest, double(t.nsecsElapsed()) / 1e6);
            if (++count == 1) {
                reply("inserting");
            }
            // A pause between writes, as a workstation's user makes, that lets the others in.
            pollfd in{0, POLLIN, 0};
            if (poll(&in, 1, 2) > 0) {
                test::peer::nextLine();
                reply(QStringLiteral("inserted %1 longest %2").arg(count).arg(longest, 0, 'f', 1));
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    return test::peer::run(argc, argv, true, commands);
}

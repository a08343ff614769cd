// A second workstation entering a new payment document with its cash expense request, driven
// over a pipe:
//   open <folder>   -> ok | fail
//   new             -> <the document's unsaved key> <the request's key>
//   save            -> <the document's counter> | fail
//   cancel          -> ok
//   quit

#include "../documents/peer_support.h"
#include "documents/form_enteroper.h"
#include "treasury/requests/form_print_24_zr.h"

using namespace vorn;

using test::peer::reply;

namespace {

std::unique_ptr<documents::form_enteroper> editor;

bool command(shell::Session& session, test::peer::Answers&, const QStringList& words) {
    const QString what = words[0];
    if (what == "new") {
        editor = std::make_unique<documents::form_enteroper>(session);
        if (!editor->Init(0)) {
            reply("fail");
            return true;
        }
        editor->header.koddok = "24";
        editor->header.numdok = "9";
        editor->header.datecreate = QDate(2024, 3, 4);
        editor->header.datdok = QDate(2024, 3, 5);
        documents::Operation op;
        op.schd = "401 20 241";
        op.schk = "201 11 610";
        op.sumop = Money::fromWhole(50);
        op.stat = "241";
        op.vidb = "1";
        editor->lists().insert(op);
        editor->refresh_list();
        treasury::form_print_24_zr request(session);
        request.Init(editor->printKey, true, "9", QDate(2024, 3, 5), {});
        request.header.NOM_BO = QStringLiteral("их");
        const auto key = request.cmdSave();
        editor->m_doc_print_24_zr = key.value_or(-1);
        reply(QString::number(editor->printKey) + " " + QString::number(key.value_or(-1)));
        return true;
    }
    if (!editor) {
        return false;
    }
    if (what == "save") {
        const bool saved = editor->cmdDokSave();
        reply(saved ? QString::number(editor->result().m_return_value) : QStringLiteral("fail"));
        editor.reset();
        return true;
    }
    if (what == "cancel") {
        editor->cmdDokCancel();
        editor.reset();
        reply("ok");
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const int code = test::peer::run(argc, argv, true, command);
    // An editor left open belonged to the session that run() has closed already.
    (void)editor.release();
    return code;
}

#include "materials/movement/form_call_dvimat.h"

#include "documents/operation_copy.h"
#include "materials/movement/operation_lines.h"
#include "shell/services/session.h"

namespace vorn::materials {

CallDvimatOutcome form_call_dvimat(shell::Session& session, std::int64_t lId,
                                   const QString& lOpenVariant, const DvimatEditor& editor,
                                   const std::function<bool()>& beforeCommit) {
    CallDvimatOutcome out;
    if (lOpenVariant == u"N" || lId == 0 || !editor) {
        return out;
    }
    const auto stored = readStoredOperation(session, lId);
    if (!stored) {
        return out;
    }
    DviMatCall call;
    call.oDocument.emplace(session.database());
    call.oDocument->Init(stored->request.doc_counter, lId);
    call.oDocument->FillValues(false, stored->request.doc_counter, lId);
    const documents::Operation& op = stored->operation();
    call.m_what_run_of_dvimat = documents::dvimatMode(op.schd, op.schk);
    call.lId_FromCallDvimat = lId;
    call.tmpEditMat = editorRows(*stored);
    out.opened = true;
    const DviMatResult result = editor(std::move(call));
    if (!result.saved) {
        return out;
    }
    out.written = rewriteOperationLines(session, *stored, result.tmpEditMat, result.handedBack,
                                        beforeCommit);
    // The list re-reads its rows after a save, also when its write was refused.
    out.m_return_value = lId;
    return out;
}

shell::XValue form_call_dvimat(shell::Session& session, const std::vector<shell::XValue>& args,
                               const DvimatEditor& editor) {
    const shell::XValue key = args.empty() ? shell::XValue() : args[0];
    const QString variant = args.size() > 1 ? args[1].text() : QString();
    std::int64_t id = 0;
    if (key.isNumber()) {
        id = std::int64_t(key.number());
    } else if (key.isText()) {
        id = key.text().trimmed().toLongLong();
    }
    if (key.isEmpty() || id == 0) {
        return false;
    }
    const CallDvimatOutcome out = form_call_dvimat(session, id, variant, editor);
    if (out.m_return_value == 0) {
        return false;
    }
    return shell::XValue(static_cast<long long>(out.m_return_value));
}

}  // namespace vorn::materials

#pragma once

// The rewrite of the material lines of one stored operation: the document read as a value
// with every operation and its lines, the operation's lines replaced by the editor's, the
// fields the editor handed back set on the operation, and the whole written by the write of
// documents in one transaction (its checks of the right to the kind, the closed period and a
// change from another workstation included).

#include "documents/document_write.h"
#include "materials/movement/form_dvimat.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials {

// The stored document of one operation as the write takes it back.
struct StoredOperation {
    documents::WriteRequest request;  // the header as stored, its counter and stamp
    documents::DocumentValue value;   // every operation of the document with its lines
    std::size_t index = 0;            // the operation's place in value.operations
    std::int64_t id = 0;              // the operation's key

    const documents::Operation& operation() const { return value.operations[index].row.op; }
    const std::vector<documents::MaterialLine>& lines() const {
        return value.operations[index].lines;
    }
};

// The document that holds the operation `id`; nothing when the operation or its document
// is not there (or a statement failed).
std::optional<StoredOperation> readStoredOperation(shell::Session& session, std::int64_t id);

// The operation's lines as the editor takes them in.
std::vector<DviMatRow> editorRows(const StoredOperation& stored);

// The operation's lines replaced by the rows of `lines` that carry its key (in their order),
// then what `handedBack` holds set on it, and the document written. False after the write's
// message, with nothing written. `beforeCommit` is the write's (tests break a write there).
bool rewriteOperationLines(shell::Session& session, const StoredOperation& stored,
                           const std::vector<DviMatRow>& lines, const DviMatHandBack& handedBack,
                           const std::function<bool()>& beforeCommit = {});

}  // namespace vorn::materials

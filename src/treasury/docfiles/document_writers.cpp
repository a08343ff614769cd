#include "treasury/docfiles/document_writers.h"

#include "treasury/docfiles/request_files.h"

namespace vorn::treasury {

void installDocumentWriters(m_class_fk_import& object, db::Database& db, shell::cls_Org& org,
                            shell::PublicVars& vars) {
    installRequestWriters(object, db, org, vars);
}

}  // namespace vorn::treasury

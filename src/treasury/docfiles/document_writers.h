#pragma once

// Every writer of single-document exchange files that the program has, given to an exchange
// object in one place: the save dialog's object dispatches to whatever is given here.

namespace vorn::db {
class Database;
}

namespace vorn::shell {
class cls_Org;
struct PublicVars;
}  // namespace vorn::shell

namespace vorn::treasury {

class m_class_fk_import;

void installDocumentWriters(m_class_fk_import& object, db::Database& db, shell::cls_Org& org,
                            shell::PublicVars& vars);

}  // namespace vorn::treasury

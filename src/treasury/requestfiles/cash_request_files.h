#pragma once

// The cash expense request files (kind ZR) of every version: the requests of one day, one
// organisation and one personal account written as one Treasury exchange file. One algorithm
// serves every version; a version differs from another by its record layout (record_layouts)
// and by the few switches of its family below. The writers register with the exchange object
// under the names of the file register and are called through its dispatch.

#include <QString>

#include <span>

namespace vorn::db {
class Database;
}

namespace vorn::shell {
class cls_Org;
}

namespace vorn::treasury {

class m_class_fk_import;

// What sets one group of versions apart beyond its layout.
struct RequestFamily {
    const char* writer;   // the name the dispatch calls
    const char* version;  // the version a writer that takes none always writes; nullptr: the
                          // version text passed after the seven parameters
    // Knows the request's type: short requests lose their fixed set of fields, a full one the
    // payer's INN and KPP, the recipient's empty INN and KPP take their defaults, the basis
    // documents have records of their own and the short request's subject its option.
    bool typed;
    // Budget codes and target codes cut to their first 20 characters; false: written whole.
    bool codesCut;
};

// The ten writers, oldest first.
std::span<const RequestFamily> requestFamilies();

// Puts the ten writers of the register ("import_zr_1_0" to "import_zr_220401") on the exchange
// object, reading the requests from `db` and the header values and options through `org`. Every
// exchange object that has both registers them when it is made.
void registerCashRequestWriters(m_class_fk_import& file, db::Database& db, shell::cls_Org& org);

}  // namespace vorn::treasury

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

struct RequestFileSources {
    db::Database* db = nullptr;
    shell::cls_Org* org = nullptr;
};

// Registers the writers of every ZR version with the object. Without a database or a
// parameter service the writers refuse with an error and create no file.
void registerCashRequestWriters(m_class_fk_import& file, RequestFileSources sources);

}  // namespace vorn::treasury

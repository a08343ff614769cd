#pragma once

// The public variables and service objects that live from start-up to exit.

#include <QString>

namespace vorn::db {
class Database;
}

namespace vorn::shell {

class cls_Error;

inline const QString kMainCaption = QStringLiteral(" ВОРН.Бухгалтерский учет исполнения сметы");

struct PublicVars {
    bool m_errlogenabled = false;                        // the error log is written
    QString m_database = QStringLiteral("kestro-2011");  // the container's name
    QString m_pathdat;                                   // the data folder
    db::Database* database = nullptr;                    // the open container, if any
    int m_year = 0;                                      // the working year
};

extern PublicVars pub;
extern cls_Error oerror;

}  // namespace vorn::shell

#pragma once

// The public variables and service objects that live from start-up to exit.

#include <QDate>
#include <QString>

namespace vorn::db {
class Database;
}

namespace vorn::shell {

class cls_Adm;
class cls_Date;
class cls_Error;
class cls_Org;

inline const QString kMainCaption = QStringLiteral(" ВОРН.Бухгалтерский учет исполнения сметы");

struct PublicVars {
    bool m_errlogenabled = false;                        // the error log is written
    QString m_database = QStringLiteral("kestro-2011");  // the container's name
    QString m_pathdat;                                   // the data folder
    db::Database* database = nullptr;                    // the open container, if any
    int m_kodorg = 0;                                    // the current organisation (konfigb.c_tab)
    int m_year = QDate::currentDate().year();            // the working year
    int m_size_cstat = 10;  // the target article's length for the working year (7 before 2016)
    int m_kodlogin = 1;     // the user (table_logins.c_tab); 1 is the administrator
};

extern PublicVars pub;
extern cls_Adm oadm;
extern cls_Org oorg;
extern cls_Date odate;
extern cls_Error oerror;

}  // namespace vorn::shell

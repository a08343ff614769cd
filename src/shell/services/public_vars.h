#pragma once

// The public variables of a run: the workstation, the user, the organisation and year at
// work. The session owns them; a service or form is given them in its constructor.

#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

namespace vorn::shell {

// The typed zero values: a computed column that starts from one of them takes its type and
// scale (an integer, an amount, a quantity, a six-decimal rate).
inline constexpr int m_null0 = 0;
inline constexpr Money m_nulls{};
inline constexpr Quantity m_nullk{};
inline constexpr Fixed<6> m_null6{};

inline const QString kMainCaption = QStringLiteral(" ВОРН.Бухгалтерский учет исполнения сметы");

struct PublicVars {
    bool m_errlogenabled = false;                        // the error log is written
    QString m_database = QStringLiteral("kestro-2011");  // the container's name
    QString m_pathdat;                                   // the data folder
    int m_kodorg = 0;                                    // the current organisation (konfigb.c_tab)
    int m_year = QDate::currentDate().year();            // the working year
    int m_size_cstat = 10;   // the target article's length for the working year (7 before 2016)
    int m_kodlogin = 1;      // the user (table_logins.c_tab); 1 is the administrator
    QString m_computername;  // the workstation's name
    QString m_username;      // the operating system's user
    bool m_helpenabled = false;
    bool m_for_first_click_dateform = false;  // the working-date dialog's first run is due
    QDate m_caption_date{2024, 7, 20};        // the release date, the version in exchange files
    int m_rub = 1;                            // scale of amounts: 1 kopecks, 2 roubles, 3 thousands
    int G_Return = -1;
    int Global_Count_Cursor_Name = 1;  // the panels' running cursor number, never reset
    QString m_tmp_an;  // the analytic kind whose item list is open; empty otherwise
    // The names under which forms query the reference tables: the table itself, or its
    // cached copy while the reference cache is open.
    QString m_gl_spanalb = QStringLiteral("spanalb");
    QString m_gl_analb = QStringLiteral("analb");
    QString m_gl_sprpodrb = QStringLiteral("sprpodrb");
    QString m_gl_tsp1n = QStringLiteral("tsp1n");
    QString m_gl_tsp2n = QStringLiteral("tsp2n");
    QString m_gl_tsp11 = QStringLiteral("tsp11");
    QString m_gl_tsp12 = QStringLiteral("tsp12");
    QString m_gl_tsp13 = QStringLiteral("tsp13");
    QString m_gl_tsp14 = QStringLiteral("tsp14");
    QString m_gl_tsp15 = QStringLiteral("tsp15");
    QString m_gl_tsp17 = QStringLiteral("tsp17");
    QString m_gl_schetab = QStringLiteral("schetab");
    QString m_gl_korschb = QStringLiteral("korschb");
    QString m_gl_enumerate = QStringLiteral("table_enumerate");
    QString m_gl_statan = QStringLiteral("table_stat_an");
};

}  // namespace vorn::shell

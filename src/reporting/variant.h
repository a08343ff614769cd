#pragma once

// The three editions of the exchange with the reporting program: the current one, the one of
// the years 2016 and 2017 (also run for a later year on request), and the one of the years
// before 2016. They are one pipeline: every step reads the run's variant, and every place
// where the editions differ is one of the switches below or a row of the plan's rule table
// (plan_rules.h) or of the exchange table's fields (exchange_table.h). `variantListing` lists
// the switches of all three side by side.

#include <QByteArray>

namespace vorn::reporting {

enum class ExchangeVariant { Current, On2018, On2015 };

struct VariantSwitches {
    // The checks and the run values.
    bool shortContainerRefusal;  // the one-line refusal when the container is missing
    bool typeChange;             // change_type_org read: the "-" of a changed institution type
    bool useInTables;            // the tables closed at the start and before the launch
    bool ownCounter;             // every running number from the run's own counter, from 0
    bool speedUp;                // chkSpeedUp honoured: the source sets pre-filtered
    // The entries and the lists.
    bool transfers;   // gratuitous transfers: statan2, peredacha, lists 8 and 9, replacement
    int lists;        // the consistency lists that exist: 1 to this
    bool marks;       // back_old_d, rasd769, bo_next carried by the entries
    bool spare40130;  // the settlement-account rule spares a side against 401 30
    // The off-balance and transfer-code lines.
    bool directoryJoin;  // the items' directory: the year of receipt, "М"/"О", the "-"
    bool postings1718;   // the lines of the off-balance accounts 17 and 18 from postings
    int transferCode;    // the code length L; 0: 37, or 50 from 2021
    // The assembly and the table.
    bool pri;              // the column pri
    int dopkod;            // the width of dopkod: the first characters of statdop
    int dkd;               // the width of dkd, dkd1, dkdr and dkdr1
    bool secondRemarking;  // prik re-marked by the plan change date on rows of class 3
    bool colP1;            // col_p1 in the table
    int fields;            // the exchange table's fields
    bool programByYear;    // older editions of the program tried by year; no question before 2014
    // The plan.
    bool planHistory;  // amendments after the report month taken out
    bool limitsFromLimb;  // the quarterly limits may come from limb ("Лимиты из Ассигнований")
    bool nextAssigOption;  // "Ассигнования очередные из текущих" read
    bool nextYearsFromRows;  // the following years from the rows of the next two years
    bool yearAfterFromNext;  // the year after next falls back to the next year, else the
                             // working year
    bool nextSourcesAll;     // every source code has next-year entries, not 810 and 540 alone
    bool sourcesBeforeNext;  // the source sets released right after the plan entries
    int nextYears;           // following years written on their own accounts (1: their sum)
};

const VariantSwitches& switches(ExchangeVariant variant);
const char* variantName(ExchangeVariant variant);

// The variant of a working year and of the box "Расчет 2017 года".
ExchangeVariant variantOfYear(int year, bool oldRun);

// One line per switch, the three variants' values side by side.
QByteArray variantListing();

}  // namespace vorn::reporting

#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

// Parental fees: work schedules, coefficients, holidays and transfers of the master data,
// and the payment batches and lines of the fee accounts.
void addParentalFeeMovementTables(db::Catalog& c) {
    // A working week: the hours of each day, Monday first; a day of 0 hours is a day off.
    c.add({"RP_GrafRab",
           {Auto("ID"), openText("Name"), L("Prazd"), B("D_PN", 2), B("D_VT", 2), B("D_SR", 2),
            B("D_CHT", 2), B("D_PT", 2), B("D_SB", 2), B("D_VS", 2)},
           {}});
    // A payment coefficient; 1 is the whole tariff.
    c.add({"RP_Lgot", {Auto("ID"), openText("Name"), B("Kof", 4)}, {}});
    // A holiday, kept with its day and month in the year 2000 and applied in every year.
    c.add({"RP_Prazd", {Auto("ID"), openText("Name"), D("Date"), B("Work", 2)}, {}});
    // A child's balance carried from the group left (In) to the group joined (Out).
    c.add({"RP_Transfer",
           {Auto("ID"), I("ID_Deti"), B("Summa", 2), D("DateIn"), I("ID_GrupIn"), I("ID_UchetIn"),
            D("DateOut"), I("ID_GrupOut"), I("ID_UchetOut"), I("ID_Org")},
           {}});
    // A payment batch of a group for a month.
    c.add(
        {"RP_Viplate", {Auto("ID"), D("Data"), I("ID_Grup")}, {{"rp_viplate_grup", {"ID_Grup"}}}});
    // A payment line, or with ID_Viplate 0 a child's opening balance in the group that
    // ID_Nachisl names, its sign turned.
    c.add({"RP_ViplateList",
           {Auto("ID"), I("ID_Viplate"), I("ID_Deti"), I("ID_Nachisl"), B("Summa", 2), D("Data"),
            C("Tip", 1), C("Bank_Num", 29), C("PLat_Num", 6)},
           {{"rp_viplatelist_batch", {"ID_Viplate"}},
            {"rp_viplatelist_deti", {"ID_Deti"}},
            {"rp_viplatelist_bank", {"Bank_Num"}}}});
}

}  // namespace vorn::shell::schema

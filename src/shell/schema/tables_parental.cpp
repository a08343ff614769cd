#include "shell/schema/schema.h"

namespace vorn::shell::schema {

using namespace db::col;

// Parental fees of kindergartens: children, groups, registrations, accruals.
void addParentalFeeTables(db::Catalog& c) {
    c.add({"RP_Deti",
           {
               Auto("ID"),
               C("NameF", 20),
               C("NameN", 20),
               C("NameO", 20),
               C("NameRod", 60),
               C("Opis", 254),
               C("DocNum", 20),
               D("DocDateSt"),
               D("DocDateFn"),
               I("ID_Org"),
               C("Adress", 50),
               C("INN", 12),
               C("Sch", 20),
               L("Ignore_KB"),
               C("Num_Strah", 20),
               I("tmp_id"),
           },
           // The bank's registries name a child by its personal account.
           {{"rp_deti_sch", {"Sch"}}}});
    c.add({"RP_Grup",
           {
               Auto("ID"),
               C("Name", 50),
               C("Opis", 254),
               I("ID_Org"),
               I("ID_GrafRab"),
               I("ID_Bank"),
               L("EnableFlag"),
               C("Group_Num", 17),
               C("vospit", 90),
               I("tmp_id"),
               L("fl_sel"),
           },
           {}});
    c.add({"RP_Uchet",
           {
               Auto("ID"),
               D("DateSt"),
               D("DateFn"),
               I("ID_Deti"),
               I("ID_Grup"),
               I("ID_Lgota"),
               C("Opis", 254),
               I("ID_Lgota2"),
               I("tmp_id"),
           },
           // A child's stays, and the children of a group.
           {{"rp_uchet_deti", {"ID_Deti"}}, {"rp_uchet_grup", {"ID_Grup"}}}});
    c.add({"RP_Nachisl",
           {
               Auto("ID"),
               I("ID_Grup"),
               I("ID_Posech"),
               D("Date"),
               I("ID_Provodka"),
               I("Day"),
               B("Clock", 2),  // decimals open; amounts take 2
               B("Summa", 2),  // decimals open; amounts take 2
               C("Tip", 1),
           },
           // The accrual of a group and month.
           {{"rp_nachisl_grup_date", {"ID_Grup", "Date"}}}});
    c.add({"RP_NachislList",
           {
               Auto("ID"),
               I("ID_Nachisl"),
               I("ID_Dety"),
               B("Kof", 4),  // as the coefficients of RP_Lgot
               I("Day"),
               B("Clock", 2),  // decimals open; amounts take 2
               B("Summa", 2),  // decimals open; amounts take 2
               D("DateKor"),
               I("ID_Comment"),
               I("ID_Kor"),
               I("tmp_id"),
           },
           // The lines of an accrual, and a child's lines.
           {{"rp_nachisllist_nachisl", {"ID_Nachisl"}}, {"rp_nachisllist_dety", {"ID_Dety"}}}});
    // A group's tariff from a date on; its kind the first letter of "месячная", "дневная",
    // "часовая" or "Из итоговой суммы".
    c.add({"RP_Tarif",
           {Auto("ID"), I("ID_Grup"), D("Date"), B("Summa", 2), C("Tip", 1)},
           {{"rp_tarif_grup", {"ID_Grup"}}}});
    // The attendance sheet of a group for a month, dated its first day; DateOtr the day an
    // accrual was made from it.
    c.add({"RP_Posech",
           {Auto("ID"), I("ID_Grup"), D("Date"), D("DateOtr")},
           {{"rp_posech_grup_date", {"ID_Grup", "Date"}}}});
    // A child's days and hours in a sheet.
    c.add({"RP_PosechList",
           {Auto("ID"), I("ID_Posech"), I("ID_Dety"), I("Day"), B("Clock", 2)},
           {{"rp_posechlist_posech", {"ID_Posech"}}, {"rp_posechlist_dety", {"ID_Dety"}}}});
}

}  // namespace vorn::shell::schema

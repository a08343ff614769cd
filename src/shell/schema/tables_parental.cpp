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
           {}});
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
           {}});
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
           {}});
    c.add({"RP_NachislList",
           {
               Auto("ID"),
               I("ID_Nachisl"),
               I("ID_Dety"),
               B("Kof", 2),  // decimals open; coefficients such as 0.5 take 2
               I("Day"),
               B("Clock", 2),  // decimals open; amounts take 2
               B("Summa", 2),  // decimals open; amounts take 2
               D("DateKor"),
               I("ID_Comment"),
               I("ID_Kor"),
               I("tmp_id"),
           },
           {}});
}

}  // namespace vorn::shell::schema

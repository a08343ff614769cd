/*
 * Holds the record layouts as static tables and finds them by name, by kind and version, or by the
 * tag of a line. A mask gives the tag first, then the field names in their order, split by '|',
 * with (0) after a field that may stay empty. kLayouts ties the arrays to their names; the lookups
 * walk it from the top and hand out pointers into static data, or null. The path runs from a
 * layout to a line through layoutLine(), and from the line to its text through maskOf(). That last
 * step goes by the line's address, so it knows the lines held in kLayouts and not copies of them.
 */
#include "treasury/engine/record_layouts.h"

#include <QHash>
#include <QStringList>

namespace vorn::treasury {

namespace {

// The order of the names is the order in which LayoutValues sets the values out, so moving a name
// moves its value in the record. Listing this constant in an array copies it: the copies in
// kHeader and in the ZR tables have addresses of their own, and maskOf() knows those, not this
// one.
constexpr LayoutLine kFK{"FK|NUM_VER|FORMER(0)|FORM_VER(0)|NORM_DOC(0)|"};
// All three fields are required in this short form. The directory tables spell out FROM lines of
// their own, with five fields or, for FF, two.
constexpr LayoutLine kFROM{"FROM|BUDG_LEVEL|KOD_UBP|NAME_UBP|"};
// Not interchangeable with the TO line of the directories, where the same two fields come last,
// after BUDG_LEVEL, KOD_UBP and NAME_UBP, and may be empty.
constexpr LayoutLine kTO{"TO|KOD_TOFK|NAME_TOFK|"};

// headerLayout() reaches these lines through the first entry of kLayouts. The ZR tables repeat
// them at their head, so a lookup of FK, FROM or TO inside a ZR layout succeeds without the header
// layout.
constexpr LayoutLine kHeader[] = {kFK, kFROM, kTO};

// The directories name their sender and addressee with the fields of both, mostly optional.
constexpr LayoutLine kDirectoryDK[] = {
    {"FK|NUM_VER|FORMER(0)|FORM_VER(0)|NORM_DOC(0)|"},
    {"FROM|KOD_TOFK(0)|NAME_TOFK(0)|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|"},
    {"TO|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|KOD_TOFK(0)|NAME_TOFK(0)|"},
    {"DK|GUID_FK(0)|NAME_BUD|DATE_FORM|DOL_ISP(0)|NAME_ISP(0)|TEL_ISP(0)|"},
    {"DKST|GUID(0)|GUID_PARENT(0)|KOD_TOFK_C(0)|TYPE_KBK|KBK|CNAME(0)|NAME(0)|LIMIT(0)|"
     "DATE_BEGIN|DATE_END(0)|STATUS|DATE_CHANGE|"},
};

// FDST has a single GLAVA where DKST has TYPE_KBK and KBK, lacks LIMIT, and requires NAME. A long
// mask is written as adjacent literals that the language joins into one text, so a piece has to
// end with '|' at the seam: without it DATE_END(0) and STATUS would run together into one field.
constexpr LayoutLine kDirectoryFD[] = {
    {"FK|NUM_VER|FORMER(0)|FORM_VER(0)|NORM_DOC(0)|"},
    {"FROM|KOD_TOFK(0)|NAME_TOFK(0)|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|"},
    {"TO|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|KOD_TOFK(0)|NAME_TOFK(0)|"},
    {"FD|GUID_FK(0)|NAME_BUD|DATE_FORM|DOL_ISP(0)|NAME_ISP(0)|TEL_ISP(0)|"},
    {"FDST|GUID(0)|GUID_PARENT(0)|KOD_TOFK_C(0)|GLAVA|CNAME(0)|NAME|DATE_BEGIN|DATE_END(0)|"
     "STATUS|DATE_CHANGE|"},
};

// The same shape as the FD table, with STATIA in the place of GLAVA. The tags change too, to FC
// and FCST, so asking this layout for FDST gives null.
constexpr LayoutLine kDirectoryFC[] = {
    {"FK|NUM_VER|FORMER(0)|FORM_VER(0)|NORM_DOC(0)|"},
    {"FROM|KOD_TOFK(0)|NAME_TOFK(0)|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|"},
    {"TO|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|KOD_TOFK(0)|NAME_TOFK(0)|"},
    {"FC|GUID_FK(0)|NAME_BUD|DATE_FORM|DOL_ISP(0)|NAME_ISP(0)|TEL_ISP(0)|"},
    {"FCST|GUID(0)|GUID_PARENT(0)|KOD_TOFK_C(0)|STATIA|CNAME(0)|NAME|DATE_BEGIN|DATE_END(0)|"
     "STATUS|DATE_CHANGE|"},
};

// VID takes the place that GLAVA and STATIA have in the two tables before; the other fields of
// FNST match theirs one for one. Each directory spells out its lines in full, so a change meant
// for several of them has to be made in each.
constexpr LayoutLine kDirectoryFN[] = {
    {"FK|NUM_VER|FORMER(0)|FORM_VER(0)|NORM_DOC(0)|"},
    {"FROM|KOD_TOFK(0)|NAME_TOFK(0)|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|"},
    {"TO|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|KOD_TOFK(0)|NAME_TOFK(0)|"},
    {"FN|GUID_FK(0)|NAME_BUD|DATE_FORM|DOL_ISP(0)|NAME_ISP(0)|TEL_ISP(0)|"},
    {"FNST|GUID(0)|GUID_PARENT(0)|KOD_TOFK_C(0)|VID|CNAME(0)|NAME|DATE_BEGIN|DATE_END(0)|"
     "STATUS|DATE_CHANGE|"},
};

// The sections come from the Treasury office itself, to the participant.
constexpr LayoutLine kDirectoryFF[] = {
    {"FK|NUM_VER|FORMER(0)|FORM_VER(0)|NORM_DOC(0)|"},
    {"FROM|KOD_TOFK|NAME_TOFK|"},
    {"TO|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|KOD_TOFK(0)|NAME_TOFK(0)|"},
    {"FF|GUID_FK(0)|NAME_BUD|DATE_FORM|DOL_ISP(0)|NAME_ISP(0)|TEL_ISP(0)|"},
    {"FFST|GUID|GUID_PARENT(0)|KOD_TOFK_C|RAZDEL|CNAME(0)|NAME|DATE_BEGIN|DATE_END(0)|STATUS|"
     "DATE_CHANGE|"},
};

// The bank registries have no header lines, their data lines no tag, and their last field
// no separator after it.
constexpr LayoutLine kRegistryDC[] = {
    {"Данные|Лицевой_счёт_ребёнка|ФИО_Ребёнка(0)|Нас_пункт(0)|Код_Услуги|Наим_услуги(0)|"
     "Период_оплаты(0)|Сумма",
     "|", false},
    {"=|КПП(0)|КБК(0)|ОКАТО(0)|ЛИЦЕВОЙ_СЧЁТ(0)|КОЛ_СТРОК|ОБЩАЯ_СУММА"},
};

// Against the DC data line, Адрес replaces Нас_пункт, Наим_услуги becomes required and Поле_7
// comes in before the sum; the total line keeps just the row count and the sum. The Cyrillic names
// depend on the masks being decoded as UTF-8, as tagOf() and maskOf() do.
constexpr LayoutLine kRegistryBC[] = {
    {"Данные|Лицевой_счёт_ребёнка|ФИО_Ребёнка(0)|Адрес(0)|Код_Услуги|Наим_услуги|"
     "Период_оплаты(0)|Поле_7(0)|Сумма",
     "|", false},
    {"=|КОЛ_СТРОК|ОБЩАЯ_СУММА"},
};

// Both lines name ';' where the DC and BC data lines name '|', yet the mask itself is still split
// by '|': tagOf() cuts the tag there whatever the line's own separator is.
constexpr LayoutLine kRegistryBC1[] = {
    {"Данные|Лицевой_счёт_ребёнка|ФИО_Ребёнка(0)|Нас_пункт|ГРУППА|КБК|ОКТМО|SUMMA_RP", ";", false},
    {"=|КОЛ_СТРОК|ЛИЦЕВОЙ_СЧЁТ(0)|SUMMA_RP_ITOG", ";"},
};

// Наим_услуги and ФИО_Плательщика stand third and fourth, where BC1 has Нас_пункт and ГРУППА. The
// number of fields and the total line are the same in both, so the shape of a line does not tell
// the two registries apart; the layout has to be chosen by name.
constexpr LayoutLine kRegistryBC2[] = {
    {"Данные|Лицевой_счёт_ребёнка|ФИО_Ребёнка(0)|Наим_услуги|ФИО_Плательщика|КБК|ОКТМО|SUMMA_RP",
     ";", false},
    {"=|КОЛ_СТРОК|ЛИЦЕВОЙ_СЧЁТ(0)|SUMMA_RP_ITOG", ";"},
};

// The cash expense requests. A request that carries a tax status has its seven tax fields
// required.
constexpr LayoutLine kZR_1_0[] = {
    kFK,
    kFROM,
    kTO,
    {"ZR|GUID_FK(0)|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|GLAVA_GRS|"
     "NAME_UBP_GRS|NAME_BUD|NAME_FO|KOD_TOFK|NAME_TOFK|DATE_ISP|NOM_BO(0)|KOD_ISP(0)|"
     "PR_ISP(0)|SUM_V|KOD_V|SUM_DOC(0)|TYPE_AP|SUM_V_NDS(0)|ORDER_PL|VID_PL|PURPOSE|"
     "VID_OSN(0)|NOM_OSN(0)|DATE_OSN(0)|OSN(0)|NAME_RCP|INN_RCP(0)|KPP_RCP(0)|"
     "LS_UBP_RCP(0)|BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|KDOH(0)|"
     "OKATO(0)|OSN_PL(0)|NAL_PER(0)|NOM_DOK(0)|DATE_DOK(0)|TYPE_PL(0)|DOL_RUK_UBP|"
     "NAME_RUK_UBP|DOL_BUH_UBP(0)|NAME_BUH_UBP(0)|DATE_POD_UBP|NOM_ZR_FK(0)|DATE_FK(0)|"
     "DOL_ISP_FK(0)|NAME_ISP_FK(0)|TEL_ISP_FK(0)|"},
    {"ZRST|KOD_IST_KBK|TYPE_KBK_PAY(0)|KBK_PAY(0)|TYPE_KBK_RCP(0)|KBK_RCP(0)|"
     "ADD_KLASS_PAY(0)|ADD_KLASS_RCP(0)|SUM_V_KBK|SUM_R_KBK(0)|PURPOSE_KBK(0)|NOTE_KBK(0)|"},
};

// Two fields loosen against 1.0: DATE_ISP and DOL_RUK_UBP may be empty. As in 1.0 there is one ZR
// line without a variant, so the mask leaves KDOH to TYPE_PL optional even when PAYSTATUS is
// filled, and layoutLine() asked here for the PAYSTATUS variant gives null.
constexpr LayoutLine kZR_3_0[] = {
    kFK,
    kFROM,
    kTO,
    {"ZR|GUID_FK(0)|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|GLAVA_GRS|"
     "NAME_UBP_GRS|NAME_BUD|NAME_FO|KOD_TOFK|NAME_TOFK|DATE_ISP(0)|NOM_BO(0)|KOD_ISP(0)|"
     "PR_ISP(0)|SUM_V|KOD_V|SUM_DOC(0)|TYPE_AP|SUM_V_NDS(0)|ORDER_PL|VID_PL|PURPOSE|"
     "VID_OSN(0)|NOM_OSN(0)|DATE_OSN(0)|OSN(0)|NAME_RCP|INN_RCP(0)|KPP_RCP(0)|"
     "LS_UBP_RCP(0)|BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|KDOH(0)|"
     "OKATO(0)|OSN_PL(0)|NAL_PER(0)|NOM_DOK(0)|DATE_DOK(0)|TYPE_PL(0)|DOL_RUK_UBP(0)|"
     "NAME_RUK_UBP|DOL_BUH_UBP(0)|NAME_BUH_UBP(0)|DATE_POD_UBP|NOM_ZR_FK(0)|DATE_FK(0)|"
     "DOL_ISP_FK(0)|NAME_ISP_FK(0)|TEL_ISP_FK(0)|"},
    {"ZRST|KOD_IST_KBK|TYPE_KBK_PAY(0)|KBK_PAY(0)|TYPE_KBK_RCP(0)|KBK_RCP(0)|"
     "ADD_KLASS_PAY(0)|ADD_KLASS_RCP(0)|SUM_V_KBK|SUM_R_KBK(0)|PURPOSE_KBK(0)|NOTE_KBK(0)|"},
};

// Against 3.0 the ZR line gains TYPE, INN_UBP and KPP_UBP and requires INN_RCP and KPP_RCP, while
// VID_OSN, NOM_OSN, DATE_OSN and OSN move to a ZROSN line of their own. Two lines now share the
// tag ZR: the one marked PAYSTATUS has the same fields in the same order and only drops the (0)
// from KDOH to TYPE_PL. The "|" and true before the mark are written out because the variant is
// the fourth value and is reached by position.
constexpr LayoutLine kZR_6_0[] = {
    kFK,
    kFROM,
    kTO,
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS|NAME_UBP_GRS(0)|NAME_BUD|NAME_FO(0)|KOD_TOFK|NAME_TOFK|"
     "DATE_ISP(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|SUM_V|KOD_V|SUM_DOC(0)|TYPE_AP|"
     "SUM_V_NDS(0)|ORDER_PL|VID_PL|PURPOSE|NAME_RCP|INN_RCP|KPP_RCP|LS_UBP_RCP(0)|"
     "BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|KDOH(0)|OKATO(0)|"
     "OSN_PL(0)|NAL_PER(0)|NOM_DOK(0)|DATE_DOK(0)|TYPE_PL(0)|DOL_RUK_UBP(0)|NAME_RUK_UBP|"
     "DOL_BUH_UBP(0)|NAME_BUH_UBP(0)|DATE_POD_UBP|NOM_ZR_FK(0)|DATE_FK(0)|DOL_ISP_FK(0)|"
     "NAME_ISP_FK(0)|TEL_ISP_FK(0)|"},
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS|NAME_UBP_GRS(0)|NAME_BUD|NAME_FO(0)|KOD_TOFK|NAME_TOFK|"
     "DATE_ISP(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|SUM_V|KOD_V|SUM_DOC(0)|TYPE_AP|"
     "SUM_V_NDS(0)|ORDER_PL|VID_PL|PURPOSE|NAME_RCP|INN_RCP|KPP_RCP|LS_UBP_RCP(0)|"
     "BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|KDOH|OKATO|OSN_PL|"
     "NAL_PER|NOM_DOK|DATE_DOK|TYPE_PL|DOL_RUK_UBP(0)|NAME_RUK_UBP|DOL_BUH_UBP(0)|"
     "NAME_BUH_UBP(0)|DATE_POD_UBP|NOM_ZR_FK(0)|DATE_FK(0)|DOL_ISP_FK(0)|NAME_ISP_FK(0)|"
     "TEL_ISP_FK(0)|",
     "|", true, "PAYSTATUS"},
    {"ZROSN|VID_OSN|NOM_OSN|DATE_OSN|OSN(0)|"},
    {"ZRST|KOD_IST_KBK|TYPE_KBK_PAY(0)|KBK_PAY(0)|TYPE_KBK_RCP(0)|KBK_RCP(0)|"
     "ADD_KLASS_PAY(0)|ADD_KLASS_RCP(0)|SUM_V_KBK|SUM_R_KBK(0)|PURPOSE_KBK(0)|NOTE_KBK(0)|"},
};

// The one change from 6.0 is in ZROSN, where DATE_OSN may be empty. Both ZR masks are written out
// again, so a field added to one has to be added to its PAYSTATUS twin at the same place, or
// requests with and without a tax status would differ in their columns.
constexpr LayoutLine kZR_8_0[] = {
    kFK,
    kFROM,
    kTO,
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS|NAME_UBP_GRS(0)|NAME_BUD|NAME_FO(0)|KOD_TOFK|NAME_TOFK|"
     "DATE_ISP(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|SUM_V|KOD_V|SUM_DOC(0)|TYPE_AP|"
     "SUM_V_NDS(0)|ORDER_PL|VID_PL|PURPOSE|NAME_RCP|INN_RCP|KPP_RCP|LS_UBP_RCP(0)|"
     "BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|KDOH(0)|OKATO(0)|"
     "OSN_PL(0)|NAL_PER(0)|NOM_DOK(0)|DATE_DOK(0)|TYPE_PL(0)|DOL_RUK_UBP(0)|NAME_RUK_UBP|"
     "DOL_BUH_UBP(0)|NAME_BUH_UBP(0)|DATE_POD_UBP|NOM_ZR_FK(0)|DATE_FK(0)|DOL_ISP_FK(0)|"
     "NAME_ISP_FK(0)|TEL_ISP_FK(0)|"},
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS|NAME_UBP_GRS(0)|NAME_BUD|NAME_FO(0)|KOD_TOFK|NAME_TOFK|"
     "DATE_ISP(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|SUM_V|KOD_V|SUM_DOC(0)|TYPE_AP|"
     "SUM_V_NDS(0)|ORDER_PL|VID_PL|PURPOSE|NAME_RCP|INN_RCP|KPP_RCP|LS_UBP_RCP(0)|"
     "BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|KDOH|OKATO|OSN_PL|"
     "NAL_PER|NOM_DOK|DATE_DOK|TYPE_PL|DOL_RUK_UBP(0)|NAME_RUK_UBP|DOL_BUH_UBP(0)|"
     "NAME_BUH_UBP(0)|DATE_POD_UBP|NOM_ZR_FK(0)|DATE_FK(0)|DOL_ISP_FK(0)|NAME_ISP_FK(0)|"
     "TEL_ISP_FK(0)|",
     "|", true, "PAYSTATUS"},
    {"ZROSN|VID_OSN|NOM_OSN|DATE_OSN(0)|OSN(0)|"},
    {"ZRST|KOD_IST_KBK|TYPE_KBK_PAY(0)|KBK_PAY(0)|TYPE_KBK_RCP(0)|KBK_RCP(0)|"
     "ADD_KLASS_PAY(0)|ADD_KLASS_RCP(0)|SUM_V_KBK|SUM_R_KBK(0)|PURPOSE_KBK(0)|NOTE_KBK(0)|"},
};

// GLAVA_GRS and NAME_BUD become optional, GUID_SV comes in after DATE_ISP, and ZROSN gains a
// leading OSN_PLAT. Four ZR lines cover the pairings of two conditions: those marked ZR_Error_53
// leave GUID_SV out, those marked PAYSTATUS require the seven tax fields, and the last does both.
// Its mark is compared as one text, so "PAYSTATUS ZR_Error_53" would find nothing.
constexpr LayoutLine kZR_9_0[] = {
    kFK,
    kFROM,
    kTO,
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS(0)|NAME_UBP_GRS(0)|NAME_BUD(0)|NAME_FO(0)|KOD_TOFK|NAME_TOFK|"
     "DATE_ISP(0)|GUID_SV(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|SUM_V|KOD_V|SUM_DOC(0)|"
     "TYPE_AP|SUM_V_NDS(0)|ORDER_PL|VID_PL|PURPOSE|NAME_RCP|INN_RCP|KPP_RCP|LS_UBP_RCP(0)|"
     "BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|KDOH(0)|OKATO(0)|"
     "OSN_PL(0)|NAL_PER(0)|NOM_DOK(0)|DATE_DOK(0)|TYPE_PL(0)|DOL_RUK_UBP(0)|NAME_RUK_UBP|"
     "DOL_BUH_UBP(0)|NAME_BUH_UBP(0)|DATE_POD_UBP|NOM_ZR_FK(0)|DATE_FK(0)|DOL_ISP_FK(0)|"
     "NAME_ISP_FK(0)|TEL_ISP_FK(0)|"},
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS(0)|NAME_UBP_GRS(0)|NAME_BUD(0)|NAME_FO(0)|KOD_TOFK|NAME_TOFK|"
     "DATE_ISP(0)|GUID_SV(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|SUM_V|KOD_V|SUM_DOC(0)|"
     "TYPE_AP|SUM_V_NDS(0)|ORDER_PL|VID_PL|PURPOSE|NAME_RCP|INN_RCP|KPP_RCP|LS_UBP_RCP(0)|"
     "BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|KDOH|OKATO|OSN_PL|"
     "NAL_PER|NOM_DOK|DATE_DOK|TYPE_PL|DOL_RUK_UBP(0)|NAME_RUK_UBP|DOL_BUH_UBP(0)|"
     "NAME_BUH_UBP(0)|DATE_POD_UBP|NOM_ZR_FK(0)|DATE_FK(0)|DOL_ISP_FK(0)|NAME_ISP_FK(0)|"
     "TEL_ISP_FK(0)|",
     "|", true, "PAYSTATUS"},
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS(0)|NAME_UBP_GRS(0)|NAME_BUD(0)|NAME_FO(0)|KOD_TOFK|NAME_TOFK|"
     "DATE_ISP(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|SUM_V|KOD_V|SUM_DOC(0)|TYPE_AP|"
     "SUM_V_NDS(0)|ORDER_PL|VID_PL|PURPOSE|NAME_RCP|INN_RCP|KPP_RCP|LS_UBP_RCP(0)|"
     "BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|KDOH(0)|OKATO(0)|"
     "OSN_PL(0)|NAL_PER(0)|NOM_DOK(0)|DATE_DOK(0)|TYPE_PL(0)|DOL_RUK_UBP(0)|NAME_RUK_UBP|"
     "DOL_BUH_UBP(0)|NAME_BUH_UBP(0)|DATE_POD_UBP|NOM_ZR_FK(0)|DATE_FK(0)|DOL_ISP_FK(0)|"
     "NAME_ISP_FK(0)|TEL_ISP_FK(0)|",
     "|", true, "ZR_Error_53"},
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS(0)|NAME_UBP_GRS(0)|NAME_BUD(0)|NAME_FO(0)|KOD_TOFK|NAME_TOFK|"
     "DATE_ISP(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|SUM_V|KOD_V|SUM_DOC(0)|TYPE_AP|"
     "SUM_V_NDS(0)|ORDER_PL|VID_PL|PURPOSE|NAME_RCP|INN_RCP|KPP_RCP|LS_UBP_RCP(0)|"
     "BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|KDOH|OKATO|OSN_PL|"
     "NAL_PER|NOM_DOK|DATE_DOK|TYPE_PL|DOL_RUK_UBP(0)|NAME_RUK_UBP|DOL_BUH_UBP(0)|"
     "NAME_BUH_UBP(0)|DATE_POD_UBP|NOM_ZR_FK(0)|DATE_FK(0)|DOL_ISP_FK(0)|NAME_ISP_FK(0)|"
     "TEL_ISP_FK(0)|",
     "|", true, "ZR_Error_53 PAYSTATUS"},
    {"ZROSN|OSN_PLAT(0)|VID_OSN|NOM_OSN|DATE_OSN(0)|OSN(0)|"},
    {"ZRST|KOD_IST_KBK|TYPE_KBK_PAY(0)|KBK_PAY(0)|TYPE_KBK_RCP(0)|KBK_RCP(0)|"
     "ADD_KLASS_PAY(0)|ADD_KLASS_RCP(0)|SUM_V_KBK|SUM_R_KBK(0)|PURPOSE_KBK(0)|NOTE_KBK(0)|"},
};

// OKPO_FO comes in after NAME_FO and FAIP_CODE before SUM_V; SUM_V_NDS is gone, and so are the
// ZR_Error_53 lines. A writer that still names SUM_V_NDS can serve this line: LayoutValues goes by
// the fields of the mask, so the spare value is not used. kLayouts gives this table to five
// versions, and an edit here reaches all of them.
constexpr LayoutLine kZR_12_0[] = {
    kFK,
    kFROM,
    kTO,
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS(0)|NAME_UBP_GRS(0)|NAME_BUD(0)|NAME_FO(0)|OKPO_FO(0)|KOD_TOFK|"
     "NAME_TOFK|DATE_ISP(0)|GUID_SV(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|FAIP_CODE(0)|SUM_V|"
     "KOD_V|SUM_DOC(0)|TYPE_AP|ORDER_PL|VID_PL|PURPOSE|NAME_RCP|INN_RCP|KPP_RCP|"
     "LS_UBP_RCP(0)|BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|KDOH(0)|"
     "OKATO(0)|OSN_PL(0)|NAL_PER(0)|NOM_DOK(0)|DATE_DOK(0)|TYPE_PL(0)|DOL_RUK_UBP(0)|"
     "NAME_RUK_UBP|DOL_BUH_UBP(0)|NAME_BUH_UBP(0)|DATE_POD_UBP|NOM_ZR_FK(0)|DATE_FK(0)|"
     "DOL_ISP_FK(0)|NAME_ISP_FK(0)|TEL_ISP_FK(0)|"},
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS(0)|NAME_UBP_GRS(0)|NAME_BUD(0)|NAME_FO(0)|OKPO_FO(0)|KOD_TOFK|"
     "NAME_TOFK|DATE_ISP(0)|GUID_SV(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|FAIP_CODE(0)|SUM_V|"
     "KOD_V|SUM_DOC(0)|TYPE_AP|ORDER_PL|VID_PL|PURPOSE|NAME_RCP|INN_RCP|KPP_RCP|"
     "LS_UBP_RCP(0)|BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|KDOH|"
     "OKATO|OSN_PL|NAL_PER|NOM_DOK|DATE_DOK|TYPE_PL|DOL_RUK_UBP(0)|NAME_RUK_UBP|"
     "DOL_BUH_UBP(0)|NAME_BUH_UBP(0)|DATE_POD_UBP|NOM_ZR_FK(0)|DATE_FK(0)|DOL_ISP_FK(0)|"
     "NAME_ISP_FK(0)|TEL_ISP_FK(0)|",
     "|", true, "PAYSTATUS"},
    {"ZROSN|OSN_PLAT(0)|VID_OSN|NOM_OSN|DATE_OSN(0)|OSN(0)|"},
    {"ZRST|KOD_IST_KBK|TYPE_KBK_PAY(0)|KBK_PAY(0)|TYPE_KBK_RCP(0)|KBK_RCP(0)|"
     "ADD_KLASS_PAY(0)|ADD_KLASS_RCP(0)|SUM_V_KBK|SUM_R_KBK(0)|PURPOSE_KBK(0)|NOTE_KBK(0)|"},
};

// ID_PP, PERIOD_PAY, JNT_LS and ID_ZHKU come in between TYPE_PL and DOL_RUK_UBP. They stay
// optional in the PAYSTATUS line too, which tightens just the seven fields before them. For a
// writer that does not name them, gaps() lists each one, the first as "ZR.ID_PP".
constexpr LayoutLine kZR_29_0[] = {
    kFK,
    kFROM,
    kTO,
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS(0)|NAME_UBP_GRS(0)|NAME_BUD(0)|NAME_FO(0)|OKPO_FO(0)|KOD_TOFK|"
     "NAME_TOFK|DATE_ISP(0)|GUID_SV(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|FAIP_CODE(0)|SUM_V|"
     "KOD_V|SUM_DOC(0)|TYPE_AP|ORDER_PL|VID_PL|PURPOSE|NAME_RCP|INN_RCP|KPP_RCP|"
     "LS_UBP_RCP(0)|BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|KDOH(0)|"
     "OKATO(0)|OSN_PL(0)|NAL_PER(0)|NOM_DOK(0)|DATE_DOK(0)|TYPE_PL(0)|ID_PP(0)|"
     "PERIOD_PAY(0)|JNT_LS(0)|ID_ZHKU(0)|DOL_RUK_UBP(0)|NAME_RUK_UBP|DOL_BUH_UBP(0)|"
     "NAME_BUH_UBP(0)|DATE_POD_UBP|NOM_ZR_FK(0)|DATE_FK(0)|DOL_ISP_FK(0)|NAME_ISP_FK(0)|"
     "TEL_ISP_FK(0)|"},
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS(0)|NAME_UBP_GRS(0)|NAME_BUD(0)|NAME_FO(0)|OKPO_FO(0)|KOD_TOFK|"
     "NAME_TOFK|DATE_ISP(0)|GUID_SV(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|FAIP_CODE(0)|SUM_V|"
     "KOD_V|SUM_DOC(0)|TYPE_AP|ORDER_PL|VID_PL|PURPOSE|NAME_RCP|INN_RCP|KPP_RCP|"
     "LS_UBP_RCP(0)|BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|KDOH|"
     "OKATO|OSN_PL|NAL_PER|NOM_DOK|DATE_DOK|TYPE_PL|ID_PP(0)|PERIOD_PAY(0)|JNT_LS(0)|"
     "ID_ZHKU(0)|DOL_RUK_UBP(0)|NAME_RUK_UBP|DOL_BUH_UBP(0)|NAME_BUH_UBP(0)|DATE_POD_UBP|"
     "NOM_ZR_FK(0)|DATE_FK(0)|DOL_ISP_FK(0)|NAME_ISP_FK(0)|TEL_ISP_FK(0)|",
     "|", true, "PAYSTATUS"},
    {"ZROSN|OSN_PLAT(0)|VID_OSN|NOM_OSN|DATE_OSN(0)|OSN(0)|"},
    {"ZRST|KOD_IST_KBK|TYPE_KBK_PAY(0)|KBK_PAY(0)|TYPE_KBK_RCP(0)|KBK_RCP(0)|"
     "ADD_KLASS_PAY(0)|ADD_KLASS_RCP(0)|SUM_V_KBK|SUM_R_KBK(0)|PURPOSE_KBK(0)|NOTE_KBK(0)|"},
};

// KOD_INCOME comes in after PURPOSE, optional in both ZR lines; the rest is as in 29.0. The fields
// behind it move one place on, so positions worked out for 29.0 do not hold here and a
// LayoutValues has to be built from this version's own line.
constexpr LayoutLine kZR_31_0[] = {
    kFK,
    kFROM,
    kTO,
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS(0)|NAME_UBP_GRS(0)|NAME_BUD(0)|NAME_FO(0)|OKPO_FO(0)|KOD_TOFK|"
     "NAME_TOFK|DATE_ISP(0)|GUID_SV(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|FAIP_CODE(0)|SUM_V|"
     "KOD_V|SUM_DOC(0)|TYPE_AP|ORDER_PL|VID_PL|PURPOSE|KOD_INCOME(0)|NAME_RCP|INN_RCP|"
     "KPP_RCP|LS_UBP_RCP(0)|BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|"
     "KDOH(0)|OKATO(0)|OSN_PL(0)|NAL_PER(0)|NOM_DOK(0)|DATE_DOK(0)|TYPE_PL(0)|ID_PP(0)|"
     "PERIOD_PAY(0)|JNT_LS(0)|ID_ZHKU(0)|DOL_RUK_UBP(0)|NAME_RUK_UBP|DOL_BUH_UBP(0)|"
     "NAME_BUH_UBP(0)|DATE_POD_UBP|NOM_ZR_FK(0)|DATE_FK(0)|DOL_ISP_FK(0)|NAME_ISP_FK(0)|"
     "TEL_ISP_FK(0)|"},
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS(0)|NAME_UBP_GRS(0)|NAME_BUD(0)|NAME_FO(0)|OKPO_FO(0)|KOD_TOFK|"
     "NAME_TOFK|DATE_ISP(0)|GUID_SV(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|FAIP_CODE(0)|SUM_V|"
     "KOD_V|SUM_DOC(0)|TYPE_AP|ORDER_PL|VID_PL|PURPOSE|KOD_INCOME(0)|NAME_RCP|INN_RCP|"
     "KPP_RCP|LS_UBP_RCP(0)|BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|"
     "KDOH|OKATO|OSN_PL|NAL_PER|NOM_DOK|DATE_DOK|TYPE_PL|ID_PP(0)|PERIOD_PAY(0)|JNT_LS(0)|"
     "ID_ZHKU(0)|DOL_RUK_UBP(0)|NAME_RUK_UBP|DOL_BUH_UBP(0)|NAME_BUH_UBP(0)|DATE_POD_UBP|"
     "NOM_ZR_FK(0)|DATE_FK(0)|DOL_ISP_FK(0)|NAME_ISP_FK(0)|TEL_ISP_FK(0)|",
     "|", true, "PAYSTATUS"},
    {"ZROSN|OSN_PLAT(0)|VID_OSN|NOM_OSN|DATE_OSN(0)|OSN(0)|"},
    {"ZRST|KOD_IST_KBK|TYPE_KBK_PAY(0)|KBK_PAY(0)|TYPE_KBK_RCP(0)|KBK_RCP(0)|"
     "ADD_KLASS_PAY(0)|ADD_KLASS_RCP(0)|SUM_V_KBK|SUM_R_KBK(0)|PURPOSE_KBK(0)|NOTE_KBK(0)|"},
};

// A ZRCONTR line, with all three fields optional, comes in between ZR and ZROSN; the other lines
// are those of 31.0. In the older ZR layouts a lookup of ZRCONTR gives null, and a LayoutValues
// built there for that tag makes gaps() list plain "ZRCONTR".
constexpr LayoutLine kZR_33_0[] = {
    kFK,
    kFROM,
    kTO,
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS(0)|NAME_UBP_GRS(0)|NAME_BUD(0)|NAME_FO(0)|OKPO_FO(0)|KOD_TOFK|"
     "NAME_TOFK|DATE_ISP(0)|GUID_SV(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|FAIP_CODE(0)|SUM_V|"
     "KOD_V|SUM_DOC(0)|TYPE_AP|ORDER_PL|VID_PL|PURPOSE|KOD_INCOME(0)|NAME_RCP|INN_RCP|"
     "KPP_RCP|LS_UBP_RCP(0)|BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|"
     "KDOH(0)|OKATO(0)|OSN_PL(0)|NAL_PER(0)|NOM_DOK(0)|DATE_DOK(0)|TYPE_PL(0)|ID_PP(0)|"
     "PERIOD_PAY(0)|JNT_LS(0)|ID_ZHKU(0)|DOL_RUK_UBP(0)|NAME_RUK_UBP|DOL_BUH_UBP(0)|"
     "NAME_BUH_UBP(0)|DATE_POD_UBP|NOM_ZR_FK(0)|DATE_FK(0)|DOL_ISP_FK(0)|NAME_ISP_FK(0)|"
     "TEL_ISP_FK(0)|"},
    {"ZR|GUID_FK(0)|TYPE|NOM_ZR|DATE_ZR|KOD_UBP_PAY(0)|NAME_UBP_PAY|LS_UBP_PAY|INN_UBP(0)|"
     "KPP_UBP(0)|GLAVA_GRS(0)|NAME_UBP_GRS(0)|NAME_BUD(0)|NAME_FO(0)|OKPO_FO(0)|KOD_TOFK|"
     "NAME_TOFK|DATE_ISP(0)|GUID_SV(0)|NOM_BO(0)|KOD_ISP(0)|PR_ISP(0)|FAIP_CODE(0)|SUM_V|"
     "KOD_V|SUM_DOC(0)|TYPE_AP|ORDER_PL|VID_PL|PURPOSE|KOD_INCOME(0)|NAME_RCP|INN_RCP|"
     "KPP_RCP|LS_UBP_RCP(0)|BS_RCP(0)|NAME_BIC_RCP|BIC_RCP(0)|KS_BIC_RCP(0)|PAYSTATUS(0)|"
     "KDOH|OKATO|OSN_PL|NAL_PER|NOM_DOK|DATE_DOK|TYPE_PL|ID_PP(0)|PERIOD_PAY(0)|JNT_LS(0)|"
     "ID_ZHKU(0)|DOL_RUK_UBP(0)|NAME_RUK_UBP|DOL_BUH_UBP(0)|NAME_BUH_UBP(0)|DATE_POD_UBP|"
     "NOM_ZR_FK(0)|DATE_FK(0)|DOL_ISP_FK(0)|NAME_ISP_FK(0)|TEL_ISP_FK(0)|",
     "|", true, "PAYSTATUS"},
    {"ZRCONTR|NOM_REGISTER(0)|ID_DOC(0)|VID_REESTR(0)|"},
    {"ZROSN|OSN_PLAT(0)|VID_OSN|NOM_OSN|DATE_OSN(0)|OSN(0)|"},
    {"ZRST|KOD_IST_KBK|TYPE_KBK_PAY(0)|KBK_PAY(0)|TYPE_KBK_RCP(0)|KBK_RCP(0)|"
     "ADD_KLASS_PAY(0)|ADD_KLASS_RCP(0)|SUM_V_KBK|SUM_R_KBK(0)|PURPOSE_KBK(0)|NOTE_KBK(0)|"},
};

// The name is the key: its first word is the kind and the words after it are the versions served,
// so a further version with the same fields needs just one more word. The header entry has to stay
// first, as headerLayout() takes index 0. DC, BC, BC1 and BC2 carry no version and are found by
// full name alone. A table not listed here cannot be looked up, and maskOf() gives an empty text
// for its lines.
constexpr RecordLayout kLayouts[] = {
    {"FK FROM TO", kHeader},     {"DK 090925", kDirectoryDK},
    {"FD 090925", kDirectoryFD}, {"FC 090925", kDirectoryFC},
    {"FN 090925", kDirectoryFN}, {"FF 090925", kDirectoryFF},
    {"DC", kRegistryDC},         {"BC", kRegistryBC},
    {"BC1", kRegistryBC1},       {"BC2", kRegistryBC2},
    {"ZR 1.0", kZR_1_0},         {"ZR 3.0", kZR_3_0},
    {"ZR 6.0 7.0", kZR_6_0},     {"ZR 8.0", kZR_8_0},
    {"ZR 9.0 11.0", kZR_9_0},    {"ZR 12.0 16.0 20.0 22.0 25.0", kZR_12_0},
    {"ZR 29.0", kZR_29_0},       {"ZR 31.0", kZR_31_0},
    {"ZR 33.0", kZR_33_0},
};

// Reads the line's own text and not maskOf(), so it also serves a line outside kLayouts, at the
// price of decoding the mask on each call.
QString tagOf(const LayoutLine& line) {
    const QString mask = QString::fromUtf8(line.mask);
    // In "DKST|GUID(0)|..." the first '|' is at 4, and left(4) gives "DKST". Without a '|' the
    // index is -1, for which left() returns the whole text, so a bare tag is its own mask.
    return mask.left(mask.indexOf(u'|')).trimmed();
}

}  // namespace

std::span<const RecordLayout> recordLayouts() {
    return kLayouts;
}

// Wants the full name with all its versions: "ZR 9.0 11.0" finds a layout, "ZR 9.0" gives null and
// belongs to the overload below. The match is exact, case and spaces included.
const RecordLayout* recordLayout(const QString& name) {
    for (const RecordLayout& l : kLayouts) {
        if (QString::fromLatin1(l.name) == name) {
            return &l;
        }
    }
    return nullptr;
}

const RecordLayout* recordLayout(const QString& kind, const QString& version) {
    for (const RecordLayout& l : kLayouts) {
        // "ZR 9.0 11.0" splits into ZR, 9.0 and 11.0, so kind ZR with version 11.0 leads to
        // kZR_9_0, while version 10.0 gives null.
        const QStringList words = QString::fromLatin1(l.name).split(u' ');
        // Versions are compared as text: "9" does not match "9.0", and there is no falling back to
        // a near version. A name of one word has no version to match. If a version stood in two
        // entries of one kind, the earlier would win.
        if (words.size() > 1 && words[0] == kind && words.mid(1).contains(version)) {
            return &l;
        }
    }
    return nullptr;
}

// Returns a pointer to the line inside the layout, not a copy, and this matters further on:
// maskOf() recognises a line by that very address.
const LayoutLine* layoutLine(const RecordLayout& layout, const QString& tag,
                             const QString& variant) {
    for (const LayoutLine& line : layout.lines) {
        // The tag alone would stop at the first ZR line, so the variant has to match as well, as a
        // whole. There is no falling back to the plain line: a variant the layout lacks gives null
        // even when the tag is there, and the caller has to choose what to ask for next.
        if (tagOf(line) == tag && QString::fromLatin1(line.variant) == variant) {
            return &line;
        }
    }
    return nullptr;
}

const RecordLayout& headerLayout() {
    // A reference cannot report a missing layout, so this rests on "FK FROM TO" being the first
    // entry of the table.
    return kLayouts[0];
}

// Hands out a reference to a text that lives as long as the program, so callers may hold on to it
// without a copy.
const QString& maskOf(const LayoutLine& line) {
    // The writers ask for a line's mask once per record; the text is made at the first.
    static const QHash<const LayoutLine*, QString> masks = [] {
        // Filled for all layouts at the first call. The language runs the initialiser of a local
        // static once even when threads arrive together, and afterwards the table is only read.
        QHash<const LayoutLine*, QString> m;
        for (const RecordLayout& l : kLayouts) {
            for (const LayoutLine& line : l.lines) {
                // The key is the address of the line in its array, so the three header lines get
                // an entry for each ZR table that repeats them, and two lines with equal text do
                // not collide.
                m.insert(&line, QString::fromUtf8(line.mask));
            }
        }
        return m;
    }();
    // Static as well, since a reference to it is returned for a line that is not in the table;
    // LayoutValues::gaps() takes that empty text as the sign of a missing line.
    static const QString none;
    const auto it = masks.constFind(&line);
    return it == masks.constEnd() ? none : it.value();
}

}  // namespace vorn::treasury

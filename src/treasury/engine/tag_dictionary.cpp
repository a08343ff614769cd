/*
 * Tells which type, length rule and description belong to a field of a Treasury file, given the
 * kind of line it stands in, the working year and the file's label. A constant table holds the
 * rules, and on first use it is turned into an index that maps each field name to a run of
 * neighbouring rows. A lookup normalises the field name, finds its run and takes the first row
 * whose conditions hold, or the run's last row if none does. Row order in the table is therefore
 * part of the rules. The index is built once, then only read and shared by lookups and counters.
 */
#include "treasury/engine/tag_dictionary.h"

#include "treasury/engine/fk_import.h"

#include <QHash>
#include <QStringList>

#include <cstring>

#include <vector>

namespace vorn::treasury {

namespace {

using Y = TagYears;

// Grouped by type and length rule; an entry whose description follows the line kind has its
// rows for those kinds first. The descriptions are the field names of the Treasury's format
// descriptions, blanks at their ends included.
constexpr TagRow kRows[] = {
    // STRING "=" 1
    {"BUDG_LEVEL", "STRING", "=", 1, "Уровень бюджета"},
    {"KOD_ISP", "STRING", "=", 1, "Код исполнения"},
    {"TYPE_AP", "STRING", "=", 1, "Признак авансового платежа"},
    {"ORDER_PL", "STRING", "=", 1, "Очередность платежа"},
    {"VID_PL", "STRING", "=", 1, "Вид платежа"},
    {"KOD_IST_KBK", "STRING", "=", 1, "Признак источника средств"},
    {"VID_RR", "STRING", "=", 1, "Вид расходного расписания"},
    {"ORDER_PAY", "STRING", "=", 1, "Очередность платежа"},
    {"PRINT_KPP", "STRING", "=", 1, "Признак печати КПП"},
    {"PRIZ", "STRING", "=", 1, "Признак"},
    {"DIR_SUM", "STRING", "=", 1, "Направление суммы"},
    {"KOD_FIN", "STRING", "=", 1, "Код вида финансирования"},
    {"VID_S", "STRING", "=", 1, "Вид средств"},
    {"SEQ", "STRING", "=", 1, "Очередность"},
    {"LIMIT", "STRING", "=", 1, "Признак лимитирования"},
    {"STATUS", "STRING", "=", 1, "Статус"},
    {"TYPE", "STRING", "=", 1, "Тип документа"},
    {"OSN_PLAT", "STRING", "=", 1, "Тип документа-основания"},
    {"FUND_SOURCE", "STRING", "=", 1, "Источник средств"},
    {"NAME_V_SR", "STRING", "=", 1, "Признак вида средств"},
    {"LEVEL", "STRING", "=", 1, "Уровень"},
    {"KOD_INCOME", "STRING", "=", 1, "Код вида дохода (поле 20)", "PPT"},
    {"KOD_INCOME", "STRING", "=", 1, "Код вида дохода"},
    // STRING "=" 2
    {"TYPE_KBK_PAY", "STRING", "=", 2, "Тип кода по БК плательщика"},
    {"TYPE_KBK_RCP", "STRING", "=", 2, "Тип кода по БК получателя"},
    {"CHECK_KAS", "STRING", "=", 2, "Код вида чека"},
    {"TYPE_KBK", "STRING", "=", 2, "Тип кода бюджетной классификации получателя", "APRC"},
    {"TYPE_KBK", "STRING", "=", 2, "Тип кода по БК"},
    {"VID_OPER", "STRING", "=", 2, "Вид операции"},
    {"MES_FIN", "STRING", "=", 2, "Месяц финансирования"},
    {"KOD_DOC", "STRING", "=", 2, "Код документа"},
    {"TYPE_KBK_D", "STRING", "=", 2, "Тип кода по БК доходов"},
    {"TYPE_KBK_R", "STRING", "=", 2, "Тип кода по БК расходов"},
    {"TYPE_KBK_I", "STRING", "=", 2, "Тип кода по БК источников финансирования"},
    {"SYMBOL_KAS", "STRING", "=", 2, "Символ кассы"},
    {"VID_REESTR", "STRING", "=", 2, "Вид реестровой записи"},
    // STRING "=" 3
    {"GLAVA_GRS", "STRING", "=", 3, "Глава по БК", "UF ZV"},
    {"GLAVA_GRS", "STRING", "=", 3, "Глава по БК главного распорядителя"},
    {"KOD_V", "STRING", "=", 3, "Код валюты возврата", "ZVDOC"},
    {"KOD_V", "STRING", "=", 3, "Код валюты"},
    {"GLAVA_GRBS", "STRING", "=", 3, "Глава по БК главного распорядителя бюджетных средств"},
    {"GLAVA", "STRING", "=", 3, "Код по бюджетной классификации "},
    {"VID", "STRING", "=", 3, "Код по бюджетной классификации "},
    // STRING "=" 4
    {"KOD_TOFK", "STRING", "=", 4, "Код ОрФК", "TO FROM"},
    {"KOD_TOFK", "STRING", "=", 4, "Код органа ФК (Кому)", "SM"},
    {"KOD_TOFK", "STRING", "=", 4, "Код органа ФК"},
    {"KOD_TOFK_PAY", "STRING", "=", 4, "Код органа ФК, в котором открыт лицевой счет плательщика",
     "PPT"},
    {"KOD_TOFK_PAY", "STRING", "=", 4, "Код органа ФК плательщика"},
    {"GOD_SM", "STRING", "=", 4, "Финансовый год"},
    {"KOD_TOFK_C", "STRING", "=", 4, "Код органа ФК"},
    {"RAZDEL", "STRING", "=", 4, "Код по бюджетной классификации "},
    // STRING "=" 5
    {"KOD_UBP_R", "STRING", "=", 5, "Код вышестоящего участника бюджетного процесса"},
    {"KOD_BP_PBS", "STRING", "=", 5, "Код получателя бюджетных средств"},
    // STRING "=" 8
    {"OKPO_FO", "STRING", "=", 8, "Код финансового органа по ОКПО"},
    // STRING "=" 9
    {"BIC_RCP", "STRING", "=", 9, "БИК банка получателя", "PPT"},
    {"BIC_RCP", "STRING", "=", 9, "БИК банка контрагента"},
    {"BIC_PAY", "STRING", "=", 9, "БИК банка плательщика"},
    {"BIC_BANK", "STRING", "=", 9, "БИК банка"},
    // STRING "=" 10
    {"JNT_LS", "STRING", "=", 10, "Единый лицевой счет"},
    // STRING "=" 11
    {"LS_UBP_PAY", "STRING", "=", 11, "Номер лицевого счета клиента"},
    {"LS_UBP_RCP", "STRING", "=", 11, "Номер лицевого счета контрагента"},
    {"LS_PAY", "STRING", "=", 11, "Номер лицевого счета плательщика", "PPT"},
    {"LS_PAY", "STRING", "=", 11, "Номер лицевого счета клиента"},
    {"LS_PAY_RCP", "STRING", "=", 11, "Номер лицевого счета получателя"},
    {"LS_UBP", "STRING", "=", 11, "Номер лицевого счета клиента", "UF ZV"},
    {"LS_UBP", "STRING", "=", 11, "Номер лицевого счета по платежному документу", "UFPP UFPP_N"},
    {"LS_UBP", "STRING", "=", 11, "Номер лицевого счета"},
    {"LS_FO", "STRING", "=", 11, "Номер лицевого счета финансового органа"},
    {"LS_POL LS", "STRING", "=", 11, "Номер лицевого счета получателя"},
    {"LS_PBS", "STRING", "=", 11, "Номер лицевого счета получателя бюджетных средств"},
    {"ЛИЦЕВОЙ_СЧЁТ", "STRING", "=", 11, "Лицевой счет организации"},
    // STRING "=" 13
    {"ID_ZHKU", "STRING", "=", 13, "Идентификатор жилищно-коммунальных услуг"},
    // STRING "=" 18
    {"ID_PP", "STRING", "=", 18, "Идентификатор платежа"},
    // STRING "=" 20
    {"KDOH", "STRING", "=", 20, "Код бюджетной классификации (поле 104)"},
    {"KBK_PAY", "STRING", "=", 20, "Код по БК плательщика"},
    {"KBK_RCP", "STRING", "=", 20, "Код по БК получателя"},
    {"BS_PAY", "STRING", "=", 20, "Банковский счет плательщика"},
    {"BS_KS_PAY", "STRING", "=", 20, "Корсчет банка плательщика"},
    {"BS_KS_RCP", "STRING", "=", 20, "Корсчет банка получателя"},
    {"BS_PL", "STRING", "=", 20, "Счет плательщика"},
    {"BS_POL", "STRING", "=", 20, "Счет получателя"},
    {"BS_KS_BANK", "STRING", "=", 20, "Корсчет банка"},
    {"KBK_D", "STRING", "=", 20, "Код по БК доходов"},
    {"KBK_R", "STRING", "=", 20, "Код по БК расходов"},
    {"KBK_I", "STRING", "=", 20, "Код по БК источников финансирования дефицита"},
    // STRING "<=" 2
    {"OSN_PL", "STRING", "<=", 2, "Показатель основания платежа (поле 106)"},
    {"TYPE_PL", "STRING", "<=", 2, "Показатель типа платежа (поле 110)"},
    {"OSNPLAT", "STRING", "<=", 2, "Основание платежа"},
    {"PERIOD_TYPE", "STRING", "<=", 2, "Тип периода"},
    {"PERIOD", "STRING", "<=", 2, "Период"},
    // STRING "<=" 3
    {"NOM_R_RR", "STRING", "<=", 3, "Номер раздела расходного расписания"},
    // STRING "<=" 5
    {"NOTE_CODE", "STRING", "<=", 5, "Код примечания"},
    // STRING "<=" 6
    {"КОД_УСЛУГИ", "STRING", "<=", 6, "Код услуги"},
    {"ПЕРИОД_ОПЛАТЫ", "STRING", "<=", 6, "Период оплаты"},
    // STRING "<=" 8
    {"KOD_UBP", "STRING", "<=", 8, "Код получателя бюджетных средств по Сводному реестру", "APRC"},
    {"KOD_UBP", "STRING", "<=", 8, "Код распорядителя по Сводному реестру", "AP"},
    {"KOD_UBP", "STRING", "<=", 8, "Код реорганизуемого участника бюджетного процесса", "APREORG"},
    {"KOD_UBP", "STRING", "<=", 8, "Код клиента по Сводному реестру", "UF ZV"},
    {"KOD_UBP", "STRING", "<=", 8, "Код УБП"},
    {"KOD_UBP_PAY", "STRING", "<=", 8, "Код плательщика по Сводному реестру", "PPT"},
    {"KOD_UBP_PAY", "STRING", "<=", 8, "Код клиента по Сводному реестру"},
    // STRING "<=" 9
    {"KPP_RCP", "STRING", "<=", 9, "КПП получателя", "PPT"},
    {"KPP_RCP", "STRING", "<=", 9, "КПП контрагента"},
    {"KPP_PAY", "STRING", "<=", 9, "КПП плательщика"},
    {"KPP_PL", "STRING", "<=", 9, "КПП плательщика"},
    {"KPP_PP", "STRING", "<=", 9, "КПП"},
    {"KPP", "STRING", "<=", 9, "КПП"},
    {"KPP_POL", "STRING", "<=", 9, "КПП получателя"},
    {"КПП", "STRING", "<=", 9, "КПП организации"},
    // STRING "<=" 10
    {"NUM_VER", "STRING", "<=", 10, "Номер версии формата"},
    {"FORM_VER", "STRING", "<=", 10, "Версия программного продукта"},
    {"NAL_PER", "STRING", "<=", 10, "Показатель налогового периода (поле 107)"},
    {"DATE_DOK", "STRING", "<=", 10, "Показатель даты документа (поле 109)"},
    // STRING "<=" 11
    {"OKATO", "STRING", "<=", 11, "Код по ОКТМО (поле 105)"},
    {"ОКАТО", "STRING", "<=", 11, "Код по ОКАТО"},
    {"ОКТМО", "STRING", "<=", 11, "Код по ОКТМО"},
    // STRING "<=" 12
    {"INN_RCP", "STRING", "<=", 12, "ИНН получателя", "PPT"},
    {"INN_RCP", "STRING", "<=", 12, "ИНН контрагента"},
    {"INN_PAY", "STRING", "<=", 12, "ИНН плательщика"},
    {"INN_PL", "STRING", "<=", 12, "ИНН плательщика"},
    {"INN_PP", "STRING", "<=", 12, "ИНН"},
    {"INN", "STRING", "<=", 12, "ИНН"},
    {"INN_POL", "STRING", "<=", 12, "ИНН получателя"},
    // STRING "<=" 13
    {"NOM_RR", "STRING", "<=", 13, "Номер расходного расписания"},
    {"NOM_OTR_RR", "STRING", "<=", 13, "Номер отзываемого расходного расписания"},
    {"NOM_SM", "STRING", "<=", 13, "Номер ведомости"},
    // STRING "<=" 15
    {"NOM_ZR", "STRING", "<=", 15, "Номер Заявки на кассовый расход", "UFPP"},
    {"NOM_ZR", "STRING", "<=", 15, "Номер Заявки"},
    {"NOM_DOK", "STRING", "<=", 15, "Показатель номера документа (поле 108)"},
    {"NOM_ZR_FK", "STRING", "<=", 15, "Номер Заявки в органе ФК"},
    {"NOM_ZVK NOM_ZN", "STRING", "<=", 15, "Номер заявки"},
    {"NOM_ZS_FK", "STRING", "<=", 15, "Номер заявки в органе ФК"},
    {"CHECK_NOM", "STRING", "<=", 15, "Номер чека"},
    {"NUM_DOK", "STRING", "<=", 15, "Номер документа"},
    {"NOM_UF", "STRING", "<=", 15, "Номер уведомления"},
    {"NOM_ZF", "STRING", "<=", 15, "Номер заявки на финансирование"},
    {"NOM_ZV", "STRING", "<=", 15, "Номер заявки на возврат"},
    {"NOM_ZV_TOFK", "STRING", "<=", 15, "Номер заявки на возврат в органе ФК"},
    {"NOM_DO", "STRING", "<=", 15, "Номер документа-основания"},
    // STRING "<=" 16
    {"NUM_BO", "STRING", "<=", 16, "Учетный номер бюджетного обязательства"},
    // STRING "<=" 20
    {"ADD_KLASS_PAY", "STRING", "<=", 20, "Дополнительная классификация плательщика"},
    {"ADD_KLASS_RCP", "STRING", "<=", 20, "Дополнительная классификация получателя"},
    {"ADD_KLASS ADD_CLASS", "STRING", "<=", 20, "Дополнительная классификация"},
    {"NOM_NR", "STRING", "<=", 20, "Номер нормативного документа"},
    {"KOD_IF", "STRING", "<=", 20, "Код источника финансирования"},
    {"KOD_NI", "STRING", "<=", 20, "Код направления использования"},
    {"ЛИЦЕВОЙ_СЧЁТ_РЕБЁНКА", "STRING", "<=", 20, "Лицевой счет ребенка"},
    {"КБК", "STRING", "<=", 20, "Код бюджетной классификации"},
    {"CARD_NUM", "STRING", "<=", 20, "Номер карты"},
    {"ISP_I", "STRING", "<=", 20, "Имя держателя карты"},
    {"ID_DOC", "STRING", "<=", 20, "Идентификатор документа"},
    // STRING "<=" 24
    {"FAIP_CODE", "STRING", "<=", 24, "Код объекта ФАИП"},
    // STRING "<=" 25
    {"ID_CONTR", "STRING", "<=", 25, "Идентификатор контракта"},
    // STRING "<=" 27
    {"NOM_REGISTER", "STRING", "<=", 27, "Номер реестровой записи"},
    // STRING "<=" 30
    {"CHECK_SER", "STRING", "<=", 30, "Серия чека"},
    {"ISP_O", "STRING", "<=", 30, "Отчество держателя карты"},
    // STRING "<=" 40
    {"REZERV", "STRING", "<=", 40, "Резервное поле"},
    {"ISP_F", "STRING", "<=", 40, "Фамилия держателя карты"},
    // STRING "<=" 50
    {"FORMER", "STRING", "<=", 50, "Наименование программного продукта, сформировавшего файл"},
    {"VID_OSN", "STRING", "<=", 50, "Вид документа-основания"},
    {"NAME_RUK_UBP", "STRING", "<=", 50, "Расшифровка подписи руководителя"},
    {"NAME_BUH_UBP", "STRING", "<=", 50, "Расшифровка подписи главного бухгалтера"},
    {"NAME_ISP_FK", "STRING", "<=", 50, "Расшифровка подписи ответственного исполнителя органа ФК"},
    {"TEL_ISP_FK", "STRING", "<=", 50, "Телефон ответственного исполнителя органа ФК"},
    {"NAME_RUK", "STRING", "<=", 50, "Расшифровка подписи руководителя (уполномоченного лица)",
     "UF"},
    {"NAME_RUK", "STRING", "<=", 50, "Расшифровка подписи руководителя"},
    {"NAME_BUH", "STRING", "<=", 50, "Расшифровка подписи главного бухгалтера"},
    {"NAME_ISP_DOV", "STRING", "<=", 50, "Расшифровка подписи доверенного лица"},
    {"NAME_ISP FIO_ISP", "STRING", "<=", 50, "Расшифровка подписи исполнителя"},
    {"TEL_ISP", "STRING", "<=", 50, "Телефон исполнителя"},
    {"NAME_RUK_TOFK", "STRING", "<=", 50, "Расшифровка подписи руководителя органа ФК"},
    {"NAME_ISP_TOFK", "STRING", "<=", 50, "Расшифровка подписи исполнителя органа ФК"},
    {"TEL_ISP_TOFK", "STRING", "<=", 50, "Телефон исполнителя органа ФК"},
    {"NUM_AKK", "STRING", "<=", 50, "Номер аккредитива"},
    // STRING "<=" 55
    {"ФИО_РЕБЁНКА", "STRING", "<=", 55, "ФИО ребенка"},
    {"НАИМ_УСЛУГИ", "STRING", "<=", 55, "Наименование услуги"},
    // STRING "<=" 60
    {"НАС_ПУНКТ", "STRING", "<=", 60, "Населенный пункт"},
    {"АДРЕС", "STRING", "<=", 60, "Адрес"},
    // STRING "<=" 100
    {"NOM_OSN", "STRING", "<=", 100, "Номер документа-основания"},
    {"DOL_RUK_UBP", "STRING", "<=", 100, "Должность руководителя"},
    {"DOL_BUH_UBP", "STRING", "<=", 100, "Должность главного бухгалтера"},
    {"DOL_ISP_FK", "STRING", "<=", 100, "Должность ответственного исполнителя органа ФК"},
    {"DOL_RUK", "STRING", "<=", 100, "Должность руководителя клиента", "ZV"},
    {"DOL_RUK", "STRING", "<=", 100, "Должность руководителя (уполномоченного лица)", "UF"},
    {"DOL_RUK", "STRING", "<=", 100, "Должность руководителя"},
    {"DOL_BUH", "STRING", "<=", 100, "Должность главного бухгалтера"},
    {"DOL_ISP_DOV", "STRING", "<=", 100, "Должность доверенного лица"},
    {"DOL_ISP", "STRING", "<=", 100, "Должность исполнителя"},
    {"DOL_RUK_TOFK", "STRING", "<=", 100, "Должность руководителя органа ФК"},
    {"DOL_ISP_TOFK", "STRING", "<=", 100, "Должность исполнителя органа ФК"},
    // STRING "<=" 160
    {"NAME_RCP", "STRING", "<=", 160, "Наименование контрагента"},
    {"NAME_BIC_RCP", "STRING", "<=", 160, "Наименование банка получателя", "PPT"},
    {"NAME_BIC_RCP", "STRING", "<=", 160, "Наименование банка контрагента"},
    {"CNAME_PAY", "STRING", "<=", 160, "Краткое наименование плательщика"},
    {"NAME_BIC_PAY", "STRING", "<=", 160, "Наименование банка плательщика"},
    {"СNAME_UBP_RCP", "STRING", "<=", 160, "Краткое наименование получателя"},
    {"NAME_PP", "STRING", "<=", 160, "Наименование плательщика"},
    {"CNAME_UBP", "STRING", "<=", 160, "Краткое наименование клиента"},
    {"VID_DO", "STRING", "<=", 160, "Вид документа-основания"},
    {"NAME_POL", "STRING", "<=", 160, "Наименование получателя"},
    {"NAME_BIC", "STRING", "<=", 160, "Наименование банка"},
    // STRING "<=" 210
    {"PURPOSE_KBK", "STRING", "<=", 210, "Назначение платежа по коду БК"},
    {"NAZN_PL", "STRING", "<=", 210, "Назначение платежа"},
    // STRING "<=" 250
    {"NORM_DOC", "STRING", "<=", 250, "Ссылка на документ, утверждающий формат файла"},
    {"PR_ISP", "STRING", "<=", 250, "Отметка об исполнении"},
    {"ГРУППА", "STRING", "<=", 250, "Группа"},
    {"ФИО_ПЛАТЕЛЬЩИКА", "STRING", "<=", 250, "ФИО плательщика"},
    // STRING "<=" 254
    {"NOTE_KBK", "STRING", "<=", 254, "Примечание"},
    {"NOTE", "STRING", "<=", 254, "Примечание"},
    {"NOTE_BASTR", "STRING", "<=", 254, "Примечание к строке бюджетных ассигнований"},
    {"NOTE_LBOSTR", "STRING", "<=", 254, "Примечание к строке лимитов бюджетных обязательств"},
    {"NOTE_POFSTR", "STRING", "<=", 254, "Примечание к строке предельных объемов финансирования"},
    {"СNAME CNAME", "STRING", "<=", 254, "Краткое наименование"},
    // STRING "<=" 255
    {"NAME_DOV", "STRING", "<=", 255, "Реквизиты доверенности"},
    // STRING "<=" 500
    {"CNAME_PL", "STRING", "<=", 500, "Наименование плательщика"},
    {"CNAME_PP", "STRING", "<=", 500, "Наименование получателя"},
    {"CAUSE", "STRING", "<=", 500, "Причина возврата"},
    // STRING "<=" 512
    {"NAME_BUD", "STRING", "<=", 512, "Наименование бюджета"},
    {"OSN", "STRING", "<=", 512, "Содержание операции"},
    // STRING "<=" 700
    {"NOTE_RR", "STRING", "<=", 700, "Примечание к расходному расписанию"},
    // STRING "<=" 1000
    {"PASP", "STRING", "<=", 1000, "Реквизиты документа, удостоверяющего личность"},
    {"NAME_IF", "STRING", "<=", 1000, "Наименование источника финансирования"},
    {"NAME_NI", "STRING", "<=", 1000, "Наименование направления использования"},
    // STRING "<=" 2000
    {"NAME_UBP", "STRING", "<=", 2000, "Наименование распорядителя", "AP"},
    {"NAME_UBP", "STRING", "<=", 2000, "Наименование клиента", "UF ZV"},
    {"NAME_UBP", "STRING", "<=", 2000, "Наименование УБП"},
    {"NAME_TOFK", "STRING", "<=", 2000, "Наименование ОрФК", "TO FROM"},
    {"NAME_TOFK", "STRING", "<=", 2000, "Наименование органа ФК (Кому)", "SM"},
    {"NAME_TOFK", "STRING", "<=", 2000, "Наименование органа ФК"},
    {"NAME_UBP_PAY", "STRING", "<=", 2000, "Наименование плательщика", "PPT"},
    {"NAME_UBP_PAY", "STRING", "<=", 2000, "Наименование клиента"},
    {"NAME_UBP_GRS", "STRING", "<=", 2000, "Наименование главного распорядителя"},
    {"NAME_FO", "STRING", "<=", 2000, "Наименование финансового органа"},
    {"NAME_UBP_FO", "STRING", "<=", 2000,
     "Наименование финансового органа как участника бюджетного процесса"},
    {"NAME_GRBS", "STRING", "<=", 2000, "Наименование главного распорядителя бюджетных средств"},
    {"NAME_TOFK_PAY", "STRING", "<=", 2000,
     "Наименование органа ФК, в котором открыт лицевой счет плательщика", "PPT"},
    {"NAME_TOFK_PAY", "STRING", "<=", 2000, "Наименование органа ФК плательщика"},
    {"ORG_DOC", "STRING", "<=", 2000, "Наименование органа, выдавшего документ"},
    {"NAME_GRS", "STRING", "<=", 2000, "Наименование главного администратора", "UF ZV"},
    {"NAME_GRS", "STRING", "<=", 2000, "Наименование главного распорядителя"},
    {"NAME_UBP_R", "STRING", "<=", 2000, "Наименование вышестоящего участника бюджетного процесса"},
    {"NAME_BP_PBS", "STRING", "<=", 2000, "Наименование получателя бюджетных средств"},
    {"NAME", "STRING", "<=", 2000, "Полное наименование"},
    // DATE
    {"DATE_ZR", "DATE", "=", 1, "Дата Заявки на кассовый расход", "UFPP"},
    {"DATE_ZR", "DATE", "=", 1, "Дата Заявки"},
    {"DATE_ISP", "DATE", "=", 1, "Дата исполнения"},
    {"DATE_OSN", "DATE", "=", 1, "Дата документа-основания"},
    {"DATE_POD_UBP", "DATE", "=", 1, "Дата подписи клиента"},
    {"DATE_FK", "DATE", "=", 1, "Дата регистрации в органе ФК"},
    {"DATE_ZVK DATE_ZN", "DATE", "=", 1, "Дата заявки"},
    {"DATE_LIM", "DATE", "=", 1, "Дата доведения лимита"},
    {"DATE_POD", "DATE", "=", 1, "Дата подписи ведомости", "SM"},
    {"DATE_POD", "DATE", "=", 1, "Дата подписи заявки", "ZV"},
    {"DATE_POD", "DATE", "=", 1, "Дата подписи"},
    {"DATE_DOC", "DATE", "=", 1, "Дата документа, по которому осуществляется возврат", "ZVDOCVOZ"},
    {"DATE_DOC", "DATE", "=", 1, "Дата документа"},
    {"DATE_CHECK", "DATE", "=", 1, "Дата чека"},
    {"DATE_CHECK_LIM", "DATE", "=", 1, "Дата окончания срока действия чека"},
    {"DATE_R_RR", "DATE", "=", 1, "Дата раздела расходного расписания"},
    {"DATA_POD_RR", "DATE", "=", 1, "Дата подписи расходного расписания"},
    {"DATE_UTV_R_R", "DATE", "=", 1, "Дата утверждения раздела расходного расписания"},
    {"DATE_FORM_RR", "DATE", "=", 1, "Дата формирования расходного расписания"},
    {"DATE_UTV_RR", "DATE", "=", 1, "Дата утверждения расходного расписания"},
    {"DATE_PP", "DATE", "=", 1, "Дата платежного поручения", "PPT UFPP"},
    {"DATE_PP", "DATE", "=", 1, "Дата платежного документа"},
    {"DATE_UTV_BA", "DATE", "=", 1, "Дата утверждения бюджетных ассигнований"},
    {"DATE_UTV_LBO", "DATE", "=", 1, "Дата утверждения лимитов бюджетных обязательств"},
    {"DATE_UTV_POF", "DATE", "=", 1, "Дата утверждения предельных объемов финансирования"},
    {"DATE_OTR_RR", "DATE", "=", 1, "Дата отзываемого расходного расписания"},
    {"DATE", "DATE", "=", 1, "Дата"},
    {"DATE_PAY", "DATE", "=", 1, "Дата платежа"},
    {"DATE_UF", "DATE", "=", 1, "Дата уведомления"},
    {"DATE_ZF", "DATE", "=", 1, "Дата заявки на финансирование"},
    {"DATE_TOFK", "DATE", "=", 1, "Дата регистрации в органе ФК"},
    {"DATE_ZV", "DATE", "=", 1, "Дата заявки на возврат"},
    {"DATE_DO", "DATE", "=", 1, "Дата документа-основания"},
    {"DATE_FORM", "DATE", "=", 1, "Дата формирования файла", "DK FD FF FC FN APINF"},
    {"DATE_FORM", "DATE", "=", 1, "Дата расходного расписания"},
    {"DATE_SM", "DATE", "=", 1, "Дата ведомости"},
    {"DATE_BEGIN", "DATE", "=", 1, "Дата начала действия"},
    {"DATE_END", "DATE", "=", 1, "Дата окончания действия"},
    {"DATE_BU", "DATE", "=", 1, "Дата принятия бюджетного обязательства"},
    {"DATA_POD_RR_ISP", "DATE", "=", 1, "Дата подписи исполнителя расходного расписания"},
    // DATE1
    {"PERIOD_PAY", "DATE1", "=", 1, "Период оплаты"},
    // DATETIME
    {"DATE_CHANGE", "DATETIME", "=", 1, "Дата и время последнего изменения"},
    // NUMBER
    {"KOD_IST", "NUMBER", "=", 1, "Код источника"},
    {"KOL", "NUMBER", "=", 1, "Количество"},
    {"LINE_NOM", "NUMBER", "=", 1, "Номер строки"},
    {"КОЛ_СТРОК", "NUMBER", "=", 1, "Количество строк"},
    {"POR_NUM", "NUMBER", "=", 1, "Порядковый номер"},
    // NUMBER1
    {"СУММА", "NUMBER1", "=", 1, "Сумма"},
    {"ПОЛЕ_7", "NUMBER1", "=", 1, "Поле 7"},
    {"ОБЩАЯ_СУММА", "NUMBER1", "=", 1, "Общая сумма"},
    // NUMBER2
    {"SUM_V", "NUMBER2", "=", 1, "Сумма возврата", "ZVDOC"},
    {"SUM_V", "NUMBER2", "=", 1, "Сумма в валюте выплаты"},
    {"SUM_DOC", "NUMBER2", "=", 1, "Сумма в рублях"},
    {"SUM_V_NDS", "NUMBER2", "=", 1, "Сумма НДС"},
    {"SUM_V_KBK", "NUMBER2", "=", 1, "Сумма по коду БК в валюте выплаты"},
    {"SUM_R_KBK", "NUMBER2", "=", 1, "Сумма по коду БК в рублях"},
    {"SUM_ITOG", "NUMBER2", "=", 1, "Итоговая сумма"},
    {"SUMR_ZVK", "NUMBER2", "=", 1, "Сумма заявки в рублях"},
    {"SUMR_KBK SUMMA", "NUMBER2", "=", 1, "Сумма в рублях"},
    {"SUM_BA_1Y", "NUMBER2", "=", 1, "Сумма бюджетных ассигнований на текущий финансовый год"},
    {"SUM_BA_2Y", "NUMBER2", "=", 1,
     "Сумма бюджетных ассигнований на первый год планового периода"},
    {"SUM_BA_3Y", "NUMBER2", "=", 1,
     "Сумма бюджетных ассигнований на второй год планового периода"},
    {"SUM_LBO_1Y", "NUMBER2", "=", 1,
     "Сумма лимитов бюджетных обязательств на текущий финансовый год"},
    {"SUM_LBO_2Y", "NUMBER2", "=", 1,
     "Сумма лимитов бюджетных обязательств на первый год планового периода"},
    {"SUM_LBO_3Y", "NUMBER2", "=", 1,
     "Сумма лимитов бюджетных обязательств на второй год планового периода"},
    {"SUM_POF_1Y", "NUMBER2", "=", 1,
     "Сумма предельных объемов финансирования на текущий финансовый год"},
    {"SUM_BA_Y1", "NUMBER2", "=", 1, "Бюджетные ассигнования на текущий финансовый год"},
    {"SUM_BA_Y2", "NUMBER2", "=", 1, "Бюджетные ассигнования на первый год планового периода"},
    {"SUM_BA_Y3", "NUMBER2", "=", 1, "Бюджетные ассигнования на второй год планового периода"},
    {"SUM_LBO_Y1", "NUMBER2", "=", 1, "Лимиты бюджетных обязательств на текущий финансовый год"},
    {"SUM_LBO_Y2", "NUMBER2", "=", 1,
     "Лимиты бюджетных обязательств на первый год планового периода"},
    {"SUM_LBO_Y3", "NUMBER2", "=", 1,
     "Лимиты бюджетных обязательств на второй год планового периода"},
    {"SUM_POF_Y1", "NUMBER2", "=", 1, "Предельные объемы финансирования на текущий финансовый год"},
    {"SUM_TOTAL", "NUMBER2", "=", 1, "Общая сумма"},
    {"SUM_PP", "NUMBER2", "=", 1, "Сумма платежного документа", "UFPP"},
    {"SUM_PP", "NUMBER2", "=", 1, "Сумма"},
    {"SUM", "NUMBER2", "=", 1, "Сумма по уведомлению", "UFPP_N"},
    {"SUM", "NUMBER2", "=", 1, "Сумма"},
    {"SUM_R", "NUMBER2", "=", 1, "Сумма в рублях"},
    {"SUM_M", "NUMBER2", "=", 1, "Сумма за месяц"},
    {"SUM_OST", "NUMBER2", "=", 1, "Сумма остатка"},
    {"SUM_DOH", "NUMBER2", "=", 1, "Сумма по БК за период", "SMSTD"},
    {"SUM_DOH", "NUMBER2", "=", 1, "Всего: сумма сметных назначений по доходам"},
    {"SUM_RASH", "NUMBER2", "=", 1, "Сумма по БК за период", "SMSTR"},
    {"SUM_RASH", "NUMBER2", "=", 1, "Всего: сумма сметных назначений по расходам"},
    {"SUM_IST", "NUMBER2", "=", 1, "Сумма по БК за период", "SMSTI"},
    {"SUM_IST", "NUMBER2", "=", 1,
     "Всего: сумма сметных назначений по источникам финансирования дефицита "},
    {"SUMMA_ITOG", "NUMBER2", "=", 1, "Итоговая сумма"},
    {"SUMMA_R2", "NUMBER2", "=", 1, "Сумма во втором разделе"},
    {"SUM_NDS_ITOG", "NUMBER2", "=", 1, "Итоговая сумма НДС"},
    {"SUM_NDS", "NUMBER2", "=", 1, "Сумма НДС"},
    // NUMBER5
    {"SUMMA_RP", "NUMBER5", "=", 1, "Сумма платежа"},
    {"SUMMA_RP_ITOG", "NUMBER5", "=", 1, "Итоговая сумма платежей"},
    // GUID
    {"GUID_FK", "GUID", "=", 1, "Глобальный уникальный идентификатор документа"},
    {"GUID_FK_R", "GUID", "=", 1, "Глобальный уникальный идентификатор отзываемого документа"},
    {"GUID", "GUID", "=", 1,
     "Глобальный уникальный идентификатор документа, по которому осуществляется возврат",
     "ZVDOCVOZ"},
    {"GUID", "GUID", "=", 1, "Глобальный уникальный идентификатор записи"},
    {"GUID_PARENT", "GUID", "=", 1, "Глобальный уникальный идентификатор родительской записи"},
    {"GUID_SV", "GUID", "=", 1,
     "Глобальный уникальный идентификатор сведений о бюджетном обязательстве"},
    {"GUID_DO", "GUID", "=", 1, "Глобальный уникальный идентификатор документа-основания"},
    {"GUID_FO", "GUID", "=", 1, "Глобальный уникальный идентификатор финансового органа"},
    // the entries whose rule varies
    {"NOM_BO", "STRING", "=", 16, "Номер обязательства", "ZR", Y::Before2016},
    {"NOM_BO", "STRING", "=", 19, "Номер обязательства", "ZR", Y::From2016},
    {"NOM_BO", "STRING", "=", 16, "Номер бюджетного обязательства", "", Y::Before2016},
    {"NOM_BO", "STRING", "=", 19, "Номер бюджетного обязательства"},
    {"PURPOSE", "STRING", "<=", 500, "Назначение платежа", "UFPP"},
    {"PURPOSE", "STRING", "<=", 210, "Назначение платежа"},
    {"BS_RCP", "STRING", "<=", 34, "Банковский счет контрагента", "ZR", Y::Any, "ZR_2010.07_6.0"},
    {"BS_RCP", "STRING", "=", 20, "Расчетный счет Получателя", "PPT"},
    {"BS_RCP", "STRING", "=", 20, "Банковский счет контрагента"},
    {"KS_BIC_RCP", "STRING", "<=", 34, "Корсчет банка контрагента", "ZR", Y::Any, "ZR_2010.07_6.0"},
    {"KS_BIC_RCP", "STRING", "=", 20, "Корсчет банка контрагента"},
    {"PAYSTATUS", "STRING", "<=", 2, "Статус составителя расчетного документа", "PPT"},
    {"PAYSTATUS", "STRING", "=", 2, "Статус налогоплательщика"},
    {"NOM_DOC", "STRING", "<=", 3, "Номер документа", "ZVDOCVOZ"},
    {"NOM_DOC", "STRING", "<=", 20, "Номер документа, удостоверяющего личность"},
    {"KBK", "STRING", "=", 20, "Код БК, по которому осуществляется возврат.", "ZVDOC"},
    {"KBK", "STRING", "<=", 20, "Код бюджетной классификации", "PPT DKST"},
    {"KBK", "STRING", "=", 20, "Код по БК", "APBASTR APLBOSTR APPOFSTR"},
    {"KBK", "STRING", "=", 20, "Код по КБК"},
    {"NOM_PP", "STRING", "<=", 10, "№ платежного поручения", "PPT"},
    {"NOM_PP", "STRING", "<=", 20, "Номер платежного документа", "UFPP"},
    {"NOM_PP", "STRING", "<=", 15, "Номер Заявки на кассовый расход"},
    {"UIN", "STRING", "<=", 25, "Уникальный идентификатор начисления", "PPT"},
    {"UIN", "STRING", "=", 20, "Уникальный идентификатор начисления"},
    {"INN_UBP", "STRING", "=", 10, "ИНН", "ZV"},
    {"INN_UBP", "STRING", "<=", 12, "ИНН получателя"},
    {"KPP_UBP", "STRING", "=", 9, "КПП", "ZV"},
    {"KPP_UBP", "STRING", "<=", 9, "КПП получателя"},
    {"STATIA", "STRING", "=", kTargetItemWidth, "Код по бюджетной классификации "},
};

// One table row with its texts already turned into Qt strings, so that a lookup compares QString
// with QString and does not convert character arrays again. The builder in index() fills it by
// position, so the order of these fields has to match the order of the values passed there.
struct Row {
    QString type;
    // Either "=" for an exact length or "<=" for an upper limit, as the table writes it. It is
    // kept as text and handed on unchanged; nothing in the lookup interprets it.
    QString comparison;
    // Length that goes with the comparison, or the marker kTargetItemWidth, which stands for a
    // width known only at lookup time. Code reading this field directly has to replace the marker
    // as findTeg does. Rows of types such as DATE, NUMBER2 and GUID carry 1 here.
    int bound;
    // Copied with any blank at its end: the description for STATIA ends in one, so trimming here
    // would change the text that callers get.
    QString description;
    // Kinds of line the row is meant for, cut at blanks. An empty list means that the kind does
    // not matter, not that no kind fits.
    QStringList kinds;
    TagYears years;
    // File label the row is tied to, compared as a whole and with case. Empty means that files of
    // any label fit.
    QString label;
};

// The table in searchable form. The numbers in names are positions in rows, so the two belong
// together: inserting, removing or sorting rows after the names have been entered would make
// ranges point at other entries' rows.
struct Index {
    // Holds the rows in the same order as kRows, one for one. A position found while walking the
    // table is therefore valid here too, and the order of rows inside an entry, on which the
    // choice of a rule depends, is preserved.
    std::vector<Row> rows;
    // Each name to the rows of its entry, first and past-the-last.
    QHash<QString, std::pair<int, int>> names;
    // Counts runs of rows, not names or rows. It is tallied during building because names cannot
    // give it afterwards: an entry with two names appears there twice.
    int entries = 0;
};

// Builds the index on the first call and returns the same object from then on. Initialisation of a
// function-local static is thread-safe in C++11 and later, so simultaneous first calls build it
// once, and afterwards it is const and can be read without a lock. The reference stays usable
// after the call because the object has static storage.
const Index& index() {
    static const Index built = [] {
        Index ix;
        ix.rows.reserve(std::size(kRows));
        // Start of the run being walked. It moves only when a run is closed, so at that moment
        // first and i + 1 enclose exactly the rows of one entry.
        int first = 0;
        for (int i = 0; i < int(std::size(kRows)); ++i) {
            const TagRow& r = kRows[i];
            // The type, comparison, kinds and label are plain ASCII, for which Latin-1 conversion
            // is enough. Descriptions contain Cyrillic and have to be read as UTF-8, or each
            // letter would become two wrong characters. SkipEmptyParts turns an empty kinds text
            // into an empty list; without it the list would hold one empty string, and holds()
            // would take the row as restricted to a kind with no name.
            ix.rows.push_back({QString::fromLatin1(r.type), QString::fromLatin1(r.comparison),
                               r.bound, QString::fromUtf8(r.description),
                               QString::fromLatin1(r.kinds).split(u' ', Qt::SkipEmptyParts),
                               r.years, QString::fromLatin1(r.label)});
            // A run ends where the next row has a different names text. The bounds test comes
            // first so that the final row never looks at kRows one past its end. The whole text is
            // compared, so the rows of an entry must stand next to each other and repeat all their
            // names in the same order. For KOD_INCOME, row 21 is followed by the same text and
            // stays open, while row 22 is followed by TYPE_KBK_PAY and closes the run.
            const bool last =
                i + 1 == int(std::size(kRows)) || std::strcmp(kRows[i + 1].names, r.names) != 0;
            if (last) {
                // Names are read as UTF-8 because some are Cyrillic, such as КПП. An entry can
                // list several names separated by blanks: "LS_POL LS" puts both LS_POL and LS into
                // the hash with the same range, so either one leads to the same rule. The names go
                // in as written, and since tagKey() upper-cases what is searched for, a name with
                // lower-case letters in the table would never be found.
                for (const QString& name :
                     QString::fromUtf8(r.names).split(u' ', Qt::SkipEmptyParts)) {
                    // The end is exclusive: the two KOD_INCOME rows at 21 and 22 are stored as
                    // {21, 23}. QHash::insert replaces the value of an existing key, so if a name
                    // turned up in two separate runs, the later run would win and the earlier one
                    // could not be reached by that name. New conditions for a name therefore
                    // belong inside its existing run.
                    ix.names.insert(name, {first, i + 1});
                }
                ++ix.entries;
                // The next run begins right after this one, which leaves neither gaps nor overlaps
                // between the ranges.
                first = i + 1;
            }
        }
        return ix;
    }();
    return built;
}

// Tests the three conditions of a row, on kind, year and label, and needs all of them to be met; a
// condition left open in the table counts as met. The kind must arrive trimmed and in upper case,
// as findTeg prepares it, because the comparison is case-sensitive. A true result does not mean
// that the row is the best fit, only that it may be used: the caller picks the first such row in
// table order.
bool holds(const Row& r, const QString& kind, const TagContext& c) {
    // The list is searched for a whole element, not for a piece of text. For LS_UBP and the kind
    // UFPP, the row for "UF ZV" is passed over although UFPP begins with UF, and the next row,
    // "UFPP UFPP_N", is the one that matches.
    if (!r.kinds.isEmpty() && !r.kinds.contains(kind)) {
        return false;
    }
    // The two year rules split at 2016 without a gap or an overlap: 2015 fits only Before2016,
    // 2016 already fits From2016. A row with Any fails neither test and so passes for every year.
    if ((r.years == TagYears::Before2016 && c.year >= 2016) ||
        (r.years == TagYears::From2016 && c.year < 2016)) {
        return false;
    }
    // For BS_RCP in a ZR line, the label "ZR_2010.07_6.0" makes the first row hold and gives "<="
    // 34. With any other label that row fails, the PPT row fails on the kind, and the entry's last
    // row gives "=" 20.
    return r.label.isEmpty() || r.label == c.label;
}

// Turns a text into a C++ string literal for tagRowText, with the surrounding quotes included. The
// text a"b comes out as "a\"b", and an empty text as a pair of quotes.
QString quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (QChar ch : text) {
        // Both characters need a backslash in front: a bare quote would end the literal early, and
        // a bare backslash would combine with the character after it into an escape sequence.
        // Other characters are copied as they are, so Cyrillic stays legible.
        if (ch == u'"' || ch == u'\\') {
            out += u'\\';
        }
        out += ch;
    }
    return out + u'"';
}

}  // namespace

// Gives access to the raw table, which is otherwise visible only inside this source file. The span
// owns nothing but stays valid for the whole run, since kRows has static storage. Its rows are in
// table order with alternative names still joined by blanks, so a single name has to be split out
// before comparing.
std::span<const TagRow> tagRows() {
    return kRows;
}

// Brings a field name to the form used as a key in the index. Upper-casing covers Cyrillic as well
// as Latin letters and does not depend on the system locale. Every "(0)" is then dropped, so
// "sum_v(0)" and "SUM_V" give the same key, while another number in brackets stays: "KBK(1)"
// remains as it is and is a different key from KBK.
QString tagKey(const QString& field) {
    return field.toUpper().remove(QStringLiteral("(0)"));
}

// Finds the rule for a field in two steps: the hash leads from the normalised name to a range of
// rows, then the range is walked in table order until a row fits. A known name always yields a
// rule, even if the kind, year and label match no condition. Only an unknown name yields the
// marker type.
FieldEntry findTeg(const QString& field, const QString& lineKind, const TagContext& context) {
    const QString key = tagKey(field);
    const Index& ix = index();
    const auto it = ix.names.constFind(key);
    // An unknown name is an ordinary result and not an error. The caller recognises it by
    // kMarkerType; the comparison is then empty, the bound is 0, and the description carries the
    // normalised key, so the name stays available for display.
    if (it == ix.names.constEnd()) {
        return {kMarkerType, QString(), 0, key};
    }
    // The table writes kinds in upper case without blanks around them, and holds() compares
    // exactly. With this step a kind read as "zv " still reaches the ZV row of INN_UBP and gives
    // "=" 10; without it the lookup would fall through to the general row and give "<=" 12.
    const QString kind = lineKind.trimmed().toUpper();
    for (int i = it->first; i < it->second; ++i) {
        const Row& r = ix.rows[std::size_t(i)];
        // The last row of a range is taken without testing its conditions, which makes it the
        // default, so a restriction written on it would have no effect. Earlier rows can overlap,
        // and then order decides. For NOM_BO in a ZR line of 2015 both the first and the third row
        // would hold, and the first wins with length 16. In 2016 the first fails and the second
        // gives 19. Other kinds get 16 from the third row up to 2015 and 19 from the last row
        // afterwards.
        if (i + 1 == it->second || holds(r, kind, context)) {
            // STATIA has kTargetItemWidth as its bound, so its length is taken from the context at
            // each call. The replacement happens in the returned entry and not in the index, which
            // is shared by lookups for files with different widths.
            return {r.type, r.comparison,
                    r.bound == kTargetItemWidth ? context.targetItemWidth : r.bound, r.description};
        }
    }
    return {kMarkerType, QString(), 0, key};  // no entry is without rows
}

// Counts entries, so an entry with several rows or several names adds one. Calling it builds the
// index if no lookup has done so yet.
int tagEntryCount() {
    return index().entries;
}

// Counts the distinct names that can be looked up. "ADD_KLASS ADD_CLASS" adds two here but only
// one to tagEntryCount(), so the two counts differ as soon as an entry has an alternative name.
int tagNameCount() {
    return int(index().names.size());
}

// Writes a rule as a line of source text in the shape of the table's five-value rows, for example
// {"KPP", "STRING", "<=", 9, "КПП"}, with the closing comma. Kinds, years and label are not part
// of it, so a row that depends on them needs those values added by hand. Several names can be
// passed in one text, separated by blanks.
QString tagRowText(const QString& names, const QString& type, const QString& comparison,
                   const QString& bound, const QString& description) {
    // The bound goes in without quotes, so it can be a number or the name of a constant such as
    // kTargetItemWidth. All five values are passed to a single arg() call, which fills the places
    // in one pass; with chained calls, a "%1" occurring inside a description could be taken for a
    // place still to be filled.
    return QStringLiteral("{%1, %2, %3, %4, %5},")
        .arg(quoted(names), quoted(type), quoted(comparison), bound, quoted(description));
}

// Looks up a rule with the year, width and label of the given file. The context is put together
// anew on each call, so a change in the file's values shows in the next lookup.
FieldEntry FieldTags::find(const QString& lineKind, const QString& field,
                           const m_class_fk_import& file) const {
    // The arguments change places here: this method takes the kind first and the field second,
    // findTeg the other way round. Both are QString, so a swap would compile and simply look up
    // the wrong name. The context is filled by position as well, in the order year, width, label;
    // the label is the file's file_tip, which holds() compares with the label of a row.
    return findTeg(field, lineKind,
                   TagContext{file.workingYear(), file.targetItemWidth(), file.file_tip});
}

// Returns one shared, read-only instance, created on the first call. Callers can keep the
// reference, since the object lives until the program ends.
const FieldTags& fieldTags() {
    static const FieldTags tags;
    return tags;
}

}  // namespace vorn::treasury

#include "settings/settings_binder.h"

#include "platform/text.h"
#include "shell/services/cls_date.h"
#include "shell/services/session.h"

#include <QDate>

#include <array>
#include <cstring>

namespace vorn::settings {

namespace {

using S = Store;
using P = Scope;
using F = Form;

// The general page: registries, names printed per organisation, the file options and the
// switches of the whole database. The sort order, the numbering and the rounding switch are
// kept apart (direct rows and oorg), so they are not here.
constexpr std::array kPage1{
    SettingKey{1, "txtRukNameForReestrPlP", S::Database, "rukname_plp_", P::Listed, "Руководитель",
               F::Text},
    SettingKey{1, "txtGlBuhNameForReestrPlP", S::Database, "glbuhname_plp_", P::Listed,
               "Главный бухгалтер", F::Text},
    SettingKey{1, "txtOtvIspFIO", S::Database, "otvisp_fio_", P::Listed, "", F::Text},
    SettingKey{1, "txtOtvIspDlg", S::Database, "otvisp_dlg_", P::Listed, "", F::Text},
    SettingKey{1, "txtOtvIspTelephone", S::Database, "otvisp_tel_", P::Listed, "", F::Text},
    SettingKey{1, "txtOtvIspEmail", S::Database, "otvisp_email_", P::Listed, "", F::Text},
    SettingKey{1, "txtIspFIO", S::Database, "isp_fio_", P::Listed, "", F::Text},
    SettingKey{1, "txtIspDlg", S::Database, "isp_dlg_", P::Listed, "", F::Text},
    SettingKey{1, "txtUchreditel", S::Database, "uchreditel_", P::Listed, "", F::Text},
    SettingKey{1, "txtRaspor", S::Database, "raspor_", P::Listed, "", F::Text},
    SettingKey{1, "txtGlRaspor", S::Database, "glraspor_", P::Listed, "", F::Text},
    SettingKey{1, "txtNaimBudget", S::Database, "naimbudget_", P::Listed, "", F::Text},
    SettingKey{1, "Check1", S::Organisation, "РПлП_Банк160", P::Whole, "F", F::FlagTF},
    SettingKey{1, "Check2", S::Organisation, "РПлП_Перенос_10", P::Whole, "F", F::FlagTF},
    SettingKey{1, "Check3", S::Organisation, "РПлП_Перенос_13", P::Whole, "F", F::FlagTF},
    SettingKey{1, "Check4", S::Organisation, "ФЛ_Удал_Проб", P::Whole, "T", F::FlagTF},
    SettingKey{1, "Fl_Replace_N", S::Organisation, "ФЛ_Заменять_№-N", P::Whole, "T", F::FlagTF},
    SettingKey{1, "Check6", S::Organisation, "РПлП_КПП_0", P::Whole, "T", F::FlagTF},
    SettingKey{1, "Fl_KBK_Edit", S::Organisation, "Fl_KBK_Edit", P::Whole, "F", F::FlagTF},
    SettingKey{1, "chkCutGorod", S::Database, "flag_cutgorod", P::Whole, "0", F::Flag10},
    SettingKey{1, "Check7", S::Database, "РодПлатаФормаОплаты", P::Whole, "0", F::Flag10},
    SettingKey{1, "Check8", S::Database, "zur_5_20521_", P::Whole, "0", F::Flag10},
    SettingKey{1, "Check9", S::Database, "active_hotfind", P::Whole, "0", F::Flag10},
    SettingKey{1, "Check10", S::Database, "obor_zem_kadastr", P::Whole, "1", F::Flag10},
    SettingKey{1, "Check11", S::Database, "zur_8_500-e", P::Whole, "0", F::Flag10},
    SettingKey{1, "Check12", S::Database, "name_fo_full_zkr", P::Whole, "0", F::Flag10},
    SettingKey{1, "Check13", S::Database, "РодПлатаВыгрузкаПоВсем", P::Whole, "0", F::Flag10},
    SettingKey{1, "Check14", S::Database, "obor_reestr_num", P::Whole, "0", F::Flag10},
    SettingKey{1, "chkAutoNum31", S::Database, "auto_num_31", P::Whole, "1", F::Flag10},
    SettingKey{1, "chkAutoNum32", S::Database, "auto_num_32", P::Whole, "1", F::Flag10},
    SettingKey{1, "chkChangeTypeOrg", S::Database, "change_type_org", P::WorkingYear, "0",
               F::Flag10},
    SettingKey{1, "txtPathToAutoSave", S::Database, "path_to_autosave", P::Whole, "", F::Text},
};

// Cash-withdrawal requests: the date offsets of the working organisation, the print options,
// the passport-date layout, the posting number and this workstation's document program.
constexpr std::array kPage2{
    SettingKey{2, "m_D3", S::Organisation, "РФ_Дельта3", P::Working, "0", F::TrimmedText},
    SettingKey{2, "m_D2", S::Organisation, "РФ_Дельта2", P::Working, "0", F::TrimmedText},
    SettingKey{2, "m_D1", S::Organisation, "РФ_Дельта1", P::Working, "0", F::TrimmedText},
    SettingKey{2, "chkCutGorod", S::Organisation, "ЗФ_НаимФК", P::Whole, "F", F::FlagTF},
    SettingKey{2, "Check1", S::Organisation, "ЗФ_ПечСтр", P::Whole, "F", F::FlagTF},
    SettingKey{2, "Check2", S::Organisation, "ЗФ_ПечОКПО", P::Whole, "F", F::FlagTF},
    SettingKey{2, "Check3", S::Organisation, "ЗФ_ПечПрим", P::Whole, "F", F::FlagTF},
    SettingKey{2, "m_TemplateDateDocum", S::Organisation, "ЗФ_Дат_Пас", P::Whole, "",
               F::TrimmedText},
    SettingKey{2, "m_Num_St", S::Organisation, "ЗФ_Ном_Ст", P::Whole, "з", F::TrimmedText},
    SettingKey{2, "m_Num_Fn", S::Organisation, "ЗФ_Ном_Фн", P::Whole, "", F::TrimmedText},
    SettingKey{2, "txtPathToVornEDO", S::Workstation, "path_to_vorn_edo", P::Whole, "", F::Text},
};

// Financing and distribution registries: per organisation, then for all of them.
constexpr std::array kPage3{
    SettingKey{3, "m_NumReestrPP", S::Organisation, "НомерацияРПП", P::Listed, "1", F::Row},
    SettingKey{3, "m_RF_Fin", S::Organisation, "РФ_Фин.ГРБС", P::Listed, "0", F::Flag10},
    SettingKey{3, "m_RF_FinFile", S::Organisation, "РФ_Фин.ГРБС.Фл", P::Listed, "1", F::Flag10},
    SettingKey{3, "m_RF_Raspred", S::Organisation, "РФ_Рас.ГРБС", P::Listed, "0", F::Flag10},
    SettingKey{3, "m_RF_RaspredFile", S::Organisation, "РФ_Рас.ГРБС.Фл", P::Listed, "1", F::Flag10},
    SettingKey{3, "Check1", S::Organisation, "РФ_КодЦел", P::Whole, "F", F::FlagTF},
    SettingKey{3, "Check2", S::Organisation, "РФ_Ф_КодЦел", P::Whole, "F", F::FlagTF},
    SettingKey{3, "Check3", S::Organisation, "РФ_Ф_КЦ_Пол", P::Whole, "F", F::FlagTF},
    SettingKey{3, "Check4", S::Organisation, "РФ_Ф_НетПрим", P::Whole, "T", F::FlagTF},
    SettingKey{3, "Check5", S::Organisation, "РФ_Ф_БК_КЦ", P::Whole, "T", F::FlagTF},
    SettingKey{3, "Check6", S::Organisation, "РФ_Ф_DATE_BU", P::Whole, "F", F::FlagTF},
    SettingKey{3, "m_Num_St", S::Organisation, "РФ_Ф_Ном_Ст", P::Whole, "Ф", F::TrimmedText},
    SettingKey{3, "m_Num_Fn", S::Organisation, "РФ_Ф_Ном_Фн", P::Whole, "", F::TrimmedText},
    SettingKey{3, "m_Num_St1", S::Organisation, "РФ_Р_Ном_Ст", P::Whole, "з", F::TrimmedText},
    SettingKey{3, "m_Num_Fn1", S::Organisation, "РФ_Р_Ном_Фн", P::Whole, "", F::TrimmedText},
};

// "Разное": access, numbering, powers of attorney, the parental-fee receipt of the listed
// organisation, the workstation switches, documents, materials and fixed assets. The cash
// book's numbering is a direct row and the appearance group is written only by the page's
// Save, so neither is here.
constexpr std::array kPage4{
    SettingKey{4, "chkLogPass", S::Database, "flag_logpass", P::Whole, "0", F::Flag10},
    SettingKey{4, "cboNumAvansToNull", S::Database, "num_avans_to_null", P::Whole, "1", F::Row},
    SettingKey{4, "Check4", S::Database, "num_avans_on_vidb", P::Whole, "0", F::Flag10},
    SettingKey{4, "cboOstAvans", S::Database, "sum_rasch_ost_avans", P::Whole, "1", F::Row},
    SettingKey{4, "cboPolAvans", S::Database, "sum_rasch_pol_avans", P::Whole, "1", F::Row},
    SettingKey{4, "Text1", S::Database, "dov_date_range", P::Whole, "10", F::Text},
    SettingKey{4, "m_KodBudjetKlaf", S::Organisation, "КодБюдКлассиф", P::Listed,
               "410-0701-4200000-327-340", F::TrimmedText},
    SettingKey{4, "m_KorSch", S::Organisation, "РодПлатаКорСчет", P::Listed, "", F::TrimmedText},
    SettingKey{4, "chkHelpEnabled", S::Workstation, "help_enabled", P::Whole, "1", F::Flag10},
    SettingKey{4, "chkPrintOperEnabled", S::Workstation, "printop_enabled", P::Whole, "0",
               F::Flag10},
    SettingKey{4, "chkErrLogEnabled", S::Workstation, "errlog_enabled", P::Whole, "0", F::Flag10},
    SettingKey{4, "Check10", S::Workstation, "cache_tables", P::Whole, "0", F::Flag10},
    SettingKey{4, "chkHistoryLog", S::Database, "history_log", P::Whole, "0", F::Flag10},
    SettingKey{4, "spnDecimals", S::Database, "amort_decimals", P::Whole, "2", F::Number},
    SettingKey{4, "txtDateOstatMat", S::Database, "date_ostat_mat", P::WorkingYear, kYearStart,
               F::Date},
    SettingKey{4, "chkWorkDvimat", S::Database, "work_dvimat", P::Whole, "0", F::Flag10},
    SettingKey{4, "Check2", S::Database, "invnum_not_org", P::Whole, "1", F::Flag10},
    SettingKey{4, "Check3", S::Database, "calc_cena_sred", P::Whole, "1", F::Flag10},
    SettingKey{4, "Check5", S::Database, "calc_cena_vidb_sred", P::Whole, "1", F::Flag10},
    SettingKey{4, "Check1", S::Database, "go_amort_on_40000", P::Whole, "0", F::Flag10},
    SettingKey{4, "Check6", S::Database, "auto_finans_on_031", P::Whole, "1", F::Flag10},
    SettingKey{4, "Check7", S::Database, "filter_on_koran_in_obor", P::Whole, "0", F::Flag10},
    SettingKey{4, "Check8", S::Database, "kazna_in_reestr_munim", P::Whole, "0", F::Flag10},
    SettingKey{4, "Check9", S::Database, "save_date_out_in_obor", P::Whole, "0", F::Flag10},
    SettingKey{4, "Check11", S::Database, "dop_kol_in_obor", P::Whole, "0", F::Flag10},
    SettingKey{4, "Cls_text_sch1", S::Database, "sch_10502_spisanie", P::WorkingYear, "401 20 272",
               F::Text},
};

// "Разное 2": the general keys, then the import of payment orders and the automatic
// postings. Every key of an organisation or a year is the working one's. The default codes
// and the two organisation combos are read and written by their own rules.
constexpr std::array kPage5{
    SettingKey{5, "Check2", S::Database, "excel_fast", P::Whole, "0", F::Flag10},
    SettingKey{5, "Cls_date1", S::Database, "date_close_period", P::Working, "01/01/01", F::Date},
    SettingKey{5, "chkLogOperation", S::Database, "log_operation", P::Whole, "1", F::Flag10},
    SettingKey{5, "Base_combo1", S::Database, "2011_plan_sch_", P::WorkingYear, "1", F::Row},
    SettingKey{5, "Cls_dateChangePlan", S::Database, "date_change_plan", P::WorkingYear, "",
               F::Date},
    SettingKey{5, "Cls_text_sch1", S::Database, "2011_sch_amortiz", P::WorkingYear, "401 20 271",
               F::Text},
    SettingKey{5, "Check16", S::Database, "zur_6_new_view_", P::Whole, "1", F::Flag10},
    SettingKey{5, "Check18", S::Database, "zur_7_mol_view_", P::Whole, "0", F::Flag10},
    SettingKey{5, "Check17", S::Database, "means_from_podr", P::Whole, "0", F::Flag10},
    SettingKey{5, "Base_combo3", S::Database, "check_mat_spis_", P::Whole, "1", F::Row},
    SettingKey{5, "Check1", S::Database, "fl_roadsheets_fuel", P::Whole, "0", F::Flag10},
    SettingKey{5, "Check3", S::Database, "num_putlist_on_allorg", P::Whole, "1", F::Flag10},
    SettingKey{5, "Check5", S::Database, "ticket_double_enter", P::Whole, "1", F::Flag10},
    SettingKey{5, "chkTerminal", S::Database, "terminal_server", P::Whole, "0", F::Flag10},
    SettingKey{5, "Check19", S::Workstation, "new_win_excel_view", P::Whole, "0", F::Flag10},
    SettingKey{5, "Check20", S::Workstation, "check_new_ver_otch", P::Whole, "0", F::Flag10},
    // The import of expense payment orders.
    SettingKey{5, "Check4", S::Database, "imp_ras_urm_allorg", P::Whole, "0", F::Flag10},
    SettingKey{5, "Cls_text_podrImpPlpAuto", S::Database, "imp_ras_urm_podr", P::Working,
               "0000000000", F::Text},
    SettingKey{5, "txtAdmImpPlpAuto", S::Database, "imp_ras_urm_adm", P::Working, "000", F::Text},
    SettingKey{5, "txtKodDokImpPlpAuto", S::Database, "imp_ras_urm_koddok", P::Working, "21",
               F::Text},
    SettingKey{5, "Check9", S::Database, "imp_ras_urm_podrmeans", P::Whole, "0", F::Flag10},
    SettingKey{5, "Check11", S::Database, "imp_ras_urm_vidbmeans", P::Whole, "0", F::Flag10},
    SettingKey{5, "Check22", S::Database, "imp_ras_urm_podrcelsr", P::Working, "0", F::Flag10},
    SettingKey{5, "Check24", S::Database, "imp_ras_urm_vidbcelsr", P::Working, "0", F::Flag10},
    SettingKey{5, "Check27", S::Database, "imp_ras_urm_podrkcsr", P::Working, "0", F::Flag10},
    SettingKey{5, "Check10", S::Database, "imp_ras_urm_handD", P::Whole, "0", F::Flag10},
    SettingKey{5, "Base_combo2", S::Database, "imp_plp_kodsubsidy_", P::Working, "1", F::Row},
    SettingKey{5, "Base_combo4", S::Database, "imp_plp_kodcelsred_", P::Working, "1", F::Row},
    SettingKey{5, "Base_combo5", S::Database, "imp_plp_subkosgu_", P::Working, "1", F::Row},
    // The import of income payment orders.
    SettingKey{5, "Check8", S::Database, "imp_doh_urm_allorg", P::Whole, "0", F::Flag10},
    SettingKey{5, "Cls_text_podrImpDohAuto", S::Database, "imp_doh_urm_podr", P::Working,
               "0000000000", F::Text},
    SettingKey{5, "txtAdmImpDohAuto", S::Database, "imp_doh_urm_adm", P::Working, "000", F::Text},
    SettingKey{5, "txtStatImpDohAuto", S::Database, "imp_doh_urm_stat", P::Working, "340", F::Text},
    SettingKey{5, "Check12", S::Database, "imp_doh_urm_vidbls", P::Whole, "0", F::Flag10},
    SettingKey{5, "Check13", S::Database, "imp_doh_urm_vidbmeans", P::Whole, "0", F::Flag10},
    SettingKey{5, "Check23", S::Database, "imp_doh_urm_podrts", P::Whole, "0", F::Flag10},
    SettingKey{5, "Check15", S::Database, "imp_doh_urm_relank", P::Working, "0", F::Flag10},
    SettingKey{5, "Check21", S::Database, "imp_doh_urm_manyadm", P::Working, "0", F::Flag10},
    // Texts added on import, and the payment purpose.
    SettingKey{5, "txtImpPlpAddTextToNum", S::Database, "imp_plp_add_num", P::Whole, "к_", F::Text},
    SettingKey{5, "txtImpDohAddTextToNum", S::Database, "imp_doh_add_num", P::Whole, "д_", F::Text},
    SettingKey{5, "txtImpPlpAddTextToSoder", S::Database, "imp_plp_add_soder", P::Whole, "УРМ",
               F::Text},
    SettingKey{5, "txtImpDohAddTextToSoder", S::Database, "imp_doh_add_soder", P::Whole, "Дох.УРМ",
               F::Text},
    SettingKey{5, "Check29", S::Database, "naznplat_to_soder", P::Whole, "0", F::Flag10},
    SettingKey{5, "Check30", S::Database, "import_2provod_nalog", P::Whole, "0", F::Flag10},
    // The automatic postings.
    SettingKey{5, "Check6", S::Database, "auto_prov_402", P::Working, "0", F::Flag10},
    SettingKey{5, "Check7", S::Database, "auto_prov_031", P::Working, "0", F::Flag10},
    SettingKey{5, "chkProv_205", S::Database, "auto_prov_205", P::Working, "0", F::Flag10},
    SettingKey{5, "chk21002_40110", S::Database, "auto_2rec_21002-40110", P::Working, "0",
               F::Flag10},
    SettingKey{5, "Cls_text_anOrgAdm.kind", S::Database, "auto_prov_anadm", P::Working, "03",
               F::Text},
    SettingKey{5, "Cls_text_anOrgAdm", S::Database, "auto_prov_adm", P::Working, "", F::Text},
    SettingKey{5, "Check14", S::Database, "auto_2rec_205-401", P::Working, "0", F::Flag10},
    SettingKey{5, "Check25", S::Database, "auto_2rec_40140123-40110123", P::Working, "0",
               F::Flag10},
    SettingKey{5, "Check26", S::Database, "auto_2rec_40140121-40110121", P::Working, "0",
               F::Flag10},
    SettingKey{5, "Check28", S::Database, "auto_prov_ufns", P::Working, "0", F::Flag10},
    SettingKey{5, "Cls_text_anOrgAdm_ufns.kind", S::Database, "auto_ufns_anadm", P::Working, "03",
               F::Text},
    SettingKey{5, "Cls_text_anOrgAdm_ufns", S::Database, "auto_ufns_adm", P::Working, "", F::Text},
};

}  // namespace

QVariant shownValue(Form form, const QString& stored) {
    switch (form) {
        case Form::Flag10: {
            bool ok = false;
            const double v = stored.trimmed().toDouble(&ok);
            return ok && v == 1.0;
        }
        case Form::FlagTF:
            return stored.trimmed() == QLatin1String("T");
        case Form::Row: {
            bool ok = false;
            const int v = stored.trimmed().toInt(&ok);
            return ok ? v : 0;
        }
        case Form::Text:
            return text::rightTrimmed(stored);
        case Form::TrimmedText:
            return stored.trimmed();
        case Form::Number: {
            bool ok = false;
            const int v = stored.trimmed().toInt(&ok);
            return ok ? v : 0;
        }
        case Form::Date:
            return shell::shortDateFromText(stored);
    }
    return {};
}

QString storedText(Form form, const QVariant& value) {
    switch (form) {
        case Form::Flag10:
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case Form::FlagTF:
            return value.toBool() ? QStringLiteral("T") : QStringLiteral("F");
        case Form::Row:
            return QString::number(value.toInt());
        case Form::Text:
            return text::rightTrimmed(value.toString());
        case Form::TrimmedText:
            return value.toString().trimmed();
        case Form::Number:
            return QString::number(value.toInt());
        case Form::Date:
            return shell::shortDateText(value.toDate());
    }
    return {};
}

std::span<const SettingKey> SettingsBinder::page(int page) {
    switch (page) {
        case 1:
            return kPage1;
        case 2:
            return kPage2;
        case 3:
            return kPage3;
        case 4:
            return kPage4;
        case 5:
            return kPage5;
        default:
            return {};
    }
}

const SettingKey* SettingsBinder::find(int pageNumber, const QString& control) {
    for (const SettingKey& k : page(pageNumber)) {
        if (control == QLatin1String(k.control)) {
            return &k;
        }
    }
    return nullptr;
}

int SettingsBinder::organisationOf(const SettingKey& key, int listed) const {
    switch (key.scope) {
        case Scope::Whole:
            return 0;
        case Scope::Listed:
            return listed;
        case Scope::Working:
        case Scope::WorkingYear:
            return session_.pub.m_kodorg;
    }
    return 0;
}

QString SettingsBinder::readStored(const SettingKey& key, int listed) {
    const QString name = QString::fromUtf8(key.key);
    const QString byDefault = std::strcmp(key.byDefault, kYearStart) == 0
                                  ? shell::shortDateText(QDate(session_.pub.m_year, 1, 1))
                                  : QString::fromUtf8(key.byDefault);
    const int org = organisationOf(key, listed);
    QString stored;
    switch (key.store) {
        case Store::Database:
            stored = session_.oadm.SelectParameter(
                name, shell::KeyPart(org),
                shell::KeyPart(key.scope == Scope::WorkingYear ? session_.pub.m_year : 0),
                byDefault);
            break;
        case Store::Organisation:
            stored = session_.oorg.GetParamAdmins(name, byDefault, org);
            break;
        case Store::Workstation:
            stored = session_.oadm.SelectParameterLocSet(name, 0, 0, byDefault);
            break;
    }
    return stored;
}

bool SettingsBinder::write(const SettingKey& key, const QVariant& value, int listed) {
    const QString name = QString::fromUtf8(key.key);
    const QString text = storedText(key.form, value);
    const int org = organisationOf(key, listed);
    switch (key.store) {
        case Store::Database:
            return session_.oadm.UpdateParameter(
                name, text, shell::KeyPart(org),
                shell::KeyPart(key.scope == Scope::WorkingYear ? session_.pub.m_year : 0));
        case Store::Organisation:
            return session_.oorg.SetParamAdmins(name, text, org);
        case Store::Workstation:
            return session_.oadm.UpdateParameterLocSet(name, text);
    }
    return false;
}

}  // namespace vorn::settings

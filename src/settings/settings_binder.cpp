#include "settings/settings_binder.h"

#include "shell/services/session.h"

#include <array>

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
               "Главный Бухгалтер", F::Text},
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

QString rightTrimmed(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) {
        --n;
    }
    return s.left(n);
}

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
            return rightTrimmed(stored);
        case Form::TrimmedText:
            return stored.trimmed();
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
            return rightTrimmed(value.toString());
        case Form::TrimmedText:
            return value.toString().trimmed();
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

QVariant SettingsBinder::read(const SettingKey& key, int listed) {
    const QString name = QString::fromUtf8(key.key);
    const QString byDefault = QString::fromUtf8(key.byDefault);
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
    return shownValue(key.form, stored);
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

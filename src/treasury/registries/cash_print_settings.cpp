#include "treasury/registries/cash_print_settings.h"

#include "shell/services/cls_org.h"

namespace vorn::treasury {

namespace {

const QString kOn = QStringLiteral("T");
const QString kOff = QStringLiteral("F");
constexpr int kAll = 0;  // one value for every organisation

}  // namespace

const std::vector<CashPrintSettings::Box>& CashPrintSettings::boxes() {
    using S = CashPrintSettings;
    static const std::vector<Box> all = {
        {"ZS_KBK", "КБК с разделителями 000-0000-0000000-000-000", false, &S::ZS_KBK},
        {"ZS_KBK2", "КБК с разделителями 000.0000.0000000.000.000", false, &S::ZS_KBK2},
        {"ZS_KOD_IST_1", "Источник средств: 1 - Средства МЕСТНОГО бюджета", false,
         &S::ZS_KOD_IST_1},
        {"ZS_Ruk_Dol", "Должность руководителя", true, &S::ZS_Ruk_Dol},
        {"ZS_Ruk_FIO", "ФИО руководителя", true, &S::ZS_Ruk_FIO},
        {"ZS_Ruk_Del", "Удалить строчку", false, &S::ZS_Ruk_Del},
        {"ZS_Buch_Dol", "Должность гл. бухгалтера", true, &S::ZS_Buch_Dol},
        {"ZS_Buch_FIO", "ФИО гл. бухгалтера", true, &S::ZS_Buch_FIO},
        {"ZS_Buch_Del", "Удалить строчку", false, &S::ZS_Buch_Del},
    };
    return all;
}

QString CashPrintSettings::separator() const {
    return ZS_KBK2 ? QStringLiteral(".") : ZS_KBK ? QStringLiteral("-") : QString();
}

QString CashPrintSettings::decimalSign() const {
    return ZS_SumRazdel == u"2"   ? QStringLiteral(".")
           : ZS_SumRazdel == u"3" ? QStringLiteral("-")
                                  : QStringLiteral(",");
}

CashPrintSettings CashPrintSettings::load(shell::cls_Org& oorg) {
    CashPrintSettings s;
    for (const Box& b : boxes()) {
        s.*b.value =
            oorg.GetParamAdmins(QString::fromLatin1(b.key), b.byDefault ? kOn : kOff, kAll) == kOn;
    }
    s.ZS_SumRazdel = oorg.GetParamAdmins(kSignKey, QStringLiteral("1"), kAll).trimmed();
    s.ZS_SumGroup1 = oorg.GetParamAdmins(kGroupKey, QStringLiteral("1"), kAll).trimmed();
    return s;
}

void CashPrintSettings::store(shell::cls_Org& oorg) const {
    for (const Box& b : boxes()) {
        oorg.SetParamAdmins(QString::fromLatin1(b.key), this->*b.value ? kOn : kOff, kAll);
    }
    oorg.SetParamAdmins(kSignKey, ZS_SumRazdel, kAll);
    oorg.SetParamAdmins(kGroupKey, ZS_SumGroup1, kAll);
}

const QStringList& CashPrintSettingsPanel::signOptions() {
    static const QStringList o{QStringLiteral("100,01 \",\" (запятая)"),
                               QStringLiteral("100.01 \".\" (точка)"),
                               QStringLiteral("100-01 \"-\" (тире)")};
    return o;
}

const QStringList& CashPrintSettingsPanel::groupOptions() {
    static const QStringList o{QStringLiteral("Символ кас. плана"), QStringLiteral("КБК")};
    return o;
}

CashPrintSettingsPanel::CashPrintSettingsPanel(shell::cls_Org& oorg)
    : oorg_(oorg), v_(CashPrintSettings::load(oorg)) {}

bool CashPrintSettingsPanel::box(const QString& key) const {
    for (const auto& b : CashPrintSettings::boxes()) {
        if (key == QLatin1String(b.key)) {
            return v_.*b.value;
        }
    }
    return false;
}

bool CashPrintSettingsPanel::enabled(const QString& key) const {
    if (key == u"ZS_Ruk_Dol" || key == u"ZS_Ruk_FIO") {
        return !v_.ZS_Ruk_Del;
    }
    if (key == u"ZS_Buch_Dol" || key == u"ZS_Buch_FIO") {
        return !v_.ZS_Buch_Del;
    }
    return true;
}

void CashPrintSettingsPanel::setBox(const QString& key, bool on) {
    if (!enabled(key)) {
        return;
    }
    for (const auto& b : CashPrintSettings::boxes()) {
        if (key == QLatin1String(b.key)) {
            v_.*b.value = on;
        }
    }
    if (on && key == u"ZS_KBK") {
        v_.ZS_KBK2 = false;
    } else if (on && key == u"ZS_KBK2") {
        v_.ZS_KBK = false;
    }
    if (key == CashPrintSettings::kSourceKey) {
        // The request's line editor words source 1 from the stored value.
        oorg_.SetParamAdmins(key, on ? kOn : kOff, kAll);
    }
}

void CashPrintSettingsPanel::setSign(const QString& option) {
    v_.ZS_SumRazdel = option;
}

void CashPrintSettingsPanel::setGroup(const QString& option) {
    v_.ZS_SumGroup1 = option;
    // The request files group their cheques by the stored value.
    oorg_.SetParamAdmins(CashPrintSettings::kGroupKey, option, kAll);
}

}  // namespace vorn::treasury

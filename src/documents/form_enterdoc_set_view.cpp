/*
 * Keeps the journal's view settings in step with the workstation store through one table, whose
 * rows pair a store key and its default with a JournalSettings field. The journal's reading, the
 * dialog's start and each tick walk that table, so a new row reaches them all. Init has to run
 * before value, which answers from the copy in memory and not from the store. A separate function
 * works out where the dialog stands.
 */
#include "documents/form_enterdoc_set_view.h"

#include "shell/services/workstation_settings.h"

namespace vorn::documents {

// The order of the rows is the order in which the dialog stacks its boxes. Lookups stop at the
// first match, so each key must occur once.
const std::vector<JournalSettingKey>& journalSettingKeys() {
    static const std::vector<JournalSettingKey> keys = {
        {"chkDocColDateCreate", "Дата Создания", "doc_col_d_cre", "0", &JournalSettings::d_cre},
        {"chkDocColRsch", "Расчетный (Лицевой) счет", "doc_col_rsch", "1", &JournalSettings::rsch},
        {"chkDocColSum", "Сумма по Документу", "doc_col_sum", "1", &JournalSettings::sum},
        {"chkDocColSumNo500", "исключать 500-е", "doc_col_s_no500", "0", &JournalSettings::s_no500},
        {"chkDocColKontr", "Контрагент", "doc_col_kontr", "1", &JournalSettings::kontr},
        {"chkDocColK1Col", "в 1-ну колонку", "doc_col_k_1col", "0", &JournalSettings::k_1col},
        {"chkDocColDogovor", "Договор", "doc_col_dogovor", "1", &JournalSettings::dogovor},
        {"chkDocColComp", "Компьютер", "doc_col_comp", "0", &JournalSettings::comp},
        {"chkDocColDIns", "Дата заведения", "doc_col_dins", "0", &JournalSettings::dins},
        {"chkDocColDUpd", "Дата изменения", "doc_col_dupd", "0", &JournalSettings::dupd},
        {"chkDocColMeansType", "Тип средств", "doc_col_meanstype", "0", &JournalSettings::meanstype,
         false},
        {"chkDocSelComp", "Документы \"этого\" компьютера:", "doc_sel_comp", "0",
         &JournalSettings::sel_comp},
        {"chkDocSelMatGrd", "Информация о материальном учете:", "doc_sel_mat_grd", "1",
         &JournalSettings::mat_grd},
    };
    return keys;
}

JournalSettings JournalSettings::read(shell::WorkstationSettings& store) {
    JournalSettings s;
    for (const JournalSettingKey& k : journalSettingKeys()) {
        s.*k.field = store
                         .SelectParameterLocSet(QString::fromLatin1(k.key), 0, 0,
                                                QString::fromLatin1(k.byDefault))
                         .trimmed() == QLatin1String("1");
    }
    return s;
}

void form_enterdoc_set_view::Init() {
    for (const JournalSettingKey& k : journalSettingKeys()) {
        const QString key = QString::fromLatin1(k.key);
        const QString stored =
            store_.SelectParameterLocSet(key, 0, 0, QString::fromLatin1(k.byDefault));
        // The box takes the value as a whole number, and a box is either ticked or clear.
        setValue(key, stored.trimmed().toInt() == 1);
    }
}

bool form_enterdoc_set_view::value(const QString& key) const {
    for (const JournalSettingKey& k : journalSettingKeys()) {
        if (key == QLatin1String(k.key)) {
            return values_.*k.field;
        }
    }
    // An unknown key reads as off, and setValue writes nothing for one.
    return false;
}

void form_enterdoc_set_view::setValue(const QString& key, bool on) {
    for (const JournalSettingKey& k : journalSettingKeys()) {
        if (key == QLatin1String(k.key)) {
            values_.*k.field = on;
            store_.UpdateParameterLocSet(key, on ? QStringLiteral("1") : QStringLiteral("0"));
            return;
        }
    }
}

// With a screen 1920 wide, a dialog 400 wide asked for at 1700 would end at 2100, so it moves to
// 1920 - 400 - 7 = 1513. A coordinate of 0, asked for or clamped, is left alone however large the
// dialog is.
DialogPlace placeSetView(int left, int top, int width, int height, int screenWidth,
                         int screenHeight) {
    DialogPlace p{std::max(left, 0), std::max(top, 0)};
    if (p.left != 0 && p.left + width > screenWidth) {
        p.left = screenWidth - width - 7;
    }
    if (p.top != 0 && p.top + height > screenHeight) {
        p.top = screenHeight - height - 26;
    }
    return p;
}

}  // namespace vorn::documents

#include "treasury/registries/registry_kinds.h"

#include "platform/db/database.h"
#include "treasury/notices/notice_records.h"
#include "treasury/schedules/schedule_records.h"
#include "treasury/statements/form_sm_docum.h"

#include <map>

namespace vorn::treasury {

namespace {

using C = RegistryCell;

QVariantList none(const RegistryRow&) {
    return {};
}

// The document alone, by its key.
std::function<bool(db::Database&, std::int64_t)> rowOf(const QString& table) {
    return [table](db::Database& db, std::int64_t id) {
        return db.exec(
            QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(db::Database::quoteName(table)),
            {id});
    };
}

std::map<int, RegistryKind> buildKinds() {
    std::map<int, RegistryKind> kinds;
    const auto idFalse = [](const RegistryRow& r) { return QVariantList{qlonglong(r.id), false}; };

    RegistryKind k2;
    k2.kind = 2;
    k2.caption = QStringLiteral("Заявки на получение наличных средств...");
    k2.labelText = QStringLiteral("Заявки за ");
    k2.detailLabel = QStringLiteral("Проводки:");
    k2.fileKind = 2;
    k2.add = {QStringLiteral("form_rf_add_platp"), none};
    k2.edit = {QStringLiteral("form_rf_add_platp"), [](const RegistryRow& r) {
                   return QVariantList{qlonglong(r.id), qlonglong(r.idDoc)};
               }};
    k2.addCopy = {QStringLiteral("form_rf_add_platp"), [](const RegistryRow& r) {
                      return QVariantList{qlonglong(r.id), qlonglong(r.idDoc), -1};
                  }};
    // The posting document of a request stays in the journal.
    k2.remove = rowOf(QStringLiteral("RF_Zayvka"));
    k2.master = {{{"Num_ZVK"},
                  {"Date_ZVK", C::Date},
                  {"LS_PAY"},
                  {"NAME_RCP"},
                  {"NAME_PAY"},
                  {"PROVED"},
                  {"ID", C::Key},
                  {"ID_Doc", C::Key}},
                 6,
                 QStringLiteral("Номер,Дата,Лицевой счёт,Клиент,Наименование ФК,Проведён")};
    k2.detail = {
        {{"NROW", C::Key}, {"KBK"}, {"SUM", C::Money}, {"ID", C::Key}, {"ID_OPERAB", C::Key}},
        3,
        QStringLiteral("Номер,Код бюд. классификации,Сумма")};
    kinds[2] = k2;

    RegistryKind k5;
    k5.kind = 5;
    k5.caption = QStringLiteral("Реестр расходных расписаний...");
    k5.labelText = QStringLiteral("Реестр расходных расписаний за ");
    k5.detailLabel = QStringLiteral("Расходные расписания");
    k5.fileKind = 4;
    k5.add = {QStringLiteral("form_ap_reestr"), none};
    k5.edit = {QStringLiteral("form_ap_reestr"), idFalse};
    k5.addCopy = {QStringLiteral("form_ap_reestr"), [](const RegistryRow& r) {
                      return QVariantList{qlonglong(r.id), false, true};
                  }};
    k5.remove = deleteRegister;
    k5.master = {{{"NOM_R_RR"},
                  {"DATE_LIST", C::Date},
                  {"LS_UBP"},
                  {"NAME_UBP"},
                  {"ID", C::Key},
                  {"NUM_KEY"}},
                 4,
                 QStringLiteral("Номер,Дата,Лицевой счёт,Главный распорядитель бюджетных средств")};
    k5.detail = {{{"PROV"},
                  {"NOM_RR"},
                  {"DATE_FORM_RR", C::Date},
                  {"LS_UBP"},
                  {"NAME_UBP"},
                  {"SUM_BA_1Y", C::Money},
                  {"SUM_LBO_1Y", C::Money},
                  {"SUM_POF_1Y", C::Money},
                  {"ID", C::Key}},
                 8,
                 QStringLiteral("Проводка,Номер,Дата,Лицевой счёт,Участник бюджетного процесса,"
                                "Сумма БА,Сумма ЛБО,Сумма ПОФ")};
    k5.print = {QStringLiteral("form_ap_reestr"), [](const RegistryRow& r) {
                    return QVariantList{qlonglong(r.id), true};
                }};
    const QString schedule = QStringLiteral("form_ap_document");
    k5.lineAdd = {schedule, [](const RegistryRow& r, std::int64_t) {
                      return QVariantList{qlonglong(r.id)};
                  }};
    k5.lineEdit = {schedule, [](const RegistryRow& r, std::int64_t line) {
                       return QVariantList{qlonglong(r.id), qlonglong(line), false};
                   }};
    k5.lineCopy = true;
    k5.lineRemove = deleteSchedule;
    kinds[5] = k5;

    RegistryKind k6;
    k6.kind = 6;
    k6.caption = QStringLiteral("Уведомление об уточнении вида и принадлежности платежа...");
    k6.labelText = QStringLiteral("Уведомления за ");
    k6.detailLabel = QStringLiteral("Реквизиты платёжного документа:");
    k6.fileKind = 5;
    k6.add = {QStringLiteral("form_uf_docum"), none};
    k6.edit = {QStringLiteral("form_uf_docum"), idFalse};
    k6.remove = deleteNotice;
    k6.master = {{{"NOM_UF"}, {"DATE_UF", C::Date}, {"LS_FO"}, {"NAME_PL"}, {"ID", C::Key}},
                 4,
                 QStringLiteral("Номер,Дата,Лицевой счёт,Плательщик")};
    k6.detail = {
        {{"KOD_DOC"},
         {"NAME_PP"},
         {"NOM_PP"},
         {"DATE_PP", C::Date},
         {"CNAME_PP"},
         {"KBK_VIEW"},
         {"SUM_PP", C::Money},
         {"PURPOSE"},
         {"ID", C::Key}},
        8,
        QStringLiteral(
            "Тип,Наименование документа,№ док.,Дата док.,Получатель,Код БК,Сумма,платежа")};
    k6.print = {QStringLiteral("form_uf_docum"), [](const RegistryRow& r) {
                    return QVariantList{qlonglong(r.id), true};
                }};
    const QString noticeLine = QStringLiteral("form_uf_docum_table");
    k6.lineAdd = {noticeLine, [](const RegistryRow& r, std::int64_t) {
                      return QVariantList{qlonglong(r.id)};
                  }};
    k6.lineEdit = {noticeLine, [](const RegistryRow& r, std::int64_t line) {
                       return QVariantList{qlonglong(r.id), qlonglong(line)};
                   }};
    k6.lineCopyHidden = true;
    k6.lineRemove = deleteNoticeLine;
    kinds[6] = k6;

    RegistryKind k7;
    k7.kind = 7;
    k7.caption = QStringLiteral("Заявка на возврат...");
    k7.labelText = QStringLiteral("Заявки за ");
    k7.fileKind = 6;
    k7.add = {QStringLiteral("form_zv_docum"), none};
    k7.edit = {QStringLiteral("form_zv_docum"), idFalse};
    k7.remove = rowOf(QStringLiteral("ZV_Docum"));
    k7.master = {{{"NOM_ZV"}, {"DATE_LIST", C::Date}, {"LS_UBP"}, {"ID", C::Key}, {"NUM_KEY"}},
                 3,
                 QStringLiteral("Номер,Дата,Лицевой счёт")};
    k7.print = {QStringLiteral("form_zv_docum"), [](const RegistryRow& r) {
                    return QVariantList{qlonglong(r.id), QVariant(), true};
                }};
    kinds[7] = k7;

    RegistryKind k8;
    k8.kind = 8;
    k8.caption = QStringLiteral("Сведений о сметных назначениях...");
    k8.labelText = QStringLiteral("Назначения за ");
    k8.reportEnabled = false;
    k8.fileKind = 7;
    k8.add = {QStringLiteral("form_sm_docum"), none};
    k8.edit = {QStringLiteral("form_sm_docum"),
               [](const RegistryRow& r) { return QVariantList{qlonglong(r.id)}; }};
    k8.editorSetsActive = true;
    k8.remove = dropStatement;
    k8.master = {{{"NOM_SM"}, {"DATE_LIST", C::Date}, {"LS_PBS"}, {"ID", C::Key}, {"NUM_KEY"}},
                 3,
                 QStringLiteral("Номер,Дата,Лицевой счёт")};
    kinds[8] = k8;

    RegistryKind k9;
    k9.kind = 9;
    k9.caption = QStringLiteral("Заявка на наличку через карточку...");
    k9.labelText = QStringLiteral("Заявки за ");
    k9.detailLabel = QStringLiteral("Расшифровка заявки:");
    k9.copyShown = true;
    k9.fileKind = 14;
    const QString zn = QStringLiteral("form_zn_edit");
    k9.add = {zn, [](const RegistryRow& r) {
                  return QVariantList{qlonglong(r.id), QStringLiteral("новый")};
              }};
    k9.edit = {zn, [](const RegistryRow& r) {
                   return QVariantList{qlonglong(r.id), QStringLiteral("редактировать")};
               }};
    k9.copy = {zn, [](const RegistryRow& r) {
                   return QVariantList{qlonglong(r.id), QStringLiteral("копия")};
               }};
    k9.remove = [](db::Database& db, std::int64_t id) {
        db::Transaction tx(db);
        return tx.isActive() && db.exec(u"DELETE FROM ZN_D_Table WHERE ID_Docum = ?", {id}) &&
               db.exec(u"DELETE FROM ZN_Docum WHERE ID = ?", {id}) && tx.commit();
    };
    k9.master = {{{"NOM_ZN"},
                  {"DATE_ZN", C::Date},
                  {"LS"},
                  {"NAME_UBP"},
                  {"NAME_V_SR"},
                  {"NUM_KEY"},
                  {"ID", C::Key}},
                 4,
                 QStringLiteral("Номер,Дата,Лицевой счёт,Клиент")};
    k9.detail = {{{"KBK_VIEW"}, {"SUMMA", C::Money}, {"PURPOSE"}, {"NOTE_TEXT"}, {"ID", C::Key}},
                 4,
                 QStringLiteral("КБК,Сумма,Назначение платежа,Примечание")};
    k9.print = {zn, [](const RegistryRow& r) {
                    return QVariantList{qlonglong(r.id), QStringLiteral("печать")};
                }};
    const QString cardLine = QStringLiteral("form_zn_table_edit");
    k9.lineAdd = {cardLine, [](const RegistryRow& r, std::int64_t) {
                      return QVariantList{qlonglong(r.id)};
                  }};
    k9.lineEdit = {cardLine, [](const RegistryRow& r, std::int64_t line) {
                       return QVariantList{qlonglong(r.id), qlonglong(line)};
                   }};
    k9.lineCopy = true;
    k9.lineRemove = rowOf(QStringLiteral("ZN_D_Table"));
    kinds[9] = k9;
    return kinds;
}

const std::map<int, RegistryKind>& kinds() {
    static const std::map<int, RegistryKind> all = buildKinds();
    return all;
}

}  // namespace

const RegistryKind* registryKind(int kind) {
    const auto it = kinds().find(kind);
    return it == kinds().end() ? nullptr : &it->second;
}

std::vector<int> registryKinds() {
    std::vector<int> out;
    for (const auto& [k, _] : kinds()) {
        out.push_back(k);
    }
    return out;
}

}  // namespace vorn::treasury

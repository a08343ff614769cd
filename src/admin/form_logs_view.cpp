#include "admin/form_logs_view.h"

#include "platform/db/database.h"

namespace vorn::admin {
namespace {

const char* const kCopyTables[] = {"log_documents", "log_documents_dop", "log_operab",
                                   "log_dvimat"};

struct FieldCaption {
    const char* field;
    const char* caption;
};

const FieldCaption kFieldCaptions[] = {
    {"counter", "Документ"},
    {"datdok", "Дата"},
    {"koddok", "Тип"},
    {"numdok", "№ док"},
    {"soder", "Содержание"},
    {"rsch", "р. счет"},
    {"c_dogovor", "Договор"},
    {"datecreate", "Д.Созд."},
    {"im_comp", "Компьютер"},
    {"rec_insert", "Заведение"},
    {"rec_update", "Изменение"},
    {"id", "Проводка"},
    {"sumop", "Сумма"},
    {"schd", "Дебет"},
    {"kspad", "Ан. Д."},
    {"kodad", "Код Д."},
    {"podrazd", "Подразд-е"},
    {"schk", "Кредит"},
    {"kspak", "Ан. К."},
    {"kodak", "Код К."},
    {"stat", "ЭКР"},
    {"razdel", "ФКР"},
    {"cstat", "КЦСР"},
    {"vrash", "КВР"},
    {"vidb", "ВБ"},
    {"andopd", "АД"},
    {"kodandopd", "Код Ан. Доп. Д."},
    {"andopk", "АК"},
    {"kodandopk", "Код Ан. Доп. К."},
    {"backkass", "Возврат"},
    {"statan", "Ст.Ан.1"},
    {"statdop", "Ст.Доп."},
    {"bvisible", "Видимость"},
    {"statan2", "Ст.Ан.2"},
    {"statan3", "Ст.Ан.3"},
    {"koran", "Кор.Ан.1"},
    {"statadm", "Адм"},
    {"statdop2", "Ст.Доп.2"},
    {"freeparam1", "Доп. 1"},
    {"freeparam2", "Доп. 2"},
    {"koran2", "Кор.Ан.2"},
    {"koran3", "Кор.Ан.3"},
    {"id_link_op", "Связ. пров."},
    {"id_zr_doc", "Заявка"},
    {"id_2", "Пров. 2"},
    {"back_old_y", "Возврат пр. лет"},
    {"c_tab", "Строка"},
    {"kodmat", "Материал"},
    {"kodxr", "Склад"},
    {"kodmol", "МОЛ"},
    {"oper", "Операция"},
    {"kolm", "Количество"},
    {"summ", "Сумма"},
};

}  // namespace

form_logs_view::form_logs_view(db::Database& db) : db_(db) {}

form_logs_view::~form_logs_view() {
    Destroy();
}

bool form_logs_view::Init() {
    heads_ = db_.nextCursorName(QStringLiteral("tmp_logs_"));
    for (QString& c : copies_) {
        c = db_.nextCursorName(QStringLiteral("tmp_logs_copy_"));
    }
    if (!db_.createCursor(
            heads_,
            u"SELECT log_id, sys_date, CASE upper(type_oper) WHEN 'ADD' THEN 'Добавление' "
            u"WHEN 'UPD' THEN 'Изменение' WHEN 'DEL' THEN 'Удаление' "
            u"ELSE type_oper END AS type_oper, work_date, c_org, im_comp, "
            u"kod_login FROM log_main_file ORDER BY sys_date DESC, log_id DESC")) {
        return false;
    }
    return choose(0);
}

bool form_logs_view::choose(std::int64_t logId) {
    chosen_ = logId;
    bool ok = true;
    for (int i = 0; i < CopyCount; ++i) {
        // One head's copy is a document's rows: small, read whole.
        ok = db_.createCursor(copies_[i],
                              QStringLiteral("SELECT * FROM %1 WHERE log_id = ? ORDER BY rowid")
                                  .arg(QLatin1String(kCopyTables[i])),
                              {logId}) &&
             ok;
    }
    return ok;
}

QStringList form_logs_view::copyFields(Copy part) const {
    QStringList out;
    const db::TableDef* table =
        db_.catalog() ? db_.catalog()->find(QString::fromLatin1(kCopyTables[part])) : nullptr;
    if (table) {
        for (const db::Column& c : table->columns) {
            if (c.name.compare(QLatin1String("log_id"), Qt::CaseInsensitive) != 0) {
                out << c.name;
            }
        }
    }
    return out;
}

QString form_logs_view::fieldCaption(const QString& field) {
    for (const FieldCaption& c : kFieldCaptions) {
        if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0) {
            return QString::fromUtf8(c.caption);
        }
    }
    return field;
}

QString form_logs_view::copyCaption(Copy part) {
    switch (part) {
        case Header:
            return QStringLiteral("Документ");
        case Stamp:
            return QStringLiteral("Создание и изменение");
        case Operations:
            return QStringLiteral("Проводки");
        case Materials:
            return QStringLiteral("Материалы");
        case CopyCount:
            break;
    }
    return {};
}

void form_logs_view::Destroy() {
    if (heads_.isEmpty()) {
        return;
    }
    db_.dropCursor(heads_);
    for (const QString& c : copies_) {
        db_.dropCursor(c);
    }
    heads_.clear();
}

}  // namespace vorn::admin

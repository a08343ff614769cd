#include "materials/form_materspr_edit.h"

#include "platform/db/fixed.h"
#include "platform/ui/ui.h"
#include "shell/services/date_entry.h"
#include "shell/services/item_numbering.h"
#include "shell/services/session.h"
#include "ui/controls/number_mask.h"

#include <QRegularExpression>

namespace vorn::materials {
namespace {

QString dateText(const db::Value& v) {
    const QDate d = v.date();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A typed date: empty, or a whole date read as every date box reads it (a short year is
// completed, a year before 1760 or a day the month lacks is no date).
std::optional<QDate> typedDate(const QString& text, bool& ok) {
    const shell::TypedDate d = shell::readWholeDate(text.trimmed());
    ok = d.kind != shell::TypedDate::Kind::Impossible;
    return d.kind == shell::TypedDate::Kind::Date ? d.date : QDate();
}

// The price as materspr.cena holds it (15 places, 2 of them decimals) and the wear rate as
// materspr_dop2.nizn holds it (15 places, 6 decimals), read by the program's one reader of
// typed numbers: taken whole, never rounded or cut, and never below zero.
const controls::NumberMask& priceMask() {
    static const controls::NumberMask mask(QStringLiteral("9 999 999 999 999.99"));
    return mask;
}
const controls::NumberMask& rateMask() {
    static const controls::NumberMask mask(QStringLiteral("999 999 999.999999"));
    return mask;
}

std::optional<std::int64_t> typedUnits(const controls::NumberMask& mask, const QString& text) {
    const auto read = mask.read(text.trimmed());
    if (!read.number || read.number->units < 0) {
        return std::nullopt;
    }
    return read.number->units;
}

// Why a typed number is refused, empty when it is taken.
QString whyRefused(const controls::NumberMask& mask, const QString& text) {
    const auto read = mask.read(text.trimmed());
    if (!read.number) {
        return mask.refusalText(read.refusal, text);
    }
    return read.number->units < 0 ? QStringLiteral("Число не может быть меньше нуля.") : QString();
}

// The widths of the fields that a column holds, none for open text.
constexpr std::array<int, form_materspr_edit::kFieldCount> kWidths{
    6, 20, 70, 150, 20, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

form_materspr_edit::form_materspr_edit(shell::Session& session, const shell::XValue& item,
                                       const QString& mode, const QString& group)
    : s_(session), mode_(mode), byCode_(item.isText()) {
    db::Database& db = s_.database();
    if (auto groups = db.query(u"SELECT id, rtrim(im) FROM table_gr_amort ORDER BY id")) {
        for (const auto& r : groups->data) {
            groups_.push_back({int(r[0].integer()), r[1].text()});
        }
    }
    const auto okof = db.scalar(u"SELECT count(*) FROM (SELECT 1 FROM table_spr_okof3 LIMIT 1)");
    hasOkof_ = okof && okof->integer() > 0;
    std::optional<db::Rows> row;
    const QString select = QStringLiteral(
        "SELECT m.c_tab, m.kod, m.sch, m.numinv, m.imma, m.immat, m.edizm, m.kod_zak, m.cena, "
        "m.pruch, d.datpost, d.datvvod, d.groupmat, d2.nizn, d2.mes_isp, d2.okof, "
        "d2.id_gr_amort, d2.metod_amort FROM materspr m "
        "LEFT JOIN materspr_dop d ON d.c_mat = m.c_tab "
        "LEFT JOIN materspr_dop2 d2 ON d2.c_mat = m.c_tab WHERE %1 LIMIT 1");
    if (item.isNumber() && item.number() != 0) {
        row = db.query(select.arg(QStringLiteral("m.c_tab = ?")), {qint64(item.number())});
    } else if (item.isText() && !item.text().trimmed().isEmpty()) {
        row = db.query(select.arg(QStringLiteral("m.kod = ?")), {item.text().trimmed()});
    }
    if (row && !row->empty()) {
        const auto& r = (*row)[0];
        key_ = r[0].integer();
        kod_ = r[1].text();
        fields = {r[2].text(),  r[3].text(),  r[4].text(),  r[5].text(),  r[6].text(),
                  r[7].text(),  r[8].isNull() ? QString() : r[8].money().toString(),
                  r[9].text(),  dateText(r[10]), dateText(r[11]), r[12].text(),
                  r[13].isNull() ? QString() : Fixed<6>::fromStored(r[13].real()).toString(),
                  r[14].isNull() ? QString() : QString::number(r[14].integer()),
                  r[15].text(), r[16].isNull() ? QString() : QString::number(r[16].integer()),
                  r[17].isNull() ? QString() : QString::number(r[17].integer())};
        return;
    }
    fields[sch] = group.trimmed();
    fields[pruch] = QStringLiteral("1");
}

bool form_materspr_edit::assetFields() const {
    return shell::syntheticOf(fields[sch]) != u"105";
}

QString form_materspr_edit::caption(Field f) {
    static const char* const names[] = {
        "Счет", "Инв. №", "Краткое Наименование", "Полное Наименование", "Ед. Изм.", "ОКДП",
        "Цена (Бал. Стоим.)", "Пр. Уч.", "Дата Поступл.", "Дата Ввода", "Группа", "% Изн.",
        "Срок использования (мес.)", "ОКОФ", "Группа амортизации", "Метод амортизации"};
    return QString::fromUtf8(names[f]);
}

bool form_materspr_edit::refuse(const QString& text) {
    s_.ui().messageBox(text, ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
    return false;
}

std::vector<QString> form_materspr_edit::units() const {
    std::vector<QString> out;
    if (auto rows = s_.database().query(
            u"SELECT DISTINCT rtrim(im) FROM edizm WHERE trim(coalesce(im, '')) <> '' "
            u"ORDER BY vlower(rtrim(im)) COLLATE CP1251")) {
        for (const auto& r : rows->data) {
            out.push_back(r[0].text());
        }
    }
    return out;
}

QString form_materspr_edit::groupName(const QString& id) const {
    bool ok = false;
    const int n = id.trimmed().toInt(&ok);
    for (const auto& g : groups_) {
        if (ok && g.id == n) {
            return g.im;
        }
    }
    return {};
}

std::optional<form_materspr_edit::OkofEntry> form_materspr_edit::okofEntry(
    const QString& code) const {
    const QString c = code.trimmed();
    if (c.isEmpty()) {
        return std::nullopt;
    }
    auto rows = s_.database().query(
        u"SELECT rtrim(im), coalesce(id_gr_amort, 0) FROM table_spr_okof3 WHERE rtrim(kod) = ? "
        u"LIMIT 1",
        {c});
    if (!rows || rows->data.empty()) {
        return std::nullopt;
    }
    return OkofEntry{rows->data[0][0].text(), int(rows->data[0][1].integer())};
}

bool form_materspr_edit::save() {
    for (int f = 0; f < kFieldCount; ++f) {
        if (kWidths[f] > 0 && fields[f].trimmed().size() > kWidths[f]) {
            return refuse(QStringLiteral("Поле \"%1\" длиннее %2 символов !")
                              .arg(caption(Field(f)))
                              .arg(kWidths[f]));
        }
    }
    static const QRegularExpression group(QStringLiteral("^\\d{3} \\d{2}$"));
    if (!group.match(fields[sch].trimmed()).hasMatch()) {
        return refuse(QStringLiteral("Укажите счет в виде \"101 34\" !"));
    }
    if (fields[immat].trimmed().isEmpty()) {
        return refuse(QStringLiteral("Введите полное наименование !"));
    }
    if (const QString why = whyRefused(priceMask(), fields[cena]); !why.isEmpty()) {
        return refuse(
            QStringLiteral("Цена \"%1\" не является суммой !\n%2").arg(fields[cena], why));
    }
    const QString method = fields[pruch].trimmed();
    if (method != u"1" && method != u"2") {
        return refuse(QStringLiteral("Признак учета: \"1\" или \"2\" !"));
    }
    for (Field f : {datpost, datvvod}) {
        bool ok = false;
        typedDate(fields[f], ok);
        if (!ok) {
            return refuse(QStringLiteral("Поле \"%1\": дата \"%2\" не существует !")
                              .arg(caption(f), fields[f]));
        }
    }
    if (assetFields()) {
        // A fixed asset is its organisation's; one made with none chosen would be taken as
        // common and be listed on every organisation's balance.
        if (isNew() && !s_.oadm.CheckOrganisationChosen()) {
            return false;
        }
        if (const QString why = whyRefused(rateMask(), fields[nizn]); !why.isEmpty()) {
            return refuse(
                QStringLiteral("Поле \"%1\" не является числом !\n%2").arg(caption(nizn), why));
        }
        for (Field f : {mes_isp, id_gr_amort, metod_amort}) {
            bool ok = true;
            if (!fields[f].trimmed().isEmpty()) {
                fields[f].trimmed().toInt(&ok);
            }
            if (!ok) {
                return refuse(QStringLiteral("Поле \"%1\" не является целым числом !")
                                  .arg(caption(f)));
            }
        }
        if (fields[mes_isp].trimmed().toInt() < 0) {
            return refuse(
                QStringLiteral("Поле \"%1\" не может быть меньше нуля !").arg(caption(mes_isp)));
        }
        const QString group = fields[id_gr_amort].trimmed();
        if (!group.isEmpty() && group != u"0" && groupName(group).isEmpty()) {
            return refuse(QStringLiteral("Группы амортизации %1 нет в классификации основных "
                                         "средств !")
                              .arg(group));
        }
    }
    if (!write()) {
        return false;
    }
    saved_ = true;
    return true;
}

bool form_materspr_edit::write() {
    db::Database& db = s_.database();
    db::Transaction t(db);
    if (!t.isActive()) {
        return false;
    }
    const QString group = fields[sch].trimmed();
    const bool asset = assetFields();
    shell::NewItemNumbers n;
    if (isNew()) {
        shell::NewItemAsk ask;
        ask.sch = group;
        ask.kodOrg = s_.pub.m_kodorg;
        ask.invnumNotOrg = s_.oadm.SelectParameter(QStringLiteral("invnum_not_org"), {}, {},
                                                   QStringLiteral("1"));
        ask.inventoryNumber = fields[numinv].trimmed().isEmpty();
        ask.registerNumbers = asset;
        n = shell::numberNewItem(db, ask);
        if (!n.ok) {
            // Told with the database free: the other workstations write on meanwhile.
            t.rollback();
            return n.refusal.isEmpty() ? false : refuse(n.refusal);
        }
    }
    const Money price = Money::fromUnits(typedUnits(priceMask(), fields[cena]).value_or(0));
    std::vector<std::pair<QString, db::Value>> item{
        {"sch", group},
        {"numinv", fields[numinv].trimmed().isEmpty() && isNew() ? n.numinv
                                                                   : fields[numinv].trimmed()},
        {"imma", fields[imma].trimmed()},
        {"immat", fields[immat].trimmed()},
        {"edizm", fields[edizm].trimmed()},
        {"kod_zak", fields[kod_zak].trimmed()},
        {"cena", price},
        {"pruch", fields[pruch].trimmed()}};
    if (isNew()) {
        item.emplace_back("kod", n.kod);
        // Inventories are common to every organisation, the other items the organisation's.
        item.emplace_back("c_org", asset ? s_.pub.m_kodorg : 0);
        if (!db.insert(u"materspr", item)) {
            return false;
        }
        key_ = s_.oorg.iGetIdNew(QStringLiteral("materspr"), QStringLiteral("c_tab"));
        if (key_ <= 0) {
            key_ = 0;
            return false;
        }
        kod_ = n.kod;
    } else {
        QStringList sets;
        db::Args args;
        for (const auto& [column, value] : item) {
            sets << column + QStringLiteral(" = ?");
            args.push_back(value);
        }
        args.push_back(key_);
        if (!db.exec(QStringLiteral("UPDATE materspr SET %1 WHERE c_tab = ?")
                         .arg(sets.join(QStringLiteral(", "))),
                     args)) {
            return false;
        }
        // Deleted on another workstation while the card was open: its satellites written
        // now would belong to no item.
        if (db.changes() == 0) {
            t.rollback();
            return refuse(QStringLiteral("Материал \"%1\" удален из справочника на другом рабочем "
                                         "месте: изменения не записаны.")
                              .arg(kod_.trimmed()));
        }
    }
    bool ok = true;
    const QDate post = typedDate(fields[datpost], ok).value_or(QDate());
    const QDate put = typedDate(fields[datvvod], ok).value_or(QDate());
    auto has = [&](const char16_t* table) -> std::optional<bool> {
        auto c = db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE c_mat = ?")
                               .arg(QString::fromUtf16(table)),
                           {key_});
        return c ? std::optional(c->integer() > 0) : std::nullopt;
    };
    const auto hasDop = has(u"materspr_dop");
    if (!hasDop) {
        return false;
    }
    if (*hasDop ? !db.exec(u"UPDATE materspr_dop SET datpost = ?, datvvod = ?, groupmat = ? "
                           u"WHERE c_mat = ?",
                           {post, put, fields[groupmat].trimmed(), key_})
                : !db.insert(u"materspr_dop", {{"c_mat", key_},
                                               {"datpost", post},
                                               {"datvvod", put},
                                               {"groupmat", fields[groupmat].trimmed()}})) {
        return false;
    }
    if (asset) {
        auto number = [&](Field f) { return fields[f].trimmed().toInt(); };
        const double rate =
            Fixed<6>::fromUnits(typedUnits(rateMask(), fields[nizn]).value_or(0)).toStored();
        const auto hasDop2 = has(u"materspr_dop2");
        if (!hasDop2) {
            return false;
        }
        if (*hasDop2) {
            if (!db.exec(u"UPDATE materspr_dop2 SET nizn = ?, mes_isp = ?, okof = ?, "
                         u"id_gr_amort = ?, metod_amort = ? WHERE c_mat = ?",
                         {rate, number(mes_isp), fields[okof].trimmed(), number(id_gr_amort),
                          number(metod_amort), key_})) {
                return false;
            }
        } else {
            std::vector<std::pair<QString, db::Value>> v{{"c_mat", key_},
                                                         {"nizn", rate},
                                                         {"mes_isp", number(mes_isp)},
                                                         {"okof", fields[okof].trimmed()},
                                                         {"id_gr_amort", number(id_gr_amort)},
                                                         {"metod_amort", number(metod_amort)}};
            if (n.registers) {
                v.emplace_back("num_sch", n.num_sch);
                v.emplace_back("num_all", n.num_all);
                v.emplace_back("num_card", n.num_card);
            }
            if (!db.insert(u"materspr_dop2", v)) {
                return false;
            }
        }
    }
    return t.commit();
}

shell::XValue form_materspr_edit::returnValue() const {
    if (!saved_) {
        return shell::XValue(false);
    }
    // A new item asked for by its code is answered with its code; every other call with the
    // key, which is never empty after a save.
    if (mode_ == u"N" && byCode_) {
        return shell::XValue(kod_);
    }
    return shell::XValue(static_cast<long long>(key_));
}

}  // namespace vorn::materials

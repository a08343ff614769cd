#include "admin/codesearch/form_findkod.h"

#include "admin/codesearch/code_depth.h"
#include "admin/exclusive_test.h"
#include "documents/document_write.h"
#include "platform/db/catalog.h"
#include "platform/db/database.h"
#include "platform/password/password.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui/ui.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/schema/bulk_rewrite.h"
#include "shell/services/session.h"
#include "ui/controls/number_mask.h"
#include "ui/controls/text_mask.h"
#include "ui/grids/form_enter_string2.h"

#include <QDir>
#include <QHash>

namespace vorn::admin {
namespace {

using db::SqlCondition;

const QString kInfo = QStringLiteral(" Информация");

// An amount typed into a found row, read whole by the program's one reader of typed amounts,
// so that a third decimal or a place too many is refused, never rounded; a cell left empty (or
// holding a minus alone) is no amount.
std::optional<Money> typedSum(const QString& text) {
    QStringView t = QStringView(text).trimmed();
    if (t.startsWith(u'-')) {
        t = t.mid(1).trimmed();
    }
    if (t.isEmpty()) {
        return std::nullopt;
    }
    return controls::typedMoney(text);
}

// The fields of operab that a save writes back, in the order of the save.
const QStringList& savedFields() {
    static const QStringList f{"sumop",  "vidb",      "schd",    "kspad",   "kodad",
                               "schk",   "kspak",     "kodak",   "podrazd", "razdel",
                               "stat",   "cstat",     "vrash",   "andopd",  "kodandopd",
                               "andopk", "kodandopk", "statan",  "statan2", "statan3",
                               "koran",  "statadm",   "statdop", "koran2",  "koran3"};
    return f;
}

// The written fields of the result ("t") and of the postings ("o"), each as a list for
// json_array, the result's texts without their trailing blanks.
std::pair<QString, QString> writtenValues() {
    QStringList mine;
    QStringList stored;
    for (const QString& f : savedFields()) {
        mine << (f == QLatin1String("sumop") ? QStringLiteral("t.") + f
                                             : QStringLiteral("rtrim(t.%1)").arg(f));
        stored << QStringLiteral("o.") + f;
    }
    return {mine.join(QStringLiteral(", ")), stored.join(QStringLiteral(", "))};
}

// What an operation holds that a save would overwrite, as one text: the search keeps it and
// the save compares it with the operation as it stands then.
QString stampSql(const QString& o, const QString& p) {
    QStringList parts;
    for (const QString& f : savedFields()) {
        parts << o + QLatin1Char('.') + f;
    }
    parts << p + QStringLiteral(".id IS NOT NULL") << p + QStringLiteral(".dkd")
          << p + QStringLiteral(".rasdd") << p + QStringLiteral(".nds");
    return QStringLiteral("json_array(%1)").arg(parts.join(QStringLiteral(", ")));
}

db::TableDef cursorLayout() {
    using namespace db::col;
    return {
        QStringLiteral("tmp_Find"),
        {L("flag"), B("sumop", 2), D("datdok"), C("viddok", 3), C("numdok", 10), C("soder", 210),
         C("rsch", 20), C("vidb", 1), C("schd", 12), C("kspad", 2), C("kodad", 10), C("schk", 12),
         C("kspak", 2), C("kodak", 10), C("stat", 7), C("razdel", 27), C("podrazd", 10),
         C("cstat", 10), C("vrash", 3), C("andopd", 1), C("kodandopd", 27), C("andopk", 1),
         C("kodandopk", 27), I("counter"), I("id"), C("statan", 10), C("statan2", 10),
         C("statan3", 10), C("koran", 30), C("statadm", 3), C("statdop", 20), C("koran2", 30),
         C("koran3", 30), C("dkd", 50), C("rasdd", 27), C("meanstype", 60),
         // the load order, what the save compares, the VAT it carries
         I("nrow"), M("stamp"), B("nds", 2)},
        {{QStringLiteral("tmp_Find_id"), {QStringLiteral("id")}}}};
}

bool isNumeric(const QString& field) {
    return field == QLatin1String("sumop") || field == QLatin1String("counter") ||
           field == QLatin1String("id") || field == QLatin1String("datdok") ||
           field == QLatin1String("nrow");
}

// The keys of each named order; the date is the date itself, so that rows of equal leading
// keys follow the calendar.
const QHash<QString, QStringList>& orders() {
    static const QHash<QString, QStringList> o{
        {"counter", {"counter", "id"}},
        {"sumop", {"sumop"}},
        {"viddok", {"viddok", "numdok"}},
        {"numdok", {"numdok", "datdok"}},
        {"soder", {"soder", "numdok"}},
        {"rsch", {"rsch", "datdok", "numdok"}},
        {"vidb", {"vidb", "datdok", "numdok"}},
        {"schd", {"schd", "schk", "datdok", "numdok"}},
        {"kspad", {"kspad", "kodad", "datdok"}},
        {"kodad", {"kodad", "datdok"}},
        {"schk", {"schk", "schd", "datdok", "numdok"}},
        {"kspak", {"kspak", "kodak", "datdok"}},
        {"kodak", {"kodak", "datdok"}},
        {"stat", {"stat", "razdel", "datdok"}},
        {"razdel", {"razdel", "stat", "datdok"}},
        {"podrazd", {"podrazd", "stat", "datdok"}},
        {"cstat", {"cstat", "razdel", "stat", "datdok"}},
        {"vrash", {"vrash", "razdel", "stat", "datdok"}},
        {"andopd", {"andopd", "kodandopd", "datdok"}},
        {"kodandopd", {"kodandopd", "datdok"}},
        {"andopk", {"andopk", "kodandopk", "datdok"}},
        {"kodandopk", {"kodandopk", "datdok"}},
        {"statadm", {"statadm", "datdok"}},
        {"statdop", {"statdop", "datdok"}},
        {"statan3", {"statan3", "datdok"}},
        {"datdok", {"datdok", "viddok", "numdok"}},
    };
    return o;
}

struct Replacement {
    const char* field;
    const char* name;  // as the question names it
    const char* key;   // the column key of the code entry; the extra codes add _d or _i
};

const std::vector<Replacement>& replacements() {
    static const std::vector<Replacement> r{
        {"vidb", "Вид бюджета", "vidb"},
        {"schd", "счет Дебета", "schd"},
        {"schk", "счет Кредита", "schk"},
        {"stat", "Экономическую статью", "stat"},
        {"razdel", "Раздел", "razdel"},
        {"podrazd", "Подразделение", "podrazd"},
        {"cstat", "Целевую статью", "cstat"},
        {"vrash", "Вид расходов", "vrash"},
        {"kodandopd", "код Доходов/Источников дебета", "kodandopd"},
        {"kodandopk", "код Доходов/Источников кредита", "kodandopk"},
        {"statan3", "Раз.Д.", "statan3"},
        {"koran", "Кор. Ан.", "koran"},
        {"statadm", "Код администратора расходов", "statadm"},
    };
    return r;
}

const Replacement* replacementOf(const QString& field) {
    for (const auto& r : replacements()) {
        if (field == QLatin1String(r.field)) {
            return &r;
        }
    }
    return nullptr;
}

// Equality of a stored text with a trimmed criterion, trailing blanks aside.
SqlCondition equal(const QString& column, const QString& value, bool negate = false) {
    return {QStringLiteral("rtrim(%1) %2 ?")
                .arg(column, negate ? QStringLiteral("<>") : QStringLiteral("=")),
            {value.trimmed()}};
}

// The additional code rule on one side: the kind and the parts typed.
SqlCondition extraCode(const QString& kindColumn, const QString& codeColumn,
                       const ExtraCodeCriterion& c) {
    SqlCondition out;
    if (!c.isSet()) {
        return out;
    }
    const int n = c.variant == QStringLiteral("И") ? 1 : 0;
    out.append({QStringLiteral("%1 = ?").arg(kindColumn), {c.variant}});
    if (const QString adm = c.adm.trimmed(); !adm.isEmpty()) {
        out.append({QStringLiteral("substr(%1, 1, 3) = ?").arg(codeColumn), {adm}});
    }
    if (const QString p = c.programma.trimmed(); !p.isEmpty()) {
        out.append(
            {QStringLiteral("rtrim(substr(%1, %2, 4)) = ?").arg(codeColumn).arg(19 + n), {p}});
    }
    if (const QString t = c.xvostik.trimmed(); !t.isEmpty()) {
        out.append(
            {QStringLiteral("rtrim(substr(%1, %2, 3)) = ?").arg(codeColumn).arg(24 + n), {t}});
    }
    if (const QString b = c.body.trimmed(); !b.isEmpty()) {
        out.append({QStringLiteral("substr(%1, 5, %2) = ?").arg(codeColumn).arg(b.size()), {b}});
    }
    return out;
}

QString padded(const QString& value, int width) {
    return value.left(width).leftJustified(width, QLatin1Char(' '));
}

QString q(const QString& name) {
    return db::Database::quoteName(name);
}

}  // namespace

bool ExtraCodeCriterion::isSet() const {
    return !adm.trimmed().isEmpty() || !body.trimmed().isEmpty() ||
           !programma.trimmed().isEmpty() || !xvostik.trimmed().isEmpty();
}

const std::vector<FindField>& form_findkod::fields() {
    static const std::vector<FindField> f{
        {"flag", "v", 0, "", true},
        {"sumop", "Сумма", 0, "", true},
        {"datdok", "Дата", 0, "", false},
        {"viddok", "Тип", 3, "", false},
        {"numdok", "№ док", 10, "", false},
        {"meanstype", "тип ср.", 60, "", false},
        {"soder", "Содержание", 210, "", false},
        {"rsch", "р./сч.", 20, "", false},
        {"vidb", "ВБ", 1, "", true},
        {"schd", "Дебет", 10, "999 XX XXX", true},
        {"kspad", "Ан", 2, "", true},
        {"kodad", "код Ан", 10, "", true},
        {"schk", "Кредит", 10, "999 XX XXX", true},
        {"kspak", "Ан", 2, "", true},
        {"kodak", "код Ан", 10, "", true},
        {"stat", "Ст-я", 3, "999", true},
        {"razdel", "Раздел", 4, "9999", true},
        {"podrazd", "Подразд-е", 10, "9999999999", true},
        {"cstat", "Ц.Ст.", 10, "", true},
        {"vrash", "Вид Р.", 3, "999", true},
        {"andopd", "допД", 1, "", true},
        {"kodandopd", "Код доп. Д.", 27, "", true},
        {"andopk", "допК", 1, "", true},
        {"kodandopk", "Код доп. К.", 27, "", true},
        {"statan", "Ст. Ан. 1", 10, "", true},
        {"statan2", "Ст. Ан. 2", 10, "", true},
        {"statan3", "Раз. Д.", 10, "", true},
        {"koran", "Кор. Ан. 1", 30, "", true},
        {"koran2", "Кор. Ан. 2", 30, "", true},
        {"koran3", "Кор. Ан. 3", 30, "", true},
        {"statadm", "Вед-во", 3, "", true},
        {"statdop", "КодЦели", 20, "", true},
        {"dkd", "DKD", 35, "", true},
        {"rasdd", "Rasdd", 27, "999 9 99 99999 99 9999 999", true},
    };
    return f;
}

int form_findkod::fieldIndex(const QString& name) {
    const auto& f = fields();
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (name == QLatin1String(f[i].name)) {
            return int(i);
        }
    }
    return -1;
}

int form_findkod::storedWidth(const QString& field) {
    const int i = fieldIndex(field);
    return i < 0 ? 0 : fields()[std::size_t(i)].width;
}

form_findkod::form_findkod(shell::Session& session) : s_(session) {}

form_findkod::~form_findkod() {
    Destroy();
}

bool form_findkod::Init() {
    cursor_ = s_.database().nextCursorName(QStringLiteral("tmp_Find_"));
    // The save and the delete find the rows by their operation.
    open_ = s_.database().createCursor(cursor_, cursorLayout()) &&
            s_.database().exec(QStringLiteral("CREATE INDEX %1 ON %2 (id)")
                                   .arg(q(cursor_ + QStringLiteral("_id")), q(cursor_)));
    order__ = QStringLiteral("datdok");
    m_SelectAll = false;
    order_.clear();
    current = -1;
    sum_calculation();
    return open_;
}

void form_findkod::Destroy() {
    if (open_) {
        s_.database().dropCursor(cursor_);
        open_ = false;
    }
}

SqlCondition form_findkod::searchStatement(const FindCriteria& c) const {
    const bool purpose = s_.oadm.SelectParameter(QStringLiteral("naznplat_to_soder"), {}, {},
                                                 QStringLiteral("0")) == QLatin1String("1");
    SqlCondition where{QStringLiteral("d.c_org = ?"), {s_.pub.m_kodorg}};
    where.append(SqlCondition::in(QStringLiteral("o.vidb"), [&] {
        db::Args kinds;
        for (const QString& k : c.kinds) {
            kinds.push_back(k.trimmed());
        }
        return kinds;
    }()));
    where.append({QStringLiteral("d.datdok >= ? AND d.datdok <= ?"),
                  {c.from.isValid() ? c.from.toString(Qt::ISODate) : QString(),
                   c.to.isValid() ? c.to.toString(Qt::ISODate) : QString()}});
    auto account = [&](const QString& column, const QString& value, bool negate) {
        if (!value.trimmed().isEmpty()) {
            where.append(depthCondition(column, value, accountDepth(value), negate));
        }
    };
    auto equalIfSet = [&](const QString& column, const QString& value, bool negate = false) {
        if (!value.trimmed().isEmpty()) {
            where.append(equal(column, value, negate));
        }
    };
    account(QStringLiteral("o.schd"), c.schD, c.notSchD);
    equalIfSet(QStringLiteral("o.kspad"), c.kspad);
    equalIfSet(QStringLiteral("o.kodad"), c.kodad);
    account(QStringLiteral("o.schk"), c.schK, c.notSchK);
    equalIfSet(QStringLiteral("o.kspak"), c.kspak);
    equalIfSet(QStringLiteral("o.kodak"), c.kodak);
    where.append(extraCode(QStringLiteral("o.andopd"), QStringLiteral("o.kodandopd"), c.dohD));
    where.append(extraCode(QStringLiteral("o.andopk"), QStringLiteral("o.kodandopk"), c.dohK));
    if (!c.soder.trimmed().isEmpty()) {
        // Both sides folded by the one function of the connection (any case, ё as е), the
        // typed % and _ kept as themselves.
        where.append({QStringLiteral("vfold(d.soder) LIKE '%' || vfold(?) || '%' ESCAPE '\\'"),
                      {db::Database::likeEscape(c.soder.trimmed())}});
    }
    equalIfSet(QStringLiteral("o.podrazd"), c.podrazd, c.notPodrazd);
    if (!c.razdel.trimmed().isEmpty()) {
        where.append(depthCondition(QStringLiteral("o.razdel"), c.razdel, sectionDepth(c.razdel),
                                    c.notRazdel));
    }
    if (!c.stat.trimmed().isEmpty()) {
        where.append(
            depthCondition(QStringLiteral("o.stat"), c.stat, articleDepth(c.stat), c.notStat));
    }
    equalIfSet(QStringLiteral("o.statadm"), c.statadm);
    equalIfSet(QStringLiteral("o.cstat"), c.cstat, c.notCstat);
    equalIfSet(QStringLiteral("o.vrash"), c.vrash, c.notVrash);
    equalIfSet(QStringLiteral("o.statan3"), c.statan3);
    equalIfSet(QStringLiteral("o.statdop"), c.statdop);
    if (!c.sumop.isZero()) {
        where.append({QStringLiteral("CAST(round(o.sumop * 100) AS INTEGER) = ?"),
                      {qint64(c.sumop.units())}});
    }
    where.append(c.koran1);
    where.append(c.koran2);
    where.append(c.means);
    const QString dkd = c.dkd.trimmed();
    if (!c.chkDkd && !dkd.isEmpty()) {
        where.append({QStringLiteral("p.id IS NOT NULL AND trim(p.dkd) = ?"), {dkd}});
    } else if (c.chkDkd && dkd.isEmpty()) {
        where.append({QStringLiteral("p.id IS NOT NULL AND trim(p.dkd) <> ''"), {}});
    } else if (c.chkDkd) {
        where.append({QStringLiteral("p.id IS NOT NULL AND trim(p.dkd) <> ?"), {dkd}});
    }

    // The kind, the type of means and the payment purpose are each one value of the first
    // row of their table: a repeated row there never repeats the operation.
    const QString purposeText = QStringLiteral(
        "coalesce((SELECT t.naznplat1 FROM tplat t WHERE t.counter = d.counter AND "
        "trim(t.naznplat1) <> '' ORDER BY t.rowid LIMIT 1), d.soder)");
    const QString soder = purpose ? purposeText : QStringLiteral("d.soder");
    const QString kind = QStringLiteral(
        "coalesce((SELECT v.viddok FROM viddokb v WHERE v.kod = d.koddok ORDER BY v.rowid "
        "LIMIT 1), '')");
    const QString means = QStringLiteral(
        "coalesce((SELECT e.kod FROM table_enumerate e WHERE e.c_tab = o.id_means AND e.gr = "
        "'010' LIMIT 1), '')");
    const QString loadOrder = QStringLiteral("d.datdok, %1, d.numdok, o.id");
    SqlCondition out;
    out.sql =
        QStringLiteral(
            "SELECT 0, o.sumop, d.datdok, %6 AS viddok, substr(d.numdok, 1, 10), "
            "substr(%1, 1, 210), d.rsch, o.vidb, o.schd, o.kspad, o.kodad, o.schk, "
            "o.kspak, o.kodak, o.stat, o.razdel, o.podrazd, o.cstat, o.vrash, o.andopd, "
            "o.kodandopd, o.andopk, o.kodandopk, d.counter, o.id, o.statan, o.statan2, "
            "o.statan3, o.koran, o.statadm, o.statdop, o.koran2, o.koran3, "
            "coalesce(p.dkd, ''), coalesce(p.rasdd, ''), %7, "
            "row_number() OVER (ORDER BY %2), %3, coalesce(p.nds, 0) "
            "FROM documents d JOIN operab o ON o.counter = d.counter "
            "LEFT JOIN operab_dop p ON p.counter = o.counter AND p.id = o.id "
            "WHERE %4 ORDER BY %5")
            .arg(soder, loadOrder.arg(kind), stampSql(QStringLiteral("o"), QStringLiteral("p")),
                 where.sql, loadOrder.arg(QStringLiteral("viddok")), kind, means);
    out.args = where.args;
    return out;
}

bool form_findkod::cmdFind(const FindCriteria& c) {
    db::Database& db = s_.database();
    last_ = c;
    const SqlCondition select = searchStatement(c);
    QStringList columns;
    for (const auto& col : cursorLayout().columns) {
        columns << col.name;
    }
    // The result is this window's own: its statements take no write of the database.
    const bool ok = db.exec(QStringLiteral("DELETE FROM %1").arg(q(cursor_))) &&
                    db.exec(QStringLiteral("INSERT INTO %1 (%2) %3")
                                .arg(q(cursor_), columns.join(QStringLiteral(", ")), select.sql),
                            select.args);
    m_SelectAll = false;
    reload();
    current = order_.empty() ? -1 : 0;
    sum_calculation();
    return ok;
}

void form_findkod::cmdClear() {
    s_.database().exec(QStringLiteral("DELETE FROM %1").arg(q(cursor_)));
    reload();
    current = -1;
    sum_calculation();
}

QStringList form_findkod::orderNames() {
    QStringList names = orders().keys();
    names.sort();
    return names;
}

QString form_findkod::orderSql(const QString& order) {
    const auto it = orders().find(order);
    if (it == orders().end()) {
        return {};
    }
    QStringList terms;
    for (const QString& f : *it) {
        terms << (isNumeric(f) ? f : QStringLiteral("vorder(%1)").arg(f));
    }
    terms << QStringLiteral("nrow");
    return terms.join(QStringLiteral(", "));
}

bool form_findkod::reload() {
    order_.clear();
    auto ids = s_.database().queryIntegers(
        QStringLiteral("SELECT rowid FROM %1 ORDER BY %2").arg(q(cursor_), orderSql(order__)));
    if (!ids) {
        return false;
    }
    order_ = std::move(*ids);
    return true;
}

std::int64_t form_findkod::keyOfCurrent() const {
    return current >= 0 && current < rowCount() ? order_[std::size_t(current)] : -1;
}

void form_findkod::makeCurrent(std::int64_t rowid) {
    current = order_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (order_[i] == rowid) {
            current = int(i);
            return;
        }
    }
}

bool form_findkod::setOrder(const QString& order) {
    if (orderSql(order).isEmpty()) {
        return false;
    }
    const std::int64_t key = keyOfCurrent();
    order__ = order;
    const bool ok = reload();
    makeCurrent(key);
    return ok;
}

QString form_findkod::value(int row, const QString& field) {
    static const QStringList known = [] {
        QStringList names;
        for (const auto& c : cursorLayout().columns) {
            names << c.name;
        }
        return names;
    }();
    if (row < 0 || row >= rowCount() || !known.contains(field)) {
        return {};
    }
    auto v = s_.database().scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(q(field), q(cursor_)),
        {order_[std::size_t(row)]});
    if (!v) {
        return {};
    }
    if (field == QLatin1String("sumop")) {
        return v->money().toString();
    }
    return v->text();
}

bool form_findkod::flag(int row) {
    return value(row, QStringLiteral("flag")) == QLatin1String("1");
}

void form_findkod::sum_calculation() {
    auto v = s_.database().scalar(
        QStringLiteral("SELECT coalesce(vsum(sumop), 0) FROM %1 WHERE flag").arg(q(cursor_)));
    txtSumColumn = v ? v->money() : Money();
}

void form_findkod::setFlag(int row, bool on) {
    if (row < 0 || row >= rowCount() || flag(row) == on) {
        return;
    }
    const auto amount = Money::parse(value(row, QStringLiteral("sumop"))).value_or(Money());
    s_.database().exec(QStringLiteral("UPDATE %1 SET flag = ? WHERE rowid = ?").arg(q(cursor_)),
                       {on, order_[std::size_t(row)]});
    txtSumColumn += on ? amount : -amount;
}

void form_findkod::selectAll() {
    m_SelectAll = !m_SelectAll;
    const std::int64_t key = keyOfCurrent();
    s_.database().exec(QStringLiteral("UPDATE %1 SET flag = ?").arg(q(cursor_)), {m_SelectAll});
    makeCurrent(key);
    sum_calculation();
}

int form_findkod::markedCount(const QString& kindField, const QString& kind) {
    auto v =
        kindField.isEmpty()
            ? s_.database().scalar(
                  QStringLiteral("SELECT count(*) FROM %1 WHERE flag").arg(q(cursor_)))
            : s_.database().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE flag AND %2 = ?")
                                       .arg(q(cursor_), kindField),
                                   {kind});
    return v ? int(v->integer()) : 0;
}

void form_findkod::info(const QString& text) {
    s_.ui().messageBox(text, ui::kOk | ui::kIconInformation, kInfo);
}

bool form_findkod::replaceable(const QString& field) {
    return replacementOf(field) != nullptr;
}

bool form_findkod::replaceColumn(const QString& field) {
    const Replacement* r = replacementOf(field);
    if (!r) {
        return false;
    }
    if (markedCount() == 0) {
        info(QStringLiteral("нет помеченных записей на замену"));
        return false;
    }
    db::Database& db = s_.database();
    QString key = QString::fromUtf8(r->key);
    // The marked rows of one kind alone take an extra code.
    QString kindField;
    QString kind;
    const bool extra = field == QLatin1String("kodandopd") || field == QLatin1String("kodandopk");
    if (extra) {
        kindField = field == QLatin1String("kodandopd") ? QStringLiteral("andopd")
                                                        : QStringLiteral("andopk");
        auto kinds = db.query(QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE flag AND "
                                             "trim(%2) <> ''")
                                  .arg(q(cursor_), kindField));
        QStringList found;
        for (const auto& row : kinds ? kinds->data : std::vector<std::vector<db::Value>>{}) {
            found << row[0].text().trimmed();
        }
        if (found.isEmpty()) {
            info(QStringLiteral(
                "Невозможно выбрать: доходы или источники (дополнительной аналитики нет)"));
            return false;
        }
        const bool income = found.contains(QStringLiteral("Д"));
        key += income ? QStringLiteral("_d") : QStringLiteral("_i");
        kind = income ? QStringLiteral("Д") : QStringLiteral("И");
    }
    if (!enterCode) {
        return false;
    }
    const auto entered = enterCode(key);
    if (!entered || entered->trimmed().isEmpty()) {
        return false;
    }
    // Stored values keep no trailing blanks; what is left must fit the column whole.
    QString code = *entered;
    while (code.endsWith(QLatin1Char(' '))) {
        code.chop(1);
    }
    const int width = storedWidth(field);
    if (code.size() > width) {
        info(QStringLiteral("Код \"%1\" длиннее поля: в нём не более %2 знаков.\r\rЗамена не "
                            "выполнена.")
                 .arg(code, QString::number(width)));
        return false;
    }
    // A code short of the mask it was typed under names nothing of its book.
    if (!controls::fillsMask(grids::form_enter_string2::column(key).mask, code)) {
        info(QStringLiteral("Код \"%1\" введен не полностью.\r\rЗамена не выполнена.").arg(code));
        return false;
    }
    const int count = markedCount(kindField, kind);
    const QString question = QStringLiteral("Заменить \"%1\" в  %2  операциях ?")
                                 .arg(QString::fromUtf8(r->name))
                                 .arg(count);
    if (s_.ui().messageBox(question, ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                           QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    const std::int64_t currentKey = keyOfCurrent();
    bool ok = true;
    if (kindField.isEmpty()) {
        ok = db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE flag").arg(q(cursor_), field),
                     {code});
    } else {
        ok = db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE flag AND %3 = ?")
                         .arg(q(cursor_), field, kindField),
                     {code, kind});
    }
    makeCurrent(currentKey);
    return ok;
}

bool form_findkod::setCell(int row, const QString& field, const QString& text) {
    const int i = fieldIndex(field);
    if (row < 0 || row >= rowCount() || i < 0 || !fields()[std::size_t(i)].editable ||
        field == QLatin1String("flag") || !unlocked_) {
        return false;
    }
    db::Value v;
    if (field == QLatin1String("sumop")) {
        const auto m = typedSum(text);
        if (!m) {
            info(QStringLiteral("Сумма \"%1\" набрана неверно: нужно число с двумя знаками "
                                "после точки.")
                     .arg(text));
            return false;
        }
        v = *m;
    } else {
        const QString t = text::rightTrimmed(text);
        // A cell left as it was keeps what it holds, also a code longer than typing takes.
        if (t == text::rightTrimmed(value(row, field))) {
            return true;
        }
        const int width = storedWidth(field);
        if (t.size() > width) {
            info(QStringLiteral("Код \"%1\" длиннее поля: в нём не более %2 знаков.")
                     .arg(t, QString::number(width)));
            return false;
        }
        // A code short of its column's mask names nothing of its book; a cleared cell stays.
        const QString mask = QString::fromUtf8(fields()[std::size_t(i)].mask);
        if (!QString(t).remove(QLatin1Char(' ')).isEmpty() && !controls::fillsMask(mask, t)) {
            info(QStringLiteral("Код \"%1\" введен не полностью.").arg(t));
            return false;
        }
        v = t;
    }
    const bool marked = flag(row);
    const bool ok = s_.database().exec(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(q(cursor_), field),
        {v, order_[std::size_t(row)]});
    if (ok && marked && field == QLatin1String("sumop")) {
        sum_calculation();
    }
    return ok;
}

std::optional<form_findkod::CellBook> form_findkod::cellBook(const QString& field) {
    const QString koran =
        QStringLiteral(" Дополнительная аналитика для кореспонденции счетов Кор.Ан.");
    if (field == QLatin1String("koran")) {
        return CellBook{"table_spr_koran", "kod", "im", "fl_def", koran + "1"};
    }
    if (field == QLatin1String("koran2")) {
        return CellBook{"table_spr_koran2", "kod", "im", "fl_def", koran + "2"};
    }
    if (field == QLatin1String("koran3")) {
        return CellBook{"table_spr_koran3", "kod", "im", "fl_def", koran + "3"};
    }
    if (field == QLatin1String("statadm")) {
        return CellBook{"tsp11", "ved", "im", {}, " Бюджетные ведомства", true};
    }
    return std::nullopt;
}

bool form_findkod::analyticCell(const QString& field) {
    return field == QLatin1String("statan") || field == QLatin1String("statan2") ||
           field == QLatin1String("statan3");
}

bool form_findkod::cellLookup(int row, const QString& field) {
    if (!unlocked_ || row < 0 || row >= rowCount()) {
        return false;
    }
    std::optional<QString> chosen;
    if (analyticCell(field)) {
        if (!openAnalytic) {
            return false;
        }
        chosen =
            openAnalytic(value(row, QStringLiteral("stat")).trimmed(), value(row, field).trimmed());
    } else if (const auto book = cellBook(field); book && openBook) {
        chosen = openBook(*book, value(row, field).trimmed());
    } else {
        return false;
    }
    if (!chosen || chosen->trimmed().isEmpty()) {
        return false;
    }
    return setCell(row, field, *chosen);
}

std::vector<form_findkod::CodeChoice> form_findkod::dkdChoices() {
    db::Database& db = s_.database();
    const int year = s_.pub.m_year;
    const QString from = QDate(year, 1, 1).toString(Qt::ISODate);
    const QString to = QDate(year, 12, 31).toString(Qt::ISODate);
    std::vector<CodeChoice> out;
    auto rows = db.query(
        u"SELECT DISTINCT kod, im FROM ("
        u"SELECT rtrim(b.dkd) || '   -   ' || rtrim(b.rasdd) AS kod, s.im AS im FROM ostatb_dop b "
        u"JOIN tsp17 s ON rtrim(s.dkd) = rtrim(b.dkd) AND s.fl_year = ? WHERE b.c_org = ? AND "
        u"b.fl_year = ? "
        u"UNION ALL "
        u"SELECT rtrim(p.dkd) || '   -   ' || rtrim(o.kodandopk), s.im FROM documents d JOIN "
        u"operab o ON o.counter = d.counter JOIN operab_dop p ON p.counter = o.counter AND "
        u"p.id = o.id JOIN tsp17 s ON rtrim(s.dkd) = rtrim(p.dkd) AND s.fl_year = ? WHERE "
        u"d.c_org = ? AND d.datdok >= ? AND d.datdok <= ?) ORDER BY vorder(kod)",
        {year, s_.pub.m_kodorg, year, year, s_.pub.m_kodorg, from, to});
    if (rows && !rows->empty()) {
        for (const auto& r : rows->data) {
            out.push_back({r[0].text(), r[1].text()});
        }
        return out;
    }
    rows = db.query(u"SELECT dkd, im FROM tsp17 WHERE fl_year = ? ORDER BY vorder(dkd)", {year});
    for (const auto& r : rows ? rows->data : std::vector<std::vector<db::Value>>{}) {
        out.push_back({r[0].text(), r[1].text()});
    }
    return out;
}

QString form_findkod::dkdOf(const QString& choice) {
    return choice.section(QStringLiteral("   -   "), 0, 0).trimmed().left(50);
}

form_findkod::CellBook form_findkod::purposeBook() {
    return {"table_stat_dop", "kod", "im", {}, " дополнительные коды цели (подвиды)"};
}

QString form_findkod::russianTwin(const QString& latin) {
    static const QString from = QStringLiteral("qwertyuiop[]asdfghjkl;'zxcvbnm,.`");
    static const QString to = QStringLiteral("йцукенгшщзхъфывапролджэячсмитьбюё");
    QString out = latin;
    for (QChar& ch : out) {
        const auto at = from.indexOf(ch);
        if (at >= 0) {
            ch = to[at];
        }
    }
    return out;
}

bool form_findkod::enterPassword(const QString& typed) {
    if (!passwordOpen_) {
        return false;
    }
    const QString text = typed.trimmed().toLower();
    const QString key = QString::fromLatin1(kPasswordKey);
    const QString stored = s_.oadm.SelectParameter(key, {}, {}, QString());
    if (stored.isEmpty()) {
        // No password yet: only the administrator makes one, by typing it twice.
        if (s_.pub.m_kodlogin != 1 || text.isEmpty()) {
            return false;
        }
        if (firstPassword_.isEmpty()) {
            if (s_.ui().messageBox(QStringLiteral("Пароль администратора не задан.\r\rСделать "
                                                  "набранный текст паролем ?"),
                                   ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                                   QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
                return false;
            }
            firstPassword_ = text;
            info(QStringLiteral("Наберите пароль ещё раз и нажмите Enter."));
            return false;
        }
        if (text != firstPassword_) {
            firstPassword_.clear();
            info(QStringLiteral("Пароли не совпадают: пароль не задан."));
            return false;
        }
        firstPassword_.clear();
        if (!s_.oadm.UpdateParameter(key, password::hash(text))) {
            return false;
        }
        unlocked_ = true;
        return true;
    }
    // A text some outside editor left in the clear is compared lowered, as a hash is made.
    const QString against = password::isHash(stored) ? stored : stored.toLower();
    if (text.isEmpty() ||
        !(password::matches(text, against) || password::matches(russianTwin(text), against))) {
        return false;
    }
    unlocked_ = true;
    return true;
}

bool form_findkod::call_documents() {
    if (passwordOpen_) {
        info(QStringLiteral("не работает при активированном пароле !"));
        return false;
    }
    if (current < 0 || current >= rowCount() || !openDocument) {
        return false;
    }
    const std::int64_t counter = value(current, QStringLiteral("counter")).toLongLong();
    const std::int64_t id = value(current, QStringLiteral("id")).toLongLong();
    if (counter == 0) {
        return false;
    }
    if (!openDocument(counter) || !last_) {
        return false;
    }
    cmdFind(*last_);
    int byDocument = -1;
    for (int row = 0; row < rowCount(); ++row) {
        if (value(row, QStringLiteral("id")).toLongLong() == id) {
            current = row;
            return true;
        }
        if (byDocument < 0 && value(row, QStringLiteral("counter")).toLongLong() == counter) {
            byDocument = row;
        }
    }
    current = byDocument >= 0 ? byDocument : (rowCount() > 0 ? 0 : -1);
    return true;
}

std::optional<QDate> form_findkod::earliestDate(bool markedOnly) {
    auto v = s_.database().scalar(
        QStringLiteral("SELECT min(datdok) FROM %1%2")
            .arg(q(cursor_), markedOnly ? QStringLiteral(" WHERE flag") : QString()));
    if (!v || v->isNull()) {
        return std::nullopt;
    }
    return v->date();
}

bool removeOperations(db::Database& db, const SqlCondition& keys) {
    // The off-balance rows of an operation are counted by the statements on their own.
    for (const char* table : {"dvimat", "table_mater_zabal", "operab_dop", "operab"}) {
        if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE (counter, id) IN (%2)")
                         .arg(QString::fromLatin1(table), keys.sql),
                     keys.args)) {
            return false;
        }
    }
    return true;
}

QDate form_findkod::periodStart(const std::optional<QDate>& shownFrom) const {
    return shownFrom ? *shownFrom : last_ ? last_->from : QDate();
}

bool form_findkod::periodOpen(const std::optional<QDate>& shownFrom) {
    return s_.oadm.CheckDateClosePeriod(periodStart(shownFrom));
}

bool form_findkod::rowsOpen(const std::optional<QDate>& shownFrom, bool markedOnly) {
    // The box may have been moved past the closed period after the search: the rows found
    // before are tested by their own dates then.
    const QDate from = periodStart(shownFrom);
    const auto first = earliestDate(markedOnly);
    return !first || *first >= from || s_.oadm.CheckDateClosePeriod(*first);
}

bool form_findkod::kindsAllowed(const QString& rows) {
    return documents::kindsAllowed(
        s_.pub, s_.oadm, s_.ui(), s_.database(),
        {QStringLiteral("counter IN (SELECT t.counter FROM %1 t WHERE %2)").arg(q(cursor_), rows),
         {}});
}

QString form_findkod::changedRows() const {
    const auto [mine, stored] = writtenValues();
    return QStringLiteral(
               "t.id IN (SELECT t.id FROM %1 t JOIN operab o ON o.id = t.id LEFT JOIN operab_dop "
               "p ON p.counter = o.counter AND p.id = o.id WHERE json_array(%2) IS NOT "
               "json_array(%3) OR rtrim(t.dkd) IS NOT rtrim(coalesce(p.dkd, '')) OR "
               "rtrim(t.rasdd) IS NOT rtrim(coalesce(p.rasdd, '')))")
        .arg(q(cursor_), mine, stored);
}

bool form_findkod::cmdDeleteSelected(std::optional<QDate> shownFrom) {
    if (!unlocked_ || !periodOpen(shownFrom)) {
        return false;
    }
    const int count = markedCount();
    if (count == 0) {
        info(QStringLiteral("нет помеченных записей на удаление"));
        return false;
    }
    if (!rowsOpen(shownFrom, true) || !kindsAllowed(QStringLiteral("t.flag"))) {
        return false;
    }
    if (s_.ui().messageBox(
            QStringLiteral("Удалить помеченные операции, в количестве  %1  ?").arg(count),
            ui::kYesNo | ui::kIconStop | ui::kDefault2,
            QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    db::Database& db = s_.database();
    ExclusiveUseTest alone(db, s_.oerror, s_.ui());
    if (!alone) {
        return false;
    }
    {
        // The per-row rules of the postings keep the journal and the months as the rows go.
        db::Transaction t(db);
        if (!t.isActive() ||
            !removeOperations(
                db,
                {QStringLiteral("SELECT counter, id FROM %1 WHERE flag").arg(q(cursor_)), {}}) ||
            !t.commit()) {
            return false;
        }
    }
    alone.giveBack();
    const std::int64_t key = keyOfCurrent();
    db.exec(QStringLiteral("DELETE FROM %1 WHERE flag").arg(q(cursor_)));
    reload();
    makeCurrent(key);
    sum_calculation();
    return true;
}

bool form_findkod::stampsHold(int& changed) {
    auto v = s_.database().scalar(
        QStringLiteral("SELECT count(*) FROM %1 t LEFT JOIN operab o ON o.id = t.id AND "
                       "o.counter = t.counter LEFT JOIN operab_dop p ON p.counter = o.counter "
                       "AND p.id = o.id WHERE o.id IS NULL OR %2 IS NOT t.stamp")
            .arg(q(cursor_), stampSql(QStringLiteral("o"), QStringLiteral("p"))));
    changed = v ? int(v->integer()) : -1;
    return changed == 0;
}

bool form_findkod::cmdSaveChanges(std::optional<QDate> shownFrom) {
    if (!unlocked_ || !periodOpen(shownFrom)) {
        return false;
    }
    if (rowCount() == 0) {
        s_.ui().messageBox(QStringLiteral("что будем записывать, собственно ?"),
                           ui::kOk | ui::kIconQuestion, QStringLiteral(" Вопрос"));
        return false;
    }
    // Only the documents whose postings the save changes need the user's right to their kind.
    if (!rowsOpen(shownFrom, false) || !kindsAllowed(changedRows())) {
        return false;
    }
    if (s_.ui().messageBox(QStringLiteral("Записать сделанные изменения для всей выборки ?"),
                           ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                           QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    db::Database& db = s_.database();
    ExclusiveUseTest alone(db, s_.oerror, s_.ui());
    if (!alone) {
        return false;
    }
    const QString cursor = q(cursor_);
    shell::schema::BulkRewrite rw(db);
    if (!rw.isActive()) {
        return false;
    }
    int changed = 0;
    if (!stampsHold(changed)) {
        if (changed > 0) {
            info(QStringLiteral("Операции выборки (%1) изменены или удалены после поиска.\r\r"
                                "Ничего не записано: повторите поиск.")
                     .arg(changed));
        }
        return false;
    }
    std::vector<shell::schema::BulkRewrite::Set> set;
    for (const QString& f : savedFields()) {
        const QString value = f == QLatin1String("sumop") ? QStringLiteral("t.") + f
                                                          : QStringLiteral("rtrim(t.%1)").arg(f);
        set.push_back(
            {f, QStringLiteral("(SELECT %1 FROM %2 t WHERE t.id = operab.id)").arg(value, cursor)});
    }
    // Only the rows whose written fields differ from the operation: the others would be
    // written with what they hold (the change test has just said the operations are as found).
    const auto [mine, stored] = writtenValues();
    const QString differing = QStringLiteral(
                                  "id IN (SELECT t.id FROM %1 t JOIN operab o ON o.id = t.id WHERE "
                                  "json_array(%2) IS NOT json_array(%3))")
                                  .arg(cursor, mine, stored);
    const bool ok =
        rw.postings(set, differing) &&
        // The extra row rebuilt under its rule: a subsidy code or a VAT amount, the VAT carried.
        db.exec(QStringLiteral("DELETE FROM operab_dop WHERE (counter, id) IN (SELECT counter, "
                               "id FROM %1)")
                    .arg(cursor)) &&
        db.exec(QStringLiteral("INSERT INTO operab_dop (counter, id, dkd, rasdd, nds) SELECT "
                               "counter, id, rtrim(dkd), rtrim(rasdd), nds FROM %1 WHERE "
                               "trim(dkd) <> '' OR nds <> 0 ORDER BY nrow")
                    .arg(cursor)) &&
        // What the result now matches, for the next save from it.
        db.exec(QStringLiteral("UPDATE %1 SET stamp = (SELECT %2 FROM operab o LEFT JOIN "
                               "operab_dop p ON p.counter = o.counter AND p.id = o.id WHERE "
                               "o.id = %1.id)")
                    .arg(cursor, stampSql(QStringLiteral("o"), QStringLiteral("p")))) &&
        rw.commit();
    return ok;
}

QStringList form_findkod::printTexts(const FindCriteria& c) const {
    const QString date = QStringLiteral("dd.MM.yyyy");
    return {
        s_.oorg.GetCur_organfull(),
        QStringLiteral("Дебет:  ") + padded(c.schD.trimmed(), 12) + QStringLiteral("  Ан.: ") +
            padded(c.kspad.trimmed(), 2) + QStringLiteral("  Код Ан.: ") +
            padded(c.kodad.trimmed(), 10),
        QStringLiteral("Кредит: ") + padded(c.schK.trimmed(), 12) + QStringLiteral("  Ан.: ") +
            padded(c.kspak.trimmed(), 2) + QStringLiteral("  Код Ан.: ") +
            padded(c.kodak.trimmed(), 10),
        QStringLiteral("ЭКР: ") + padded(c.stat.trimmed(), 3) + QStringLiteral("  ФКР: ") +
            padded(c.razdel.trimmed(), 4) + QStringLiteral("   Подразд-е: ") +
            padded(c.podrazd.trimmed(), 10) + QStringLiteral("  КЦСР: ") +
            padded(c.cstat.trimmed(), s_.pub.m_size_cstat) + QStringLiteral("  КВР: ") +
            padded(c.vrash.trimmed(), 3),
        QStringLiteral("c: ") + c.from.toString(date) + QStringLiteral(" по: ") +
            c.to.toString(date),
    };
}

QString form_findkod::fillPrintCursor() {
    db::Database& db = s_.database();
    const QString name = db.nextCursorName(QStringLiteral("tmpTable_"));
    const QString item = QStringLiteral(
        "coalesce((SELECT a.im FROM spanalb s JOIN analb a ON a.c_an = s.c_tab WHERE s.c_org = "
        "? AND rtrim(s.kod) = rtrim(t.%1) AND rtrim(a.kodan) = rtrim(t.%2) LIMIT 1), '')");
    const QString sql =
        QStringLiteral(
            "SELECT sumop, datdok, viddok, numdok, soder, vidb, schd, kspad, kodad, %1 AS "
            "imkodad, schk, kspak, kodak, %2 AS imkodak, stat, razdel, podrazd, cstat, vrash, "
            "andopd, kodandopd, andopk, kodandopk, meanstype, statan, statan2, statan3, koran, "
            "koran2, koran3, statadm FROM %3 t ORDER BY %4")
            .arg(item.arg(QStringLiteral("kspad"), QStringLiteral("kodad")),
                 item.arg(QStringLiteral("kspak"), QStringLiteral("kodak")), q(cursor_),
                 orderSql(order__));
    if (!db.createCursor(name, sql, {s_.pub.m_kodorg, s_.pub.m_kodorg})) {
        return {};
    }
    return name;
}

QString form_findkod::cmdPrint(const QString& programFolder, const FindCriteria& shown) {
    if (rowCount() == 0) {
        s_.ui().messageBox(QStringLiteral("А что печатать, собственно ???"),
                           ui::kOk | ui::kIconQuestion, QStringLiteral(" Вопрос"));
        return {};
    }
    const QString table = fillPrintCursor();
    if (table.isEmpty()) {
        return {};
    }
    const QDir program(programFolder);
    QString saved;
    {
        shell::CExportTableToExcel excel(s_.database(), QString::fromUtf8(kTemplate),
                                         s_.odate.GetDate());
        excel.SetEnableNull(false);
        excel.SetPath(program.filePath(QStringLiteral("templates")),
                      program.filePath(QStringLiteral("Выходные формы")));
        const QStringList texts = printTexts(shown);
        for (int i = 0; i < texts.size(); ++i) {
            excel.SetText(i + 1, texts[i]);
        }
        excel.SelectCursor(table);
        if (excel.ExportToExel()) {
            saved = excel.savedFile();
        }
    }
    s_.database().dropCursor(table);
    return saved;
}

}  // namespace vorn::admin

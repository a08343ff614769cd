// The organisation side of oorg: requisites, consolidation and the lookups of codes.

#include "shell/services/org_requisites.h"
#include "platform/ui/ui.h"
#include "shell/services/checked_names.h"
#include "shell/services/cls_date.h"
#include "shell/services/own_insert_key.h"
#include "shell/services/public_vars.h"

namespace vorn::shell {
namespace {

// Folds "no value" into an empty string, so the lookups built on it give callers one empty result
// and do not tell a lookup that yielded nothing from a blank column.
QString textOf(const std::optional<db::Value>& v) {
    return v ? v->text() : QString();
}

// The last argument makes leftJustified cut as well as pad, so the result has exactly `size`
// characters: "ab" at 4 becomes "ab" and two blanks, "abcdef" at 4 becomes "abcd".
QString padded(const QString& text, int size) {
    return text.leftJustified(size, QLatin1Char(' '), true);
}

}  // namespace

// Falls back to the current organisation only when no argument was given. An explicit 0 is passed
// on as 0.
int OrgRequisites::org(std::optional<int> o) const {
    return o.value_or(vars_.m_kodorg);
}
int OrgRequisites::year(std::optional<int> y) const {
    return y.value_or(vars_.m_year);
}

// Loads the p_ fields that the GetCur_ getters return. Get_imorg_on_rsch and Get_kodan_on_bankrek
// read some of them too, so this has to run first, and again after m_kodorg changes; otherwise
// they work with the earlier organisation's requisites, or with empty ones.
bool OrgRequisites::FillValues() {
    auto rows = db_.query(
        u"SELECT okpo, organfull, rk, imrk, inn, rukfio, glavfio, dolg, "
        u"organ, kassirfio, twobuhfio, kpp, adrpr, glava, kodadm, statadm, "
        u"istadm, krn, glavdolg FROM konfigb WHERE c_tab = ? LIMIT 1",
        {vars_.m_kodorg});
    // Leaves before any field is touched, so a failed query and a missing row both keep the
    // previous set whole.
    if (!rows || rows->empty()) {
        return false;
    }
    auto r = (*rows)[0];
    // Ties each column to its field by name, not by position. A new requisite needs an entry here
    // as well as its column in the SELECT above.
    std::pair<const char*, QString*> fields[] = {{"okpo", &p_okpo},
                                                 {"organfull", &p_organfull},
                                                 {"rk", &p_rk},
                                                 {"imrk", &p_imrk},
                                                 {"inn", &p_inn},
                                                 {"rukfio", &p_rukfio},
                                                 {"glavfio", &p_glavfio},
                                                 {"dolg", &p_dolg},
                                                 {"organ", &p_organ},
                                                 {"kassirfio", &p_kassirfio},
                                                 {"twobuhfio", &p_twobuhfio},
                                                 {"kpp", &p_kpp},
                                                 {"adrpr", &p_adrpr},
                                                 {"glava", &p_glava},
                                                 {"kodadm", &p_kodadm},
                                                 {"statadm", &p_statadm},
                                                 {"istadm", &p_istadm},
                                                 {"krn", &p_krn},
                                                 {"glavdolg", &p_glavdolg}};
    for (auto& [name, field] : fields) {
        *field = r[name].text();
    }
    return true;
}

// Mode 1 answers from memory, modes 2 and 3 query konfigb on each call. With organisations 1, 4
// and 7, mode 2 gives "1,4,7". An empty string can mean mode 0, no matching row or a failed query,
// so a caller that puts it inside "in (...)" has to test for it first.
QString OrgRequisites::GetConsolidateString() {
    std::optional<db::Rows> rows;
    switch (p_consolidate) {
        case 1:
            return QString::number(vars_.m_kodorg);
        case 2:
            rows = db_.query(u"SELECT c_tab FROM konfigb ORDER BY c_tab");
            break;
        case 3:
            rows = db_.query(u"SELECT c_tab FROM konfigb WHERE fl_sel ORDER BY c_tab");
            break;
        default:
            return {};
    }
    QStringList codes;
    if (rows) {
        for (auto r : *rows) {
            codes << QString::number(r[0].integer());
        }
    }
    return codes.join(QLatin1Char(','));
}

// Differs from GetConsolidateString in mode 2: the list there names every code, while here the
// condition is empty and the caller adds no filter at all. Mode 0 gives the same empty condition.
// In mode 1 the text holds one placeholder, so args must be bound at the position where sql is
// inserted.
OrgCondition OrgRequisites::get_where_string() const {
    switch (p_consolidate) {
        case 1:
            return {QStringLiteral(" = ?"), {vars_.m_kodorg}};
        case 3:
            // A sub-query, so that the marks are read when the caller's query runs.
            return {QStringLiteral(" in (select c_tab from konfigb where (fl_sel))"), {}};
        default:
            return {};
    }
}

QString OrgRequisites::Get_podr_description(const QString& code) {
    return textOf(
        db_.scalar(u"SELECT org FROM sprpodrb WHERE c_org = ? AND fl_year = ? "
                   u"AND kod = ? LIMIT 1",
                   {vars_.m_kodorg, vars_.m_year, code}));
}

// Turns a directory number into a table and its code column, then reads the name for the current
// year. For example, directory 4 takes entry 3 and looks up cstat in tsp12; 0 or 7 falls back to
// entry 0, razdel in tsp1n.
QString OrgRequisites::Get_razdel_description(const QString& code, int directory) {
    static const std::pair<const char16_t*, const char16_t*> kDirectories[] = {
        {u"tsp1n", u"razdel"}, {u"tsp2n", u"razdel"}, {u"tsp15", u"razdel"},
        {u"tsp12", u"cstat"},  {u"tsp13", u"vrash"},  {u"tsp14", u"stat"}};
    // Any other number reads the sections, as when none is given.
    auto [table, column] = kDirectories[directory >= 1 && directory <= 6 ? directory - 1 : 0];
    // Table and column names cannot be bound as parameters, so they are put into the text from the
    // fixed list above, while the code and the year stay bound.
    QString sql = QStringLiteral("SELECT im FROM %1 WHERE %2 = ? AND fl_year = ? LIMIT 1")
                      .arg(QString::fromUtf16(table), QString::fromUtf16(column));
    return textOf(db_.scalar(sql, {code, vars_.m_year}));
}

// Searches in up to two steps: first among subdivisions of the given type of means, if one is
// named and known, then among all that match section, cstat and vrash. The answer is a code, ten
// blanks when several match and severalAllowed is set, or an empty string when none does.
QString OrgRequisites::Get_kod_podrazd(const QString& razdel, const QString& cstat,
                                       const QString& vrash, std::optional<int> o,
                                       bool severalAllowed, const QString& typeOfMeans) {
    // Only the first four characters count, as a prefix: "07021" searches for codes starting with
    // "0702". An empty section leaves just "%", which puts no limit on the code.
    const QString section = razdel.trimmed().left(4);
    // The order follows the placeholders in `candidates`. The narrower query appends its id_means
    // value at the end, matching the condition it adds after them.
    const db::Args base{org(o), vars_.m_year, db::Database::likeEscape(section) + "%",
                        cstat.trimmed(), vrash.trimmed()};
    const QString candidates = QStringLiteral(
        "SELECT kod FROM sprpodrb WHERE c_org = ? AND fl_year = ? AND kod LIKE ? ESCAPE '\\' "
        "AND cstat = ? AND vrash = ?");
    // Without severalAllowed the first row wins, so the ORDER BY of each query decides which code
    // is returned.
    auto pick = [&](const std::optional<db::Rows>& rows) -> QString {
        if (!rows || rows->empty()) {
            return {};
        }
        if (severalAllowed && rows->size() > 1) {
            return QString(10, QLatin1Char(' '));
        }
        return (*rows)[0][0].text();
    };
    QString result;
    if (!typeOfMeans.trimmed().isEmpty()) {
        auto means = db_.scalar(
            u"SELECT c_tab FROM table_enumerate WHERE gr = '010' AND kod = ? "
            u"LIMIT 1",
            {typeOfMeans.trimmed()});
        if (means) {
            db::Args args = base;
            args.push_back(means->integer());
            result = pick(db_.query(candidates + " AND id_means = ? ORDER BY kod", args));
        }
    }
    // Ten blanks say "several", which counts as nothing found for this step.
    if (result.trimmed().isEmpty()) {
        // The wider query has no id_means condition, so it also finds the rows that made the first
        // step ambiguous. With severalAllowed, such a case therefore ends in ten blanks again.
        result = pick(db_.query(candidates + " ORDER BY id_means, kod", base));
    }
    return result;
}

QString OrgRequisites::Get_podrazd_def(std::optional<int> o) {
    return textOf(
        db_.scalar(u"SELECT kod FROM sprpodrb WHERE c_org = ? AND fl_year = ? "
                   u"AND fl_def ORDER BY c_tab LIMIT 1",
                   {org(o), vars_.m_year}));
}

// `size` shapes only the fallback: when nothing is found the answer is that many blanks, or an
// empty string without a size. A value that is found comes back unpadded.
db::Value OrgRequisites::Get_podrazd_param(const QString& code, const QString& column,
                                           std::optional<int> size, std::optional<int> o) {
    const db::Value none = size ? QString(*size, QLatin1Char(' ')) : QString();
    // The column name goes into the SQL text, where it cannot be bound, so it passes through
    // checkedColumn first. A refused name gives the same fallback as a missing row. The lookups
    // below that take a column name from the caller and use checkedColumn follow the same order.
    auto c = checkedColumn(db_, u"sprpodrb", column);
    if (!c || code.trimmed().isEmpty()) {
        return none;
    }
    auto v = db_.scalar(QStringLiteral("SELECT %1 FROM sprpodrb WHERE c_org = ? AND fl_year = ? "
                                       "AND kod = ? LIMIT 1")
                            .arg(*c),
                        {org(o), vars_.m_year, code});
    return v ? *v : none;
}

db::Value OrgRequisites::Get_mestxr_param(const QString& place, const QString& column) {
    auto c = checkedColumn(db_, u"mestxr", column);
    if (!c) {
        return QString();
    }
    auto v = db_.scalar(
        QStringLiteral("SELECT %1 FROM mestxr WHERE c_org = ? AND kod = ? LIMIT 1").arg(*c),
        {vars_.m_kodorg, place});
    return v ? *v : QString();
}

// Finds the person through the storage place: the place code is resolved in mestxr for the current
// organisation, and mol is joined by that row's key. The same person code under another place is
// not matched.
db::Value OrgRequisites::Get_mol_param(const QString& place, const QString& person,
                                       const QString& column) {
    auto c = checkedColumn(db_, u"mol", column);
    if (!c || place.trimmed().isEmpty() || person.trimmed().isEmpty()) {
        return QString();
    }
    auto v = db_.scalar(QStringLiteral("SELECT m.%1 FROM mestxr x JOIN mol m ON m.c_xr = x.c_tab "
                                       "WHERE x.c_org = ? AND x.kod = ? AND m.kodmol = ? LIMIT 1")
                            .arg(*c),
                        {vars_.m_kodorg, place, person});
    return v ? *v : QString();
}

bool OrgRequisites::Check_Podrazdel(const QString& place) {
    const QString podrazd = Get_mestxr_param(place, QStringLiteral("podrazd")).text();
    // Returns false after the message, so each failed check can show its text and leave in one
    // statement.
    auto refuse = [this](const QString& first, const QString& second) {
        ui_.messageBox(first + QLatin1Char('\r') + second, ui::kOk | ui::kIconStop,
                       QStringLiteral(" Ошибка"));
        return false;
    };
    if (podrazd.trimmed().isEmpty()) {
        return refuse(QStringLiteral("К Складу ") + Get_mestxr_param(place).text().trimmed() +
                          QStringLiteral(" не привязано подразделение !"),
                      QStringLiteral("Перейдите в \"Материалы / Места хранения и МОЛ\" и "
                                     "выберите подразделение."));
    }
    // Both codes are read for the current year, so a subdivision that has no row in that year
    // yields empty texts and is refused below.
    QString cstat = Get_podrazd_param(podrazd, QStringLiteral("cstat")).text().trimmed();
    QString vrash = Get_podrazd_param(podrazd, QStringLiteral("vrash")).text().trimmed();
    // cstat must have exactly the length m_size_cstat, while vrash only has to be filled. With a
    // size of 10, a seven-character cstat is refused.
    if (cstat.isEmpty() || vrash.isEmpty() || cstat.size() != vars_.m_size_cstat) {
        return refuse(QStringLiteral("Коды Целевой статьи или Вида расходов - не соответствуют "
                                     "классификатору текущего года !"),
                      QStringLiteral("Перейдите в \"Материалы / Места хранения и МОЛ\" и "
                                     "перевыберите подразделение."));
    }
    return true;
}

QString OrgRequisites::Get_SchZur(const QString& account, std::optional<int> y) {
    return textOf(db_.scalar(u"SELECT zur FROM schetab WHERE sch = ? AND fl_year = ? LIMIT 1",
                             {account, year(y)}));
}

QString OrgRequisites::Get_andop_def(const QString& account, std::optional<int> y) {
    return textOf(db_.scalar(u"SELECT andop_def FROM schetab WHERE sch = ? AND fl_year = ? LIMIT 1",
                             {account, year(y)}));
}

// A missing row and a blank code both become "000". A filled code is returned as stored,
// untrimmed.
QString OrgRequisites::Get_kodadm(int o) {
    QString v = textOf(db_.scalar(u"SELECT kodadm FROM konfigb WHERE c_tab = ?", {o}));
    return v.trimmed().isEmpty() ? QStringLiteral("000") : v;
}

QString OrgRequisites::Get_istadm(int o) {
    QString v = textOf(db_.scalar(u"SELECT istadm FROM konfigb WHERE c_tab = ?", {o}));
    return v.trimmed().isEmpty() ? QStringLiteral("000") : v;
}

// Tries the sources in order: ppp of the budget kind, then statadm of the organisation, then
// "000". The kind is the argument, or the parameter def_vidb_with_org when the argument is empty.
// An argument of blanks is not empty, so it skips both the parameter and the vidbudb lookup.
QString OrgRequisites::Get_statadm(std::optional<int> o, const QString& vidb) {
    const int organisation = org(o);
    QString kind = vidb;
    if (kind.isEmpty()) {
        kind = parameters_.parameter(QStringLiteral("def_vidb_with_org"), QStringLiteral("1"),
                                     vars_.m_kodorg, vars_.m_year);
    }
    QString result = QStringLiteral("000");
    if (!kind.trimmed().isEmpty()) {
        QString ppp =
            textOf(db_.scalar(u"SELECT ppp FROM vidbudb WHERE vidb = ? AND fl_year = ? LIMIT 1",
                              {kind, vars_.m_year}));
        if (!ppp.trimmed().isEmpty()) {
            result = ppp;
        }
    }
    // "000" doubles as the mark for "not found yet", so a ppp stored as "000" also goes on to the
    // organisation's own code.
    if (result == QLatin1String("000")) {
        QString own =
            textOf(db_.scalar(u"SELECT statadm FROM konfigb WHERE c_tab = ?", {organisation}));
        if (!own.trimmed().isEmpty()) {
            result = own;
        }
    }
    return result;
}

QString OrgRequisites::Get_imorg_on_rsch(const QString& account) {
    auto v = db_.scalar(
        u"SELECT im_org FROM table_rsch WHERE c_org = ? AND trim(rsch) = ? "
        u"ORDER BY rowid LIMIT 1",
        {vars_.m_kodorg, account.trimmed()});
    // The full name stands in only when the lookup yields nothing. A row whose im_org is blank
    // gives an empty string.
    return v ? v->text().trimmed() : p_organfull;
}

std::optional<db::Value> OrgRequisites::GetFieldOnKonfig(int o, const QString& column) {
    auto c = checkedColumn(db_, u"konfigb", column);
    if (!c) {
        return std::nullopt;
    }
    return db_.scalar(QStringLiteral("SELECT %1 FROM konfigb WHERE c_tab = ?").arg(*c), {o});
}

// A key is passed through without checking that it exists. A code is resolved to the lowest c_tab
// that carries it, and an unknown code becomes 0, so the result is never without a value.
std::optional<std::int64_t> OrgRequisites::materialKey(const MaterialRef& item) {
    if (auto* key = std::get_if<std::int64_t>(&item)) {
        return *key;
    }
    auto v = db_.scalar(u"SELECT c_tab FROM materspr WHERE kod = ? ORDER BY c_tab LIMIT 1",
                        {std::get<QString>(item)});
    return v ? v->integer() : 0;
}

std::optional<db::Value> OrgRequisites::GetFieldOnMaterial(const MaterialRef& item,
                                                           const QString& column, int table) {
    const QString name = table == 2   ? QStringLiteral("materspr_dop")
                         : table == 3 ? QStringLiteral("materspr_dop2")
                                      : QStringLiteral("materspr");
    auto c = checkedColumn(db_, name, column);
    if (!c) {
        return std::nullopt;
    }
    auto key = materialKey(item);
    // The two supplementary tables refer to the item by c_mat, while materspr holds it as its own
    // c_tab. The key from materialKey therefore serves all three tables. A table number other than
    // 2 or 3 reads materspr.
    const QString keyColumn =
        table == 2 || table == 3 ? QStringLiteral("c_mat") : QStringLiteral("c_tab");
    return db_.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                          .arg(*c, db::Database::quoteName(name), keyColumn),
                      {key.value_or(0)});
}

// Works backwards from the price: with a price of 1000, modernisations of 200 on 10 March and 50
// on 5 May, the price on 1 April is 1000 - 50 = 950. A price given by the caller replaces cena
// from materspr as the starting point.
Money OrgRequisites::GetBalansCenaOnDate(const MaterialRef& item, std::optional<QDate> date,
                                         std::optional<Money> price) {
    auto key = materialKey(item).value_or(0);
    Money value;
    if (price) {
        value = *price;
    } else {
        if (auto v = db_.scalar(u"SELECT cena FROM materspr WHERE c_tab = ?", {key})) {
            value = v->money();
        }
    }
    QDate on = date.value_or(date_.GetDate());
    // The comparison is strict, so a modernisation dated on the day itself stays in the price.
    auto later = db_.scalar(
        u"SELECT vsum(sum_up) FROM materspr_moderniz WHERE c_mat = ? AND "
        u"doc_date > ?",
        {key, on});
    // The sum can come back as NULL, in which case the starting price is left as it is.
    if (later && !later->isNull()) {
        value -= later->money();
    }
    return value;
}

// When several requisites name the organisation in org_def, the lowest c_tab wins, so repeated
// calls agree on the same row.
std::int64_t OrgRequisites::Get_org_def(int o) {
    auto v =
        db_.scalar(u"SELECT c_tab FROM bankrekb WHERE org_def = ? ORDER BY c_tab LIMIT 1", {o});
    return v ? v->integer() : 0;
}

// Works in three stages: settle the requisites row, return the analytic item already tied to it,
// or else number and insert a new one. Some failures come after rows were inserted, and nothing is
// rolled back here, so on an empty result the caller decides what becomes of its transaction.
QString OrgRequisites::Get_kodan_on_bankrek(const db::Transaction& transaction,
                                            std::optional<int> o, const QString& kind,
                                            std::optional<std::int64_t> requisites) {
    // The next code is computed from the current maximum and then inserted. Without an active
    // transaction, another workstation could take the same number between the two steps.
    if (!transaction.isActive()) {
        return {};
    }
    const int organisation = org(o);
    std::int64_t key = requisites.value_or(Get_org_def(organisation));
    // A key of 0, whether passed in or answered by Get_org_def, means there are no requisites yet
    // and leads to creating them.
    if (key == 0) {
        if (!db_.insert(u"bankreklist", {{QStringLiteral("name"), p_organ},
                                         {QStringLiteral("name_full"), p_organfull}})) {
            return {};
        }
        // The key has to be fetched before the next insert, because the bankrekb row stores it in
        // id_list. Setting org_def on that row is what lets Get_org_def find it next time.
        auto list = ownInsertKey(db_, u"bankreklist", u"id");
        if (!list || !db_.insert(u"bankrekb", {{QStringLiteral("smallorg"), p_organ},
                                               {QStringLiteral("org"), p_organfull},
                                               {QStringLiteral("inn"), p_inn},
                                               {QStringLiteral("id_list"), *list},
                                               {QStringLiteral("org_def"), organisation}})) {
            return {};
        }
        auto made = ownInsertKey(db_, u"bankrekb", u"c_tab");
        if (!made) {
            return {};
        }
        key = *made;
    }
    auto found = db_.scalar(
        u"SELECT a.kodan FROM analb a JOIN spanalb s ON s.c_tab = a.c_an "
        u"WHERE s.c_org = ? AND s.kod = ? AND a.c_brek = ? "
        u"ORDER BY a.c_tab LIMIT 1",
        {organisation, kind, key});
    if (found) {
        return found->text();
    }
    auto kindKey = db_.scalar(
        u"SELECT c_tab FROM spanalb WHERE c_org = ? AND kod = '03' ORDER BY c_tab LIMIT 1",
        {organisation});
    if (!kindKey) {
        return {};
    }
    // The codes are compared as numbers, since as text "9999" would sort above "10000". The
    // maximum is taken within one spanalb row, so each has its own numbering.
    auto largest = db_.scalar(u"SELECT max(CAST(kodan AS INTEGER)) FROM analb WHERE c_an = ?",
                              {kindKey->integer()});
    // An empty list starts at 1, giving "0001"; after "0012" comes "0013". Four digits is a
    // minimum width, so 9999 is followed by "10000".
    std::int64_t next = largest && !largest->isNull() ? largest->integer() + 1 : 1;
    QString code = QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
    QString okato = parameters_.parameter(
        QStringLiteral("okato_def"), QString(11, QLatin1Char('0')), std::nullopt, std::nullopt);
    if (!db_.insert(u"analb", {{QStringLiteral("kodan"), code},
                               {QStringLiteral("im"), p_organ},
                               {QStringLiteral("c_an"), kindKey->integer()},
                               {QStringLiteral("okato"), okato},
                               {QStringLiteral("ved"), p_glava},
                               {QStringLiteral("c_brek"), key}})) {
        return {};
    }
    return code;
}

// Cuts the code into fixed positions and joins the pieces with the separator of its type. With
// cstatSize 10 and the defaults, "07507020123456789244310" becomes "075-0702-0123456789-244-310",
// 27 characters, then padded to 50.
QString OrgRequisites::ViewKBK(const QString& code, const QString& addClass, const QString& type,
                               const QString& separator10, const QString& separator20,
                               const QString& separator31) {
    // Blank counts as empty, for the code and for the additional class alike.
    if (code.trimmed().isEmpty()) {
        return QString(50, QLatin1Char(' '));
    }
    const int cstatSize = vars_.m_size_cstat;
    // Padding first gives a short code its full width, so missing trailing parts of the default
    // layout show as blanks and the separators keep their places.
    const QString full = padded(code, 13 + cstatSize);
    std::vector<std::pair<int, int>> pieces;  // position from 1, length
    QString separator;
    if (type == QLatin1String("20")) {
        pieces = {{1, 3}, {4, 1}, {5, 2}, {7, 5}, {12, 2}, {14, 4}, {18, 3}};
        separator = separator20;
    } else if (type == QLatin1String("31") || type == QLatin1String("32")) {
        pieces = {{1, 3}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 4}, {18, 3}};
        separator = separator31;
    } else {
        // This layout, for types other than 20, 31 and 32, moves with the size of cstat: its
        // lengths add up to 13 + cstatSize, the width padded above. The other two are fixed at 20
        // positions.
        pieces = {{1, 3}, {4, 4}, {8, cstatSize}, {8 + cstatSize, 3}, {11 + cstatSize, 3}};
        separator = separator10;
    }
    QStringList parts;
    for (auto [from, length] : pieces) {
        parts << full.mid(from - 1, length);
    }
    QString result = parts.join(separator);
    if (!addClass.trimmed().isEmpty()) {
        result += separator + addClass;
    }
    // The additional class is appended before this step, so whatever passes 50 characters is cut
    // off.
    return padded(result, 50);
}

// Answers with text of exactly n characters in every case, even for a missing key or an unknown
// column, so fixed-width output keeps its layout. No size or a negative one means 250; a size of 0
// gives an empty string.
QString OrgRequisites::GetNameOrg(std::optional<std::int64_t> key, const QString& column,
                                  std::optional<int> size) {
    const int n = size && *size >= 0 ? *size : 250;
    if (!key || *key <= 0) {
        return QString(n, QLatin1Char(' '));
    }
    const QString name = column.isEmpty()               ? QStringLiteral("org")
                         : column == QLatin1String("1") ? QStringLiteral("Org")
                                                        : column;
    const db::TableDef* def = catalogTable(db_, u"bankrekb");
    // An unknown column is reported inside the returned text itself, cut to n like a name, so the
    // caller gets no separate sign of the error.
    if (!def || !def->column(name)) {
        return padded(QStringLiteral("Ошибка: поле с именем \"%1\" не НАЙДЕНО").arg(name), n);
    }
    auto v = db_.scalar(QStringLiteral("SELECT %1 FROM bankrekb WHERE c_tab = ?")
                            .arg(db::Database::quoteName(name)),
                        {*key});
    return padded(v ? v->text().trimmed() : QString(), n);
}

}  // namespace vorn::shell

/*
 * Builds the operations menu of the inventories statement and runs the chosen operation over the
 * statement's rows. `run` picks a method by its code, and that method checks its scope and refuses
 * with a message before anything is changed. The operations that post documents gather marked rows
 * by place through `placeEntries`, make one operation of each entry, hand the documents to
 * `GeneratedRun` and leave what came back in `written`. The carry-forward and the average price
 * write the tables themselves, each inside one transaction that also depends on the shared error
 * flag being clear at the end.
 */
#include "materials/inventories/inventory_operations.h"

#include "materials/balances/material_opening.h"
#include "materials/fixedassets/operations/asset_operations.h"
#include "platform/db/sql_condition.h"
#include "shell/schema/bulk_rewrite.h"
#include "shell/services/cls_material.h"
#include "shell/services/session.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace vorn::materials::inventories {
namespace {

// The operations' new amounts written as one rewrite of postings, which brings the documents'
// sums and the months' turnovers up to date once for all of them.
bool writeAmounts(db::Database& db, const std::map<std::int64_t, Money>& amounts) {
    // A run whose groups held no lines ends here as a success, without a working table being made.
    if (amounts.empty()) {
        return true;
    }
    // The amounts go through a working table so that one statement can set them for the whole set
    // of operations. The caller's transaction is already open on the same database, and it decides
    // whether the result stays.
    const QString cursor = db.nextCursorName(QStringLiteral("avg_amounts_"));
    // Keyed by the operation, which each posting's new amount is sought by.
    db::TableDef layout{cursor, {db::col::Auto(QStringLiteral("id")),
                                 db::col::B(QStringLiteral("sumop"), 2)}, {}, {}, {}};
    if (!db.createCursor(cursor, layout)) {
        return false;
    }
    // From here on a failure is only remembered, not returned at once, so that the working table
    // is dropped on every path below.
    bool ok = true;
    {
        // The writer lives in a block of its own: its destructor has run before the rewrite below
        // reads the table.
        db::TableWriter rows(db, cursor, {QStringLiteral("id"), QStringLiteral("sumop")});
        for (auto it = amounts.begin(); ok && it != amounts.end(); ++it) {
            ok = rows.insert({it->first, it->second});
        }
    }
    const QString name = db::Database::quoteName(cursor);
    // The condition repeats the ids of the working table because the subquery gives NULL for a
    // posting that is not in it; without the condition the amounts of unrelated postings would be
    // overwritten.
    ok = ok && shell::schema::rewritePostings(
                   db,
                   {{QStringLiteral("sumop"),
                     QStringLiteral("(SELECT a.sumop FROM %1 a WHERE a.id = operab.id)").arg(name)}},
                   QStringLiteral("id IN (SELECT id FROM %1)").arg(name));
    // Dropped after a failed insert or rewrite as well; the outcome returned is that of the
    // writing.
    db.dropCursor(cursor);
    return ok;
}

const QString kInformation = QStringLiteral(" Информация");
const QString kWarning = QStringLiteral(" Предупреждение");
const QString kIndent = QStringLiteral("     ");

// Said when the marked rows give no entry at all. That includes marks standing on places which
// `placeEntries` passes over as not the organisation's own.
const QString kNoMarked = QStringLiteral(
    "Нет помеченных МЗ для данной операции !!!\n\nПометка производится \"Пробелом\"");

// The menu replaces a phrase of this hint for codes 10 and 11. The replacement looks for the exact
// words, so rewording the hint here would leave those two rows with the general text and raise no
// error.
QString marked(const char* verb) {
    return QString::fromUtf8(verb) +
           QStringLiteral(
               " только помеченные МЗ (помечать \"Пробелом\"), либо Ctrl+A (для "
               "пометки всей выборки)");
}

// Quantity and sum are taken from the row's closing balance as they stand, without a sign for the
// direction. The direction is in `oper`: a movement writes the same amounts twice, as "20" at the
// receiving place and as "30" at the giving one. The place and person are passed apart from the
// row for that reason.
documents::MaterialLine line(const char* oper, const StatementRow& r, const QString& kodxr,
                             const QString& kodmol) {
    documents::MaterialLine l;
    l.kodoper = QString::fromLatin1(oper);
    l.kodmat = r.kodmat;
    l.kolmat = r.kolm_ok;
    l.summat = r.summ_ok;
    l.kodxr = kodxr;
    l.kodmol = kodmol;
    return l;
}

// An off-balance placement of a written-off item, tied to its operation by its place in the
// document's list.
struct Placement {
    // An index into the document's operations, counted from zero. The database ids are not known
    // until the document is written, and they are then looked up by this index.
    std::size_t op = 0;
    StatementRow row;
    QString kodxr, kodmol;
};

}  // namespace

// Tells whether the expense code is taken from the user's choice rather than derived from the
// account. "105 36 000" gives true for 2019 and false for 2018; an account of another group gives
// false in any year.
bool kosguPicker(const QString& account, int year) {
    const QString a = account.trimmed();
    return !a.isEmpty() && year >= 2019 && a.startsWith(u"105 36");
}

// Builds the rows as the list shows them: a dashed line before each operation and one after the
// last. Seven operations make 15 rows, and the eighth, offered for an account of 105 37, makes 17.
// A separator has an empty code, which `runsHere` rejects.
std::vector<MenuRow> operationsMenu(const QString& account, bool fl_10536_2019) {
    // The variant decides which stored settings the dialog belongs to, and it need not equal the
    // operation's code. Code 14 opens variant 12 and reads the `set_par12_` keys, code 15 opens 13
    // and reads `set_par13_`, and code 11 shares variant 1 with the write-off. A row with no
    // dialog has no variant.
    const auto dialog = [](int variant, const char* title, bool extra1 = false) {
        return std::optional<MenuDialog>(MenuDialog{variant, QString::fromUtf8(title), extra1});
    };
    std::vector<MenuRow> items = {
        {"1", "Списание / Передача МЗ", dialog(1, "Списание / Передача МЗ", fl_10536_2019),
         marked("Списываются/Передаются")},
        {"8", "Внутреннее перемещение МЗ", dialog(8, "Внутреннее перемещение МЗ", fl_10536_2019),
         marked("Перемещаются")},
        {"10", "Пересчет средней цены МЗ", std::nullopt,
         marked("Пересчитывается средняя цена")
             .replace(QStringLiteral("только помеченные МЗ"),
                      QStringLiteral("только у помеченных МЗ"))},
        {"11", "Корректировка недосписания или пересписания цены МЗ",
         dialog(1, "Корректировка недосписания или пересписания цены МЗ"),
         marked("Корректируется цена")
             .replace(QStringLiteral("только помеченные МЗ"),
                      QStringLiteral("только у помеченных МЗ"))},
        {"12", "Перенос остатков на начало следующего года", std::nullopt,
         "Остатки выведенные на 31.12 текущего года переносятся в Остатки Инвентаризации на "
         "01.01 следующего года"},
        {"13",
         "(не работает) Формирование остатков материалов на 4-й ВБ в момент смены типа "
         "организации",
         std::nullopt,
         "Остатки выведенные на дату формирования переносятся в Остатки Инвентаризации на 01.01 "
         "текущего года на 4-й ВБ"},
        {"14", "Смена Бюджета, путем выбытия/принятия Материалов",
         dialog(12, "Смена Бюджета у Материалов"),
         QStringLiteral("Переносятся только помеченные Материалы (помечать \"Пробелом\"), либо "
                        "Ctrl+A (для пометки всей выборки)\nДокументы формируются на конечную "
                        "дату выборки.")},
    };
    if (account.trimmed().startsWith(u"105 37")) {
        items.push_back({"15", "Использование продукции для нужд учреждения",
                         dialog(13, "Использование продукции для нужд учреждения"),
                         marked("Перемещаются")});
    }
    const MenuRow separator{{}, QString(135, QLatin1Char('-')), std::nullopt, {}};
    std::vector<MenuRow> rows;
    // The indent is added here, after the list is complete, so the captions above are written
    // without it. Each row is moved out, and `items` is not used again.
    for (MenuRow& r : items) {
        r.caption = kIndent + r.caption;
        rows.push_back(separator);
        rows.push_back(std::move(r));
    }
    rows.push_back(separator);
    return rows;
}

// Must list the codes that `run` dispatches. Code 13 belongs here although it only answers with a
// message: it is still handled by this class.
bool runsHere(const QString& code) {
    const QString c = code.trimmed();
    return c == u"1" || c == u"8" || c == u"10" || c == u"11" || c == u"12" || c == u"13" ||
           c == u"14" || c == u"15";
}

// Replaces the last three digits of the account by the expense code of the debit or credit side.
// The first seven characters, the space included, are kept: "105 36 000" keeps "105 36 ". With
// `pickerRule` false a value always comes back, which callers rely on when they dereference the
// result unchecked.
std::optional<QString> InventoryOperations::sideAccount(const shell::cls_Error& oerror,
                                                        const StatementScope& scope,
                                                        const QString& side, bool pickerRule) {
    const QString a = scope.account.trimmed();
    // The chosen code gives its last two digits and the side gives the first: "346" becomes 446
    // for K and 346 for D, so "105 36 000" turns into "105 36 446" or "105 36 346". A code shorter
    // than three characters gives no account, and the caller refuses the operation.
    if (pickerRule && scope.fl_10536_2019) {
        const QString kosgu = scope.l_p_kosgu.trimmed();
        if (kosgu.size() < 3) {
            return std::nullopt;
        }
        return a.left(7) + (side == u"K" ? QLatin1Char('4') : QLatin1Char('3')) + kosgu.right(2);
    }
    return a.left(7) + oerror.Get_105_KOSGU(a, side);
}

// Reads a stored choice of the operation's dialog, with the default to use when there is none. The
// result is trimmed because callers compare switches as text with "0" and "1" and test codes for
// being empty.
QString InventoryOperations::setting(const char* key, bool perOrganisation, const char* byDefault) {
    return s_.oadm
        .SelectParameter(QString::fromLatin1(key),
                         perOrganisation ? shell::KeyPart(true) : shell::KeyPart(), {},
                         QString::fromUtf8(byDefault))
        .trimmed();
}

void InventoryOperations::tell(const QString& text, const QString& caption) {
    s_.ui().messageBox(text, ui::kOk + ui::kIconInformation, caption);
}

// The second button is the default, so pressing Enter without reading answers No. Any answer other
// than Yes counts as a refusal.
bool InventoryOperations::confirm(const QString& question) {
    return s_.ui().messageBox(question, ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                              QStringLiteral(" Подтверждение")) == ui::kAnswerYes;
}

// The checks shared by the operations dated with the working date. `kindChange` alters only the
// wording of the messages.
bool InventoryOperations::oneKindAndAccount(const StatementScope& scope, bool kindChange) {
    // The working date is tested because the callers' documents are dated with it. `residualSums`
    // and `averagePrice` write on other dates and so make this check themselves.
    if (!s_.oadm.CheckDateClosePeriod(s_.odate.GetDate())) {
        return false;
    }
    const QString lead =
        kindChange ? QStringLiteral("Операцию") : QStringLiteral("Данную операцию");
    if (scope.vidb.trimmed().isEmpty()) {
        tell(lead + QStringLiteral(" можно проводить только по определенному виду бюджета !!!"),
             kInformation);
        return false;
    }
    if (scope.account.trimmed().isEmpty()) {
        tell(lead + QStringLiteral(" можно проводить только по определенному счету !!!"),
             kInformation);
        return false;
    }
    return true;
}

// The character at index 5 is the second digit of the group. "105 36 446" has 6 there and passes;
// "105 30 000" has 0, a total over several sub-accounts, and is refused, as is anything shorter
// than six characters.
bool InventoryOperations::notTotal(const QString& account) {
    if (account.size() < 6 || account.at(5) == u'0') {
        tell(QStringLiteral("По итоговому счету операцию проводить нельзя !!!"), kInformation);
        return false;
    }
    return true;
}

// Gathers the marked item rows into entries, each of which becomes one operation. The map keeps
// the entries sorted by place, subdivision and the three `koran` codes, so the operations follow
// in the same order whatever the order of the grid.
std::vector<PlaceEntry> InventoryOperations::placeEntries(const StatementScope& scope,
                                                          bool ownPlacesOnly) {
    using Key = std::tuple<QString, QString, QString, QString, QString>;
    std::map<Key, PlaceEntry> entries;
    std::map<QString, std::optional<QString>> subdivisions;
    for (const StatementRow& r : scope.rows) {
        // Rows of other levels carry no single item to post; a mark on them counts for nothing
        // here.
        if (r.gr3 != 1 || !r.fl_sel) {
            continue;
        }
        const QString place = r.kodxr.trimmed();
        QString podrazd;
        if (ownPlacesOnly) {
            // The subdivision is read once for each place. A place that was not found is
            // remembered too, as an empty optional, so its further rows do not repeat the query.
            auto found = subdivisions.find(place);
            if (found == subdivisions.end()) {
                auto sub = s_.database().scalar(
                    u"SELECT podrazd FROM mestxr WHERE trim(kod) = ? AND c_org = ? LIMIT 1",
                    {place, s_.pub.m_kodorg});
                found =
                    subdivisions
                        .emplace(place, sub ? std::optional(sub->text().trimmed()) : std::nullopt)
                        .first;
            }
            // A place with no record for the organisation at work drops its rows silently. If that
            // leaves no entries, the caller says that nothing is marked.
            if (!found->second) {
                continue;
            }
            podrazd = *found->second;
        }
        // The `koran` codes divide the entries only when the statement was filtered on them.
        // Otherwise they stay blank, and two rows of one place with different codes fall into one
        // operation without codes.
        const bool strip = scope.filterOnKoran;
        const Key key{place, podrazd, strip ? r.koran.trimmed() : QString(),
                      strip ? r.koran2.trimmed() : QString(),
                      strip ? r.koran3.trimmed() : QString()};
        // Creates the entry at the first row of its key. The fields are then filled from the key
        // for every row, which changes nothing after the first, since equal keys hold equal
        // values.
        PlaceEntry& e = entries[key];
        std::tie(e.kodxr, e.podrazd, e.koran, e.koran2, e.koran3) = key;
        e.items.push_back(r);
    }
    std::vector<PlaceEntry> out;
    for (auto& [key, e] : entries) {
        out.push_back(std::move(e));
    }
    return out;
}

// Stops at the first place that fails. It is called before any document is built, so a refusal
// here leaves nothing to undo.
bool InventoryOperations::subdivisionsValid(const std::vector<PlaceEntry>& entries) {
    for (const PlaceEntry& e : entries) {
        if (!s_.oorg.Check_Podrazdel(e.kodxr)) {
            return false;
        }
    }
    return true;
}

// Fills the part of an operation that follows from its place and budget kind. The accounts, the
// expense code and the sum are left to the caller. `e.podrazd` has to be filled by now, for the
// section and the two looked-up parameters are taken from it.
documents::Operation InventoryOperations::classified(const PlaceEntry& e, const QString& vidb,
                                                     const QString& statadm, bool zeroArticle) {
    documents::Operation o;
    o.vidb = vidb;
    o.podrazd = e.podrazd;
    o.razdel = e.podrazd.left(4);
    // The article is ten zeros when the caller asks for none; the subdivision's own article is
    // then not looked up. Only the receiving side of a change of kind asks for it.
    o.cstat = zeroArticle
                  ? QStringLiteral("0000000000")
                  : s_.oorg.Get_podrazd_param(e.podrazd, QStringLiteral("cstat")).text().trimmed();
    o.vrash = s_.oorg.Get_podrazd_param(e.podrazd, QStringLiteral("vrash")).text().trimmed();
    o.statadm = statadm;
    o.koran = e.koran;
    o.koran2 = e.koran2;
    o.koran3 = e.koran3;
    // "00" stands on both sides while no analytic is given. A caller that sets `kodad` or `kodak`
    // has to change the matching field to "03" as well.
    o.kspad = o.kspak = QStringLiteral("00");
    return o;
}

// Returns whether the operation was carried through; a refusal, a declined question and a failed
// write all give false, as does an unknown code.
bool InventoryOperations::run(const QString& code, const StatementScope& scope) {
    // Cleared first, so that after a refusal the list does not still show the documents of the run
    // before. The carry-forward and the average price make no documents and leave it empty.
    written.clear();
    const QString c = code.trimmed();
    if (c == u"1") {
        return writeOff(scope);
    }
    if (c == u"8") {
        return move(scope);
    }
    if (c == u"15") {
        return ownUse(scope);
    }
    if (c == u"14") {
        return changeOfKind(scope);
    }
    if (c == u"10") {
        return averagePrice(scope);
    }
    if (c == u"11") {
        return residualSums(scope);
    }
    if (c == u"12") {
        return carryForward(scope);
    }
    if (c == u"13") {
        tell(QStringLiteral("Операция отключена."), kInformation);
    }
    return false;
}

namespace {

// The one document of a place-batch operation, written with its completion message.
bool writePlaceBatch(shell::Session& s, GeneratedDocument doc, const QString& done,
                     const std::function<bool()>& beforeCommit,
                     std::vector<WrittenDocument>& written) {
    // The hook is handed to the run before `write` is called, since it is to be called from inside
    // it.
    GeneratedRun run(s);
    run.beforeCommit = beforeCommit;
    auto out = run.write({std::move(doc)});
    // No result and an empty result are treated alike. The check also guards `written.front()`
    // below, which needs at least one document.
    if (!out || out->empty()) {
        return false;
    }
    written = *out;
    s.ui().messageBox(
        done + QLatin1Char('"') + written.front().numdok + QStringLiteral("\" датой ") +
            written.front().date.toString(QStringLiteral("dd.MM.yy")) + QLatin1Char('.'),
        ui::kOk + ui::kIconInformation, kInformation);
    return true;
}

}  // namespace

// Writes the marked balances off in one document. Settings are read and checked before the
// question is put, so the user is not asked to confirm something that would then be refused.
bool InventoryOperations::writeOff(const StatementScope& scope) {
    if (!oneKindAndAccount(scope, false)) {
        return false;
    }
    // The credit side is asked for, as the items leave the account; with a chosen code of "346"
    // the account ends in 446.
    const auto schk = sideAccount(s_.oerror, scope, QStringLiteral("K"), true);
    if (!schk) {
        tell(QStringLiteral("Неправильный КОСГУ для списания !!!"), kInformation);
        return false;
    }
    if (!notTotal(*schk)) {
        return false;
    }
    const QString schd = setting("set_par1_schk", false, "401 20 272");
    const QString analytic = setting("set_par1_schan", true, "");
    // Off-balance placement is on for any stored value but "0", while the same-person switch below
    // needs exactly "1".
    const bool offBalance = setting("set_par1_chkzab", false, "0") != u"0";
    const QString offAccount = setting("set_par1_schzab", false, "027");
    const bool samePerson = setting("set_par1_chkmol", false, "1") == u"1";
    const QString offPlace = setting("set_par1_kodxr", true, "");
    const QString offPerson = setting("set_par1_kodmol", true, "");
    if (offBalance && offAccount.isEmpty()) {
        tell(QStringLiteral("Выберите счет Забаланса !!!"), kWarning);
        return false;
    }
    // A place or person the organisation does not have is refused as none: the items would
    // stand where nobody is.
    if (offBalance && !samePerson &&
        !fixedassets::AssetOperations(s_).placeHasPerson(offPlace, offPerson)) {
        tell(QStringLiteral("Выберите МОЛ при передаче на Забаланс !!!"), kWarning);
        return false;
    }
    const bool incomeOn = setting("set_par1_doh_ena", false, "0") == u"1";
    const QString income =
        incomeOn ? setting("set_par1_doh_val", false, "000 2 07 05000 10 0000 180") : QString();
    // The extra code is read only from 2022 on and only when the debit account counts as a
    // transfer for 105. In other cases it stays empty and `statan2` is written empty.
    const QString kvr =
        (s_.pub.m_year >= 2022 && s_.oerror.IS_Peredacha(schd, QStringLiteral("105")))
            ? setting("set_par1_kvr_per", true, "")
            : QString();
    if (!confirm(QStringLiteral("Действительно списать помеченные МЗ ?"))) {
        return false;
    }
    const std::vector<PlaceEntry> entries = placeEntries(scope, true);
    if (entries.empty()) {
        tell(kNoMarked, kInformation);
        return false;
    }
    if (!subdivisionsValid(entries)) {
        return false;
    }
    const QString vidb = scope.vidb.trimmed();
    // The expense code is that of the debit side although the account is the credit one: with
    // "346" chosen the account ends in 446 and the operation carries 346.
    const QString stat = scope.fl_10536_2019 ? QLatin1Char('3') + scope.l_p_kosgu.trimmed().right(2)
                                             : s_.oerror.Get_105_KOSGU(*schk, QStringLiteral("D"));
    const QString statadm = s_.oorg.Get_statadm(s_.pub.m_kodorg, vidb);

    GeneratedDocument doc;
    doc.koddok = QStringLiteral("43");
    doc.date = s_.odate.GetDate();
    doc.soder = QStringLiteral("Акт списания МЗ по сч. ") + schk->left(6) +
                QStringLiteral(" (из оборотки)");
    // The list is filled while the operations are built and read later by the document's callback.
    // The shared pointer lets the callback hold the list without copying it each time the function
    // object is copied.
    auto placements = std::make_shared<std::vector<Placement>>();
    for (const PlaceEntry& e : entries) {
        documents::OperationValue op;
        op.row.op = classified(e, vidb, statadm);
        op.row.op.schd = schd;
        op.row.op.schk = *schk;
        op.row.op.stat = stat;
        op.row.op.statan2 = kvr;
        if (!analytic.isEmpty()) {
            op.row.op.kspad = QStringLiteral("03");
            op.row.op.kodad = analytic;
        }
        if (incomeOn) {
            op.row.op.andopd = QStringLiteral("Д");
            op.row.op.kodandopd = income;
        }
        for (const StatementRow& r : e.items) {
            // With a debit account of 106 the item is also entered at the place it leaves, by a
            // "20" line before the "30" one. The sum below is still added once for each row, not
            // once for each line.
            if (schd.startsWith(u"106")) {
                op.lines.push_back(line("20", r, r.kodxr, r.kodmol));
            }
            op.lines.push_back(line("30", r, r.kodxr, r.kodmol));
            op.row.op.sumop += r.summ_ok;
            if (offBalance) {
                // The operation is not in the list yet, so the present size is the index it will
                // get at `push_back`. Moving the `push_back` above this loop would tie each
                // placement to the wrong operation.
                placements->push_back({doc.operations.size(), r, samePerson ? r.kodxr : offPlace,
                                       samePerson ? r.kodmol : offPerson});
            }
        }
        doc.operations.push_back(std::move(op));
    }
    if (offBalance) {
        const int org = s_.pub.m_kodorg;
        const QDate date = doc.date;
        // Called with the ids of the written operations in the order of `doc.operations`. `at`
        // throws if the two lists ever differ in length, rather than tying an item to a stray id.
        // Returning false tells the run that a row was refused.
        doc.rows = [placements, org, date, vidb, offAccount](db::Database& db, std::int64_t counter,
                                                             const std::vector<std::int64_t>& ids) {
            for (const Placement& p : *placements) {
                if (!db.insert(u"table_mater_zabal", {{"counter", counter},
                                                      {"id", ids.at(p.op)},
                                                      {"kodmat", p.row.kodmat},
                                                      {"kolm", p.row.kolm_ok},
                                                      {"summ", p.row.summ_ok},
                                                      {"kodxr", p.kodxr},
                                                      {"kodmol", p.kodmol},
                                                      {"vidb", vidb},
                                                      {"sch", offAccount},
                                                      {"data", date},
                                                      {"c_org", org}})) {
                    return false;
                }
            }
            return true;
        };
    }
    return writePlaceBatch(s_, std::move(doc), QStringLiteral("Акт проведен в документе № "),
                           beforeCommit, written);
}

// Moves the marked items to one place and person within the same account. Each item gives two
// lines with equal amounts, one entering at the new holder and one leaving the old.
bool InventoryOperations::move(const StatementScope& scope) {
    if (!oneKindAndAccount(scope, false)) {
        return false;
    }
    // The debit form of the account is used on both sides of the operation, since the item does
    // not change its account.
    const auto schk = sideAccount(s_.oerror, scope, QStringLiteral("D"), true);
    if (!schk) {
        tell(QStringLiteral("Неправильный КОСГУ для списания !!!"), kInformation);
        return false;
    }
    if (!notTotal(*schk)) {
        return false;
    }
    const QString place = setting("set_par8_kodxr", true, "");
    const QString person = setting("set_par8_kodmol", true, "");
    // The pair is tested together: an existing person at another place is refused as well.
    if (!fixedassets::AssetOperations(s_).placeHasPerson(place, person)) {
        tell(QStringLiteral("Выберите МОЛ, на которого переносим МЗ !!!"), kWarning);
        return false;
    }
    if (!confirm(QStringLiteral("Действительно переместить помеченные МЗ ?"))) {
        return false;
    }
    const std::vector<PlaceEntry> entries = placeEntries(scope, true);
    if (entries.empty()) {
        tell(kNoMarked, kInformation);
        return false;
    }
    if (!subdivisionsValid(entries)) {
        return false;
    }
    const QString vidb = scope.vidb.trimmed();
    const QString stat = scope.fl_10536_2019 ? QLatin1Char('3') + scope.l_p_kosgu.trimmed().right(2)
                                             : s_.oerror.Get_105_KOSGU(*schk, QStringLiteral("D"));
    const QString statadm = s_.oorg.Get_statadm(s_.pub.m_kodorg, vidb);
    GeneratedDocument doc;
    doc.koddok = QStringLiteral("90");
    doc.date = s_.odate.GetDate();
    doc.soder = QStringLiteral("Вн. перемещение МЗ по сч. ") + schk->left(6) +
                QStringLiteral(" (из оборотки)");
    for (const PlaceEntry& e : entries) {
        documents::OperationValue op;
        op.row.op = classified(e, vidb, statadm);
        op.row.op.schd = *schk;
        op.row.op.schk = *schk;
        op.row.op.stat = stat;
        for (const StatementRow& r : e.items) {
            // The receiving line names the holder chosen in the settings, the giving line the
            // row's own. The row's account and amounts are not altered by the move.
            op.lines.push_back(line("20", r, place, person));
            op.lines.push_back(line("30", r, r.kodxr, r.kodmol));
        }
        doc.operations.push_back(std::move(op));
    }
    return writePlaceBatch(s_, std::move(doc), QStringLiteral("Акт проведен в документе № "),
                           beforeCommit, written);
}

// Takes finished products from their own account to the one set for own needs, either staying with
// their holders or going to one chosen holder.
bool InventoryOperations::ownUse(const StatementScope& scope) {
    if (!oneKindAndAccount(scope, false)) {
        return false;
    }
    // Dereferenced without a test because the picker rule is switched off here, and then
    // `sideAccount` has no path that returns nothing.
    const QString schk = *sideAccount(s_.oerror, scope, QStringLiteral("K"), false);
    if (!notTotal(schk)) {
        return false;
    }
    // Only the first seven characters of the setting count: from "105 32 000" the part "105 32 "
    // is kept, and the ending is derived from the credit account. Another ending in the setting
    // would have no effect.
    const QString schd = setting("set_par13_schkor", false, "105 32 000").left(7) +
                         s_.oerror.Get_105_KOSGU(schk, QStringLiteral("D"));
    // The holder is read and checked only when the products go elsewhere; otherwise the lines
    // below use each row's own place and person, and the two strings stay empty.
    const bool elsewhere = setting("set_par13_retam", true, "0") != u"0";
    QString place, person;
    if (elsewhere) {
        place = setting("set_par13_kodxr", true, "");
        person = setting("set_par13_kodmol", true, "");
        if (!fixedassets::AssetOperations(s_).placeHasPerson(place, person)) {
            tell(QStringLiteral("Выберите МОЛ, на которого переносим МЗ !!!"), kWarning);
            return false;
        }
    }
    if (!confirm(QStringLiteral("Действительно переместить помеченную готовую продукцию ?"))) {
        return false;
    }
    const std::vector<PlaceEntry> entries = placeEntries(scope, true);
    if (entries.empty()) {
        tell(kNoMarked, kInformation);
        return false;
    }
    if (!subdivisionsValid(entries)) {
        return false;
    }
    const QString vidb = scope.vidb.trimmed();
    const QString statadm = s_.oorg.Get_statadm(s_.pub.m_kodorg, vidb);
    GeneratedDocument doc;
    doc.koddok = QStringLiteral("35");
    doc.date = s_.odate.GetDate();
    doc.soder = QStringLiteral("Перемещение готовой продукции на сч. ") + schd.left(6) +
                QStringLiteral(" (из оборотки)");
    for (const PlaceEntry& e : entries) {
        documents::OperationValue op;
        op.row.op = classified(e, vidb, statadm);
        op.row.op.schd = schd;
        op.row.op.schk = schk;
        op.row.op.stat = s_.oerror.Get_105_KOSGU(schk, QStringLiteral("D"));
        for (const StatementRow& r : e.items) {
            op.lines.push_back(
                line("20", r, elsewhere ? place : r.kodxr, elsewhere ? person : r.kodmol));
            op.lines.push_back(line("30", r, r.kodxr, r.kodmol));
            op.row.op.sumop += r.summ_ok;
        }
        doc.operations.push_back(std::move(op));
    }
    return writePlaceBatch(s_, std::move(doc),
                           QStringLiteral("Требование-Накладная проведена в документе № "),
                           beforeCommit, written);
}

// Moves the marked items from one budget kind to another by two documents: an issue under the old
// kind and a receipt under the new. Quantities, sums, places and persons are the same in both, so
// the balance of the holder changes its kind only.
bool InventoryOperations::changeOfKind(const StatementScope& scope) {
    if (!oneKindAndAccount(scope, true)) {
        return false;
    }
    const QString a = scope.account.trimmed();
    // The statement's own account is tested here, before the two sides are derived, since both
    // keep its first seven characters.
    if (!notTotal(a)) {
        return false;
    }
    const auto issue = sideAccount(s_.oerror, scope, QStringLiteral("K"), true);
    const auto receipt = sideAccount(s_.oerror, scope, QStringLiteral("D"), true);
    if (!issue || !receipt) {
        tell(QStringLiteral("Неправильный КОСГУ для операции !!!"), kInformation);
        return false;
    }
    // The second question is put only after a Yes to the first, and one refusal ends the
    // operation.
    if (!confirm(QStringLiteral(
            "Действительно перенести все помеченные Материалы на другой Вид Бюджета ?")) ||
        !confirm(QStringLiteral("Подтвердите свое решение еще раз !\n\nВыполнить перенос всех "
                                "помеченных Материалов на другой Вид Бюджета ?"))) {
        return false;
    }
    const QString stat = scope.fl_10536_2019 ? QLatin1Char('3') + scope.l_p_kosgu.trimmed().right(2)
                                             : s_.oerror.Get_105_KOSGU(*issue, QStringLiteral("D"));
    std::vector<PlaceEntry> entries = placeEntries(scope, false);
    // Nothing marked ends the run as done and without a message, unlike the other operations, so a
    // true result does not mean that `written` holds documents.
    if (entries.empty()) {
        return true;
    }
    if (!subdivisionsValid(entries)) {
        return false;
    }
    // The entries were gathered without looking up subdivisions, so that no place is dropped. The
    // field is filled now because `classified` takes the section and the subdivision's parameters
    // from it.
    for (PlaceEntry& e : entries) {
        e.podrazd = s_.oorg.Get_mestxr_param(e.kodxr, QStringLiteral("podrazd")).text().trimmed();
    }
    const QString k = scope.vidb.trimmed();
    // "105 36 446" gives "10536", so the issue is numbered "1 - 10536"; the receipt's number is
    // made in the same way with a 2.
    const QString issue6 = issue->left(6).remove(QLatin1Char(' '));
    const QString receipt6 = receipt->left(6).remove(QLatin1Char(' '));

    // The new kind as stored; when none was ever chosen, the one it defaults to is stored.
    const QString n = setting("set_par12_vidb", true, k == u"1" ? "4" : k.toUtf8().constData());
    const QString schkor = setting("set_par12_schkor", false, "304 06 000");
    QString c1, c2, kind, item;
    // On 304 06 the first nine characters are kept and the tenth is set from the kind: 2 for kind
    // 1, otherwise 1. The issue looks at the old kind and the receipt at the new one, so from kind
    // 1 to kind 4 `c1` ends in 2 and `c2` in 1.
    if (schkor.startsWith(u"304 06")) {
        c1 = s_.oerror.convert_sch_dk(schkor, QStringLiteral("D")).left(9) +
             (k == u"1" ? QLatin1Char('2') : QLatin1Char('1'));
        c2 = s_.oerror.convert_sch_dk(schkor, QStringLiteral("K")).left(9) +
             (n == u"1" ? QLatin1Char('2') : QLatin1Char('1'));
        kind = QStringLiteral("03");
        // The organisation itself among the counterparties, found or made inside the run.
        item = GeneratedRun::kOwnItem;
    } else {
        // Any other account serves both documents in its debit form. The analytic is optional
        // here, and `kind` must follow it: "00" when empty, "03" when given.
        c1 = c2 = s_.oerror.convert_sch_dk(schkor, QStringLiteral("D"), QStringLiteral("310"));
        item = setting("set_par12_schan", true, "");
        kind = item.isEmpty() ? QStringLiteral("00") : QStringLiteral("03");
    }
    const QString credit = s_.oerror.convert_sch_dk(*issue, QStringLiteral("K"));
    const QString debit = s_.oerror.convert_sch_dk(*receipt, QStringLiteral("D"));
    const QString statadmK = s_.oorg.Get_statadm(s_.pub.m_kodorg, k);
    const QString statadmN = s_.oorg.Get_statadm(s_.pub.m_kodorg, n);
    // Index 0 is the issue and index 1 the receipt throughout; the numbers, texts and operations
    // below rely on that order.
    std::vector<GeneratedDocument> docs(2);
    const QDate date = s_.odate.GetDate();
    for (GeneratedDocument& d : docs) {
        d.koddok = QStringLiteral("43");
        d.date = date;
    }
    // These numbers repeat with every run on the account.
    docs[0].fixedNumber = QStringLiteral("1 - ") + issue6;
    docs[0].soder = QStringLiteral("Выбытие по счету ") + issue6;
    docs[1].fixedNumber = QStringLiteral("2 - ") + receipt6;
    docs[1].soder = QStringLiteral("Прием по счету ") + receipt6;
    for (const PlaceEntry& e : entries) {
        documents::OperationValue out, in;
        out.row.op = classified(e, k, statadmK);
        out.row.op.schd = c1;
        out.row.op.kspad = kind;
        out.row.op.kodad = item;
        out.row.op.schk = credit;
        out.row.op.stat = stat;
        // Kind 4 on the receiving side takes the zero article. The issue keeps the subdivision's
        // article whatever its kind.
        in.row.op = classified(e, n, statadmN, n == u"4");
        in.row.op.schd = debit;
        in.row.op.schk = c2;
        in.row.op.kspak = kind;
        in.row.op.kodak = item;
        in.row.op.stat = stat;
        // Both operations are filled from the same rows in one pass, which keeps their sums equal.
        // The analytic stands on the debit side of the issue and on the credit side of the
        // receipt, facing the linking account each time.
        for (const StatementRow& r : e.items) {
            out.lines.push_back(line("30", r, r.kodxr, r.kodmol));
            in.lines.push_back(line("20", r, r.kodxr, r.kodmol));
            out.row.op.sumop += r.summ_ok;
            in.row.op.sumop += r.summ_ok;
        }
        docs[0].operations.push_back(std::move(out));
        docs[1].operations.push_back(std::move(in));
    }
    GeneratedRun run(s_);
    run.beforeCommit = beforeCommit;
    run.failureMessage =
        QStringLiteral("При выполнении операции возникли ошибки. Операция не выполнена.");
    run.failureCaption = QStringLiteral(" Ошибка");
    // Both documents go into one run. A failure of the run returns before `written` is touched,
    // leaving it empty.
    auto out = run.write(std::move(docs));
    if (!out) {
        return false;
    }
    written = *out;
    tell(QStringLiteral("Изменение Бюджета у помеченных ОС выполнено."), kInformation);
    return true;
}

bool InventoryOperations::residualSums(const StatementScope& scope) {
    // The closed period is tested at the end of the statement, not at the working date, because
    // the document is dated with `scope.to`.
    if (!s_.oadm.CheckDateClosePeriod(scope.to)) {
        return false;
    }
    if (scope.vidb.trimmed().isEmpty()) {
        tell(QStringLiteral(
                 "Данную операцию можно проводить только по определенному виду бюджета !!!"),
             kInformation);
        return false;
    }
    if (scope.account.trimmed().isEmpty()) {
        tell(QStringLiteral("Данную операцию можно проводить только по определенному счету !!!"),
             kInformation);
        return false;
    }
    const QString schk = *sideAccount(s_.oerror, scope, QStringLiteral("K"), false);
    if (!notTotal(schk)) {
        return false;
    }
    // The debit account is the one stored for the write-off; the two operations share the dialog
    // and this setting.
    const QString schd = setting("set_par1_schk", false, "401 20 272");
    if (!confirm(QStringLiteral(
            "Действительно провести корректировку остаточных сумм помеченных МЗ ?"))) {
        return false;
    }
    // Only rows with nothing left on hand but a sum; the analytics are not taken. A row whose
    // sum was corrected already has nothing to write off: run again over it, the operation
    // would post a second act of zero lines.
    StatementScope zero = scope;
    zero.filterOnKoran = false;
    zero.rows.clear();
    // The marks are not looked at here: `placeEntries` tests them afterwards on the reduced copy.
    // The caller's scope keeps its rows.
    for (const StatementRow& r : scope.rows) {
        if (r.kolm_ok.isZero() && !r.summ_ok.isZero()) {
            zero.rows.push_back(r);
        }
    }
    const std::vector<PlaceEntry> entries = placeEntries(zero, true);
    if (entries.empty()) {
        tell(QStringLiteral("Нет помеченных МЗ с нулевым количеством на остатке для данной "
                            "операции !!!\n\nПометка производится \"Пробелом\""),
             kInformation);
        return false;
    }
    if (!subdivisionsValid(entries)) {
        return false;
    }
    const QString vidb = scope.vidb.trimmed();
    const QString statadm = s_.oorg.Get_statadm(s_.pub.m_kodorg, vidb);
    GeneratedDocument doc;
    doc.koddok = QStringLiteral("43");
    doc.date = scope.to;
    doc.soder = QStringLiteral("Корректировка остатков по сч. ") + schk.left(6) +
                QStringLiteral(" (из оборотки)");
    for (const PlaceEntry& e : entries) {
        documents::OperationValue op;
        op.row.op = classified(e, vidb, statadm);
        op.row.op.schd = schd;
        op.row.op.schk = schk;
        op.row.op.stat = s_.oerror.Get_105_KOSGU(schk, QStringLiteral("D"));
        for (const StatementRow& r : e.items) {
            op.lines.push_back(line("30", r, r.kodxr, r.kodmol));
            op.row.op.sumop += r.summ_ok;
        }
        doc.operations.push_back(std::move(op));
    }
    return writePlaceBatch(s_, std::move(doc), QStringLiteral("Акт проведен в документе № "),
                           beforeCommit, written);
}

// Writes the closing balances as opening records of the first day of the next year. Marks play no
// part: each item row with a quantity or a sum is carried.
bool InventoryOperations::carryForward(const StatementScope& scope) {
    // The balances of the rows are those at `scope.to`, so any other end date would be carried
    // under a false opening date.
    if (scope.to != s_.odate.GetEndDay(12)) {
        tell(QStringLiteral("Переносить остатки можно только просчитав их на 31.12 текущего года."),
             kInformation);
        return false;
    }
    // Each record is written with its row's own budget kind, which the statement gives only when
    // the kind column is on. The setting and the scope must both agree; a scope that says nothing
    // about the column counts as agreeing.
    if (s_.oadm.SelectParameterLocSet(QStringLiteral("ob_var5_vidb"), 0, 0, QStringLiteral("1"))
                .trimmed() != u"1" ||
        !scope.vidbColumn.value_or(true)) {
        tell(QStringLiteral("Операция доступна только при выбранном параметре \"Колонка вида "
                            "Бюджета\" в настройках отображения."),
             kInformation);
        return false;
    }
    const QDate on = scope.to.addDays(1);
    const QString account = scope.account.trimmed();
    // "105 00 000" has 00 in the group digits and is refused. "105 30 000" passes this test and is
    // handled below as a group.
    if (!account.isEmpty() && account.mid(4, 2) == u"00") {
        tell(QStringLiteral("По итоговому счету операцию проводить нельзя !!!"), kInformation);
        return false;
    }
    db::Database& db = s_.database();
    db::SqlCondition existing{QStringLiteral("c_org = ? AND datoper = ?"), {s_.pub.m_kodorg, on}};
    // The search for earlier balances covers the kinds of this statement, so balances of other
    // kinds on the same date do not block the run.
    db::Args kinds;
    for (const QString& k : scope.kinds) {
        kinds.push_back(k.trimmed());
    }
    existing.append(db::SqlCondition::in(QStringLiteral("trim(vidb)"), kinds));
    if (account.isEmpty()) {
        // Every account the run carries, so that a second run cannot double any of them.
        existing.append(
            {QStringLiteral("(substr(sch, 1, 3) = '105' OR substr(sch, 1, 6) = '108 56')"), {}});
    } else if (account.mid(5, 1) == u"0") {
        // A group's rows are written on its sub-accounts.
        existing.append({QStringLiteral("substr(sch, 1, 5) = ?"), {account.left(5)}});
    } else {
        existing.append({QStringLiteral("trim(sch) = ?"), {account}});
    }
    // Captures the condition by reference and is called twice with it: once to refuse early and
    // once inside the transaction. The condition must not change between the two.
    const auto carriedBefore = [&db, &existing] {
        return db.scalar(QStringLiteral("SELECT count(*) FROM ostatmat WHERE ") + existing.sql,
                         existing.args);
    };
    const auto twice = [&] {
        s_.ui().messageBox(QStringLiteral("по выбранным параметрам на ") +
                               on.toString(QStringLiteral("dd.MM.yy")) +
                               QStringLiteral(" уже присутствуют остатки по данной организации "
                                              "!!!\n\nчтобы пересчитать их - удалите сначала "
                                              "существующие !!!"),
                           ui::kOk + ui::kIconStop, QStringLiteral(" Ошибка"));
    };
    const auto found = carriedBefore();
    // A query that failed is not read as "none found"; the run stops rather than risk doubling the
    // balances.
    if (!found) {
        return false;
    }
    if (found->integer() > 0) {
        twice();
        return false;
    }
    // Pointers into the caller's rows, which stay in place and unchanged for the length of the
    // call.
    std::vector<const StatementRow*> carried;
    for (const StatementRow& r : scope.rows) {
        // Either a quantity or a sum is enough, so a remainder of money on zero units is carried
        // too, and so is a negative balance. Total rows and rows without an item are left out.
        if (r.gr3 == 1 && !r.kodmat.trimmed().isEmpty() &&
            (!r.kolm_ok.isZero() || !r.summ_ok.isZero())) {
            carried.push_back(&r);
        }
    }
    if (carried.empty()) {
        tell(QStringLiteral("Ничего не получилось выбрать для переноса."), kInformation);
        return false;
    }
    // All the rows or none.
    s_.oerror.ClearFlag();
    db::Transaction t(db);
    bool ok = t.isActive();
    // Again, now that no other workstation writes until this one ends: two runs at once
    // would otherwise both find nothing and carry the balances twice.
    if (ok) {
        const auto now = carriedBefore();
        ok = now.has_value();
        if (ok && now->integer() > 0) {
            t.rollback();
            twice();
            return false;
        }
    }
    // As with the documents, the `koran` codes are stored only when the statement was filtered on
    // them; otherwise the columns are left out of the insert.
    const bool strip = scope.filterOnKoran;
    for (std::size_t i = 0; ok && i < carried.size(); ++i) {
        const StatementRow& r = *carried[i];
        // The account is stored without its ending: "105 36 346" becomes "105 36 000". The search
        // above looks for accounts in this form.
        std::vector<std::pair<QString, db::Value>> values{
            {"datoper", on},
            {"kodmat", r.kodmat},
            {"kodxr", r.kodxr},
            {"kodmol", r.kodmol},
            {"kolm", r.kolm_ok},
            {"summ", r.summ_ok},
            {"c_org", s_.pub.m_kodorg},
            {"vidb", r.vidb.trimmed()},
            {"sch", r.sch.trimmed().left(6) + QStringLiteral(" 000")}};
        if (strip) {
            values.emplace_back(QStringLiteral("koran"), r.koran);
            values.emplace_back(QStringLiteral("koran2"), r.koran2);
            values.emplace_back(QStringLiteral("koran3"), r.koran3);
        }
        // The hook, when set, is asked after each successful insert and can stop the run by
        // returning false; the records written so far are then rolled back.
        ok = db.insert(u"ostatmat", values) && (!afterEach || afterEach(i));
    }
    // The flag is tested before the commit, so an error noted there during the run undoes the
    // records even when each insert succeeded.
    ok = ok && !s_.oerror.GetFlag() && t.commit();
    if (!ok) {
        t.rollback();
        // The general message is given only when the flag is clear. When it is set, the error has
        // already been noted elsewhere and is not reported a second time here.
        if (!s_.oerror.GetFlag()) {
            tell(QStringLiteral("Запись не произведена, повторите попытку еще раз."), kInformation);
        }
        return false;
    }
    tell(QStringLiteral("Остатки по выбранным параметрам перенесены на 01.01 следующего года."),
         kInformation);
    return true;
}

// Reprices the issues of the marked items within one month. The marked rows are reduced to groups,
// the lines of each group are repriced in order of date, and the operations' amounts are written
// together at the end.
bool InventoryOperations::averagePrice(const StatementScope& scope) {
    // The start of the period is tested because lines from that day on may be rewritten.
    if (!s_.oadm.CheckDateClosePeriod(scope.from)) {
        return false;
    }
    const bool kindColumn =
        s_.oadm.SelectParameterLocSet(QStringLiteral("ob_var5_vidb"), 0, 0, QStringLiteral("1"))
            .trimmed() == u"1";
    // These two switches set how widely a price is shared: by place and person or by the person's
    // name, and by budget kind or across kinds. They shape the group key, the line condition and
    // the cap on the amounts, so the three must stay in agreement.
    const bool perPlace = setting("calc_cena_sred", false, "1") != u"0";
    const bool perKind = setting("calc_cena_vidb_sred", false, "1") != u"0";
    // Without the kind column the rows do not tell their kinds, so the one chosen for the
    // statement has to stand in for them.
    if (!kindColumn && scope.vidb.trimmed().isEmpty()) {
        tell(QStringLiteral(
                 "Данную операцию можно проводить только по определенному виду бюджета !!!"),
             kInformation);
        return false;
    }
    if (scope.from.year() != scope.to.year() || scope.from.month() != scope.to.month()) {
        tell(QStringLiteral("Стоит ограничение на использование данной операции в диапазоне "
                            "одного месяца !!!"),
             kInformation);
        return false;
    }
    if (!confirm(QStringLiteral("Действительно пересчетать среднюю цену у помеченных МЗ ?"))) {
        return false;
    }
    db::Database& db = s_.database();
    const int org = s_.pub.m_kodorg;
    // The groups: place and person (or none when pooled by name), the person's name, the
    // item and the budget kind (or none when the price ignores it).
    using Group = std::tuple<QString, QString, QString, QString, QString>;
    std::vector<Group> groups;
    // The groups taken and the persons' names read so far: a statement of thousands of marked
    // items names each place and person once and finds its groups without a pass over them.
    std::set<Group> taken;
    std::map<std::pair<QString, QString>, QString> names;
    for (const StatementRow& r : scope.rows) {
        if (r.gr3 != 1 || !r.fl_sel || r.kodmat.trimmed().isEmpty()) {
            continue;
        }
        // The name is looked up by place and person together, as the same person code may stand at
        // several places.
        const std::pair<QString, QString> holder{r.kodxr.trimmed(), r.kodmol.trimmed()};
        auto named = names.find(holder);
        if (named == names.end()) {
            const auto name = db.scalar(
                u"SELECT p.im FROM mol p JOIN mestxr x ON p.c_xr = x.c_tab WHERE x.c_org = ? AND "
                u"trim(x.kod) = ? AND trim(p.kodmol) = ? LIMIT 1",
                {org, holder.first, holder.second});
            named = names.emplace(holder, name ? name->text().trimmed() : QString()).first;
        }
        // Left empty when the price ignores the kind, so that rows of one item under different
        // kinds fall into one group.
        const QString kind = perKind ? (kindColumn ? r.vidb : scope.vidb).trimmed() : QString();
        // When pooled, the place and person are blank, and the name alone joins the holders: a
        // person of one name at two places gives one group for an item. Otherwise the place and
        // person keep such groups apart.
        Group g{perPlace ? holder.first : QString(), perPlace ? holder.second : QString(),
                named->second, r.kodmat.trimmed(), kind};
        // The insert succeeds only for a group not met before, so a group is processed once, in
        // the order of its first row.
        if (taken.insert(g).second) {
            groups.push_back(std::move(g));
        }
    }
    if (groups.empty()) {
        tell(kNoMarked, kInformation);
        return false;
    }
    shell::cls_Material material(db, s_.pub, s_.oadm);
    s_.oerror.ClearFlag();
    db::Transaction t(db);
    bool ok = t.isActive();
    std::set<std::int64_t> changed;
    // Each operation's amount as it will be written: its stored amount with the changes of
    // its lines. The amounts are written once at the end, so that a document's sums and
    // the months' turnovers are counted once per run rather than once per line; the prices
    // read only the lines, which are written as the run goes.
    std::map<std::int64_t, Money> amounts;
    std::size_t done = 0;
    for (std::size_t gi = 0; ok && gi < groups.size(); ++gi) {
        const auto& [place, person, name, kodmat, kind] = groups[gi];
        // Limits the repricing to "30" lines that credit 105 and debit 401 20; issues to other
        // accounts keep their sums. The statement's own condition is added, so its filters hold
        // here as well.
        db::SqlCondition where{QStringLiteral("d.c_org = ? AND d.datdok >= ? AND d.datdok <= ? "
                                              "AND dv.oper = '30' AND dv.kodmat = ? AND "
                                              "substr(o.schd, 1, 6) = '401 20' AND "
                                              "substr(o.schk, 1, 3) = '105'"),
                               {org, scope.from, scope.to, kodmat}};
        where.append(scope.save_where2);
        if (perPlace) {
            where.append(
                {QStringLiteral("trim(dv.kodxr) = ? AND trim(dv.kodmol) = ?"), {place, person}});
        } else {
            where.append({QStringLiteral("EXISTS (SELECT 1 FROM mol p JOIN mestxr x ON p.c_xr = "
                                         "x.c_tab WHERE x.c_org = ? AND trim(x.kod) = "
                                         "trim(dv.kodxr) AND trim(p.kodmol) = trim(dv.kodmol) AND "
                                         "trim(p.im) = ?)"),
                          {org, name}});
        }
        if (perKind) {
            where.append({QStringLiteral("o.vidb = ?"), {kind}});
        }
        const auto lines = db.query(
            QStringLiteral("SELECT dv.c_tab, o.id, d.datdok, dv.kolm, dv.summ, o.schk, dv.kodxr, "
                           "dv.kodmol, o.vidb, d.counter, o.sumop FROM ") +
                QString::fromLatin1(kMaterialLines) +
                // The item's card as the statement joins it (both tables, or neither), written
                // as two joins the engine follows by their keys: the statement's way would
                // have it copy every card of the directory again for each group.
                QStringLiteral(" LEFT JOIN materspr m ON m.kod = dv.kodmat AND EXISTS (SELECT 1 "
                               "FROM materspr_dop x WHERE x.c_mat = m.c_tab) LEFT JOIN "
                               "materspr_dop mdop ON m.c_tab IS NOT NULL AND mdop.c_mat = "
                               "m.c_tab WHERE ") +
                where.sql +
                QStringLiteral(" ORDER BY d.datdok, dv.kodxr, dv.kodmol, o.vidb, o.id, dv.c_tab"),
            where.args);
        // A failed query ends the whole run, unlike a group without lines, which is simply passed.
        if (!lines) {
            ok = false;
            break;
        }
        // What this loop has already given out on the date at hand, kept apart from the balance
        // read for each line. The sorting by date is what allows one running pair instead of a
        // total for each day.
        QDate runningDate;
        Money given;
        Quantity givenKolm;
        // The order matters: a line's new sum is stored before the next price is computed, so
        // later prices are built on corrected earlier lines.
        for (const auto& l : *lines) {
            const std::int64_t key = l[0].integer();
            const std::int64_t id = l[1].integer();
            const QDate d = l[2].date();
            const Quantity q = l[3].quantity();
            const Money old = l[4].money();
            const QString lineVidb = l[8].text().trimmed();
            // The price is asked for the line's own place, person and kind even when the group is
            // pooled, and for the line's own date and operation.
            const UnitPrice p =
                material.CalcCenaSr(QStringLiteral("30"), false, d, kodmat, lineVidb,
                                    l[6].text().trimmed(), l[7].text().trimmed(), {}, id, true);
            Money n = p.times(q);
            // A cap can be set only when place, person and kind are all fixed, for the lines then
            // belong to one holder and can be compared with its balance. In the pooled cases the
            // amount is merely kept from falling below zero.
            if (perPlace && perKind) {
                const auto onHand = material.GetPrihRashOnDate(
                    d.addDays(1), kodmat, l[6].text().trimmed(), l[7].text().trimmed(),
                    l[5].text().trimmed(), lineVidb, {}, id, true);
                // On a new date the running amounts start from zero again. Carrying them over
                // would take the issues of earlier days off a balance that is read afresh for the
                // new date.
                if (d != runningDate) {
                    runningDate = d;
                    given = Money();
                    givenKolm = Quantity();
                }
                // With 10 units for 100.00 read and 4 for 40.00 given earlier that day, 6 units
                // and 60.00 are left. A line of 6 then takes exactly 60.00, whether its price gave
                // 59.98 or 60.02; a line of 5 keeps its computed sum unless that exceeds 60.00.
                const Money h = onHand.summ - given;
                const Quantity left = onHand.kolm - givenKolm;
                // The line that takes the last units on hand takes what is left of the sum, so
                // that no kopeck of the rounded prices stays on a quantity of none.
                if (n > h || (left > Quantity() && q >= left)) {
                    n = h;
                }
                given += n;
                givenKolm += q;
            } else if (n < Money()) {
                n = Money();
            }
            // The stored amount is taken when the operation is first met; later lines, also those
            // of other groups, find the running value. An operation of 100.00 whose lines go from
            // 60.00 to 63.00 and from 40.00 to 41.50 passes 103.00 and ends at 104.50.
            const auto amount = amounts.try_emplace(id, l[10].money()).first;
            amount->second = amount->second - old + n;
            // The counter runs on across groups, so the hook sees one rising number for the whole
            // run. It is not called for an update that failed.
            ok = db.exec(u"UPDATE dvimat SET summ = ? WHERE c_tab = ?", {n, key}) &&
                 (!afterEach || afterEach(done++));
            if (!ok) {
                break;
            }
            // A set, so a document with several repriced lines gets its history updated once.
            changed.insert(l[9].integer());
        }
    }
    // Comes before the histories, so that they are taken from documents whose operations already
    // have their new amounts.
    ok = ok && writeAmounts(db, amounts);
    // The history of each changed document, when it is kept.
    for (auto it = changed.begin(); ok && it != changed.end(); ++it) {
        s_.oadm.UpdateDocumentsHistory(*it);
    }
    // The history calls return nothing that is read here, so the error flag is the check that
    // covers them before the commit.
    ok = ok && !s_.oerror.GetFlag() && t.commit();
    // The repriced lines, the amounts and the histories stand in one transaction; a failure at any
    // step takes back the lines already written.
    if (!ok) {
        t.rollback();
        if (!s_.oerror.GetFlag()) {
            tell(QStringLiteral("Запись не произведена, повторите попытку еще раз."), kInformation);
        }
        return false;
    }
    tell(QStringLiteral("Средняя цена на помеченные МЗ пересчитана."), kInformation);
    return true;
}

}  // namespace vorn::materials::inventories

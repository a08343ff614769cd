/*
 * Turns the stock lines of one journal document into the texts, tags and table blocks of the
 * registry's forms, as values and without touching a workbook. registryAssetForm settles the
 * direction, places the two parties and the persons, merges equal objects through assetGroups and
 * spreads them over two tables by the column layouts. materialForm does the like for one table
 * built from materialRows, and votingSheet lists the commission under each issued object. The
 * layouts are looked up with at(), which throws for an unknown key, so a code must first pass
 * isAssetFormCode or isMaterialFormCode.
 */
#include "output/registry_assets.h"

#include "output/document_lines.h"

#include "platform/db/database.h"
#include "shell/schema/schema.h"
#include "shell/services/propis.h"
#include "shell/services/session.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace vorn::output {

namespace {

// Accounts whose lines count towards the balance value. 106 is on the credit side only, because
// assetLines drops every line with a debit of 106. 105 is in neither list, so a line that touches
// only 105 adds to the quantity but not to the balance.
const QStringList kBalanceDebit{"101", "102", "103", "108"};
const QStringList kBalanceCredit{"101", "102", "103", "106", "108"};

// An invalid date becomes blank text, which then prints as an empty cell and compares equal to
// other missing dates when lines are grouped.
QString dotted(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// One stock line together with its operation's accounts and its object's card. The accounts are
// kept as stored, with their inner blanks, since they are tested only by prefix.
struct AssetLine {
    QString schd, schk, oper;
    Quantity kolm;
    Money summ;
    QString kodxr, kodmol;
    std::int64_t id_komu = 0;
    QString immat, edizm, numinv, model, zav_num, mesto, ch_name;
    QDate datizg, datpost, datvvod;
    int group = 0, method = 0, mes_isp = 0;
    double nizn = 0;
};

// Each join picks a single card by its lowest key; without that, a code with two cards would
// return its line twice and double the sums. Lines without a materspr or materspr_dop row are left
// out, while a missing materspr_dop2 row is tolerated. The sort order is part of the result,
// because the form takes its persons and its account from the first line that fits.
std::vector<AssetLine> assetLines(db::Database& db, std::int64_t counter) {
    std::vector<AssetLine> out;
    for (const db::Row r : rowsOf(db.query(
             u"SELECT o.schd, o.schk, l.oper, l.kolm, l.summ, l.kodxr, l.kodmol, l.id_komu, "
             u"m.immat, m.edizm, m.numinv, p.datizg, p.datpost, p.datvvod, p.model, p.zav_num, "
             u"q.id_gr_amort, q.metod_amort, q.mes_isp, q.nizn, q.mesto, q.ch_name "
             u"FROM dvimat l JOIN operab o ON o.id = l.id "
             u"JOIN materspr m ON m.c_tab = (SELECT min(x.c_tab) FROM materspr x WHERE x.kod = "
             u"l.kodmat) "
             u"JOIN materspr_dop p ON p.rowid = (SELECT min(y.rowid) FROM materspr_dop y WHERE "
             u"y.c_mat = m.c_tab) "
             u"LEFT JOIN materspr_dop2 q ON q.rowid = (SELECT min(z.rowid) FROM materspr_dop2 z "
             u"WHERE z.c_mat = m.c_tab) "
             u"WHERE o.counter = ? ORDER BY o.id, l.c_tab",
             {counter}))) {
        AssetLine l;
        auto t = [&r](const char* c) { return r[c].text().trimmed(); };
        l.schd = r["schd"].text();
        l.schk = r["schk"].text();
        l.oper = t("oper");
        // Drops the half of an entry that must not be counted. With debit 101 and credit 106 the
        // line of oper 30 goes and the one of oper 20 stays; with debit 104 and credit 101 it is
        // the other way round. Where both halves are stored, the object is thus taken once. A
        // debit of 106 is dropped whatever the oper.
        if (l.schd.startsWith(u"106") ||
            (l.oper == u"30" && l.schd.startsWith(u"1") && l.schk.startsWith(u"106")) ||
            (l.oper == u"20" && l.schd.startsWith(u"104") && l.schk.startsWith(u"1"))) {
            continue;
        }
        l.kolm = r["kolm"].quantity();
        l.summ = r["summ"].money();
        l.kodxr = t("kodxr");
        l.kodmol = t("kodmol");
        l.id_komu = r["id_komu"].integer();
        l.immat = t("immat");
        l.edizm = t("edizm");
        l.numinv = t("numinv");
        l.model = t("model");
        l.zav_num = t("zav_num");
        l.mesto = t("mesto");
        l.ch_name = t("ch_name");
        l.datizg = r["datizg"].date();
        l.datpost = r["datpost"].date();
        l.datvvod = r["datvvod"].date();
        l.group = int(r["id_gr_amort"].integer());
        l.method = int(r["metod_amort"].integer());
        l.mes_isp = int(r["mes_isp"].integer());
        l.nizn = r["nizn"].real();
        out.push_back(std::move(l));
    }
    return out;
}

// Only rows of group '009' are accepted, so a key that belongs to another group gives a blank
// name, as does a key of zero or less.
QString recipientName(db::Database& db, std::int64_t key) {
    if (key <= 0) {
        return {};
    }
    const auto v =
        db.scalar(u"SELECT im FROM table_enumerate WHERE c_tab = ? AND trim(gr) = '009'", {key});
    return v ? v->text().trimmed() : QString();
}

// Which value stands at a column of a form's table.
enum class V {
    RowNo,
    Name,
    Empty,
    NumInv,
    Quantity,
    RegNo,
    ZavNum,
    Model,
    DatIzg,
    DatPost,
    DatVvod,
    UnitPrice,
    Balance,
    Period,
    GroupName,
    MethodName,
    EndDep,
    Life,
    Depreciation,
    // Prints as an amount of zero in a money column, unlike Empty, which leaves a blank in a text
    // column.
    Zero,
    Residual,
    Unit,
    Account,
    MonthlyRate,
    Location,
    YearMade,
};

// Column numbers count from 1 and must lie between 1 and width, because blockOf writes to position
// col - 1 without a check. Numbers that are not listed become blank text columns, so a table can
// be wide and still carry few values.
struct Layout {
    int width = 0;
    std::vector<std::pair<int, V>> columns;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The same value may stand in several columns, as NumInv does at 27 and 42 of form 2,
// and the pairs need not be in column order. The width equals the highest column used, so a new
// last column means raising both.
const Layout& mainLayout(const QString& code) {
    using enum V;
    static const std::map<QString, Layout> layouts = {
        {"2", {162, {{1, RowNo},         {6, Name},         {19, Empty},    {27, NumInv},
                     {35, Quantity},     {42, NumInv},      {49, RegNo},    {56, ZavNum},
                     {63, Empty},        {70, Model},       {79, DatIzg},   {88, DatVvod},
                     {96, Empty},        {104, UnitPrice},  {112, Balance}, {121, Period},
                     {130, GroupName},   {138, MethodName}, {146, EndDep},  {154, Life},
                     {162, Depreciation}}}},
        {"6", {227, {{1, RowNo},        {10, Name},     {25, Empty},   {35, NumInv},
                     {48, Quantity},    {60, NumInv},   {71, RegNo},   {82, ZavNum},
                     {93, Empty},       {103, Model},   {116, DatIzg}, {129, DatVvod},
                     {142, UnitPrice},  {152, Balance}, {168, Period}, {183, GroupName},
                     {194, MethodName}, {205, EndDep},  {216, Life},   {227, Depreciation}}}},
        {"7",
         {142,
          {{1, Name},
           {22, DatIzg},
           {34, Period},
           {46, Model},
           {60, NumInv},
           {72, RegNo},
           {84, ZavNum},
           {96, Empty},
           {107, Life},
           {118, Balance},
           {130, Depreciation},
           {142, Zero}}}},
        {"10",
         {149,
          {{1, RowNo},
           {7, Name},
           {29, Quantity},
           {38, NumInv},
           {51, RegNo},
           {64, ZavNum},
           {77, Empty},
           {89, DatIzg},
           {102, DatPost},
           {114, DatVvod},
           {125, Period},
           {137, Balance},
           {149, Residual}}}},
        {"11",
         {144,
          {{1, NumInv},
           {11, RegNo},
           {71, RegNo},
           {21, ZavNum},
           {31, Empty},
           {41, Empty},
           {51, Empty},
           {61, Empty},
           {90, DatPost},
           {109, Period},
           {127, Balance},
           {144, Residual}}}},
    };
    return layouts.at(code);
}

// The keys here must match those of mainLayout, since the form asks both for the same code.
const Layout& secondLayout(const QString& code) {
    using enum V;
    static const std::map<QString, Layout> layouts = {
        {"2",
         {165,
          {{1, RowNo},
           {6, Name},
           {35, Quantity},
           {49, Empty},
           {63, Empty},
           {77, Empty},
           {91, Balance},
           {105, MonthlyRate},
           {119, GroupName},
           {134, MethodName},
           {149, EndDep},
           {165, Life}}}},
        {"6", {42, {{1, RowNo}, {10, Name}, {42, Location}}}},
        {"7",
         {100,
          {{1, Name},
           {18, NumInv},
           {35, Unit},
           {46, Empty},
           {60, Empty},
           {74, Account},
           {90, Quantity},
           {100, Balance}}}},
        {"10", {7, {{1, RowNo}, {7, Name}}}},
        {"11", {41, {{1, Name}, {11, Model}, {22, Empty}, {33, YearMade}, {41, DatVvod}}}},
    };
    return layouts.at(code);
}

// Column kinds and cell values come from the same layout, which keeps them in step: a new V needs
// a case in the second switch, and in the first one too unless it is text. Dates stay text columns
// because the groups already hold them as dotted strings.
Block blockOf(const Layout& layout, const std::vector<AssetGroup>& groups,
              const QString& shortAccount) {
    Block b;
    b.kinds = QString(layout.width, QLatin1Char('C'));
    for (const auto& [col, v] : layout.columns) {
        switch (v) {
            case V::RowNo:
                b.kinds[col - 1] = QLatin1Char('I');
                break;
            case V::Quantity:
                b.kinds[col - 1] = QLatin1Char('Q');
                break;
            case V::UnitPrice:
            case V::Balance:
            case V::Depreciation:
            case V::Zero:
            case V::Residual:
            case V::MonthlyRate:
                b.kinds[col - 1] = QLatin1Char('M');
                break;
            default:
                break;
        }
    }
    int n = 0;
    for (const AssetGroup& g : groups) {
        ++n;
        // Starts with a blank in every column, so that the row has exactly as many values as the
        // block has kinds; the insert needs one value for each column.
        db::Args row(layout.width, QString());
        for (const auto& [col, v] : layout.columns) {
            db::Value& cell = row[col - 1];
            switch (v) {
                case V::RowNo:
                    cell = n;
                    break;
                case V::Name:
                    cell = g.name;
                    break;
                case V::Empty:
                    cell = QString();
                    break;
                case V::NumInv:
                    cell = g.numinv;
                    break;
                case V::Quantity:
                    cell = g.quantity;
                    break;
                case V::RegNo:
                    cell = g.registerNumber;
                    break;
                case V::ZavNum:
                    cell = g.zav_num;
                    break;
                case V::Model:
                    cell = g.model;
                    break;
                case V::DatIzg:
                    cell = g.datizg;
                    break;
                case V::DatPost:
                    cell = g.datpost;
                    break;
                case V::DatVvod:
                    cell = g.datvvod;
                    break;
                case V::UnitPrice:
                    cell = g.unitPrice();
                    break;
                case V::Balance:
                    cell = g.balance;
                    break;
                case V::Period:
                    cell = g.period;
                    break;
                case V::GroupName:
                    cell = g.groupName;
                    break;
                case V::MethodName:
                    cell = g.methodName;
                    break;
                case V::EndDep:
                    cell = g.endOfDepreciation;
                    break;
                case V::Life:
                    cell = g.life;
                    break;
                case V::Depreciation:
                    cell = g.depreciation;
                    break;
                case V::Zero:
                    cell = Money();
                    break;
                case V::Residual:
                    cell = g.residual();
                    break;
                case V::Unit:
                    cell = g.unit;
                    break;
                case V::Account:
                    // The form's short account "101 34 000" is cut to "101 34" here, without the
                    // zeros that replaced its last part.
                    cell = shortAccount.left(6);
                    break;
                case V::MonthlyRate:
                    cell = Money::fromDouble(g.monthlyRate);
                    break;
                case V::Location:
                    cell = g.location;
                    break;
                case V::YearMade:
                    // Relies on the form that dotted() gives: "15.03.2019" yields "2019", and a
                    // missing date yields a blank.
                    cell = g.datizg.right(4);
                    break;
            }
        }
        b.rows.push_back(std::move(row));
    }
    return b;
}

}  // namespace

Money AssetGroup::unitPrice() const {
    return divide<2>(balance, quantity.isZero() ? Quantity::fromWhole(1) : quantity)
        .value_or(balance);
}

// The same codes as the keys of mainLayout and secondLayout; a code added here needs an entry in
// both.
bool isAssetFormCode(const QString& code) {
    return code == u"2" || code == u"6" || code == u"7" || code == u"10" || code == u"11";
}

// Lines merge only when all sixteen descriptive fields agree, so objects that differ in inventory
// number, location or any other of them keep rows of their own. Everything derived for printing,
// such as the period up to the document's date, is computed before the key is formed and is part
// of it.
std::vector<AssetGroup> assetGroups(shell::Session& session, const RegistryJournal& row) {
    using Key = std::tuple<QString, QString, QString, QString, QString, QString, QString, QString,
                           QString, QString, QString, QString, QString, double, QString, QString>;
    std::map<Key, AssetGroup> groups;
    for (const AssetLine& l : assetLines(session.database(), row.counter)) {
        AssetGroup g;
        g.name = l.immat;
        g.unit = l.edizm;
        g.numinv = l.numinv;
        g.zav_num = l.zav_num;
        g.model = l.model;
        g.datizg = dotted(l.datizg);
        g.datvvod = dotted(l.datvvod);
        g.datpost = dotted(l.datpost);
        g.period =
            l.datvvod.isValid() ? session.odate.GetStringPeriod(l.datvvod, row.datdok) : QString();
        g.groupName = l.group > 0 ? shell::CodeHelpers::GetStrGroupAmort(l.group) : QString();
        g.methodName = l.method > 0 ? shell::CodeHelpers::GetStrMetodAmort(l.method) : QString();
        // Commissioned on 15.03.2020 with 60 months of life, an object ends on 15.03.2025. A life
        // of zero months gives the commissioning date itself. Where the target month is shorter,
        // addMonths falls back to its last day.
        g.endOfDepreciation =
            l.datvvod.isValid() ? dotted(l.datvvod.addMonths(l.mes_isp)) : QString();
        // The number is padded to four places, so 60 becomes two blanks, the figure and the unit.
        // No life gives a blank, not a zero.
        g.life = l.mes_isp > 0
                     ? QString::number(l.mes_isp).rightJustified(4) + QStringLiteral(" мес.")
                     : QString();
        // The rate is stored with six decimals; divided as figures, so that a rate of 14.7 gives
        // 1.23 and not the 1.22 of its nearest double.
        g.monthlyRate = divide<2>(Fixed<6>::fromStored(l.nizn), Fixed<0>::fromWhole(12))
                            .value_or(Money())
                            .toStored();
        g.location = l.mesto;
        g.registerNumber = l.ch_name;
        const Key key{g.name,   g.unit,        g.numinv,     g.zav_num,
                      g.model,  g.datizg,      g.datvvod,    g.datpost,
                      g.period, g.groupName,   g.methodName, g.endOfDepreciation,
                      g.life,   g.monthlyRate, g.location,   g.registerNumber};
        // g carries no sums of its own when it is inserted, so the additions below serve a new
        // group and an existing one alike.
        auto [it, fresh] = groups.try_emplace(key, g);
        AssetGroup& sum = it->second;
        sum.quantity += l.kolm;
        // One line may count in both sums. An object that leaves 101 with 4000.00 against 104 and
        // 6000.00 against 401 gets a balance of 10000.00 from the two credits of 101, and a
        // depreciation of 4000.00 from the first line alone.
        if (startsWithAny(l.schd, kBalanceDebit) || startsWithAny(l.schk, kBalanceCredit)) {
            sum.balance += l.summ;
        }
        if (l.schd.startsWith(u"104") || l.schk.startsWith(u"104")) {
            sum.depreciation += l.summ;
        }
    }
    std::vector<AssetGroup> out;
    for (auto& [key, g] : groups) {
        out.push_back(std::move(g));
    }
    // Objects are listed by name; those with the same name stay in the order of the key, by unit
    // and then by inventory number.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

// The steps build on one another: the direction fixes which text numbers belong to whom, and the
// own organisation has to be moved before the counterparty is written. Every query is bound to the
// document's counter, the organisation or the year of the session.
RegistryContent registryAssetForm(shell::Session& session, const RegistryJournal& row,
                                  const QString& code, const RegistryHeader& header) {
    db::Database& db = session.database();
    const int org = session.pub.m_kodorg;
    RegistryContent c;
    // 1. Direction, by the first operation that moves an asset.
    AssetAccounts accounts;
    // 102 is added here to the default accounts of AssetAccounts. Without it a document that moves
    // only 102 would be taken for one without assets, and would lose its counterparty.
    accounts.debit = {"101", "102", "103", "108", "105"};
    accounts.credit = {"101", "102", "103", "108", "105", "106"};
    std::vector<OperationSides> sides;
    for (const OperationRow& o : operationsOf(db, row.counter)) {
        sides.push_back({o.schd, o.schk, o.kspad, o.kodad, o.kspak, o.kodak});
    }
    Direction dir = direction(sides, accounts);
    if (dir.fl_302) {
        dir = Direction{};  // no asset moves: incoming, without a counterparty
    }
    const bool out = dir.fl_out;
    // 2. The own organisation receives an incoming document.
    static const int kMirror[][2] = {{51, 1},  {52, 6},  {53, 7},  {54, 8},  {55, 9},
                                     {56, 10}, {57, 11}, {58, 12}, {59, 48}, {60, 49},
                                     {61, 50}, {62, 20}, {63, 21}, {64, 22}, {65, 23}};
    if (!out) {
        for (const auto& m : kMirror) {
            c.texts[m[0]] = header.texts.at(m[1]);
            c.texts[m[1]] = QString();
        }
    }
    // 3. The counterparty in the other block.
    if (dir.l_an == u"03" && !dir.l_kodan.isEmpty()) {
        // Unlike the lookup for the common frame, this one also accepts an item that has no
        // c_brek, since its own name is enough to print.
        const db::Rows items = rowsOf(db.query(
            u"SELECT a.im, a.ved, a.okato, a.c_brek FROM analb a JOIN spanalb s ON s.c_tab = "
            u"a.c_an WHERE s.c_org = ? AND s.kod = '03' AND a.kodan = ? ORDER BY a.c_tab LIMIT 1",
            {org, dir.l_kodan}));
        if (!items.empty()) {
            const db::Row& a = items[0];
            // The counterparty takes the block that the own organisation does not occupy: its name
            // goes to 51 when the document is outgoing and to 1 when it is incoming.
            auto slot = [out](int receiving, int sending) { return out ? receiving : sending; };
            const std::int64_t link = a["c_brek"].integer();
            const QString okato = a["okato"].text().trimmed();
            c.texts[slot(59, 48)] = a["ved"].text().trimmed();
            // Without linked requisites only the item's own name, okato and ved are known; the
            // other numbers of the block are not written here.
            if (link <= 0) {
                c.texts[slot(51, 1)] = a["im"].text().trimmed();
                c.texts[slot(60, 49)] = okato;
            } else {
                // Each field whole, however wide its column: a name cut at the lookup's usual
                // 250 characters would lose the end of a long official name.
                auto f = [&session, link](const char* column) {
                    const QString name = QString::fromUtf8(column);
                    return session.oorg
                        .GetNameOrg(link, name, shell::schema::textWidth(u"bankrekb", name))
                        .trimmed();
                };
                c.texts[slot(51, 1)] = f("org");
                c.texts[slot(52, 6)] = f("gb_dolg");
                c.texts[slot(53, 7)] = f("gb_fio");
                c.texts[slot(54, 8)] = f("ruk_dolg");
                c.texts[slot(55, 9)] = f("ruk_fio");
                c.texts[slot(56, 10)] = f("okpo");
                c.texts[slot(57, 11)] = f("inn");
                c.texts[slot(58, 12)] = f("kpp");
                const QString own = f("okato");
                // The okato of the requisites comes first, and the item's own is used only when
                // that is blank.
                c.texts[slot(60, 49)] = own.isEmpty() ? okato : own;
                c.texts[slot(61, 50)] = f("kod_bp");
            }
        }
    }
    // 5. Persons from the first line.
    const std::vector<AssetLine> lines = assetLines(db, row.counter);
    if (!lines.empty()) {
        const AssetLine& first = lines.front();
        // Place, person and post take three numbers in a row: 24 to 26 for an outgoing document,
        // 27 to 29 for an incoming one.
        const int at = out ? 24 : 27;
        c.texts[at] = session.oorg.Get_mestxr_param(first.kodxr).text().trimmed();
        c.texts[at + 1] = session.oorg.Get_mol_param(first.kodxr, first.kodmol).text().trimmed();
        c.texts[at + 2] =
            session.oorg.Get_mol_param(first.kodxr, first.kodmol, QStringLiteral("dolgnost"))
                .text()
                .trimmed();
        // Number 28 is free only when the document is outgoing; for an incoming one it already
        // holds the person named just above. The first line with a recipient decides, even if its
        // name turns out blank.
        if (out) {
            for (const AssetLine& l : lines) {
                if (l.id_komu > 0) {
                    c.texts[28] = recipientName(db, l.id_komu);
                    break;
                }
            }
        }
    }
    // 6. The kind of property.
    QString account;
    for (const AssetLine& l : lines) {
        // The account is read from the side where the asset stands, credit when it leaves and
        // debit when it arrives. The first matching line speaks for the whole document.
        if (out ? startsWithAny(l.schk, kBalanceCredit) : startsWithAny(l.schd, kBalanceDebit)) {
            account = out ? l.schk : l.schd;
            break;
        }
    }
    QString shortAccount;
    QString kind;
    if (!account.isEmpty()) {
        // The first seven characters, inner blanks included, are kept and the rest becomes zeros:
        // "101 34 310" gives "101 34 000". The chart of accounts is then asked for that account in
        // the session's year, and no row means a blank kind.
        shortAccount = account.left(7) + QStringLiteral("000");
        const auto name =
            db.scalar(u"SELECT imsch FROM schetab WHERE sch = ? AND fl_year = ? LIMIT 1",
                      {shortAccount, session.pub.m_year});
        kind = name ? name->text().trimmed() : QString();
    }
    c.tags[QStringLiteral("<VID_IMUSH>")] = kind;
    // 7. The grouped objects in the form's two tables.
    const std::vector<AssetGroup> groups = assetGroups(session, row);
    if (code == u"11") {
        // The first group is the first by name, not the first line of the document.
        c.tags[QStringLiteral("<NAME_IMUSH>")] = groups.empty() ? QString() : groups[0].name;
    }
    // Both tables are built from the same groups in the same order, so row n of the second
    // describes the object in row n of the first.
    c.blocks = {blockOf(mainLayout(code), groups, shortAccount),
                blockOf(secondLayout(code), groups, shortAccount)};
    return c;
}

// The same codes as the keys of the column positions in materialForm; a code added here needs its
// positions there.
bool isMaterialFormCode(const QString& code) {
    return code == u"3" || code == u"4" || code == u"8" || code == u"9";
}

// Collects the lines with price, sum and the places on both sides, then chooses the rows by the
// kind of document, and looks up the names last, once both sides are known. Cards are joined from
// the left, so unlike in assetLines a line whose code has no card still appears, with those fields
// blank.
std::vector<MaterialRow> materialRows(shell::Session& session, const RegistryJournal& row) {
    db::Database& db = session.database();
    const QStringList moving{"101", "102", "103", "108", "105"};
    struct Line {
        MaterialRow r;
        QString schd, schk;
        Money cena;
        bool priced = false;
    };
    std::vector<Line> lines;
    for (const db::Row r : rowsOf(db.query(
             u"SELECT o.vidb, o.schd, o.schk, l.oper, l.kodmat, l.kolm, l.summ, l.kodxr, "
             u"l.kodmol, l.id_komu, m.immat, m.numinv, m.edizm, m.cena, p.model, p.zav_num "
             u"FROM dvimat l JOIN operab o ON o.id = l.id "
             u"LEFT JOIN materspr m ON m.c_tab = (SELECT min(x.c_tab) FROM materspr x WHERE "
             u"x.kod = l.kodmat) "
             u"LEFT JOIN materspr_dop p ON p.rowid = (SELECT min(y.rowid) FROM materspr_dop y "
             u"WHERE y.c_mat = m.c_tab) "
             u"WHERE o.counter = ? ORDER BY o.id, l.c_tab",
             {row.counter}))) {
        auto t = [&r](const char* c) { return r[c].text().trimmed(); };
        Line l;
        l.schd = r["schd"].text();
        l.schk = r["schk"].text();
        l.r.vidb = t("vidb");
        l.r.oper = t("oper");
        l.r.kodmat = t("kodmat");
        l.r.immat = t("immat");
        l.r.numinv = t("numinv");
        l.r.edizm = t("edizm");
        // The serial number stands in for a missing model.
        l.r.model = t("model").isEmpty() ? t("zav_num") : t("model");
        l.r.kolm = r["kolm"].quantity();
        l.r.id_komu = r["id_komu"].integer();
        const Money summ = r["summ"].money();
        // Computed as figures: in doubles 0.09 * 2.5 falls just below its half kopeck.
        const Quantity q = l.r.kolm.isZero() ? Quantity::fromWhole(1) : l.r.kolm;
        // For 105 the booked amount is the truth and the price follows from it: 10.00 for a
        // quantity of 3 gives a price of 3.33 while the sum stays 10.00. For other accounts the
        // price comes from the card and the sum is calculated, so 250.00 for a quantity of 2 gives
        // 500.00. A zero quantity counts as one in the calculation but is still printed as zero.
        if (l.schd.startsWith(u"105") || l.schk.startsWith(u"105")) {
            l.r.sum = summ;
            l.r.price = divide<2>(summ, q).value_or(summ);
        } else {
            l.r.price = r["cena"].money();
            const Money base = l.r.price.isZero() ? summ : l.r.price;
            l.r.sum = multiply<2>(base, q);
        }
        const QString place = t("kodxr"), person = t("kodmol");
        // A line knows only one place and person. Oper 20 makes them the receiving side and any
        // other oper the giving side, so the opposite pair stays empty unless it is filled in
        // later.
        if (l.r.oper == u"20") {
            l.r.placeIn = place;
            l.r.personIn = person;
        } else {
            l.r.placeOut = place;
            l.r.personOut = person;
        }
        lines.push_back(std::move(l));
    }
    std::vector<MaterialRow> out;
    // An internal move is stored as separate receipt and issue lines, and this branch joins them
    // into one row with both sides. Only lines with accounts beginning with 1 on both debit and
    // credit take part.
    if (row.koddok == u"90") {
        // These point into lines, which must not grow or shrink until the pairing below is
        // finished.
        std::vector<const Line*> in, away;
        for (const Line& l : lines) {
            if (!l.schd.startsWith(u"1") || !l.schk.startsWith(u"1")) {
                continue;
            }
            (l.r.oper == u"20" ? in : away).push_back(&l);
        }
        // Receipts and issues are paired by position, not by kodmat, so the result depends on both
        // halves following the same order in the query. With three receipts and two issues, the
        // third row has no giving side; issues beyond the number of receipts give no row.
        for (std::size_t i = 0; i < in.size(); ++i) {
            MaterialRow r = in[i]->r;
            // A joined row is neither a receipt nor an issue, so its oper and its recipient are
            // cleared.
            r.oper.clear();
            r.id_komu = 0;
            if (i < away.size()) {
                r.placeOut = away[i]->r.placeOut;
                r.personOut = away[i]->r.personOut;
            }
            out.push_back(std::move(r));
        }
    } else {
        for (const Line& l : lines) {
            // An issue is listed by its credit and a receipt by its debit. With debit 101 and
            // credit 106 the line of oper 30 stays out, because 106 is not among the moving
            // accounts, and the one of oper 20 is listed.
            const bool leaves = l.r.oper == u"30" && startsWithAny(l.schk, moving) &&
                                !(l.schd.startsWith(u"1") && l.schk.startsWith(u"106"));
            const bool arrives = l.r.oper == u"20" && startsWithAny(l.schd, moving);
            if (leaves || arrives) {
                out.push_back(l.r);
            }
        }
    }
    for (MaterialRow& r : out) {
        r.imPlaceIn = session.oorg.Get_mestxr_param(r.placeIn).text().trimmed();
        r.imPersonIn = session.oorg.Get_mol_param(r.placeIn, r.personIn).text().trimmed();
        r.imPlaceOut = session.oorg.Get_mestxr_param(r.placeOut).text().trimmed();
        r.imPersonOut = session.oorg.Get_mol_param(r.placeOut, r.personOut).text().trimmed();
        // Whatever the lookups return for an empty place code is discarded, so a side without a
        // place prints blank.
        if (r.placeIn.isEmpty()) {
            r.imPlaceIn.clear();
            r.imPersonIn.clear();
        }
        if (r.placeOut.isEmpty()) {
            r.imPlaceOut.clear();
            r.imPersonOut.clear();
        }
    }
    return out;
}

// The persons come from the first row only, while the table and the total cover all rows. Numbers
// 24 to 26 hold the giving side and 27 to 29 the receiving side, with place, person and post in
// that order.
RegistryContent materialForm(shell::Session& session, const RegistryJournal& row,
                             const QString& code) {
    db::Database& db = session.database();
    const std::vector<MaterialRow> rows = materialRows(session, row);
    RegistryContent c;
    auto post = [&session](const QString& place, const QString& person) {
        if (place.isEmpty()) {
            return QString();
        }
        return session.oorg.Get_mol_param(place, person, QStringLiteral("dolgnost"))
            .text()
            .trimmed();
    };
    if (!rows.empty()) {
        const MaterialRow& first = rows.front();
        c.texts[24] = first.imPlaceOut;
        c.texts[25] = first.imPersonOut;
        c.texts[26] = post(first.placeOut, first.personOut);
        c.texts[27] = first.imPlaceIn;
        c.texts[28] = first.imPersonIn;
        c.texts[29] = post(first.placeIn, first.personIn);
        // An issue line has no receiving side of its own, so 27 to 29 are blank up to this point
        // for such a document.
        if (row.koddok != u"90" && first.oper == u"30") {
            // Issued into off-balance keeping: the receiver is the off-balance row's.
            const db::Rows keep = rowsOf(db.query(
                u"SELECT kodxr, kodmol FROM table_mater_zabal WHERE c_org = ? AND data = ? AND "
                u"vidb = ? AND kodmat = ? AND kolm = ? ORDER BY c_tab LIMIT 1",
                {session.pub.m_kodorg, row.datdok, first.vidb, first.kodmat, first.kolm}));
            if (!keep.empty()) {
                const QString place = keep[0]["kodxr"].text().trimmed();
                const QString person = keep[0]["kodmol"].text().trimmed();
                c.texts[27] = session.oorg.Get_mestxr_param(place).text().trimmed();
                c.texts[28] = session.oorg.Get_mol_param(place, person).text().trimmed();
                c.texts[29] = post(place, person);
            } else if (first.id_komu > 0) {
                c.texts[28] = recipientName(db, first.id_komu);
            }
        }
    }
    Money total;
    for (const MaterialRow& r : rows) {
        total += r.sum;
    }
    // Without rows the tag is blank and not a zero written in words.
    c.tags[QStringLiteral("<SUM_PROPIS>")] = rows.empty() ? QString() : shell::propis(total, true);

    // Where each value stands in a form's table, counted from 1; zero means that the form has no
    // such column. The rows below are filled by position, so the order of these members must not
    // change without rearranging every row. In form 3, for example, the name is at 1, the quantity
    // at 90 and the sum at 112, which is also the width.
    struct Pos {
        int width, rowNo, kod, name, extra, lineCode, numinv, model, brand, other, okei, unit,
            norm1, norm2, qty1, qty2, price, sum, vat1, vat2, withVat;
    };
    static const std::map<QString, Pos> positions = {
        {"3", {112, 0, 0, 1, 24, 41, 48, 58, 0, 0, 81, 68, 0, 0, 90, 0, 100, 112, 0, 0, 0}},
        {"4", {113, 0, 0, 1, 24, 41, 47, 56, 0, 0, 77, 65, 0, 0, 84, 93, 102, 113, 0, 0, 0}},
        {"8", {144, 1, 7, 17, 0, 0, 0, 0, 46, 0, 74, 81, 0, 0, 91, 0, 101, 111, 123, 133, 144}},
        {"9", {109, 1, 35, 6, 20, 0, 0, 0, 0, 50, 67, 58, 74, 83, 93, 0, 101, 109, 0, 0, 0}},
    };
    const Pos& p = positions.at(code);
    Block b;
    b.kinds = QString(p.width, QLatin1Char('C'));
    // Ignores position zero, so one list of calls serves all the forms. Columns not named below
    // remain text.
    auto kind = [&b](int col, char k) {
        if (col > 0) {
            b.kinds[col - 1] = QLatin1Char(k);
        }
    };
    kind(p.rowNo, 'I');
    kind(p.qty1, 'Q');
    kind(p.qty2, 'Q');
    kind(p.price, 'M');
    kind(p.sum, 'M');
    kind(p.withVat, 'M');
    int n = 0;
    for (const MaterialRow& r : rows) {
        db::Args cells(p.width, QString());
        // Skips position zero in the same way. A cell that no call reaches keeps its blank, which
        // leaves every row at the full width that the insert needs.
        auto put = [&cells](int col, const db::Value& v) {
            if (col > 0) {
                cells[col - 1] = v;
            }
        };
        put(p.rowNo, ++n);
        put(p.kod, r.kodmat);
        put(p.name, r.immat);
        put(p.numinv, r.numinv);
        put(p.model, r.model);
        // The unit's code is found by its name. r.edizm is already trimmed, so the stored name is
        // trimmed too in order to match. An empty unit is not looked up, and an unknown one gives
        // a blank code.
        const auto okei =
            r.edizm.isEmpty()
                ? std::optional<db::Value>()
                : db.scalar(u"SELECT kod FROM edizm WHERE trim(im) = ? LIMIT 1", {r.edizm});
        put(p.okei, okei ? okei->text().trimmed() : QString());
        put(p.unit, r.edizm);
        put(p.qty1, r.kolm);
        put(p.qty2, r.kolm);
        put(p.price, r.price);
        put(p.sum, r.sum);
        put(p.withVat, r.sum);
        b.rows.push_back(std::move(cells));
    }
    c.blocks = {b};
    return c;
}

// Prints each issued object as a heading row followed by the chairman and three members, five rows
// an object, so two objects give ten. The members come from the organisation's parameters, and one
// whose parameters are blank still gets a row.
RegistryContent votingSheet(shell::Session& session, const RegistryJournal& row) {
    db::Database& db = session.database();
    auto param = [&session](const QString& key) {
        return session.oadm.SelectParameter(key, true, {}, QString()).trimmed();
    };
    struct Member {
        QString status, post, name;
    };
    std::vector<Member> members{{QStringLiteral("председатель комиссии"),
                                 param(QStringLiteral("АС_ПредКомДол_")),
                                 param(QStringLiteral("АС_ПредКомФИО_"))}};
    for (int k = 1; k <= 3; ++k) {
        members.push_back({QStringLiteral("член комиссии"),
                           param(QStringLiteral("АС_ЧКДол%1_").arg(k)),
                           param(QStringLiteral("АС_ЧКФИО%1_").arg(k))});
    }
    // The set removes repeats, so an object issued in several lines is voted on once, and it
    // orders the sheet by name and then by code.
    std::set<std::pair<QString, QString>> items;
    for (const MaterialLine& l : materialLinesOf(db, row.counter)) {
        if (l.issue() && startsWithAny(l.op.schk, {"101", "102", "103", "108", "105"})) {
            items.insert({l.item.immat, l.kodmat});
        }
    }
    Block b;
    b.kinds = QString(70, QLatin1Char('C'));
    b.formatLine = true;
    for (const auto& [name, kod] : items) {
        // Seventy columns plus the format line. Indexes count from 0 here, so head[15] is column
        // c16 and head[69] is c70, while position 70 is the format line: 0 marks a heading row and
        // 1 a member's row.
        db::Args head(71, QString());
        head[0] = name;
        head[15] = kod;
        head[69] = QStringLiteral("Результат, %");
        head[70] = 0;
        b.rows.push_back(std::move(head));
        for (const Member& m : members) {
            db::Args r(71, QString());
            r[42] = m.status;
            r[55] = m.post;
            r[69] = m.name;
            r[70] = 1;
            b.rows.push_back(std::move(r));
        }
    }
    RegistryContent c;
    c.blocks = {b};
    return c;
}

}  // namespace vorn::output

// The statements that the ledger, the statements of accounts, the plan reports and the checks
// total or look up by, each with the steps the engine must take for it: a statement that stops
// reading its index, or starts sorting what its index gives in order, fails here before a
// report over a year of postings becomes slow.

#include "shell/schema/schema.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::shell;

namespace {

struct Case {
    const char* what;
    const char* sql;
    db::Args args;
    std::vector<const char*> steps;  // each must be among the plan's steps
    bool inIndexOrder = false;       // grouped in the order its index gives, without sorting
};

const QDate kFirst(2023, 1, 1);
const QDate kLast(2023, 12, 31);

const Case kCases[] = {
    {"the turnovers of a year by debit account and budget kind",
     "SELECT o.schd, o.vidb, vsum(o.sumop) FROM operab o CROSS JOIN documents d "
     "WHERE d.counter = o.counter AND d.c_org = ? AND d.datdok >= ? AND d.datdok <= ? "
     "AND d.koddok <> '90' GROUP BY o.schd, o.vidb",
     {1, kFirst, kLast},
     {"SCAN o USING COVERING INDEX operab_schd", "SEARCH d USING INTEGER PRIMARY KEY (rowid=?)"},
     true},
    {"the turnovers of a year by credit account and budget kind",
     "SELECT o.schk, o.vidb, vsum(o.sumop) FROM operab o CROSS JOIN documents d "
     "WHERE d.counter = o.counter AND d.c_org = ? AND d.datdok >= ? AND d.datdok <= ? "
     "AND d.koddok <> '90' GROUP BY o.schk, o.vidb",
     {1, kFirst, kLast},
     {"SCAN o USING COVERING INDEX operab_schk", "SEARCH d USING INTEGER PRIMARY KEY (rowid=?)"},
     true},
    {"the turnovers of an account group in a period, by budget kind",
     "SELECT o.vidb, vsum(o.sumop) FROM operab o CROSS JOIN documents d "
     "WHERE o.schd >= ? AND o.schd < ? AND o.vidb IN (?, ?) AND d.counter = o.counter "
     "AND d.c_org = ? AND d.datdok >= ? AND d.datdok <= ? GROUP BY o.vidb",
     {"201 11", "201 12", "2", "4", 1, kFirst, kLast},
     {"SEARCH o USING COVERING INDEX operab_schd (schd>? AND schd<?)",
      "SEARCH d USING INTEGER PRIMARY KEY (rowid=?)"}},
    {"the totals of every account over the whole database",
     "SELECT schd, vsum(sumop) FROM operab GROUP BY schd",
     {},
     {"SCAN operab USING COVERING INDEX operab_schd"},
     true},
    {"a month of consolidated organisations by debit account, through its documents",
     "SELECT o.schd, vsum(o.sumop) FROM documents d JOIN operab o ON o.counter = d.counter "
     "WHERE d.c_org IN (?, ?) AND d.datdok >= ? AND d.datdok <= ? AND d.koddok <> '90' "
     "GROUP BY o.schd",
     {1, 2, QDate(2023, 3, 1), QDate(2023, 3, 31)},
     {"SEARCH d USING COVERING INDEX documents_org_date (c_org=? AND datdok>? AND datdok<?)",
      "SEARCH o USING COVERING INDEX operab_counter (counter=?)"}},
    {"the opening balances of a date by account and budget kind",
     "SELECT sch, vidb, vsum(sumd), vsum(sumk) FROM ostatb WHERE c_org = ? AND data = ? "
     "GROUP BY sch, vidb",
     {1, kFirst},
     {"SEARCH ostatb USING COVERING INDEX ostatb_org_date (c_org=? AND data=?)"},
     true},
    {"the opening balances under an account mask of the chosen budget kinds",
     "SELECT vsum(sumd), vsum(sumk) FROM ostatb WHERE c_org = ? AND data = ? "
     "AND substr(sch, 1, 6) = ? AND vidb IN (?, ?)",
     {1, kFirst, "401 20", "2", "4"},
     {"SEARCH ostatb USING COVERING INDEX ostatb_org_date (c_org=? AND data=?)"}},
    {"a year's allocations of one plan kind and the chosen budget kinds, as they stood on a "
     "date",
     "SELECT b.stat, vsum(b.sum1 - coalesce((SELECT vsum(h.sum_izm) FROM budb_history h "
     "WHERE h.c_budb = b.c_tab AND h.date_oper > ? AND h.field_izm = 'sum1'), 0)) FROM budb b "
     "WHERE b.c_org = ? AND b.data >= ? AND b.data <= ? AND b.fl_what = ? AND b.vidb IN (?, ?) "
     "GROUP BY b.stat",
     {QDate(2023, 6, 30), 1, kFirst, kLast, "R", "2", "4"},
     {"SEARCH b USING INDEX budb_org_data (c_org=? AND data>? AND data<?)",
      "SEARCH h USING COVERING INDEX budb_history_row (c_budb=? AND date_oper>?)"}},
    {"a year's limits of one plan kind, as they stood on a date",
     "SELECT b.stat, vsum(b.sum1 - coalesce((SELECT vsum(h.sum_izm) FROM limb_history h "
     "WHERE h.c_budb = b.c_tab AND h.date_oper > ? AND h.field_izm = 'sum1'), 0)) FROM limb b "
     "WHERE b.c_org = ? AND b.data >= ? AND b.data <= ? AND b.fl_what = ? GROUP BY b.stat",
     {QDate(2023, 6, 30), 1, kFirst, kLast, "R"},
     {"SEARCH b USING INDEX limb_org_data (c_org=? AND data>? AND data<?)",
      "SEARCH h USING COVERING INDEX limb_history_row (c_budb=? AND date_oper>?)"}},
    {"the chart's row of a posting's account",
     "SELECT an FROM schetab WHERE fl_year = ? AND sch = ?",
     {2023, "401 20 225"},
     {"SEARCH schetab USING INDEX schetab_year_sch (fl_year=? AND sch=?)"}},
    {"the correspondence of a posting's pair of accounts",
     "SELECT 1 FROM korschb WHERE fl_year = ? AND schd = ? AND schk = ?",
     {2023, "401 20 225", "302 25 730"},
     {"SEARCH korschb USING COVERING INDEX korschb_year_pair (fl_year=? AND schd=? AND schk=?)"}},
    {"the allowed pair of an article and a kind of expenditure",
     "SELECT 1 FROM pril5 WHERE fl_year = ? AND stat = ? AND vrash = ?",
     {2023, "225", "244"},
     {"SEARCH pril5 USING COVERING INDEX pril5_year_pair (fl_year=? AND stat=? AND vrash=?)"}},
    {"the allowed pair of a section and a kind of expenditure",
     "SELECT 1 FROM pril6 WHERE fl_year = ? AND razdel = ? AND vrash = ?",
     {2023, "0701", "244"},
     {"SEARCH pril6 USING COVERING INDEX pril6_year_pair (fl_year=? AND razdel=? AND vrash=?)"}},
    {"the material lines of a posting",
     "SELECT vsum(summ) FROM dvimat WHERE id = ?",
     {7},
     {"SEARCH dvimat USING INDEX dvimat_id (id=?)"}},
    {"the name of a counterparty by organisation, analytic kind and item, as the journal "
     "names a document's",
     "SELECT an.im FROM spanalb sp JOIN analb an ON an.c_an = sp.c_tab WHERE sp.c_org = ? "
     "AND sp.kod = ? AND an.kodan = ? LIMIT 1",
     {5, "03", "A1"},
     {"SEARCH sp USING COVERING INDEX spanalb_org_kind (c_org=? AND kod=?)",
      "SEARCH an USING INDEX analb_kind (c_an=? AND kodan=?)"}},
    {"the journal's period in its order of date, kind and number, each document with its sum",
     "SELECT d.counter, d.soder, (SELECT vsum(o.sumop) FROM operab o WHERE o.counter = d.counter "
     "AND "
     "o.schd NOT LIKE '5%') FROM documents d WHERE d.c_org = ? AND d.datdok BETWEEN ? AND ? "
     "ORDER BY d.datdok, d.koddok, d.numdok",
     {5, kFirst, kLast},
     {"SEARCH d USING INDEX documents_org_date (c_org=? AND datdok>? AND datdok<?)",
      "SEARCH o USING COVERING INDEX operab_counter (counter=?)"},
     true},
    {"the next computer of the documents' history after a name, as the journal lists them",
     "SELECT min(y.im_comp) FROM documents_dop y WHERE y.im_comp > ?",
     {"WS-1"},
     {"SEARCH y USING COVERING INDEX documents_dop_comp (im_comp>?)"}},
    {"a month of an organisation's cash-withdrawal requests with their postings, by date",
     "SELECT z.Num_ZVK, z.ID, d.numdok FROM RF_Zayvka z LEFT JOIN documents d "
     "ON d.counter = z.ID_Doc AND z.ID_Doc > 0 WHERE z.ID_Org = ? AND z.Date_ZVK >= ? "
     "AND z.Date_ZVK <= ? ORDER BY z.Date_ZVK",
     {1, kFirst, kLast},
     {"SEARCH z USING INDEX RF_Zayvka_org_date (ID_Org=? AND Date_ZVK>? AND Date_ZVK<?)",
      "SEARCH d USING INTEGER PRIMARY KEY (rowid=?) LEFT-JOIN"},
     true},
    {"an organisation's registers of expense schedules, whatever their date",
     "SELECT NOM_R_RR FROM AP_Reestr WHERE ID_Org = ? AND "
     "CASE WHEN DATE_R_RR <> '' THEN DATE_R_RR ELSE DATE_POD_RR END >= ?",
     {1, kFirst},
     {"SEARCH AP_Reestr USING INDEX AP_Reestr_org (ID_Org=?)"}},
    {"the lines of a cash-withdrawal request not posted, in entry order",
     "SELECT Sum FROM RF_ZayvkaTable WHERE ID_Zayvka = ? ORDER BY ID",
     {1},
     {"SEARCH RF_ZayvkaTable USING INDEX RF_ZayvkaTable_zayvka (ID_Zayvka=?)"},
     true},
    {"the payment documents of a notice",
     "SELECT NOM_PP FROM UF_Docum_Table WHERE ID_Docum = ? AND ID_Docum_Table <= 0",
     {1},
     {"SEARCH UF_Docum_Table USING INDEX UF_Docum_Table_docum (ID_Docum=?)"}},
    {"the lines of a card cash request",
     "SELECT SUMMA FROM ZN_D_Table WHERE ID_Docum = ? AND NOTE_ID <> -999",
     {1},
     {"SEARCH ZN_D_Table USING INDEX ZN_D_Table_docum (ID_Docum=?)"}},
    {"a month of an organisation's notices, card requests, refunds and statements",
     "SELECT (SELECT count(*) FROM UF_Docum WHERE ID_Org = ? AND DATE_UF >= ?), "
     "(SELECT count(*) FROM ZN_Docum WHERE C_Org = ? AND DATE_ZN >= ?), "
     "(SELECT count(*) FROM ZV_Docum WHERE ID_Org = ?), "
     "(SELECT count(*) FROM MS_Docum WHERE ID_Org = ?)",
     {1, kFirst, 1, kFirst, 1, 1},
     {"SEARCH UF_Docum USING COVERING INDEX UF_Docum_org_date (ID_Org=? AND DATE_UF>?)",
      "SEARCH ZN_Docum USING COVERING INDEX ZN_Docum_org_date (C_Org=? AND DATE_ZN>?)",
      "SEARCH ZV_Docum USING COVERING INDEX ZV_Docum_org (ID_Org=?)",
      "SEARCH MS_Docum USING COVERING INDEX MS_Docum_org (ID_Org=?)"}},
    {"a day's cash expense requests' postings with their lines, each posting's line found in "
     "the index",
     "SELECT o.counter, o.id, o.sumop, t.KBK_PAY FROM json_each(?) j "
     "JOIN operab o ON o.counter = j.value JOIN ZR_DocumTable t ON t.ID = o.id_zr_doc",
     {"[1,2]"},
     {"SEARCH o USING COVERING INDEX operab_counter (counter=?)",
      "SEARCH t USING INTEGER PRIMARY KEY (rowid=?)"}},
    {"a fixed asset's numbers rewritten by its card, as the renumbering does card by card",
     "UPDATE materspr_dop2 SET num_sch = ?, num_all = ? WHERE c_mat = ?",
     {"0001", "0001", 7},
     {"SEARCH materspr_dop2 USING INDEX materspr_dop2_mat (c_mat=?)"}},
    {"the further fields of the cards of an account's fixed assets, each found by its card",
     "SELECT m.kod, d.okof, d.mes_isp FROM materspr m JOIN materspr_dop2 d ON d.c_mat = m.c_tab "
     "WHERE m.sch = ?",
     {"101 34"},
     {"SEARCH d USING INDEX materspr_dop2_mat (c_mat=?)"}},
    {"the operations still without their join key, given one by a request's posting",
     "UPDATE operab SET id_2 = id WHERE id_2 <= 0",
     {},
     {"SEARCH operab USING INDEX operab_id_2 (id_2<?)"}},
};

TEST(Indexes, EachStatementReadsItsIndex) {
    QTemporaryDir dir;
    auto db = test::freshDatabase(dir.path());
    ASSERT_TRUE(schema::catalog().createMissing(*db));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const QStringList plan = test::queryPlan(*db, QString::fromUtf8(c.sql), c.args);
        ASSERT_FALSE(plan.isEmpty()) << "the statement was refused";
        for (const char* step : c.steps) {
            EXPECT_TRUE(plan.contains(QString::fromUtf8(step)))
                << "missing: " << step << "\nplan: " << plan.join(" | ").toStdString();
        }
        if (c.inIndexOrder) {
            EXPECT_FALSE(plan.join('\n').contains("TEMP B-TREE")) << plan.join(" | ").toStdString();
        }
    }
}

}  // namespace

/*
 * Writes the act of reconciliation and the settlement card into Excel templates through the export
 * engine. Each print gives the engine numbered texts, loads its rows into database tables and
 * passes the tables' names, so these tables must outlive the export call. Variant 1 goes out
 * through lAddList, once for the whole act or once per contract; variants 2 and 3, and the card
 * with its two tables, go out in a single export. If the rows can't be loaded, the print ends with
 * a default result.
 */
#include "ledger/reconciliation_print.h"

#include "ledger/journal_code.h"
#include "platform/db/catalog.h"
#include "platform/db/sql_condition.h"
#include "shell/excel/print_cursor.h"

namespace vorn::ledger {

namespace {

const QString kUnderline = QStringLiteral("__________________");

QString position(const QString& typed) {
    const QString p = typed.trimmed();
    return p.isEmpty() ? QStringLiteral("Главный бухгалтер") : p;
}

QString orUnderline(const QString& typed) {
    const QString t = rtrim(typed);
    return t.isEmpty() ? kUnderline : t;
}

// The act's table as a cursor the template's block reads: the own columns, the
// counterparty's mirror of them when asked for, and the format line of variants 2 and 3.
class ActCursor {
public:
    ActCursor(db::Database& db, int variant, bool mirror)
        : db_(db), variant_(variant), mirror_(mirror) {}
    ~ActCursor() {
        if (!name_.isEmpty()) {
            db_.dropCursor(name_);
        }
    }

    // The first call creates the table; later ones empty it and load it again under the same name,
    // so one cursor serves each contract's sheet in turn. False means a statement failed, and the
    // table may then hold only part of the rows.
    bool fill(const std::vector<ActTableRow>& rows) {
        using namespace db::col;
        if (name_.isEmpty()) {
            name_ = db_.nextCursorName(QStringLiteral("akt_"));
            db::TableDef def;
            def.name = name_;
            // Adds one party's columns. With the mirror, variant 1 gets five (col1_own, sumd_own,
            // sumk_own, sumd_kontr, sumk_kontr), as its text column isn't repeated; variant 2 gets
            // four per party plus FormatLine, nine in all; variant 3 adds sch to each party,
            // eleven.
            auto half = [&](const QString& side) {
                if (variant_ != 1 || side == u"_own") {
                    def.columns.push_back(C(QStringLiteral("col1") + side, 250));
                }
                if (variant_ != 1) {
                    def.columns.push_back(C(QStringLiteral("col2") + side, 250));
                }
                if (variant_ == 3) {
                    def.columns.push_back(C(QStringLiteral("sch") + side, 6));
                }
                def.columns.push_back(B(QStringLiteral("sumd") + side, 2));
                def.columns.push_back(B(QStringLiteral("sumk") + side, 2));
            };
            half(QStringLiteral("_own"));
            if (mirror_) {
                half(QStringLiteral("_kontr"));
            }
            if (variant_ != 1) {
                def.columns.push_back(I(QStringLiteral("FormatLine")));
            }
            // Kept for later fills: the definition is gone after the first call, and the INSERT
            // needs one placeholder per column.
            columns_ = int(def.columns.size());
            if (!db_.createCursor(name_, def)) {
                // Clearing the name keeps the destructor from dropping a table that was not made
                // and lets the next fill try again.
                name_.clear();
                return false;
            }
        } else if (!db_.exec(QStringLiteral("DELETE FROM ") + db::Database::quoteName(name_))) {
            return false;
        }
        // The INSERT names no columns, so the values pushed below must follow the order of the
        // column definition above, under the same variant tests.
        const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                   .arg(db::Database::quoteName(name_), db::placeholders(columns_));
        for (const ActTableRow& r : rows) {
            db::Args values;
            bool own = true;
            auto half = [&](Money d, Money k) {
                if (variant_ != 1 || own) {
                    values.emplace_back(r.col1);
                }
                own = false;
                if (variant_ != 1) {
                    values.emplace_back(r.col2);
                }
                if (variant_ == 3) {
                    values.emplace_back(r.account);
                }
                values.emplace_back(d);
                values.emplace_back(k);
            };
            half(r.debit, r.credit);
            if (mirror_) {
                // The counterparty sees the same entry from the other side, so the amounts swap:
                // an own debit of 100 and credit of 0 become 0 and 100 in its columns.
                half(r.credit, r.debit);
            }
            if (variant_ != 1) {
                values.emplace_back(r.formatLine);
            }
            if (!db_.exec(insert, values)) {
                return false;
            }
        }
        return true;
    }
    const QString& name() const { return name_; }

private:
    db::Database& db_;
    int variant_;
    bool mirror_;
    QString name_;
    int columns_ = 0;
};

struct Contract {
    QString num;
    QDate date;
    Money sum;
};

// A failed query and a missing contract give the same empty result; the caller then leaves the
// sheet's contract texts blank.
std::optional<Contract> readContract(db::Database& db, std::int64_t key) {
    const auto rows =
        db.query(u"SELECT ob_num, ob_date, ob_sum FROM table_dogovors WHERE c_tab = ?", {key});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const db::Row r = (*rows)[0];
    return Contract{r["ob_num"].text(), r["ob_date"].date(), r["ob_sum"].money()};
}

using shell::PrintCursor;

}  // namespace

// A field made of blanks drops out together with its label and separators. The organisation's name
// has no label and is added as it is: with only inn 77 and org A filled, the line is "ИНН 77 A".
QString requisitesLine(const Requisites& r) {
    QString out;
    auto field = [&](const char* before, const QString& value, const char* after) {
        const QString v = value.trimmed();
        if (!v.isEmpty()) {
            out += QString::fromUtf8(before) + v + QString::fromUtf8(after);
        }
    };
    field("ИНН ", r.inn, " ");
    field("КПП ", r.kpp, ", ");
    out += r.org.trimmed();
    field(", р/с ", r.nrs, " ");
    field("в банке ", r.bank, " ");
    field(", БИК ", r.bik, " ");
    field(", к/с ", r.korsch, " ");
    field(", адрес: ", r.adress, "");
    return out;
}

// The LEFT JOIN keeps a party whose bank is not found. A failed query also returns nothing, so the
// caller can't tell it from a missing row.
std::optional<Requisites> readRequisites(db::Database& db, std::int64_t key) {
    if (key == 0) {
        return std::nullopt;
    }
    const auto rows = db.query(
        u"SELECT r.inn, r.kpp, r.org, r.nrs, r.adress, b.im, b.bik, b.korsch FROM bankrekb r "
        u"LEFT JOIN table_bank b ON b.c_tab = r.c_bank WHERE r.c_tab = ?",
        {key});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const db::Row r = (*rows)[0];
    // The values follow the field order of Requisites, not that of the SELECT, where adress
    // precedes the bank's columns. All are strings, so a swapped pair would still compile and land
    // under the wrong label.
    return Requisites{r["inn"].text(), r["kpp"].text(), r["org"].text(),    r["nrs"].text(),
                      r["im"].text(),  r["bik"].text(), r["korsch"].text(), r["adress"].text()};
}

// The keys are the text numbers printReconciliationAct passes to SetText. It sets 6 to 10 itself,
// depending on the variant, so those must stay free here.
std::map<int, QString> actPartyTexts(const ActParties& p) {
    const QString ownPosition = position(p.glBuhSovetDol);
    const QString theirPosition = position(p.glBuhOrgDol);
    // Full requisites are used only when switched on and present; otherwise the party is described
    // by its name.
    auto describe = [&](const QString& requisites, const QString& name) {
        return p.fullRequisites && !requisites.isEmpty() ? requisites : name.trimmed();
    };
    std::map<int, QString> t;
    t[1] = rtrim(p.naimSovet);
    t[2] = orUnderline(p.glBuhSovet);
    t[3] = rtrim(p.naimOrg);
    t[4] = orUnderline(p.glBuhOrg);
    // Positions are in lower case because they stand mid-sentence, while 15 and 16 keep their
    // capitals. A missing accountant's name stays blank in this sentence; only texts 2 and 4 show
    // the underline.
    t[5] =
        QStringLiteral("Мы, нижеподписавшиеся, ") + ownPosition.toLower() + QStringLiteral("  ") +
        describe(p.ownRequisites, p.naimSovet) + QStringLiteral("  ") + p.glBuhSovet.trimmed() +
        QStringLiteral("\n с одной стороны и ") + theirPosition.toLower() + QStringLiteral("  ") +
        describe(p.counterpartyRequisites, p.naimOrg) + QStringLiteral("  ") + p.glBuhOrg.trimmed();
    t[15] = ownPosition;
    t[16] = theirPosition;
    return t;
}

QString actTemplate(int variant) {
    switch (variant) {
        case 1:
            return QStringLiteral("t_Акт сверки.xlsx");
        case 2:
            return QStringLiteral("Акт сверки взаиморасчетов.xlsx");
        default:
            return QStringLiteral("Акт сверки взаиморасчетов (неден).xlsx");
    }
}

shell::ExcelResult printReconciliationAct(db::Database& db, const ReconciliationAct& act,
                                          const ActChoice& choice, const ActParties& parties,
                                          const ActPrint& print) {
    shell::CExportTableToExcel excel(db, actTemplate(choice.variant), print.workDate);
    excel.SetEnableNull(true);
    excel.SetPath(print.templatesFolder, print.outputFolder);
    for (const auto& [n, text] : actPartyTexts(parties)) {
        excel.SetText(n, text);
    }
    // Lives in this scope so that the table is still there for each engine call below that is
    // given its name; it is dropped on return.
    ActCursor cursor(db, choice.variant, print.counterpartyColumns);
    if (choice.variant == 1) {
        if (!choice.byContracts) {
            if (!cursor.fill(actTableVariant1(act, choice))) {
                return {};
            }
            return excel.lAddList(cursor.name(), print.cellByCell);
        }
        const std::vector<std::int64_t> contracts = actContracts(act);
        shell::ExcelResult r;
        for (std::size_t i = 0; i < contracts.size(); ++i) {
            const std::int64_t k = contracts[i];
            // Key 0 is not looked up. Texts 6 and 7 are set on each pass, empty if need be, so
            // that one contract's number and price can't carry over to the next sheet.
            const std::optional<Contract> c = k ? readContract(db, k) : std::nullopt;
            excel.SetText(6, c ? QStringLiteral("по Договору № ") + c->num.trimmed() +
                                     QStringLiteral(" от ") +
                                     c->date.toString(QStringLiteral("dd.MM.yyyy"))
                               : QString());
            excel.SetText(7, c && print.contractPrice && !c->sum.isZero()
                                 ? QStringLiteral("общая цена контракта:  ") +
                                       excel.cSetNumToStr(shell::XValue(c->sum)).trimmed() +
                                       QStringLiteral(" рублей")
                                 : QString());
            if (!cursor.fill(actTableVariant1(act, choice, k))) {
                return {};
            }
            // The last argument is true while contracts remain: for three of them it is true,
            // true, false. A failed sheet stops the run and its result goes back to the caller.
            r = excel.lAddList(cursor.name(), print.cellByCell, i + 1 < contracts.size());
            if (!r) {
                return r;
            }
        }
        return r;
    }
    const QString mask = QStringLiteral("d0.mm.YY");
    excel.SetText(8, QStringLiteral("с ") + excel.GetDateStr(mask, choice.from) +
                         QStringLiteral(" по ") + excel.GetDateStr(mask, choice.to));
    excel.SetText(9, excel.GetDateStr(mask, choice.to));
    // The closing balance is net, so at least one side is zero: with debit 0 and credit 250 the
    // figure is 250, and with both zero it is zero.
    const Money owed = act.closingDebit.isZero() ? act.closingCredit : act.closingDebit;
    excel.SetText(10, actClosingStatement(act.closingDebit, act.closingCredit,
                                          excel.cSetNumToStr(shell::XValue(owed)),
                                          parties.naimSovet, parties.naimOrg));
    if (!cursor.fill(actTableVariant23(act, choice))) {
        return {};
    }
    excel.SelectCursor(cursor.name());
    return excel.ExportTablesToExel(cursor.name(), print.cellByCell);
}

QString cardTemplate() {
    return QStringLiteral("Карточка расчетов.xlsx");
}

// Both tables are created and filled before the engine is set up, so a database failure ends the
// print with no workbook begun. Their names are joined by a comma, the card's rows first, then the
// summary.
shell::ExcelResult printSettlementCard(db::Database& db, const SettlementCard& card,
                                       const ActChoice& choice, const QString& naimOrg,
                                       const ActPrint& print) {
    using namespace db::col;
    // Rows are added by position, so this list and the values in the loop below must change
    // together. The columns col2 and col9 are given empty strings to hold their places.
    PrintCursor rows(
        db, QStringLiteral("kart_"),
        {C(QStringLiteral("col1"), 100), C(QStringLiteral("col2"), 1), C(QStringLiteral("col3"), 6),
         B(QStringLiteral("col4"), 2), C(QStringLiteral("col5"), 250), B(QStringLiteral("col6"), 2),
         C(QStringLiteral("col7"), 250), B(QStringLiteral("col8"), 2), C(QStringLiteral("col9"), 1),
         C(QStringLiteral("col10"), 6), B(QStringLiteral("col11"), 2),
         I(QStringLiteral("FormatLine"))});
    if (rows.name().isEmpty()) {
        return {};
    }
    for (const SettlementCardRow& r : card.rows) {
        if (!rows.add({r.heading, QString(), r.openingSide, r.opening, r.debitText, r.debit,
                       r.creditText, r.credit, QString(), r.closingSide, r.closing,
                       r.formatLine})) {
            return {};
        }
    }
    PrintCursor summary(
        db, QStringLiteral("kartitog_"),
        {C(QStringLiteral("col1"), 60), C(QStringLiteral("col21"), 1),
         C(QStringLiteral("col22"), 1), C(QStringLiteral("col3"), 60), C(QStringLiteral("col4"), 1),
         C(QStringLiteral("col5"), 1), C(QStringLiteral("col6"), 1), B(QStringLiteral("col7"), 2),
         I(QStringLiteral("FormatLine"))});
    if (summary.name().isEmpty()) {
        return {};
    }
    for (const CardSummaryRow& r : card.summary) {
        // Nine values for nine columns: only col1, col3, col7 and FormatLine carry data, and the
        // empty strings keep the positions right.
        if (!summary.add({r.col1, QString(), QString(), r.col3, QString(), QString(), QString(),
                          r.amount, r.formatLine})) {
            return {};
        }
    }
    shell::CExportTableToExcel excel(db, cardTemplate(), print.workDate);
    excel.SetEnableNull(true);
    excel.SetPath(print.templatesFolder, print.outputFolder);
    excel.SetText(1, rtrim(naimOrg));
    const QString mask = QStringLiteral("d0.mm.YY г.");
    excel.SetText(2, QStringLiteral("за период с ") + excel.GetDateStr(mask, choice.from) +
                         QStringLiteral(" по ") + excel.GetDateStr(mask, choice.to));
    // The card is always written block by block, whatever the workbook setting says.
    return excel.ExportTablesToExel(rows.name() + u',' + summary.name(), false);
}

}  // namespace vorn::ledger

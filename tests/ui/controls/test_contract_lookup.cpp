#include "ui/controls/contract_lookup.h"

#include "shell/shell_fixture.h"

using namespace vorn;
using namespace vorn::controls;

namespace {

// Contracts of organisation 5 in the working year 2024 ending before it, in it, after it and
// never; one carrying a budget obligation in each of those; one whose counterparty is gone;
// one of another organisation.
class Contracts : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO spanalb (c_tab, kod, im, c_org) VALUES (1, '03', 'Контрагенты', 5);
            INSERT INTO analb (c_tab, c_an, kodan, im) VALUES
                (10, 1, '0001', 'ООО Ромашка'), (11, 1, '0002', 'ИП Петров');
            INSERT INTO table_enumerate (c_tab, gr, kod, im) VALUES
                (1, '001', '1', 'Образование'), (2, '002', '1', 'Коммунальные услуги');
            INSERT INTO table_dogovors (c_tab, c_org, c_analb, ob_date, ob_num, ob_sum, ob_soder,
                ob_name, ob_c_naprd, ob_c_gr, ob_date_end, sved_bo_flag, sved_bo_num,
                sved_bo_date) VALUES
                (1, 5, 10, '2023-02-01', '1/23', 100, 'Поставка 2023', 'Договор 1', 1, 2,
                 '2023-12-31', 1, '0300000123', '2023-02-10'),
                (2, 5, 10, '2024-01-15', '2/24', 200, 'Поставка 2024', 'Договор 2', 1, 0,
                 '2024-06-30', 0, '', NULL),
                (3, 5, 11, '2024-03-01', '3/24', 300, 'Аренда', 'Договор 3', 0, 0,
                 '2025-03-01', 1, '0300000777', '2024-03-05'),
                (4, 5, 11, '2024-04-01', '4/24', 400, 'Связь', 'Договор 4', 0, 0,
                 '', 1, '0300000888', '2024-04-02'),
                (5, 5, 99, '2024-05-01', '5/24', 500, 'Без контрагента', 'Договор 5', 0, 0,
                 '', 0, '', NULL),
                (6, 6, 10, '2024-05-01', '6/24', 600, 'Чужой', 'Договор 6', 0, 0,
                 '', 1, '0300000777', '2024-05-01');
            INSERT INTO table_dogovors_dop (c_dogovor, numreestr, c_vidreestr) VALUES
                (3, '1710500000124000003', 7);
        )"));
    }

    // The keys the list gives, and those it shows before "Все" is pressed.
    struct Listed {
        QList<qint64> all;
        QList<qint64> current;
    };
    Listed listed(bool obligations, const BookCondition& where = {}) {
        const ContractList list = contractList(vars, obligations, where);
        const RecordBook s = contractLookup(vars, obligations);
        Listed out;
        auto all = db->queryIntegers(
            QStringLiteral("SELECT c_tab FROM (%1) ORDER BY c_tab").arg(list.sql), list.args);
        db::Args args = list.args;
        args.insert(args.end(), s.save_fieldsel.args.begin(), s.save_fieldsel.args.end());
        auto current =
            db->queryIntegers(QStringLiteral("SELECT c_tab FROM (%1) WHERE %2 ORDER BY c_tab")
                                  .arg(list.sql, s.save_fieldsel.sql),
                              args);
        EXPECT_TRUE(all && current);
        if (all && current) {
            out.all = QList<qint64>(all->begin(), all->end());
            out.current = QList<qint64>(current->begin(), current->end());
        }
        return out;
    }

    ContractLookups lookups{*db, vars};
};

TEST_F(Contracts, EachModeListsTheOrganisationsContractsAndHidesThoseEndedBeforeTheYear) {
    const struct {
        bool obligations;
        int year;
        QList<qint64> all;
        QList<qint64> current;
    } cases[] = {
        {false, 2024, {1, 2, 3, 4}, {2, 3, 4}},    {true, 2024, {1, 3, 4}, {3, 4}},
        {false, 2025, {1, 2, 3, 4}, {3, 4}},       {true, 2025, {1, 3, 4}, {3, 4}},
        {false, 2023, {1, 2, 3, 4}, {1, 2, 3, 4}}, {true, 2026, {1, 3, 4}, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + (c.obligations ? " obligations" : " contracts"));
        vars.m_year = c.year;
        const Listed got = listed(c.obligations);
        EXPECT_EQ(got.all, c.all);
        EXPECT_EQ(got.current, c.current);
    }
}

TEST_F(Contracts, TheListShowsTheModesDateAndNumberWithTheNamesOfItsItems) {
    const struct {
        bool obligations;
        QStringList row1;
    } cases[] = {
        {false, {"1", "ООО Ромашка", "2023-02-01", "1/23", "Образование", "Коммунальные услуги"}},
        {true,
         {"1", "ООО Ромашка", "2023-02-10", "0300000123", "Образование", "Коммунальные услуги"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.obligations);
        const ContractList list = contractList(vars, c.obligations, {});
        const auto columns = contractColumns(c.obligations);
        auto rows = db->query(
            QStringLiteral("SELECT %1, %2, %3, %4, ob_naprd, ob_gr FROM (%5) "
                           "WHERE c_tab = 1")
                .arg(columns[0][0], columns[1][0], columns[2][0], columns[3][0], list.sql),
            list.args);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), 1u);
        QStringList got;
        for (int i = 0; i < 6; ++i) {
            got << (*rows)[0][i].text();
        }
        EXPECT_EQ(got, c.row1);
    }
    EXPECT_EQ(contractLookup(vars, true).save_caption,
              " Сведения о принятых Бюджетных обязательствах");
    EXPECT_EQ(contractColumns(true)[3][1], "№ Свед.");
    // A host's condition narrows the list further.
    EXPECT_EQ(listed(false, {"d.ob_sum > ?", {250}}).all, (QList<qint64>{3, 4}));
}

TEST_F(Contracts, AKeyShowsTheModesTextAndAnswersForTheContract) {
    EXPECT_EQ(lookups.shown(3, false), "Договор 3");
    EXPECT_EQ(lookups.shown(3, true), "0300000777");
    EXPECT_EQ(lookups.shown(0, false), std::nullopt);
    EXPECT_EQ(lookups.shown(42, false), "");
    // Not listed for want of a counterparty, the contract still shows its name.
    EXPECT_EQ(lookups.shown(5, false), "Договор 5");
    EXPECT_EQ(lookups.counterparty(5), std::nullopt);
    EXPECT_EQ(lookups.counterparty(3), "ИП Петров");
    EXPECT_EQ(lookups.counterparty(0), std::nullopt);

    EXPECT_EQ(lookups.field(3, "")->text(), "Аренда");
    EXPECT_EQ(lookups.field(3, "ob_date")->date(), QDate(2024, 3, 1));
    EXPECT_EQ(lookups.field(0, "ob_num"), std::nullopt);
    EXPECT_EQ(lookups.field(42, "ob_num"), std::nullopt);
    EXPECT_EQ(lookups.fieldDop(3, "")->text(), "1710500000124000003");
    EXPECT_EQ(lookups.fieldDop(3, "c_vidreestr")->integer(), 7);
    EXPECT_EQ(lookups.fieldDop(2, "numreestr"), std::nullopt);
}

TEST_F(Contracts, AnObligationNumberFindsTheOrganisationsContract) {
    EXPECT_EQ(lookups.keyOfObligation("0300000777"), 3);  // not organisation 6's
    EXPECT_EQ(lookups.keyOfObligation("0300000777   "), 3);
    EXPECT_EQ(lookups.keyOfObligation("0300000999"), 0);
    EXPECT_EQ(lookups.keyOfObligation(""), 0);
    vars.m_kodorg = 6;
    EXPECT_EQ(lookups.keyOfObligation("0300000777"), 6);
}

}  // namespace

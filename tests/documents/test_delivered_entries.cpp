// The common entries of the instructions on a new database, as the operation editor checks
// them: every one is kept for each kind of institution that the entry serves, in the working
// year and the next, and its accounts are in that kind's chart under the organisation's
// default plan kind. Each entry names the instruction and the account whose rules give it
// (№ 162н government, № 174н budgetary, № 183н autonomous institutions, № 157н the single
// plan; "the program" for the entries its own operations post by default).

#include "documents/operation_check.h"
#include "documents/pair_rules.h"
#include "reference/chart_books.h"
#include "shell/shelltest.h"
#include "ui/controls/code_check.h"

#include <QStringList>

using namespace vorn;
using namespace vorn::documents;

namespace {

// Holds tables of account pairs against the operation check, the chart of accounts and the pair
// rules of a new database. The fixture sets the year and the plan kind in the session, then turns
// a table row into an Operation and collects the findings. One table must pass without any finding
// for the kinds it lists, the other must be refused. Two further tests check which accounts each
// kind sees and which budget codes a cash desk pair takes. The session is shared by these steps,
// so the kind and year must be set before a check is made.
struct Entry {
    const char* source;
    const char* debit;
    const char* credit;
    // Searched for the letter of the kind under test, so the order of letters is free. An entry
    // that leaves it out is checked for all three kinds.
    const char* kinds = "КБА";  // К government, Б budgetary, А autonomous
    // Goes to the check as the document code beside the operation. The internal moves, with one
    // account on both sides, give 90 in place of this default.
    const char* koddok = "61";
    // Becomes statan2 of the operation. It stays empty except for the transfer 304 04 310 / 101 34
    // 410, which gives 801.
    const char* transferKind = "";  // the expense kind that a gratuitous transfer names
};

// The fields are filled by position, so a row that needs a later field must also spell out those
// before it: the internal moves repeat КБА only to reach the document code 90. A row with three
// strings takes the defaults for the rest. The first string appears only in failure messages and
// has no effect on the check.
const Entry kEntries[] = {
    // Fixed assets and their depreciation.
    {"174н, 183н, 162н: 0 106 00 000, принятие к учету", "101 34 310", "106 31 310"},
    {"174н, 183н: 0 106 00 000, особо ценное имущество", "101 24 310", "106 21 310", "БА"},
    {"174н, 162н: 0 106 00 000, недвижимое имущество", "101 12 310", "106 11 310"},
    {"174н, 162н: 0 302 00 000, приобретение основных средств", "106 31 310", "302 31 730"},
    {"157н п. 92: объект до 10 000 рублей при вводе в эксплуатацию", "401 20 271", "101 36 410"},
    {"157н: 0 104 00 000, амортизация недвижимого имущества", "401 20 271", "104 12 411"},
    {"157н: 0 104 00 000, амортизация жилых помещений", "401 20 271", "104 11 411"},
    {"157н: 0 104 00 000, амортизация инвестиционной недвижимости", "401 20 271", "104 13 411"},
    {"157н: 0 104 00 000, амортизация транспортных средств", "401 20 271", "104 15 411"},
    {"157н: 0 104 00 000, амортизация прочих основных средств", "401 20 271", "104 18 411"},
    {"174н, 183н: 0 104 00 000, амортизация особо ценного имущества", "401 20 271", "104 27 411",
     "БА"},
    {"157н: 0 104 00 000, амортизация биологических ресурсов", "401 20 271", "104 37 411"},
    {"174н: 0 109 00 000, амортизация в себестоимости услуг", "109 60 271", "104 34 411"},
    {"157н: 0 101 00 000, выбытие: амортизация", "104 34 411", "101 34 410"},
    {"157н: 0 101 00 000, выбытие: остаточная стоимость", "401 10 172", "101 34 410"},
    {"157н: 0 209 00 000, недостача основных средств", "209 71 560", "401 10 172"},
    {"157н: 0 209 00 000, возмещение недостачи в кассу", "201 34 510", "209 71 660"},
    {"the program: внутреннее перемещение основных средств", "101 34 310", "101 34 310", "КБА",
     "90"},
    {"the program: внутреннее перемещение материальных запасов", "105 36 346", "105 36 346", "КБА",
     "90"},
    {"the program: перенос на другой вид финансового обеспечения", "304 06 832", "105 36 446"},
    {"the program: перенос на другой вид финансового обеспечения", "105 36 346", "304 06 731"},
    {"the program: перенос основных средств (выбытие амортизации)", "104 34 411", "304 06 731"},
    {"the program: перенос основных средств (прием)", "101 34 310", "304 06 732"},
    {"the program: перенос основных средств (прием амортизации)", "304 06 832", "104 34 411"},
    {"the program: внутриведомственная передача", "304 04 310", "101 34 410", "КБА", "61", "801"},
    // Inventories.
    {"157н: 0 105 00 000, поступление от поставщика", "105 34 344", "302 34 730"},
    {"157н: 0 105 00 000, через подотчетное лицо", "105 36 346", "208 34 660"},
    {"157н: 0 105 00 000, списание", "401 20 272", "105 33 443"},
    {"the program: списание материальных запасов для капитальных вложений", "401 20 272",
     "105 36 447"},
    {"the program: списание однократного применения", "401 20 272", "105 36 449"},
    {"the program: использование на собственные нужды", "105 32 347", "105 37 447"},
    {"174н: 0 109 00 000, материалы в себестоимости услуг", "109 60 272", "105 36 446"},
    {"157н: 0 209 00 000, недостача материальных запасов", "209 74 560", "401 10 172"},
    {"157н: 0 209 00 000, удержание недостачи из заработной платы", "302 11 830", "209 74 660"},
    {"157н: 0 401 20 000, утрата в результате чрезвычайных обстоятельств", "401 20 273",
     "105 34 444"},
    // Cash, bank, money documents.
    {"174н: 0 210 03 000, снятие наличных", "210 03 560", "201 11 610"},
    {"174н: 0 210 03 000, поступление в кассу", "201 34 510", "210 03 660"},
    {"162н: 0 210 03 000, получение наличных по чеку", "210 03 560", "304 05 211", "К"},
    {"174н: 0 201 20 000, доходы на счет в кредитной организации", "201 21 510", "205 31 660"},
    {"174н: 0 201 20 000, оплата со счета в кредитной организации", "302 26 830", "201 21 610"},
    {"157н: 0 201 35 000, поступление денежных документов", "201 35 510", "302 22 730"},
    {"157н: 0 201 35 000, выдача денежных документов под отчет", "208 22 560", "201 35 610"},
    // Salaries, taxes, contributions.
    {"157н: 0 302 00 000, начисление заработной платы", "401 20 211", "302 11 730"},
    {"157н: 0 303 00 000, страховые взносы по единому тарифу", "401 20 213", "303 15 731"},
    {"157н: 0 303 00 000, НДФЛ из заработной платы", "302 11 830", "303 01 731"},
    {"157н: 0 303 00 000, НДФЛ из пособия по временной нетрудоспособности", "302 66 830",
     "303 01 731"},
    {"157н: 0 302 00 000, пособие за счет работодателя", "401 20 266", "302 66 730"},
    {"157н: 0 208 00 000, невозвращенный аванс удержан из заработной платы", "302 11 830",
     "208 26 660"},
    {"157н: 0 304 02 000, депонирование заработной платы", "302 11 830", "304 02 737"},
    {"157н: 0 304 02 000, выплата депонированной заработной платы", "304 02 837", "201 34 610"},
    {"157н: 0 304 03 000, удержания из заработной платы", "302 11 830", "304 03 737"},
    {"174н: 0 302 00 000, перечисление заработной платы", "302 11 830", "201 11 610"},
    {"162н: 0 304 05 000, заработная плата через орган казначейства", "302 11 830", "304 05 211",
     "К"},
    {"157н: 0 303 00 000, зачет единого налогового платежа", "303 01 831", "303 14 731"},
    {"157н: 0 303 00 000, зачет единого налогового платежа", "303 15 831", "303 14 731"},
    {"157н: 0 303 00 000, перечисление единого налогового платежа", "303 14 831", "201 11 610"},
    {"174н: 0 303 00 000, НДС по платным услугам", "401 10 131", "303 04 731"},
    {"174н: 0 303 00 000, налог на имущество", "401 20 291", "303 12 731"},
    {"157н: 0 303 00 000, налоговые штрафы", "401 20 292", "303 05 731"},
    // Suppliers, advances, penalties.
    {"157н: 0 302 00 000, коммунальные услуги", "401 20 223", "302 23 730"},
    {"157н: 0 302 00 000, арендная плата", "401 20 224", "302 24 730"},
    {"157н: 0 302 00 000, страхование", "401 20 227", "302 27 730"},
    {"157н: 0 401 50 000, расходы будущих периодов", "401 50 226", "302 26 730"},
    {"157н: 0 401 50 000, списание расходов будущих периодов", "401 20 226", "401 50 226"},
    {"157н: 0 206 00 000, аванс поставщику", "206 26 560", "201 11 610"},
    {"157н: 0 206 00 000, зачет аванса", "302 26 830", "206 26 660"},
    {"157н: 0 206 00 000, возврат аванса поставщиком", "201 11 510", "206 26 660"},
    {"157н: 0 209 00 000, неустойка по контракту", "209 41 560", "401 10 141"},
    {"157н: 0 209 00 000, неустойка удержана из оплаты", "302 34 830", "209 41 660"},
    {"174н: 0 208 00 000, авансовый отчет", "401 20 226", "208 26 660"},
    // Income, cost of services, temporary disposal, the year's close.
    {"174н: 0 205 00 000, доходы от платных услуг", "205 31 560", "401 10 131"},
    {"174н: 0 205 00 000, субсидия на выполнение задания", "205 31 560", "401 40 131", "БА"},
    {"157н: 0 205 81 000, невыясненные поступления", "201 11 510", "205 81 660"},
    {"the program: начисление родительской платы", "205 81 560", "401 10 180"},
    {"the program: родительская плата в кассу", "201 34 510", "205 81 660"},
    {"the program: продукты в счет родительской платы", "105 32 340", "205 81 660"},
    {"174н: 0 109 00 000, себестоимость оказанных услуг", "401 10 131", "109 60 211"},
    {"174н: 0 109 00 000, распределение общехозяйственных расходов", "109 60 226", "109 80 226"},
    {"174н: 0 210 06 000, расчеты с учредителем", "210 06 560", "401 10 172", "БА"},
    {"157н: 0 304 01 000, средства во временное распоряжение", "201 11 510", "304 01 737"},
    {"157н: 0 304 01 000, возврат средств во временном распоряжении", "304 01 837", "201 11 610"},
    {"157н: 0 401 30 000, закрытие доходов года", "401 10 131", "401 30 000"},
    {"157н: 0 401 30 000, закрытие расходов года", "401 30 000", "401 20 211"},
    // Authorisation.
    {"174н: 0 506 00 000, право на принятие обязательств", "504 10 226", "506 10 226", "БА"},
    {"174н: 0 506 00 000, принятие обязательств", "506 10 226", "502 11 226", "БА"},
    {"174н: 0 507 00 000, утвержденный объем финансового обеспечения", "507 10 131", "504 10 131",
     "БА"},
    {"174н: 0 508 00 000, получено финансового обеспечения", "508 10 131", "507 10 131", "БА"},
    {"157н: 0 502 00 000, принятие денежных обязательств", "502 11 226", "502 12 226"},
    {"162н: 0 501 00 000, принятие обязательств в пределах лимитов", "501 13 226", "502 11 226",
     "К"},
    {"162н: 0 501 00 000, получены лимиты бюджетных обязательств", "501 15 211", "501 13 211", "К"},
};

// Entries that no kind may post: sides turned round, a pair the instructions do not know.
const Entry kImpossible[] = {
    {"expense straight from the account", "401 20 211", "201 11 610"},
    {"a disposal on the debit", "101 34 410", "401 10 172"},
    {"a settlement increased on the debit", "302 11 730", "401 20 211"},
    {"an inventory's decrease on the debit", "105 36 446", "302 34 730"},
    {"income against depreciation", "104 34 411", "401 10 131"},
    {"cash to cash", "201 34 510", "201 34 610"},
};

// The plan kinds of an organisation: "1" government (the default), "2" budgetary, "3"
// autonomous institutions.
struct Kind {
    // The letter is matched against the kinds of an entry, while plan is the value stored in the
    // organisation's parameter. The two must name the same kind, or entries would be tried on the
    // wrong chart.
    QChar letter;
    const char* plan;
};
// Government stands first for a reason: setKind stores nothing for plan 1, so it does not undo a 2
// or 3 stored earlier in the same test. Moved behind another kind, government would be tested
// under that kind's plan.
const Kind kKinds[] = {{u'К', "1"}, {u'Б', "2"}, {u'А', "3"}};

class DeliveredEntries : public test::ShellDatabase {
protected:
    // Changes the session for everything that follows in the test. For example, Б with 2026 sets
    // m_year to 2026 and stores 2 under the plan parameter; К with 2026 sets the year alone.
    void setKind(const Kind& kind, int year) {
        session->pub.m_year = year;
        // The default kind is what a new organisation has: nothing is stored for it.
        if (QLatin1String(kind.plan) != u"1") {
            const QString key = QStringLiteral("2011_plan_sch_");
            session->oadm.SelectParameter(key, true, true, QStringLiteral("1"));
            session->oadm.UpdateParameter(key, QString::fromLatin1(kind.plan), true, true);
        }
    }

    // Runs the check on an operation that has only its two accounts, the fixed vidb 2 and the
    // expense kind of the entry; other fields keep their defaults, as do the OpenFields. A new
    // OperationCheck is made for each entry, so no state of one check passes to the next. An empty
    // result means that the pair is kept without even a warning.
    std::vector<Finding> findings(const Entry& e) {
        Operation op;
        op.schd = QString::fromUtf8(e.debit);
        op.schk = QString::fromUtf8(e.credit);
        op.vidb = QStringLiteral("2");
        op.statan2 = QString::fromLatin1(e.transferKind);
        OperationCheck check(*db, session->pub, session->oerror, session->ui());
        return check.findings(op, OpenFields{}, QString::fromLatin1(e.koddok));
    }

    // Looks the account up under the year and kind now set. Callers compare the result with
    // kWrongAccount, which stands for an account that the chart of this kind does not have.
    QString accountName(const char* code) {
        return reference::accountName(*db, session->pub, session->oadm, QString::fromUtf8(code));
    }
};

TEST_F(DeliveredEntries, EveryCommonEntryIsKeptForEachKindItServes) {
    // A floor on the size of the table: the loops below would pass without checking anything if
    // the table were emptied.
    ASSERT_GE(std::size(kEntries), 60u);
    for (const Kind& kind : kKinds) {
        // The working year and the next.
        for (int year : {2026, 2027}) {
            setKind(kind, year);
            for (const Entry& e : kEntries) {
                // An entry for БА is thus checked four times, for two kinds in two years, and one
                // for КБА six times. Skipped kinds are not expected to refuse the pair; the charts
                // themselves are compared in EachKindSeesItsOwnChart.
                if (!QString::fromUtf8(e.kinds).contains(kind.letter)) {
                    continue;
                }
                // The year is filled in by a second call because the form of arg with several
                // arguments takes only strings; it replaces the one marker left, %5.
                const QString where =
                    QStringLiteral("%1 %2 / %3, kind %4, %5")
                        .arg(QString::fromUtf8(e.source), QString::fromUtf8(e.debit),
                             QString::fromUtf8(e.credit), kind.letter)
                        .arg(year);
                const auto found = findings(e);
                // Stricter than the test of refused entries: a mere warning fails here too.
                // Calling front() in the message is sound because the streamed part is evaluated
                // only when the expectation fails, that is, when there is a finding.
                EXPECT_TRUE(found.empty()) << where.toStdString() << ": test " << found.front().test
                                           << " " << found.front().message.toStdString();
                // Checked apart from the pair, so that a failure names the very account that the
                // kind's chart lacks.
                for (const char* account : {e.debit, e.credit}) {
                    EXPECT_NE(accountName(account), controls::kWrongAccount)
                        << where.toStdString() << ": " << account;
                }
            }
        }
    }
}

// Only the year is set here, so the pairs are checked under the plan kind that a new organisation
// has.
TEST_F(DeliveredEntries, WhatNoInstructionAllowsIsRefused) {
    session->pub.m_year = 2026;
    for (const Entry& e : kImpossible) {
        const auto found = findings(e);
        // Must stop the test, not just record a failure, since the next line reads the first
        // finding.
        ASSERT_FALSE(found.empty()) << e.source;
        // A finding is either a warning, which asks, or a refusal. The first one must be a
        // refusal; later ones are not looked at.
        EXPECT_FALSE(found.front().warning) << e.source;
    }
}

// Each kind sees its own chart: what belongs to another kind's plan alone is a wrong account.
TEST_F(DeliveredEntries, EachKindSeesItsOwnChart) {
    struct Case {
        const char* account;
        // Read in both directions: a listed kind must have the account and an unlisted one must
        // not. So 304 05 211 with К has to be found under plan 1 and be wrong under plans 2 and 3.
        const char* kinds;  // the kinds whose chart has it
    } cases[] = {
        {"101 34 310", "КБА"}, {"101 24 310", "БА"}, {"106 21 310", "БА"}, {"304 05 211", "К"},
        {"501 13 226", "К"},   {"506 10 226", "БА"}, {"210 06 560", "БА"}, {"205 52 560", "БА"},
        {"303 15 731", "КБА"}, {"004", "КБА"},       {"009", "КБА"},       {"401 30 000", "КБА"},
    };
    for (const Kind& kind : kKinds) {
        setKind(kind, 2026);
        for (const auto& c : cases) {
            const bool has = QString::fromUtf8(c.kinds).contains(kind.letter);
            // Comparing two truth values lets one line fail both for an account that is missing
            // and for one that a kind should not see.
            EXPECT_EQ(accountName(c.account) != controls::kWrongAccount, has)
                << c.account << " kind " << kind.plan;
        }
    }
}

// Cash goes through the desk under the budget codes of the payment: a receipt into the desk
// from the Treasury account, the bank account or the cheque account opens the expense
// classification and takes the default subdivision's codes as the issue from the desk does,
// so that the cash journal's balance of the desk nets under one code.
TEST_F(DeliveredEntries, TheCashDeskTakesTheBudgetCodesInBothDirections) {
    // Debit first, then credit. The first six pairs take the desk, 201 34, against 201 11, 201 21
    // and 210 03, once as receipt and once as issue; the last two are issues to 208 12 and 302 11.
    // Every pair has the desk on exactly one side.
    const char* const pairs[][2] = {
        {"201 34 510", "201 11 610"}, {"201 11 510", "201 34 610"}, {"201 34 510", "201 21 610"},
        {"201 21 510", "201 34 610"}, {"201 34 510", "210 03 660"}, {"210 03 560", "201 34 610"},
        {"208 12 560", "201 34 610"}, {"302 11 830", "201 34 610"},
    };
    // The subdivision whose codes both sides of the desk take.
    ASSERT_TRUE(db->insert(u"sprpodrb", {{"c_org", session->pub.m_kodorg},
                                         {"fl_year", 2026},
                                         {"kod", "0702000001"},
                                         {"fl_def", true}}));
    for (const Kind& kind : kKinds) {
        // The year has to be that of the subdivision inserted above, 2026, because its row is
        // stored for that year.
        setKind(kind, 2026);
        // Made after setKind and anew for each kind, so that nothing read under the previous kind
        // can be carried over.
        PairRules rules(*db, session->pub, session->oerror, session->oorg);
        for (const auto& pair : pairs) {
            // A fresh panel for each pair: flags or a subdivision left from the pair before would
            // let the checks below pass without the rules having set them.
            PairPanel p;
            p.d = QString::fromUtf8(pair[0]);
            p.k = QString::fromUtf8(pair[1]);
            // The rules work on the panel as it stands, so both accounts and their trimmed
            // defaults are put in before the refresh.
            p.vD = session->oorg.Get_andop_def(p.d).trimmed();
            p.vK = session->oorg.Get_andop_def(p.k).trimmed();
            // The three checks after it read what this call leaves in the panel, so they mean
            // nothing if it fails.
            ASSERT_TRUE(rules.kor_sch_refresh(p)) << pair[0] << " / " << pair[1];
            EXPECT_TRUE(p.expenseOpen) << pair[0] << " / " << pair[1] << " kind " << kind.plan;
            // Looked at together with the code itself: the flag tells that the subdivision came
            // from the default, the next line that it is the one inserted above.
            EXPECT_TRUE(p.subdivisionDefaulted) << pair[0] << " / " << pair[1];
            EXPECT_EQ(p.podrazd.trimmed(), "0702000001") << pair[0] << " / " << pair[1];
        }
    }
}

}  // namespace

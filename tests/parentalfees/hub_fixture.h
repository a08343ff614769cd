#pragma once

// One small kindergarten for the hub's tests: organisation 5 with the group "Солнышко" (1),
// the empty group "Пустая" (2) and "Звёздочка" (3); children with stays in March 2024, one
// of them twice; the tariffs of group 1; headers of March dated its first and its last day,
// and of April; two children moved together from group 1 to group 3; accrual lines of two
// groups. A child and a group of organisation 6 stay out of every list.

#include "parentalfees/hub/computed_rows.h"
#include "parentalfees/hub/form_rod_plata_slovar.h"
#include "shell/shell_fixture.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"

#include <map>

namespace vorn::test {

class HubFixture : public ShellFixture {
protected:
    using Hub = parentalfees::form_rod_plata_slovar;

    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO RP_GrafRab (ID, Name, D_PN) VALUES (1, 'Пятидневка', 10);
            INSERT INTO RP_Lgot (ID, Name, Kof) VALUES (1, 'Полная', 1), (2, 'Треть', 0.3333);
            INSERT INTO RP_Grup (ID, Name, ID_Org, ID_GrafRab, Group_Num) VALUES
                (1, 'Солнышко', 5, 1, '01'), (2, 'Пустая', 5, 1, '02'),
                (3, 'Звёздочка', 5, 1, '03'), (4, 'Чужая', 6, 1, '01');
            INSERT INTO RP_Deti (ID, NameF, NameN, NameO, NameRod, ID_Org, Sch) VALUES
                (1, 'Иванов', 'Пётр', 'Ильич', 'Иванова М.', 5, '002'),
                (2, 'Петрова', 'Анна', '', 'Петров И.', 5, '001'),
                (3, 'Сидоров', 'Олег', '', 'Сидорова Е.', 5, '003'),
                (4, 'Чужой', 'Сын', '', 'Чужая', 6, '004');
            INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup, ID_Lgota) VALUES
                (1, '2024-01-10', '2024-03-10', 1, 1, 1),
                (2, '2024-03-20', '', 1, 1, 2),
                (3, '2024-01-10', '', 2, 1, 1),
                (4, '2024-01-10', '2024-02-29', 3, 1, 1),
                (5, '2024-01-10', '', 4, 4, 1);
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data) VALUES
                (0, 1, 1, -150, '');
            INSERT INTO RP_Tarif (ID, ID_Grup, Date, Summa, Tip) VALUES
                (1, 1, '2024-01-01', 2000, 'м'), (2, 1, '2024-03-01', 30000, 'И');
            INSERT INTO RP_Posech (ID, ID_Grup, Date) VALUES (1, 1, '2024-03-01'),
                (2, 3, '2024-03-31'), (3, 1, '2024-04-01'), (4, 4, '2024-03-01');
            INSERT INTO RP_Nachisl (ID, ID_Grup, Date, ID_Provodka) VALUES
                (1, 1, '2024-03-01', 77), (2, 3, '2024-03-31', -1), (3, 1, '2024-02-01', -1),
                (4, 3, '2024-03-01', -1);
            INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Kof, Summa, DateKor) VALUES
                (1, 1, 1, 1, 1500, ''), (2, 1, 2, 0.3333, 500, ''), (3, 3, 1, 1, 1400, ''),
                (4, 4, 3, 1, 900, ''), (5, 1, 1, 1, -100, '2024-03-05');
            INSERT INTO RP_Viplate (ID, ID_Grup, Data) VALUES (1, 1, '2024-03-01'),
                (2, 3, '2024-03-31'), (3, 3, '2024-04-01');
            INSERT INTO RP_ViplateList (ID_Viplate, ID_Deti, ID_Nachisl, Summa, Data, Tip) VALUES
                (1, 2, -1, 300, '2024-03-05', ''), (1, 1, 44, 200, '2024-03-04', 'с');
            INSERT INTO RP_Transfer (ID, ID_Deti, Summa, DateIn, ID_GrupIn, DateOut, ID_GrupOut,
                                     ID_Org) VALUES
                (1, 1, 100, '2024-03-31', 1, '2024-04-01', 3, 5),
                (2, 2, 50, '2024-03-31', 1, '2024-04-01', 3, 5),
                (3, 3, 0, '2024-02-29', 1, '2024-03-01', 3, 5),
                (4, 4, 10, '2024-03-31', 4, '2024-04-01', 4, 6);
        )"));
    }

    Hub::Services services() {
        Hub::Services s;
        s.workDate = [this] { return workDate; };
        s.formaOplaty = [this] { return formaOplaty; };
        s.formBuilt = [this](const QString& f) { return built.count(f) > 0; };
        s.openForm = [this](const QString& f, const QVariantList& args) -> std::optional<int> {
            opened.push_back({f, args});
            auto it = built.find(f);
            return it == built.end() ? std::nullopt : std::optional<int>(it->second);
        };
        return s;
    }

    // The same with the rows of the computed registers and the fee service's deletion test.
    Hub::Services services(parentalfees::ComputedRows& rows, shell::ParentalFees& fees) {
        Hub::Services s = services();
        s.computedRows = [&rows](parentalfees::Source src, const panels::PanelRow& row1,
                                 const parentalfees::Month& m) { return rows.rows(src, row1, m); };
        s.releaseRows = [&rows](parentalfees::Source src) { rows.release(src); };
        s.fees = &fees;
        return s;
    }

    // A column of a panel's rows, as text.
    QStringList column(Hub& hub, Hub::Panel p, const QString& field) {
        QStringList out;
        auto& model = hub.panel(p).model();
        for (int r = 0; r < model.rowCount(); ++r) {
            out << model.value(r, field).text();
        }
        return out;
    }

    QDate workDate{2024, 3, 15};
    QString formaOplaty = QStringLiteral("0");
    // The forms built, each with the key it answers.
    std::map<QString, int> built;
    std::vector<std::pair<QString, QVariantList>> opened;
    ScriptedAnswers answers;
    FakeWindows windows;
    panels::ad_main_functions f{*db, vars, windows};
};

}  // namespace vorn::test

#pragma once

// What the grids' tests share: a database with the system's tables and a host's cursor of
// a small journal of documents, with quotes, wildcards and Cyrillic text in its names, a
// negative amount and a total row.

#include "shell/shell_fixture.h"
#include "ui/grids/cls_grid_form.h"

#include <QString>

#include <memory>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::test {

struct JournalRow {
    int c_tab;
    const char* numdok;
    const char* datdok;
    const char* im;
    double summa;
    int itog;             // the total row
    const char* dat_txt;  // the text twin of datdok
};

inline const std::vector<JournalRow>& journalRows() {
    static const std::vector<JournalRow> rows = {
        {1, "3", "2024-01-15", "Иванов Иван", 1500.0, 0, "15.01.2024"},
        {2, "1", "2024-01-10", "ООО \"Ромашка\"", -200.5, 0, "10.01.2024"},
        {3, "2", "2024-02-01", "O'Brien & Co", 0.0, 0, "01.02.2024"},
        {4, "5", "2024-01-15", "иванова мария", 320.25, 0, "15.01.2024"},
        {5, "4", "2024-03-05", "100% предоплата_2", 75.0, 0, "05.03.2024"},
        {6, "", "", "Итого", 1694.75, 1, ""},
    };
    return rows;
}

class GridFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(
            db->exec(u"CREATE TEMP TABLE host (c_tab INTEGER, numdok TEXT, datdok TEXT, im TEXT, "
                     u"summa REAL, itog INTEGER, fl_sel INTEGER, dat_txt TEXT)"));
        for (const auto& r : journalRows()) {
            ASSERT_TRUE(db->exec(u"INSERT INTO host VALUES (?, ?, ?, ?, ?, ?, 0, ?)",
                                 {r.c_tab, r.numdok, r.datdok, r.im, r.summa, r.itog, r.dat_txt}));
        }
        grid = std::make_unique<grids::GridFormState>(*db, admParameters,
                                                      db->nextCursorName("tmpCls_grid_"));
        grid->SaveTable = "host";
        grid->SaveKeyField = "c_tab";
    }

    // The journal's usual description: number, date, name and amount.
    static grids::GridDescription journal() {
        grids::GridDescription d(4);
        d[0] = grids::GridColumn::fromCells({"numdok", "Номер", "40", "numdok", "1"});
        d[1] = grids::GridColumn::fromCells({"datdok", "Дата", "70", "datdok,numdok", "", "", "",
                                             "", "", "", "", "", "", "", "", "", "dat_txt"});
        d[2] = grids::GridColumn::fromCells({"im", "Наименование", "", "im", "1"});
        d[3] = grids::GridColumn::fromCells(
            {"summa", "Сумма", "90", "summa desc", "", "", "1", "Z", "9 999 999.99", "1"});
        return d;
    }

    void loadJournal() {
        grid->save_array(journal());
        ASSERT_TRUE(grid->load_table());
    }

    // The key of every row the grid shows, in its order.
    std::vector<int> shownKeys() {
        std::vector<int> out;
        for (int r = 0; r < grid->model().rowCount(); ++r) {
            out.push_back(int(grid->model().value(r, "c_tab").integer()));
        }
        return out;
    }

    int currentKey() {
        const int r = grid->currentRow();
        return r < 0 ? 0 : int(grid->model().value(r, "c_tab").integer());
    }

    std::unique_ptr<grids::GridFormState> grid;
};

}  // namespace vorn::test

/*
 * Builds the settings with which the account, analytics, classification and department pickers
 * show their lists: table, fields, order, caption and options. No query runs here; the functions
 * only fill and return structures. Most table names come from PublicVars, so they must be set
 * there before a book is built.
 */
#include "ui/controls/picker_books.h"

namespace vorn::controls {

CodeBook accountBook(const shell::PublicVars& vars) {
    CodeBook b;
    b.save_padr = false;
    b.save_field1 = QStringLiteral("sch");
    b.save_field2 = QStringLiteral("imsch");
    b.save_table = vars.m_gl_schetab;
    b.save_order = QStringLiteral("sch");
    b.save_nomodify = true;
    b.save_caption = QStringLiteral(" План счетов");
    // The year is bound when the book is built, so a book kept across a change of m_year still
    // lists the old year. The classification and department books set save_year instead of
    // carrying a condition.
    b.save_where = {QStringLiteral("fl_year = ?"), {vars.m_year}};
    return b;
}

CodeBook analyticsBook() {
    CodeBook b;
    b.save_field1 = QStringLiteral("kodan");
    b.save_field2 = QStringLiteral("im");
    b.save_table = kItemCursor;
    // Sorted by name, where the other books here sort by code.
    b.save_order = QStringLiteral("im");
    b.save_nomodify = false;
    b.save_lenghtkod = QStringLiteral("10");
    b.save_lenghtim = QStringLiteral("60");
    b.save_caption = QStringLiteral(" Аналитика");
    return b;
}

// save_nomodify is left at the CodeBook default here, while the other books set it explicitly.
CodeBook analyticKindBook(const shell::PublicVars& vars) {
    CodeBook b;
    b.save_field1 = QStringLiteral("kod");
    b.save_field2 = QStringLiteral("im");
    b.save_table = vars.m_gl_spanalb;
    b.save_order = QStringLiteral("kod");
    b.save_caption = QStringLiteral(" Группа Аналитических кодов");
    b.save_c_org = true;
    return b;
}

// Each part supplies one row of what differs, and the shared settings are applied once below. For
// ExpenseKind that gives the table from m_gl_tsp13, "vrash" as both code field and order, "999" as
// both masks and a length of "3".
ClassificationPicker classificationPicker(Classification part, const shell::PublicVars& vars) {
    struct Row {
        QString table, field, boxMask, windowMask, length, caption, label, stored;
    };
    // Rows are filled by position and all eight fields are strings, so two swapped values would
    // still compile. A new part needs its values in exactly the order of the struct.
    const Row row = [&]() -> Row {
        switch (part) {
            case Classification::Section:
                return {
                    vars.m_gl_tsp1n, "razdel", "9999",
                    "9999",          "4",      " Разделы (Функциональная классификация расходов)",
                    "ФКР:",          "tsp1n"};
            case Classification::TargetArticle:
                // The code length is taken from m_size_cstat and not fixed here, and both masks
                // stay empty.
                return {vars.m_gl_tsp12,
                        "cstat",
                        {},
                        {},
                        QString::number(vars.m_size_cstat),
                        " Целевые статьи расходов",
                        "КЦСР:",
                        "tsp12"};
            case Classification::ExpenseKind:
                return {vars.m_gl_tsp13,  "vrash", "999",  "999", "3",
                        " Виды расходов", "КВР:",  "tsp13"};
            case Classification::EconomicArticle:
                return {vars.m_gl_tsp14,
                        "stat",
                        {},
                        {},
                        "3",
                        " Статьи (Экономическая классификация расходов)",
                        "ЭКР:",
                        "tsp14"};
            case Classification::Kosgu:
                // Never cached: the operation codes are read from their table itself.
                return {"tspgs", "vop", "999", {}, "3", " КОСГУ", "Косгу:", "tspgs"};
        }
        // Reached only for a value outside the cases above; the picker then gets an empty table
        // and field.
        return {};
    }();
    ClassificationPicker p;
    CodeBook& b = p.book;
    b.save_table = row.table;
    b.save_field1 = row.field;
    b.save_field2 = QStringLiteral("im");
    b.save_field3 = QStringLiteral("fl_itog");
    b.save_order = row.field;
    // The two masks are separate settings: this one goes into the book, while boxMask goes to the
    // picker. Kosgu has "999" for the box and none here.
    b.save_maskkod = row.windowMask;
    b.save_lenghtkod = row.length;
    b.save_caption = row.caption;
    b.save_nomodify = false;
    b.save_ret_urn = true;
    b.save_year = true;
    p.boxMask = row.boxMask;
    // This is the short label such as "КВР:"; the window's title is in save_caption.
    p.caption = row.label;
    // The fixed table name, kept beside save_table because the name from PublicVars may differ
    // from it. For Kosgu both are "tspgs".
    p.storedTable = row.stored;
    return p;
}

// Shares the ret_urn and year options with the classification books, but names no fl_itog field
// and sets no mask.
CodeBook departmentBook(const shell::PublicVars& vars) {
    CodeBook b;
    b.save_field1 = QStringLiteral("ved");
    b.save_field2 = QStringLiteral("im");
    b.save_table = vars.m_gl_tsp11;
    b.save_order = QStringLiteral("ved");
    b.save_caption = QStringLiteral(" Бюджетные ведомства");
    b.save_nomodify = false;
    b.save_lenghtkod = QStringLiteral("3");
    b.save_ret_urn = true;
    b.save_year = true;
    return b;
}

}  // namespace vorn::controls

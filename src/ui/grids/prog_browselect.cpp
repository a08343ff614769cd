#include "ui/grids/prog_browselect.h"

namespace vorn::grids {

std::optional<controls::RecordBook> prog_browselect_book(const QString& table) {
    if (table.compare(QLatin1String("table_razdel3mui"), Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    controls::RecordBook b;
    b.save_caption = QStringLiteral(" Сведения о Муниципальных учреждениях");
    b.save_table = QStringLiteral("table_razdel3mui");
    b.save_fieldim = QStringLiteral("im");
    b.save_order = QStringLiteral("im");
    // The institutions of the organisation at work only.
    b.save_c_org = true;
    b.save_width = 830;
    b.save_heigh = 450;
    b.save_value = 0;
    b.save_array({
        {"c_tab", "", "0", "", "0", ""},
        {"im", "Наименование", "300", "im", "1", ""},
        {"regnum", "Рег. номер", "100", "regnum,im", "1", ""},
        {"regdate", "Дата рег.", "70", "regdate,im", "0", ""},
        {"adress", "Адрес", "250", "adress,im", "1", ""},
        {"chisl", "Численность", "70", "chisl,im", "0", ""},
    });
    return b;
}

}  // namespace vorn::grids

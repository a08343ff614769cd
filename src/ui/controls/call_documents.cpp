#include "ui/controls/call_documents.h"

namespace vorn::controls {

namespace {

const QString kByDocument = QStringLiteral(", datdok, koddok, numdok");
const QString kAccount = QStringLiteral("999 XX XXX");

SelectColumn col(const char* field, const char* caption, int width, const QString& order,
                 bool search = false, const QString& mask = {}) {
    return {QString::fromUtf8(field), QString::fromUtf8(caption), width, order, search, mask};
}
// A column that sorts by itself and then by the document.
SelectColumn byDoc(const char* field, const char* caption, int width, const QString& mask = {}) {
    return col(field, caption, width, QString::fromUtf8(field) + kByDocument, true, mask);
}

// Rows 1 to 21 of the operations' set; the set with analytics reuses them.
SelectColumns operations() {
    return {
        col("counter", "", 0, {}),
        col("datdok", "Дата", 48, QStringLiteral("datdok, koddok, numdok")),
        col("koddok", "Код", 22, QStringLiteral("koddok, datdok, numdok"), true),
        col("numdok", "Номер", 44, QStringLiteral("numdok, koddok, datdok"), true),
        col("sumop", "Сумма", 74, QStringLiteral("sumop")),
        col("vidb", "ВБ", 15, QStringLiteral("vidb") + kByDocument),
        col("schd", "Дебет", 70, QStringLiteral("schd, schk, vidb") + kByDocument, true, kAccount),
        col("schk", "Кредит", 70, QStringLiteral("schk, schd, vidb") + kByDocument, true, kAccount),
        byDoc("soder", "Содержание", 170),
        byDoc("podrazd", "Подразд-е", 66, QStringLiteral("9999999999")),
        byDoc("razdel", "Раздел", 38, QStringLiteral("9999")),
        byDoc("stat", "ЭКР", 30, QStringLiteral("999")),
        byDoc("cstat", "Ц.стат.", 54),
        byDoc("vrash", "Вид Р.", 30, QStringLiteral("999")),
        byDoc("meanstype", "Тип Ср-в", 70),
        byDoc("koran", "Кор.Ан.1", 70),
        byDoc("koran2", "Кор.Ан.2", 70),
        byDoc("koran3", "Кор.Ан.3", 70),
        byDoc("statan", "Ан.ст.1", 50),
        byDoc("statan2", "Ан.ст.2", 50),
        byDoc("statan3", "Ан.ст.3", 50),
    };
}

SelectColumns materialLines() {
    const SelectColumns op = operations();
    return {
        col("id", "", 0, {}),
        op[1],
        op[2],
        col("numdok", "Номер", 56, QStringLiteral("numdok, koddok, datdok"), true),
        col("kodmat", "код мат.", 75, QStringLiteral("dv.kodmat, dv.kodxr, dv.kodmol, d.datdok"),
            true),
        col("immat", "наименование", 120, QStringLiteral("immat, imxr, immol, datdok"), true),
        col("kolm", "кол-во", 60, QStringLiteral("kolm")),
        col("summ", "сумма", 74, QStringLiteral("summ")),
        col("imop", "опер.", 42, QStringLiteral("imop, dv.kodmat, dv.kodxr, dv.kodmol, datdok")),
        col("kodxr", "код", 30, QStringLiteral("dv.kodxr, dv.kodmol, dv.kodmat, imop, datdok"),
            true),
        col("imxr", "склад", 100, QStringLiteral("imxr, immol, immat, imop, datdok"), true),
        col("kodmol", "код", 30, QStringLiteral("dv.kodmol, dv.kodxr, dv.kodmat, imop, datdok"),
            true),
        col("immol", "МОЛ", 100, QStringLiteral("immol, imxr, immat, imop, datdok"), true),
        op[4],
        op[5],
        op[6],
        op[7],
        op[8],
        col("podrazd", "Подразд-е", 66, QStringLiteral("o.podrazd") + kByDocument, true,
            QStringLiteral("9999999999")),
        op[15],
        op[16],
        op[17],
        op[14],
    };
}

SelectColumns withAnalytics() {
    const SelectColumns op = operations();
    SelectColumns s(op.begin(), op.begin() + 7);
    s.push_back(col("kspad", "Ан", 18, QStringLiteral("kspad, kodad, schd, schk"), true,
                    QStringLiteral("99")));
    s.push_back(col("kodad", "код", 30, QStringLiteral("kodad, schd, schk"), true));
    s.push_back(op[7]);
    s.push_back(col("kspak", "Ан", 18, QStringLiteral("kspak, kodak, schk, schd"), true,
                    QStringLiteral("99")));
    s.push_back(col("kodak", "код", 30, QStringLiteral("kodak, schk, schd"), true));
    s.insert(s.end(), op.begin() + 8, op.begin() + 14);
    s.push_back(col("andopd", "Ан", 16, QStringLiteral("andopd, kodandopd, schd, schk"), true,
                    QStringLiteral("9")));
    s.push_back(col("kodandopd", "код", 150, QStringLiteral("kodandopd, schd, schk"), true));
    s.push_back(col("andopk", "Ан", 16, QStringLiteral("andopk, kodandopk, schk, schd"), true,
                    QStringLiteral("9")));
    s.push_back(col("kodandopk", "код", 150, QStringLiteral("kodandopk, schk, schd"), true));
    s.insert(s.end(), op.begin() + 14, op.end());
    return s;
}

bool isVariant(const QString& v, const char* which) {
    return v == QLatin1String(which);
}

}  // namespace

const SelectColumns& call_documents::columnSet(const QString& variant) {
    static const SelectColumns one = operations();
    static const SelectColumns two = materialLines();
    static const SelectColumns three = withAnalytics();
    static const SelectColumns none;
    return isVariant(variant, "1")   ? one
           : isVariant(variant, "2") ? two
           : isVariant(variant, "3") ? three
                                     : none;
}

QString call_documents::columnSetsListing() {
    QString out;
    for (const char* v : {"1", "2", "3"}) {
        out += QStringLiteral("variant %1\n").arg(QLatin1String(v));
        int n = 0;
        for (const SelectColumn& c : columnSet(QLatin1String(v))) {
            out += QStringLiteral("%1|%2|%3|%4|%5|%6|%7\n")
                       .arg(++n)
                       .arg(c.field, c.caption)
                       .arg(c.width)
                       .arg(c.order, c.search ? QStringLiteral("1") : QString(), c.mask);
        }
    }
    return out;
}

call_documents::call_documents(RecordLookup& window) : window_(window) {
    Init();
}

void call_documents::Init() {
    save_caption = QStringLiteral(" Расшифровка по документам");
    save_keyfield = QStringLiteral("counter");
    save_value = 0;
    save_fieldim = QStringLiteral("soder");
    save_table.clear();
    save_where = {};
    save_order.clear();
    save_sql.clear();
    save_sqlArgs.clear();
    save_editformname = QStringLiteral("form_enteroper");
    save_fielddef.clear();
    save_fielditog = {};
    save_fieldsel = {};
    save_c_org = false;
    save_var1 = false;
    save_var2 = false;
    save_var3 = false;
    fill_array(QStringLiteral("1"));
}

void call_documents::fill_array(const QString& variant) {
    save_reporttype = variant;
    const SelectColumns& set = columnSet(variant);
    if (set.empty()) {
        return;
    }
    save_sumcol = isVariant(variant, "2") ? QStringLiteral("summ") : QStringLiteral("sumop");
    SelectColumns arr_for_select = set;
    save_array(std::move(arr_for_select));
}

void call_documents::save_array(SelectColumns&& columns) {
    array_cursor = std::move(columns);
    columns.clear();
}

RecordLookupRequest call_documents::request(int top, int left) const {
    return RecordWindowSettings::request(save_caption, array_cursor, top, left);
}

void call_documents::call_form(int top, int left) {
    shell::XValue m_return_value = false;
    if (auto key = window_.choose(request(top, left))) {
        m_return_value = fromKey(*key);
    }
    // A cancelled window, or a row whose key is empty or 0, leaves the host's preset.
    if (!m_return_value.isEmpty()) {
        save_value = m_return_value;
    }
}

}  // namespace vorn::controls

#include "materials/inventories/form_simpleobor_set_view.h"

#include "shell/services/workstation_settings.h"

namespace vorn::materials::inventories {

namespace {

using Key = form_simpleobor_set_view::Key;
constexpr auto kCheck = form_simpleobor_set_view::Control::check;
constexpr auto kOptions = form_simpleobor_set_view::Control::options;

const QString kItemCode = QStringLiteral("  Код Основного средства");
const QString kInventoryNumber = QStringLiteral("  Инвентарный номер ОС");
const QString kBalanceValue = QStringLiteral("  по балансовой стоимости");
const QString kResidualValue = QStringLiteral("  по остаточной стоимости");
const QString kNames = QStringLiteral("Наим. Склада и МОЛ по каждой строке");
const QString kKindColumn = QStringLiteral("Колонка Вида Бюджета");
const QString kYearStart = QStringLiteral("Остатки на начало года");

Key check(const char* key, int container, const char* control, const QString& caption,
          const char* byDefault) {
    return {key, container, control, kCheck, {caption}, {}, byDefault};
}
Key options(const char* key, int container, const char* control, const QString& first,
            const QString& second, const char* byDefault) {
    return {key,      container,       control,
            kOptions, {first, second}, {QStringLiteral("0"), QStringLiteral("1")},
            byDefault};
}

// The integer value of a stored text as the settings have always read it: the leading
// number after any blanks, 0 when there is none.
int leadingInteger(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i].isSpace()) {
        ++i;
    }
    const int start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        ++i;
    }
    while (i < text.size() && text[i].isDigit()) {
        ++i;
    }
    bool ok = false;
    const int v = text.mid(start, i - start).toInt(&ok);
    return ok ? v : 0;
}

}  // namespace

const std::vector<Key>& form_simpleobor_set_view::keys() {
    static const std::vector<Key> table = [] {
        std::vector<Key> t;
        t.push_back(options("ob_var1_kod", 1, "optVar1_kod", kItemCode, kInventoryNumber, "0"));
        t.push_back(options("ob_var3_ved", 3, "optVar3_ved",
                            QStringLiteral("  Оборотная Ведомость"),
                            QStringLiteral("  Инвентарная Ведомость"), "1"));
        t.push_back(options("ob_var3_kod", 3, "optVar3_kod", kItemCode, kInventoryNumber, "0"));
        t.push_back(options("ob_var3_sum", 3, "optVar3_Sum", kBalanceValue, kResidualValue, "0"));
        t.push_back(check("ob_var3_kol", 3, "chkVar3_kol", QStringLiteral("Количество"), "0"));
        t.push_back(check("ob_var3_ost", 3, "chkVar3_ost", QStringLiteral("Остатки на 1-е"), "0"));
        t.push_back(check("ob_var3_allstr", 3, "chkVar3_allstr", kNames, "0"));
        t.push_back(check("ob_var3_vidb", 3, "chkVar3_vidb", kKindColumn, "1"));
        t.push_back(options("ob_var4_kod", 4, "optVar4_kod", kItemCode, kInventoryNumber, "0"));
        t.push_back(
            check("ob_var4_kol", 4, "chkVar4_kol", QStringLiteral("Колонки количества"), "0"));
        t.push_back(options("ob_var4_sum", 4, "optVar4_Sum", kBalanceValue, kResidualValue, "0"));
        t.push_back(check("ob_var5_ost", 5, "chkVar5_ost", kYearStart, "0"));
        t.push_back(
            check("ob_var5_cena", 5, "chkVar5_cena", QStringLiteral("Цена за еденицу"), "0"));
        t.push_back(check("ob_var5_allstr", 5, "chkVar5_allstr", kNames, "0"));
        t.push_back(check("ob_var5_vidb", 5, "chkVar5_vidb", kKindColumn, "1"));
        t.push_back(check("ob_var5_grmat", 5, "chkVar5_grmat",
                          QStringLiteral("Колонка Группы материалов"), "0"));
        t.push_back(check("1mm_var6_ost", 6, "chkVar6_ost", kYearStart, "0"));
        t.push_back(check("1mm_var6_assig", 6, "chkVar6_assig",
                          QStringLiteral("Ассигнования Годовые"), "0"));
        t.push_back(check("1mm_var6_30404", 6, "chkVar6_30404",
                          QStringLiteral("Финансирование с 30404"), "0"));
        t.push_back(check("1mm_var6_40220", 6, "chkVar6_40220",
                          QStringLiteral("Финансирование с 40220"), "1"));
        t.push_back(
            check("1mm_var6_031", 6, "chkVar6_031", QStringLiteral("Финансирование с 031"), "1"));
        t.push_back(check("1mm_var6_vsego", 6, "chkVar6_vsego",
                          QStringLiteral("Колонка Всего (у каждого блока)"), "0"));
        t.push_back(check("1mm_var6_ispol", 6, "chkVar6_ispol",
                          QStringLiteral("Колонки \"Исполняемость\""), "0"));
        t.push_back(check("1mm_var6_fakt", 6, "chkVar6_fakt",
                          QStringLiteral("Колонки Фактических расходов"), "0"));
        t.push_back(options("1mm_var6_ved", 6, "optVar6_ved", QStringLiteral("  По разделам (ФКР)"),
                            QStringLiteral("  По статьям (ЭКР)"), "0"));
        t.push_back({"5mm_var7_ved",
                     7,
                     "optVar7_ved",
                     kOptions,
                     {QStringLiteral("  По коду дохода"), QStringLiteral("  По коду адм-ра (ППП)"),
                      QStringLiteral("  По организации")},
                     {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                     "1"});
        return t;
    }();
    return table;
}

const Key* form_simpleobor_set_view::find(const QString& key) {
    for (const Key& k : keys()) {
        if (key == QLatin1String(k.key)) {
            return &k;
        }
    }
    return nullptr;
}

QString form_simpleobor_set_view::keysListing() {
    QString out;
    for (const Key& k : keys()) {
        out += QStringLiteral("%1 contVar%2 %3 default %4:")
                   .arg(QLatin1String(k.key))
                   .arg(k.container)
                   .arg(QLatin1String(k.control), QLatin1String(k.byDefault));
        if (k.kind == Control::check) {
            out += QStringLiteral(" [x] \"%1\"").arg(k.captions.front());
        } else {
            for (int i = 0; i < k.captions.size(); ++i) {
                out += QStringLiteral(" (%1) \"%2\"").arg(k.values[i], k.captions[i]);
            }
        }
        out += u'\n';
    }
    return out;
}

const QStringList& form_simpleobor_set_view::variant2Captions() {
    static const QStringList captions{QStringLiteral("Документы \"этого\" компьютера"),
                                      QStringLiteral("Сумма по Документу"),
                                      QStringLiteral("Контрагент"),
                                      QStringLiteral("Компьютер"),
                                      QStringLiteral("Дата заведения"),
                                      QStringLiteral("Дата изменения"),
                                      QStringLiteral("в 1-ну колонку")};
    return captions;
}

QString form_simpleobor_set_view::optionsLabel(const char* control) {
    const QLatin1String c(control);
    if (c == QLatin1String("optVar1_kod") || c == QLatin1String("optVar4_kod")) {
        return QStringLiteral("Первая колонка:");
    }
    if (c == QLatin1String("optVar4_Sum")) {
        return QStringLiteral("Колонки сумм:");
    }
    return {};
}

int form_simpleobor_set_view::variant(std::optional<int> lVar) {
    // The callers pass 1 to 7; anything else shows the container of the default.
    return lVar && *lVar >= 1 && *lVar <= 7 ? *lVar : kDefaultVariant;
}

std::optional<QPoint> form_simpleobor_set_view::place(int lLeft, std::optional<int> lTop,
                                                      QSize dialog, QSize mainWindow) {
    if (!lTop) {
        return std::nullopt;
    }
    int left = std::max(lLeft, 0);
    int top = std::max(*lTop, 0);
    if (left != 0 && left + dialog.width() > mainWindow.width()) {
        left = mainWindow.width() - dialog.width() - 7;
    }
    if (top != 0 && top + dialog.height() > mainWindow.height()) {
        top = mainWindow.height() - dialog.height() - 26;
    }
    return QPoint(left, top);
}

form_simpleobor_set_view::form_simpleobor_set_view(shell::WorkstationSettings& settings)
    : settings_(settings) {}

void form_simpleobor_set_view::Init() {
    for (const Key& k : keys()) {
        const QString name = QLatin1String(k.key);
        const QString stored =
            settings_.SelectParameterLocSet(name, 0, 0, QLatin1String(k.byDefault));
        QString normal;
        if (k.kind == Control::check) {
            normal = leadingInteger(stored) == 1 ? QStringLiteral("1") : QStringLiteral("0");
        } else if (k.values.size() == 2) {
            normal = stored.trimmed() == u"0" ? QStringLiteral("0") : QStringLiteral("1");
        } else {
            // The three-way choice stands on the button its number gives; a number that names
            // no button opens on the default.
            const QString n = QString::number(leadingInteger(stored));
            normal = k.values.contains(n) ? n : QLatin1String(k.byDefault);
        }
        values_[name] = normal;
        settings_.UpdateParameterLocSet(name, normal);
    }
}

QString form_simpleobor_set_view::value(const QString& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? QString() : it->second;
}

bool form_simpleobor_set_view::setValue(const QString& key, const QString& value) {
    const Key* k = find(key);
    if (!k) {
        return false;
    }
    const bool valid =
        k->kind == Control::check ? (value == u"0" || value == u"1") : k->values.contains(value);
    if (!valid) {
        return false;
    }
    values_[key] = value;
    settings_.UpdateParameterLocSet(key, value);
    return true;
}

void form_simpleobor_set_view::toggle(const QString& key) {
    const Key* k = find(key);
    if (k && k->kind == Control::check) {
        setValue(key, checked(key) ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

}  // namespace vorn::materials::inventories

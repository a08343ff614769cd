#include "materials/inventories/inventory_forms.h"

#include "output/writeoff.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace vorn::materials::inventories {

namespace {

QString t(const char* s) {
    return QString::fromUtf8(s);
}

Price asPrice(Money m) {
    return Price::fromUnits(m.units() * (Price::kFactor / Money::kFactor));
}

}  // namespace

const std::vector<InventoryForm>& inventoryForms() {
    static const std::vector<InventoryForm> forms{
        {t("11"), t("  Оборотная ведомость по нефинансовым активам (Ф-0504035)"),
         t("Оборотная ведомость по нефинансовым активам (Ф-0504035).xlt")},
        {t("1"), t("  Инвентарная ведомость по ОС (вариант ПАРУС-а)"),
         t("n_Инвентарная ведомость по ОС (parus).xlt")},
        {t("2"), t("  Инвентаризационная опись (Ф-0504087)"),
         t("Инвентаризационная опись (Ф-0504087).xlt")},
        {t("8"), t("  Инвентаризационная опись (Ф-0504087)(2ой-вариант)"),
         t("Инвентаризационная опись (Ф-0504087) v2.xlt")},
        {t("3"), t("  Ведомость поступивших/списанных материалов по документам за период"),
         t("Ведомость поступивших-списанных материалов по документам.xlt")},
        {t("4"), t("  Карточка количественно/суммового учета ТМЦ (Ф-0504041)"),
         t("Карточка количественно-суммового учета ТМЦ (Ф-0504041).xlt")},
        {t("12"),
         t("  Карточка количественно/суммового учета ТМЦ (Ф-0504041) (с учетом забалансовых "
           "счетов)"),
         t("Карточка количественно-суммового учета ТМЦ (Ф-0504041).xlt")},
        {t("5"), t("  Ведомость расхождений по результатам инвентаризации  (Ф-0504092)"),
         t("Ведомость расхождений по результатам инвентаризации (Ф-0504092).xlt")},
        {t("6"), t("  Накопительная ведомость по приходу продуктов питания (Ф-0504037)"),
         t("Накопительная ведомость по приходу продуктов питания (Ф-0504037).xlt")},
        {t("7"), t("  Накопительная ведомость по расходу продуктов питания (Ф-0504038)"),
         t("Накопительная ведомость по расходу продуктов питания (Ф-0504038).xlt")},
        {t("9"), t("  Сверка Оборотной ведомости с Книгой-Главной"),
         t("Сверка Оборотной ведомости 105 с Книгой-Главной.xlt")},
        {t("10"), t("  Сверка Оборотной ведомости с Книгой-Главной с материалами"),
         t("Сверка Оборотной ведомости 105 с Книгой-Главной (с материалами).xlt")},
    };
    return forms;
}

const InventoryForm* inventoryForm(const QString& code) {
    const QString c = code.trimmed();
    for (const InventoryForm& f : inventoryForms()) {
        if (f.code == c) {
            return &f;
        }
    }
    return nullptr;
}

FormsGate formsGate(bool computed, int view) {
    if (!computed) {
        return FormsGate::Nothing;
    }
    return view == 3 ? FormsGate::List : FormsGate::WrongView;
}

QString formRefusal(const QString& code, bool vidbShown, const QString& kind,
                    const QString& account) {
    const QString c = code.trimmed();
    // The cards ask for the account before the budget kind.
    if ((c == u"4" || c == u"12") && account.trimmed().isEmpty()) {
        return t(kFormsAccountMessage);
    }
    static const QStringList needKind{t("1"), t("4"), t("12"), t("9"), t("10")};
    if (needKind.contains(c) && !vidbShown && kind.trimmed().isEmpty()) {
        return t(kFormsKindMessage);
    }
    return {};
}

FormRows formRows(const QString& code) {
    const QString c = code.trimmed();
    if (c == u"1" || c == u"2" || c == u"8") {
        return FormRows::Held;
    }
    if (c == u"4" || c == u"12") {
        return FormRows::MarkedItems;
    }
    if (c == u"11" || c == u"5") {
        return FormRows::AllInCatalog;
    }
    if (c == u"6" || c == u"7") {
        return FormRows::None;
    }
    return FormRows::Items;
}

grids::GridCondition formRowCondition(FormRows rows, const grids::GridCondition& grid,
                                      bool anyMarked) {
    using grids::GridCondition;
    const GridCondition item = GridCondition::equal(QStringLiteral("gr3"), 1);
    switch (rows) {
        case FormRows::Items:
            return grid && item;
        case FormRows::Held:
            return grid && item &&
                   (GridCondition::compare(QStringLiteral("kolm_ok"), GridCondition::Op::NotEqual,
                                           0) ||
                    GridCondition::compare(QStringLiteral("summ_ok"), GridCondition::Op::NotEqual,
                                           0));
        case FormRows::MarkedItems:
            return anyMarked ? grid && item && GridCondition::isTrue(QStringLiteral("fl_sel"))
                             : grid && item;
        case FormRows::AllInCatalog:
        case FormRows::None:
            break;
    }
    return {};
}

QString kbkLabel(const KbkParts& p, const QString& account) {
    QString s = p.adm + u'.' + p.section + p.cstat + p.vrash + u'.' + p.vidb;
    if (!account.isEmpty()) {
        s += u'.' + account;
    }
    return s;
}

QString budgetKindCaption(const QString& code, const QString& sign, const QString& name) {
    return code.trimmed() + QStringLiteral("  (") + sign.trimmed() + QStringLiteral(")  ") +
           name.trimmed();
}

std::vector<std::pair<int, QString>> commissionSlots(const output::Commission& c, bool toEight) {
    std::vector<std::pair<int, QString>> out{{10, c.chairPost}, {11, c.chairName}};
    for (int i = 0; i < 4; ++i) {
        out.emplace_back(12 + 2 * i, c.post[std::size_t(i)]);
        out.emplace_back(13 + 2 * i, c.name[std::size_t(i)]);
    }
    if (toEight) {
        for (int i = 4; i < 8; ++i) {
            out.emplace_back(30 + 2 * (i - 4), c.post[std::size_t(i)]);
            out.emplace_back(31 + 2 * (i - 4), c.name[std::size_t(i)]);
        }
    }
    return out;
}

std::vector<SheetLine> inventorySheetLines(const std::vector<HeldItem>& items) {
    // Sort key: kind, then (a kind's header first) subdivision, label, line kind, text.
    struct Keyed {
        std::tuple<QString, int, QString, QString, int, QString> key;
        SheetLine line;
    };
    std::vector<Keyed> out;
    std::set<QString> kinds;
    std::set<std::tuple<QString, QString, QString, QString>> headers;
    std::map<std::tuple<QString, QString, QString>, Money> totals;
    Money grand;
    for (const HeldItem& it : items) {
        const QString label = kbkLabel(it.kbk, it.dirSch);
        kinds.insert(it.vidb);
        headers.insert({it.vidb, it.podrazd, label, it.imxr});
        totals[{it.vidb, it.podrazd, label}] += it.summ_ok;
        grand += it.summ_ok;
        SheetLine l;
        l.text = it.immat;
        l.kodmat = it.kodmat;
        l.edizm = it.edizm;
        l.cena = it.cena_ok;
        l.kol = it.kolm_ok;
        l.sum = it.summ_ok;
        out.push_back({{it.vidb, 1, it.podrazd, label, 1, it.immat}, l});
    }
    for (const QString& k : kinds) {
        SheetLine l;
        l.vidb = k;
        l.formatline = 1;
        out.push_back({{k, 0, {}, {}, 0, {}}, l});
    }
    for (const auto& [vidb, podrazd, label, imxr] : headers) {
        SheetLine l;
        l.text = label + u'\n' + imxr;
        l.formatline = 2;
        out.push_back({{vidb, 1, podrazd, label, 0, l.text}, l});
    }
    for (const auto& [key, sum] : totals) {
        const auto& [vidb, podrazd, label] = key;
        SheetLine l;
        l.text = QStringLiteral("Итого по счету") + u'\n' + label;
        l.sum = sum;
        l.formatline = 4;
        out.push_back({{vidb, 1, podrazd, label, 2, l.text}, l});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<SheetLine> lines;
    lines.reserve(out.size() + 1);
    for (Keyed& k : out) {
        lines.push_back(std::move(k.line));
    }
    SheetLine total;
    total.text = QStringLiteral("ВСЕГО:");
    total.sum = grand;
    total.formatline = 3;
    lines.push_back(total);
    return lines;
}

QStringList inventorySheetPersons(const std::vector<HeldItem>& items) {
    std::set<QString> names;
    for (const HeldItem& it : items) {
        names.insert(it.immol);
    }
    return QStringList(names.begin(), names.end());
}

QString filterAccountLine(const QString& kind, const QString& account) {
    if (!account.trimmed().isEmpty() && !kind.trimmed().isEmpty()) {
        return kind.trimmed() + u' ' + account;
    }
    return account;
}

QString inventorySheetAccount(const std::vector<HeldItem>& items, const QString& accountLine) {
    std::set<QString> labels;
    std::set<std::pair<QString, QString>> pairs;
    for (const HeldItem& it : items) {
        labels.insert(kbkLabel(it.kbk, it.dirSch));
        pairs.insert({it.vidb, it.dirSch});
    }
    if (labels.size() == 1) {
        return *labels.begin();
    }
    if (pairs.size() == 1) {
        return pairs.begin()->first + u' ' + pairs.begin()->second;
    }
    return accountLine;
}

Price ListRow::price() const {
    if (kol.isZero()) {
        return asPrice(sum);
    }
    return *divide<6>(sum, kol);
}

std::vector<ListRow> inventoryListRows(const std::vector<HeldItem>& items, bool withAccount) {
    using Key = std::tuple<QString, QString, QString, QString, QString, QString, QString>;
    std::map<Key, ListRow> groups;
    for (const HeldItem& it : items) {
        ListRow r;
        r.prefix = it.kodmat.left(5);
        r.sch = withAccount ? it.sch : QString();
        r.kodmat = it.kodmat;
        QString name = it.immat;
        while (!name.isEmpty() && name.back().isSpace()) {
            name.chop(1);
        }
        r.display = name.left(200) + QStringLiteral(" (") + it.kodmat + u')';
        r.plain = it.immat;
        r.numinv = it.numinv;
        r.edizm = it.edizm;
        // Ordered by the prefix, then the display name; the rest only tells groups apart.
        const Key key{r.prefix, r.display, r.sch, r.kodmat, r.numinv, r.edizm, r.plain};
        auto [at, fresh] = groups.try_emplace(key, r);
        at->second.kol += it.kolm_ok;
        at->second.sum += it.summ_ok;
    }
    std::vector<ListRow> out;
    out.reserve(groups.size());
    for (auto& [key, r] : groups) {
        out.push_back(std::move(r));
    }
    return out;
}

QString inventoryListAccount(const QString& adm, const std::optional<KbkParts>& place,
                             const QString& kind, const QString& account, int cstatSize) {
    const QString k = kind.trimmed().isEmpty() ? QStringLiteral("0") : kind.trimmed();
    QString codes;
    if (place) {
        codes = place->section + place->cstat + place->vrash;
    } else {
        codes = QStringLiteral("0000") + QString(cstatSize, u'0') + QStringLiteral("000");
    }
    return adm + codes + u'.' + k + u'.' + account;
}

std::vector<DocumentTableLine> documentTableLines(const std::vector<DocumentLine>& lines) {
    std::vector<DocumentTableLine> out;
    Money grand;
    int npp = 0;
    for (std::size_t i = 0; i < lines.size();) {
        const QString name = lines[i].immat;
        Quantity kol;
        Money sum;
        bool first = true;
        for (; i < lines.size() && lines[i].immat == name; ++i) {
            const DocumentLine& l = lines[i];
            DocumentTableLine t;
            if (first) {
                t.npp = ++npp;
                t.name = name;
                t.formatline = 1;
                first = false;
            }
            t.kol = l.kol;
            t.sum = l.sum;
            t.cena = l.kol.isZero() ? asPrice(l.sum) : *divide<6>(l.sum, l.kol);
            t.document = (l.kind.trimmed() + QStringLiteral(" № ") + l.number.trimmed() +
                          QStringLiteral(" от ") + l.date.toString(QStringLiteral("dd.MM.yyyy")) +
                          QStringLiteral(" г."))
                             .left(250);
            kol += l.kol;
            sum += l.sum;
            out.push_back(t);
        }
        DocumentTableLine total;
        total.name = QStringLiteral("Итого:");
        total.kol = kol;
        total.sum = sum;
        total.formatline = 2;
        out.push_back(total);
        grand += sum;
    }
    if (!lines.empty()) {
        DocumentTableLine total;
        total.name = QStringLiteral("ВСЕГО:");
        total.sum = grand;
        total.formatline = 3;
        out.push_back(total);
    }
    return out;
}

}  // namespace vorn::materials::inventories

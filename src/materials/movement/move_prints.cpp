#include "materials/movement/move_prints.h"

#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/cls_org.h"
#include "shell/services/propis.h"

#include <algorithm>

namespace vorn::materials {

namespace {

// What the directory knows of an item.
struct Item {
    bool known = false;
    QString edizm, numinv;
    Money cena;
    bool hasDop = false;
    std::optional<QString> unitCode;  // the unit's code in edizm; none when the name is not there
    QString mes_isp;
};

Item itemOf(db::Database& db, int organisation, const QString& kod) {
    Item item;
    auto rows = db.query(u"SELECT c_tab, edizm, numinv, cena FROM materspr WHERE kod = ? "
                         u"ORDER BY c_org = ? DESC LIMIT 1",
                         {kod, organisation});
    if (!rows || rows->empty()) {
        return item;
    }
    const auto& r = (*rows)[0];
    item.known = true;
    const std::int64_t key = r[0].integer();
    item.edizm = r[1].text().trimmed();
    item.numinv = r[2].text().trimmed();
    item.cena = r[3].money();
    item.hasDop = db.scalar(u"SELECT 1 FROM materspr_dop WHERE c_mat = ? LIMIT 1", {key})
                      .has_value();
    if (!item.edizm.isEmpty()) {
        if (auto code = db.scalar(u"SELECT kod FROM edizm WHERE trim(im) = ? LIMIT 1",
                                  {item.edizm})) {
            item.unitCode = code->text().trimmed();
        }
    }
    if (auto life = db.scalar(u"SELECT mes_isp FROM materspr_dop2 WHERE c_mat = ? LIMIT 1",
                              {key})) {
        item.mes_isp = life->text().trimmed();
    }
    return item;
}

struct Priced {
    Money price, sum;
};

Priced priced(bool catalogue, const MoveRow& r, const Item& item) {
    if (catalogue) {
        return {item.cena, multiply<2>(item.cena, r.kolm)};
    }
    const Quantity by = r.kolm.isZero() ? Quantity::fromWhole(1) : r.kolm;
    return {divide<2>(r.summ, by).value_or(Money()), r.summ};
}

QString side(const QString& vidb, const QString& account) {
    return vidb.trimmed() + QLatin1Char(' ') + account.trimmed();
}

}  // namespace

const std::vector<MovePrintChoice>& movePrintChoices() {
    static const std::vector<MovePrintChoice> choices = {
        {1, " Печать Операций", "Печать Операций (вн.перемещения).xlt"},
        {2, " Накладная-Требование (Ф-0504234)", "Накладная-требование (Ф-0504234).xlt"},
        {3, " Требование-Накладная (Ф-0315006)", "Накладная-требование (Ф-0315006).xlt"},
        {6, " Накладная (Ф-0315007) - отпуск материалов на сторону", "Накладная (Ф-0315007).xlt"},
        {4, " Акт приемки (Ф-0504229)", "Акт приемки (Ф-0504229).xlt"},
        {5, " Накладная на внутреннее перемещение нефинансовых активов (Ф-0504102)",
         "Накладная на внутреннее перемещение НА (Ф-0504102).xlt"},
        {7, " Арм. карточка (книга)(Ф-0504206)", "Арм. карточка (книга)(Ф-0504206).xlt"},
    };
    return choices;
}

bool cataloguePrice(int variant, const QString& schd) {
    const QString synthetic = schd.left(3);
    const QString group = schd.left(6);
    QStringList synthetics{QStringLiteral("101"), QStringLiteral("102")};
    QStringList groups{QStringLiteral("108 51"), QStringLiteral("108 52"), QStringLiteral("108 54")};
    if (variant == 5 || variant == 6) {
        synthetics << QStringLiteral("103");
    }
    if (variant == 6) {
        groups << QStringLiteral("108 55");
    }
    if (variant < 2 || variant > 6) {
        return false;
    }
    return synthetics.contains(synthetic) || groups.contains(group);
}

std::optional<MovePrint> buildMovePrint(db::Database& db, shell::cls_Org& oorg,
                                        const shell::CExportTableToExcel& engine, ui::Ui& ui,
                                        int organisation,
                                        int variant, const std::vector<MoveRow>& rows,
                                        int current, const QDate& from, const QDate& to) {
    const auto choice = std::find_if(movePrintChoices().begin(), movePrintChoices().end(),
                                     [variant](const MovePrintChoice& c) {
                                         return c.value == variant;
                                     });
    if (choice == movePrintChoices().end()) {
        return std::nullopt;
    }
    if (current < 0 || current >= int(rows.size())) {
        ui.messageBox(QStringLiteral("Не выбран документ для печати."),
                      ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    const MoveRow& doc = rows[size_t(current)];
    MovePrint out;
    out.templateName = QString::fromUtf8(choice->templateName);
    const auto date = [&](const char* mask, const QDate& d) {
        return engine.GetDateStr(QString::fromUtf8(mask), d).trimmed();
    };
    const auto position = [&](const QString& place, const QString& person) {
        return oorg.Get_mol_param(place, person, QStringLiteral("dolgnost")).text().trimmed();
    };
    auto& t = out.texts;
    t[1] = oorg.GetCur_organfull().trimmed();
    t[2] = date("d0 MM2 YY г.", doc.datdok);
    t[3] = doc.numdok.trimmed();
    t[4] = date("d0.mm.YY", doc.datdok);
    t[5] = doc.immolk.trimmed();
    t[6] = doc.immolk.trimmed();
    t[7] = doc.immold.trimmed();
    t[8] = oorg.GetCur_rukfio().trimmed();
    t[9] = side(doc.vidb, doc.schd);
    t[10] = oorg.GetCur_okpo().trimmed();
    t[11] = position(doc.kodxrk, doc.kodmolk);
    t[12] = position(doc.kodxrd, doc.kodmold);
    t[15] = QStringLiteral("За период с ") + date("d0.mm.YY", from) + QStringLiteral(" по ") +
            date("d0.mm.YY", to);
    t[16] = oorg.GetCur_glavfio().trimmed();
    t[17] = (doc.imxrk.trimmed() + QStringLiteral(" (") + doc.immolk.trimmed() +
             QStringLiteral(")"))
                .trimmed();
    t[18] = (doc.imxrd.trimmed() + QStringLiteral(" (") + doc.immold.trimmed() +
             QStringLiteral(")"))
                .trimmed();

    if (variant == 1) {
        std::vector<MoveRow> all = rows;
        std::stable_sort(all.begin(), all.end(), [](const MoveRow& a, const MoveRow& b) {
            return std::tie(a.datdok, a.numdok, a.vidb, a.imxrk, a.immolk, a.imxrd, a.immold) <
                   std::tie(b.datdok, b.numdok, b.vidb, b.imxrk, b.immolk, b.imxrd, b.immold);
        });
        for (const MoveRow& r : all) {
            out.table.push_back({engine.GetDateStr(QStringLiteral("d0.mm.yy"), r.datdok),
                                 r.numdok, r.soder, side(r.vidb, r.schd), side(r.vidb, r.schk),
                                 r.kodmat, r.immat, r.kolm, r.summ, r.imxrd, r.immold, r.imxrk,
                                 r.immolk});
        }
        return out;
    }

    // The document's rows as the registry shows them, with their items.
    struct Line {
        MoveRow row;
        Item item;
        Priced price;
    };
    const bool catalogue = cataloguePrice(variant, doc.schd);
    std::vector<Line> lines;
    for (const MoveRow& r : rows) {
        if (r.counter == doc.counter) {
            Item item = itemOf(db, organisation, r.kodmat);
            lines.push_back({r, item, priced(catalogue && item.known, r, item)});
        }
    }
    const auto byName = [](const Line& a, const Line& b) { return a.row.immat < b.row.immat; };
    Money total;
    Quantity count;
    switch (variant) {
    case 2:
        for (const Line& l : lines) {
            out.table.push_back({l.row.immat, l.item.edizm, side(l.row.vidb, l.row.schd),
                                 side(l.row.vidb, l.row.schk), l.row.kolm, l.row.kolm,
                                 l.price.price, l.price.sum});
        }
        break;
    case 3:
        // The receiving person of the note: its receiver and who took the goods (the giver,
        // text 5, sent and released them).
        t[19] = doc.immold.trimmed();
        std::stable_sort(lines.begin(), lines.end(), byName);
        for (const Line& l : lines) {
            out.table.push_back({side(l.row.vidb, l.row.schk), "...", l.row.immat, QString(),
                                 l.item.edizm, QString(), l.row.kolm, l.row.kolm, l.price.price,
                                 l.price.sum, QString()});
            out.format.push_back(0);
            total += l.price.sum;
            count += l.row.kolm;
        }
        out.table.push_back({QString(), QString(), QString(), QString(), QString(),
                             "Итого:  ", count, count, db::Value(), total, QString()});
        out.format.push_back(1);
        break;
    case 4:
        std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
            return std::tie(a.item.numinv, a.row.immat) < std::tie(b.item.numinv, b.row.immat);
        });
        for (const Line& l : lines) {
            out.table.push_back({l.row.immat, l.item.edizm, l.item.numinv,
                                 side(l.row.vidb, l.row.schd), side(l.row.vidb, l.row.schk),
                                 l.row.kolm, l.price.price, l.price.sum});
            out.format.push_back(0);
            total += l.price.sum;
            count += l.row.kolm;
        }
        out.table.push_back({QString(), QString(), QString(), QString(), "Итого:  ", count,
                             db::Value(), total});
        out.format.push_back(1);
        break;
    case 5:
        for (const Line& l : lines) {
            // The directory's part is printed only for an item with its extra card and a unit
            // known to the units' book.
            const bool full = l.item.hasDop && l.item.unitCode.has_value();
            const Priced p = full ? l.price : priced(false, l.row, l.item);
            out.table.push_back({l.row.immat, full ? l.item.numinv : QString(),
                                 full ? l.item.edizm : QString(),
                                 full ? *l.item.unitCode : QString(), p.price, l.row.kolm,
                                 p.sum});
            total += p.sum;
        }
        out.places = 2;
        t[31] = side(doc.vidb, doc.schd);
        t[32] = side(doc.vidb, doc.schk);
        t[33] = engine.cSetNumToStr(total, 2, QStringLiteral(","), QStringLiteral(" ")).trimmed();
        t[15] = oorg.GetCur_glavdolg().trimmed();
        t[16] = oorg.GetCur_glavfio().trimmed();
        break;
    case 6: {
        std::stable_sort(lines.begin(), lines.end(), byName);
        std::int64_t named = 0;
        Money namedTotal;
        for (const Line& l : lines) {
            out.table.push_back({side(l.row.vidb, l.row.schk.left(6)), l.row.kodmat, QString(),
                                 l.row.immat, QString(), QString(), QString(), l.item.numinv,
                                 QString(), l.item.unitCode.value_or(QString(3, QLatin1Char(' '))),
                                 l.item.edizm.isEmpty() ? QString(20, QLatin1Char(' '))
                                                        : l.item.edizm,
                                 l.row.kolm, l.row.kolm, l.price.price, l.price.sum, 0,
                                 l.price.sum});
            out.format.push_back(0);
            if (!l.row.kodmat.trimmed().isEmpty()) {
                ++named;
                namedTotal += l.price.sum;
            }
        }
        t[15] = oorg.GetCur_glavfio().trimmed();
        t[16] = oorg.GetCur_dolg().trimmed();
        t[17] = shell::propis(namedTotal, true).trimmed();
        t[18] = shell::propis_variable(named, QStringLiteral("наименований"),
                                       QStringLiteral("наименования"),
                                       QStringLiteral("наименование"), shell::Gender::Neuter)
                    .trimmed();
        break;
    }
    case 7:
        t[30] = doc.imxrk.trimmed();
        t[31] = engine.GetDateStr(QStringLiteral(" ''d0'' MM2 YY г."), doc.datdok).trimmed();
        for (const Line& l : lines) {
            out.table.push_back({l.row.immat, QString(), QString(), l.item.edizm,
                                 l.item.unitCode.value_or(QString()), QString(), l.item.mes_isp,
                                 l.row.kolm, l.row.datdok});
        }
        break;
    default:
        break;
    }
    return out;
}

bool exportMovePrint(db::Database& db, shell::CExportTableToExcel& engine, const MovePrint& print,
                     const QString& cursorName) {
    engine.SetName(print.templateName);
    for (const auto& [slot, text] : print.texts) {
        engine.SetText(slot, text);
    }
    const size_t width = print.table.empty() ? 1 : print.table.front().size();
    QStringList columns;
    db::Args none;
    for (size_t c = 0; c < width; ++c) {
        columns << QStringLiteral("NULL AS c%1").arg(c + 1);
    }
    if (!print.format.empty()) {
        columns << QStringLiteral("0 AS FormatLine");
    }
    if (!db.createCursor(cursorName,
                         QStringLiteral("SELECT %1 WHERE 0").arg(columns.join(u',')), none)) {
        return false;
    }
    bool ok = true;
    for (size_t r = 0; ok && r < print.table.size(); ++r) {
        std::vector<std::pair<QString, db::Value>> values;
        for (size_t c = 0; c < print.table[r].size(); ++c) {
            values.emplace_back(QStringLiteral("c%1").arg(c + 1), print.table[r][c]);
        }
        if (!print.format.empty()) {
            values.emplace_back(QStringLiteral("FormatLine"), print.format[r]);
        }
        ok = db.insert(cursorName, values);
    }
    if (ok) {
        engine.SelectCursor(cursorName);
        QStringList places;
        for (int i = 0; i < print.places; ++i) {
            places << cursorName;
        }
        ok = print.places > 1 ? bool(engine.ExportTablesToExel(places.join(u','), true))
                              : bool(engine.ExportToExel(true));
    }
    db.dropCursor(cursorName);
    return ok;
}

}  // namespace vorn::materials

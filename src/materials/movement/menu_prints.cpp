#include "materials/movement/menu_prints.h"

#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/cls_org.h"
#include "shell/services/propis.h"

#include <QStringList>

#include <algorithm>

namespace vorn::materials {

namespace {

// A printed line: the product, its unit, the quantity and the sum.
struct Printed {
    QString kod, immat, edizm;
    MenuQuantity kol;
    Money sum;
};

// The price of a line: its sum over its quantity, or the sum itself at quantity 0.
Money priceOf(Money sum, MenuQuantity kol) {
    return kol.isZero() ? sum : *divide<2>(sum, kol);
}

db::Value quantity(MenuQuantity q) {
    return db::Value(q.toStored());
}

// The lines of the requisitions whose item is in the directory, by product name (or by
// code and name), in the directory's collation.
std::vector<Printed> printed(db::Database& db, const std::vector<std::int64_t>& menus,
                             bool byCode = false) {
    std::vector<Printed> out;
    if (menus.empty()) {
        return out;
    }
    QStringList marks;
    db::Args args;
    for (std::int64_t menu : menus) {
        marks << QStringLiteral("?");
        args.push_back(menu);
    }
    auto rows = db.query(
        QStringLiteral("SELECT a.ID_Kod, m.immat, m.edizm, a.Kol, a.Cena FROM MenuDokumAtrib a "
                       "JOIN materspr m ON m.kod = a.ID_Kod WHERE a.ID_Menu IN (%1) ORDER BY %2")
            .arg(marks.join(u','), byCode ? QStringLiteral("a.ID_Kod, m.immat, a.ID")
                                          : QStringLiteral("m.immat, m.edizm, a.ID")),
        args);
    if (rows) {
        for (const auto& r : *rows) {
            out.push_back({r[0].text().trimmed(), r[1].text().trimmed(), r[2].text().trimmed(),
                           r[3].fixed<4>(), r[4].money()});
        }
    }
    return out;
}

}  // namespace

const std::vector<MovePrintChoice>& menuPrintChoices() {
    static const std::vector<MovePrintChoice> choices = {
        {1, "     Меню требование (от кого, кому)", "t_report_menu_treb1.xlt"},
        {2, "     Меню требование", "t_report_menu_treb2.xlt"},
        {3, "     Ведомость за период", "t_report_menu_treb1.xlt"},
        {4, "     Накладная (Требование)", "t_report_menu_treb3.xlt"},
    };
    return choices;
}

std::optional<MovePrint> buildMenuPrint(db::Database& db, shell::cls_Org& oorg,
                                        const shell::CExportTableToExcel& engine, int variant,
                                        const MenuPrintSource& source) {
    const auto& choices = menuPrintChoices();
    auto choice = std::find_if(choices.begin(), choices.end(),
                               [variant](const MovePrintChoice& c) { return c.value == variant; });
    if (choice == choices.end() || source.current <= 0) {
        return std::nullopt;
    }
    auto head = db.query(u"SELECT Numer, Date FROM MenuDokum WHERE ID = ?", {source.current});
    if (!head || head->empty()) {
        return std::nullopt;
    }
    const QString number = (*head)[0][0].text().trimmed();
    const QDate date = (*head)[0][1].date();
    const QString inWords = engine.GetDateStr(QStringLiteral("dd MM2 YY г."), date);
    const QString shortDate = engine.GetDateStr(QStringLiteral("d0.mm.yy"), date);
    const QString dotted =
        date.isValid()
            ? QStringLiteral("%1.%2.%3").arg(date.day()).arg(date.month()).arg(date.year())
            : QString();
    const QString from = source.otkogo.trimmed(), to = source.komu.trimmed();

    MovePrint p;
    p.templateName = QString::fromUtf8(choice->templateName);
    Money total;
    if (variant == 3) {
        // Grouped by product and unit over every listed requisition; the price is the total
        // sum over the total quantity.
        std::vector<Printed> groups;
        for (const Printed& l : printed(db, source.listed)) {
            if (!groups.empty() && groups.back().immat == l.immat &&
                groups.back().edizm == l.edizm) {
                groups.back().kol += l.kol;
                groups.back().sum += l.sum;
            } else {
                groups.push_back(l);
            }
        }
        int n = 0;
        for (const Printed& g : groups) {
            p.table.push_back({++n, g.immat, g.edizm, quantity(g.kol), db::Value(),
                               priceOf(g.sum, g.kol), g.sum});
            total += g.sum;
        }
    } else {
        const std::vector<Printed> lines = printed(db, {source.current}, variant == 2);
        int n = 0;
        for (const Printed& l : lines) {
            const Money price = priceOf(l.sum, l.kol);
            switch (variant) {
                case 1:
                    p.table.push_back(
                        {++n, l.immat, l.edizm, quantity(l.kol), db::Value(), price, l.sum});
                    break;
                case 2:
                    p.table.push_back(
                        {l.kod + QLatin1Char(' ') + l.immat, quantity(l.kol), l.edizm, l.sum});
                    break;
                default:
                    p.table.push_back({l.immat, l.edizm, quantity(l.kol), db::Value(), db::Value(),
                                       db::Value(), db::Value(), price, db::Value(), db::Value(),
                                       l.sum});
                    break;
            }
            total += l.sum;
        }
    }
    switch (variant) {
        case 1:
        case 3:
            p.texts[1] =
                QStringLiteral("Требование №") + number + QStringLiteral(" от ") + shortDate;
            p.texts[3] = from;
            p.texts[4] = to;
            p.texts[2] = shell::propis(total, true);
            break;
        case 2:
            p.texts[1] = QStringLiteral("Требование №") + number + QStringLiteral(" от ") + inWords;
            p.texts[2] = oorg.GetCur_organfull().trimmed();
            break;
        default:
            p.texts[1] = QStringLiteral("НАКЛАДНАЯ (ТРЕБОВАНИЕ) №") + number;
            p.texts[2] = inWords;
            p.texts[4] = dotted;
            p.texts[3] = oorg.GetCur_organfull().trimmed();
            p.texts[5] = from;
            p.texts[6] = from;
            p.texts[7] = to;
            p.texts[8] = oorg.GetCur_rukfio().trimmed();
            p.texts[9] = oorg.GetCur_okpo().trimmed();
            break;
    }
    return p;
}

}  // namespace vorn::materials

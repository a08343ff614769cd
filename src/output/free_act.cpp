#include "output/asset_forms.h"

#include "shell/services/session.h"

namespace vorn::output {

FormContent freeAct(shell::Session& session, const JournalDocument& doc,
                    const FrameHeader& header) {
    db::Database& db = session.database();
    shell::CExportTableToExcel dates(db);
    const QStringList assets{QStringLiteral("101"), QStringLiteral("103"), QStringLiteral("108"),
                             QStringLiteral("105")};
    std::vector<MaterialLine> lines;
    for (MaterialLine& l : materialLinesOf(db, doc.counter)) {
        const QString& d = l.op.schd;
        const QString& k = l.op.schk;
        if ((startsWithAny(k, assets) && l.issue()) || (startsWithAny(d, assets) && l.receipt()) ||
            (d.startsWith(u"104") && !k.startsWith(u"1") && l.receipt())) {
            lines.push_back(std::move(l));
        }
    }
    FormContent c;
    const bool sending = header.dir.fl_out;
    for (const MaterialLine& l : lines) {
        if (startsWithAny(l.op.schd, assets) || startsWithAny(l.op.schk, assets)) {
            const QString extra = (sending ? l.op.kodandopk : l.op.kodandopd).trimmed();
            c.texts[sending ? 4 : 40] = (extra.isEmpty() ? l.op.statadm : extra).left(3);
            break;
        }
    }
    c.texts[12] = dates.GetDateStr(QStringLiteral("от d0 MM2 YY г."), doc.datdok);

    // 57 columns and the format line: the number, the name, the unit, the quantity, the
    // price and the sum, then the total without a number.
    Block block;
    block.kinds = QString(57, QLatin1Char('C'));
    block.kinds[0] = QLatin1Char('I');
    block.kinds[42] = QLatin1Char('Q');
    block.kinds[48] = QLatin1Char('M');
    block.kinds[56] = QLatin1Char('M');
    block.formatLine = true;
    Money total;
    int number = 0;
    for (const MaterialLine& l : lines) {
        db::Args r(58, QString());
        r[0] = ++number;
        r[3] = l.item.found ? l.item.immat : QString();
        r[36] = l.item.found ? l.item.edizm : QString();
        r[42] = l.kolm;
        r[48] = priceOf(l.summ, l.kolm);
        r[56] = l.summ;
        r[57] = 0;
        block.rows.push_back(std::move(r));
        total += l.summ;
    }
    db::Args last(58, QString());
    last[0] = 0;
    last[3] = QStringLiteral("Итого  ");
    last[42] = Quantity();
    last[48] = Money();
    last[56] = total;
    last[57] = 1;
    block.rows.push_back(std::move(last));
    c.blocks = {block};
    c.zerosBlank = true;
    c.cellByCell = true;
    return c;
}

}  // namespace vorn::output

#include "output/asset_forms.h"

#include "documents/reference_card.h"
#include "shell/services/session.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::output {

namespace {

const QStringList kSettlements{QStringLiteral("302"), QStringLiteral("206"),
                               QStringLiteral("304 04")};
const QStringList kAssetsIssued{QStringLiteral("101"), QStringLiteral("103"), QStringLiteral("108"),
                                QStringLiteral("105"), QStringLiteral("106")};
const QStringList kAssetsReceived{QStringLiteral("101"), QStringLiteral("103"),
                                  QStringLiteral("108"), QStringLiteral("105")};

// The last three characters of the other party's entry.
QString mirroredLastThree(const QString& account, bool settlements, bool debit) {
    if (settlements) {
        if (account.startsWith(u"302")) {
            return debit ? QStringLiteral("830") : QStringLiteral("730");
        }
        if (account.startsWith(u"206")) {
            return debit ? QStringLiteral("560") : QStringLiteral("660");
        }
        return account.mid(7, 3);
    }
    if (account.startsWith(u"1")) {
        const QString group = account.mid(7, 2);
        if (debit) {
            return group == u"44" ? QStringLiteral("340") : QStringLiteral("310");
        }
        return group == u"34" ? QStringLiteral("440") : QStringLiteral("410");
    }
    return account.mid(7, 3);
}

struct NoticeLine {
    QString content;
    Money sum;
    QString d, k;    // the organisation's own entry
    QString md, mk;  // the other party's
};

bool qualifies(const MaterialLine& l, bool secondVariant) {
    const QString& d = l.op.schd;
    const QString& k = l.op.schk;
    const bool issued = startsWithAny(k, kAssetsIssued) && l.issue() &&
                        (secondVariant || !(k.startsWith(u"106") && d.startsWith(u"1")));
    return issued || (startsWithAny(d, kAssetsReceived) && l.receipt()) ||
           (d.startsWith(u"104") && !k.startsWith(u"1") && l.receipt()) ||
           (k.startsWith(u"104") && !d.startsWith(u"1") && l.issue());
}

}  // namespace

QString noticeCodeText(const OperationRow& op, bool debit, int sizeCstat,
                       const QString& lastThree) {
    const QString extra = (debit ? op.kodandopd : op.kodandopk).trimmed();
    QString text;
    if (extra.isEmpty()) {
        text = op.statadm + QLatin1Char('.') + op.razdel.left(4) + QLatin1Char('.') +
               op.cstat.left(sizeCstat) + QLatin1Char('.') + op.vrash.left(3);
    } else {
        text = extra.left(3) + QLatin1Char('.') + extra.mid(4).remove(QLatin1Char(' '));
    }
    const QString& account = debit ? op.schd : op.schk;
    return text + QLatin1Char(' ') + op.vidb + QLatin1Char('.') + account.mid(0, 3) +
           account.mid(4, 2) + QLatin1Char('.') +
           (lastThree.isEmpty() ? account.mid(7, 3) : lastThree);
}

FormContent notice(shell::Session& session, const JournalDocument& doc, const FrameHeader& header,
                   const QString& code) {
    db::Database& db = session.database();
    shell::CExportTableToExcel dates(db);
    const bool second = code == u"7";
    const bool sending = header.dir.fl_out;
    const bool settlements = header.dir.fl_302;
    const int size = session.pub.m_size_cstat;
    FormContent c;
    c.texts[12] = dates.GetDateStr(QStringLiteral("от d0 MM2 YY г."), doc.datdok);
    c.texts[sending ? 4 : 40] = session.oorg.Get_statadm();

    std::vector<NoticeLine> lines;
    auto entry = [&](const OperationRow& op, const QString& content, Money sum) {
        NoticeLine n{content, sum, noticeCodeText(op, true, size), noticeCodeText(op, false, size),
                     {},      {}};
        if (second) {
            // The other party's debit is made of this credit side, and its credit of this debit.
            OperationRow m = op;
            std::swap(m.schd, m.schk);
            std::swap(m.kodandopd, m.kodandopk);
            n.md = noticeCodeText(m, true, size, mirroredLastThree(op.schk, settlements, true));
            n.mk = noticeCodeText(m, false, size, mirroredLastThree(op.schd, settlements, false));
        }
        lines.push_back(std::move(n));
    };
    if (settlements) {
        for (const OperationRow& op : operationsOf(db, doc.counter)) {
            if (!startsWithAny(op.schd, kSettlements) && !startsWithAny(op.schk, kSettlements)) {
                continue;
            }
            const bool debitSide = op.schd.startsWith(u"302") || op.schd.startsWith(u"206");
            entry(op,
                  documents::analyticItemName(session, debitSide ? op.kspad : op.kspak,
                                              debitSide ? op.kodad : op.kodak),
                  op.sumop);
        }
    } else {
        for (const MaterialLine& l : materialLinesOf(db, doc.counter)) {
            if (!qualifies(l, second)) {
                continue;
            }
            const bool depreciation = l.op.schd.startsWith(u"104") || l.op.schk.startsWith(u"104");
            QString content;
            if (second) {
                content = depreciation ? QStringLiteral("Амортизация ОС: ") : QString();
                if (l.item.found) {
                    content += l.item.immat + QStringLiteral(", ") + l.kolm.toString() +
                               QStringLiteral(", ") + l.item.edizm;
                } else {
                    content += QStringLiteral(", ") + l.kolm.toString() + QStringLiteral(", ");
                }
            } else {
                content = depreciation ? QStringLiteral("Амортизация ОС: ")
                                       : QStringLiteral("Стоимость ОС: ");
                content += (l.item.found ? l.item.immat : QString()) + QStringLiteral(" (инв № ") +
                           (l.item.found ? l.item.numinv : QString()) + QLatin1Char(')');
            }
            entry(l.op, content, l.summ);
        }
    }

    // 22 columns: the content, the left half (4, 8, 12), the right half (13, 17, 21) and the
    // format line. The own entry takes the sender's half.
    Block block;
    block.kinds = QStringLiteral("CCCCCCCCCCCMCCCCCCCCM");
    block.formatLine = true;
    const int own = sending ? 0 : 1;
    const int dCol[2] = {3, 12}, kCol[2] = {7, 16}, sCol[2] = {11, 20};
    auto row = [&](int format) {
        db::Args r(22, QString());
        r[21] = format;
        return r;
    };
    auto place = [&](db::Args& r, int half, const QString& d, const QString& k, Money sum) {
        r[dCol[half]] = d;
        r[kCol[half]] = k;
        r[sCol[half]] = sum;
    };
    std::vector<db::Args> rows;
    Money total;
    for (const NoticeLine& n : lines) {
        db::Args r = row(0);
        r[0] = n.content;
        place(r, own, n.d, n.k, n.sum);
        if (second) {
            place(r, 1 - own, n.md, n.mk, n.sum);
        }
        rows.push_back(std::move(r));
        total += n.sum;
    }
    db::Args totalRow = row(1);
    totalRow[0] = QStringLiteral("Итого  ");
    for (int h = 0; h < 2; ++h) {
        if (h == own || second) {
            place(totalRow, h, QStringLiteral("X"), QStringLiteral("X"), total);
        } else {
            totalRow[dCol[h]] = QStringLiteral("X");
            totalRow[kCol[h]] = QStringLiteral("X");
        }
    }
    rows.push_back(std::move(totalRow));
    db::Args heading = row(2);
    heading[3] = QStringLiteral("Обороты в журнал операций");
    heading[sCol[own]] = Money();
    if (second) {
        heading[sCol[1 - own]] = Money();
    }
    rows.push_back(std::move(heading));
    std::map<std::tuple<QString, QString, QString, QString>, Money> turnovers;
    for (const NoticeLine& n : lines) {
        turnovers[{n.d, n.k, n.md, n.mk}] += n.sum;
    }
    for (const auto& [codes, sum] : turnovers) {
        db::Args r = row(3);
        place(r, own, std::get<0>(codes), std::get<1>(codes), sum);
        if (second) {
            place(r, 1 - own, std::get<2>(codes), std::get<3>(codes), sum);
        }
        rows.push_back(std::move(r));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const db::Args& a, const db::Args& b) {
        auto key = [](const db::Args& r) {
            return std::make_tuple(r[21].integer(), r[7].text(), r[16].text(), r[3].text(),
                                   r[12].text(), r[0].text());
        };
        return key(a) < key(b);
    });
    block.rows = std::move(rows);
    c.blocks = {block};
    c.cellByCell = true;
    return c;
}

}  // namespace vorn::output

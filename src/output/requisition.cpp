#include "output/asset_forms.h"

#include "shell/services/propis.h"
#include "shell/services/session.h"

namespace vorn::output {

namespace {

QString placeWithPerson(const QString& place, const QString& person) {
    // A side the line leaves blank prints nothing rather than empty brackets.
    if (place.isEmpty() && person.isEmpty()) {
        return {};
    }
    return place + QStringLiteral(" (") + person + QLatin1Char(')');
}

}  // namespace

std::vector<MovementLine> movementLines(shell::Session& session, const JournalDocument& doc) {
    auto& oorg = session.oorg;
    auto base = [&oorg](const MaterialLine& l) {
        MovementLine m;
        m.vidb = l.op.vidb;
        m.schd = l.op.vidb + QLatin1Char(' ') + l.op.schd;
        m.schk = l.op.vidb + QLatin1Char(' ') + l.op.schk;
        if (l.item.found) {
            m.immat = l.item.immat;
            m.numinv = l.item.numinv;
            m.edizm = l.item.edizm;
        }
        m.mes_isp = l.item.hasDop2 ? l.item.mes_isp : 0;
        m.kolm = l.kolm;
        m.summ = l.summ;
        m.cena = priceOf(l.summ, l.kolm);
        m.kodmat = l.kodmat;
        m.issue = l.issue();
        return m;
    };
    auto receiving = [&oorg](MovementLine& m, const MaterialLine& l) {
        m.kodxrd = l.kodxr;
        m.kodmold = l.kodmol;
        m.imxrd = oorg.Get_mestxr_param(l.kodxr).text().trimmed();
        m.immold = oorg.Get_mol_param(l.kodxr, l.kodmol).text().trimmed();
    };
    auto giving = [&oorg](MovementLine& m, const MaterialLine& l) {
        m.kodxrk = l.kodxr;
        m.kodmolk = l.kodmol;
        m.imxrk = oorg.Get_mestxr_param(l.kodxr).text().trimmed();
        m.immolk = oorg.Get_mol_param(l.kodxr, l.kodmol).text().trimmed();
    };
    const std::vector<MaterialLine> lines = materialLinesOf(session.database(), doc.counter);
    std::vector<MovementLine> out;
    if (doc.koddok == u"90") {
        // A move: the n-th receipt with the n-th issue.
        std::vector<const MaterialLine*> receipts, issues;
        for (const MaterialLine& l : lines) {
            if (!l.op.schd.startsWith(u"1") || !l.op.schk.startsWith(u"1")) {
                continue;
            }
            if (l.receipt()) {
                receipts.push_back(&l);
            } else if (l.issue()) {
                issues.push_back(&l);
            }
        }
        for (std::size_t n = 0; n < receipts.size(); ++n) {
            MovementLine m = base(*receipts[n]);
            receiving(m, *receipts[n]);
            if (n < issues.size()) {
                giving(m, *issues[n]);
            }
            out.push_back(std::move(m));
        }
        return out;
    }
    for (const MaterialLine& l : lines) {
        if (l.issue() && l.op.schd.startsWith(u"1") && l.op.schk.startsWith(u"106")) {
            continue;
        }
        MovementLine m = base(l);
        if (l.receipt()) {
            receiving(m, l);
        } else if (l.issue()) {
            giving(m, l);
        }
        out.push_back(std::move(m));
    }
    return out;
}

FormContent requisition(shell::Session& session, const JournalDocument& doc,
                        const FrameHeader& header, const QString& code) {
    db::Database& db = session.database();
    shell::CExportTableToExcel dates(db);
    auto& oorg = session.oorg;
    const std::vector<MovementLine> lines = movementLines(session, doc);
    FormContent c;
    c.zerosBlank = true;
    c.texts[1] = oorg.GetCur_organfull();
    c.texts[2] = dates.GetDateStr(QStringLiteral("d0 MM2 YY г."), doc.datdok);
    c.texts[3] = doc.numdok;
    c.texts[4] = dates.GetDateStr(QStringLiteral("d0.mm.YY"), doc.datdok);
    c.texts[8] = oorg.GetCur_rukfio().trimmed();
    c.texts[10] = oorg.GetCur_okpo();
    for (int s : {5, 6, 7, 9, 11, 12, 17, 18}) {
        c.texts[s] = QString();
    }
    if (!lines.empty()) {
        const MovementLine& f = lines.front();
        c.texts[5] = code == u"20" && doc.koddok != u"90" ? header.l_save_poluchat : f.immolk;
        c.texts[6] = f.immolk;
        c.texts[7] = f.immold;
        c.texts[9] = f.schd;
        c.texts[11] = oorg.Get_mol_param(f.kodxrk, f.kodmolk, QStringLiteral("dolgnost")).text();
        c.texts[12] = oorg.Get_mol_param(f.kodxrd, f.kodmold, QStringLiteral("dolgnost")).text();
        c.texts[17] = placeWithPerson(f.imxrk, f.immolk);
        c.texts[18] = placeWithPerson(f.imxrd, f.immold);
        if (doc.koddok != u"90" && f.issue) {
            // Written off to an off-balance account: the receiver is the one the batch
            // operation recorded for this item and quantity that day.
            for (int s : {7, 9, 12, 18}) {
                c.texts[s] = QString();
            }
            const db::Rows zabal = rowsOf(db.query(
                u"SELECT kodxr, kodmol, sch FROM table_mater_zabal WHERE c_org = ? AND data = ? "
                u"AND vidb = ? AND kodmat = ? AND abs(kolm - ?) < 0.0005 ORDER BY c_tab LIMIT 1",
                {session.pub.m_kodorg, doc.datdok, f.vidb, f.kodmat, f.kolm.toStored()}));
            if (!zabal.empty()) {
                const QString place = zabal[0]["kodxr"].text().trimmed();
                const QString person = zabal[0]["kodmol"].text().trimmed();
                const QString name = oorg.Get_mol_param(place, person).text().trimmed();
                c.texts[7] = name;
                c.texts[12] = oorg.Get_mol_param(place, person, QStringLiteral("dolgnost")).text();
                c.texts[18] = placeWithPerson(oorg.Get_mestxr_param(place).text().trimmed(), name);
                const auto account =
                    db.scalar(u"SELECT imsch FROM schetab WHERE fl_year = ? AND sch = ? LIMIT 1",
                              {session.pub.m_year, zabal[0]["sch"].text().trimmed()});
                c.texts[9] = account ? account->text().trimmed() : QString();
            }
        }
    }

    auto okei = [&db](const QString& unit) {
        if (unit.isEmpty()) {
            return QString();
        }
        const auto kod = db.scalar(u"SELECT kod FROM edizm WHERE im = ? LIMIT 1", {unit});
        return kod ? kod->text().trimmed() : QString();
    };
    const QString month = dates.GetDateStr(QStringLiteral("MM1 YY г."), doc.datdok);
    const QString day = dates.GetDateStr(QStringLiteral("\"d0\"   MM2   YY г."), doc.datdok);
    Block block;
    if (code == u"6") {
        c.texts[35] = month;
        c.texts[40] = day;
        block.kinds = QStringLiteral("CCCCCMQQMCC");
        for (const MovementLine& l : lines) {
            block.rows.push_back({l.immat, l.numinv, QString(), l.edizm, okei(l.edizm), l.cena,
                                  l.kolm, l.kolm, l.summ, l.schd, l.schk});
        }
    } else if (code == u"19") {
        block.kinds = QStringLiteral("CCCCQQMM");
        for (const MovementLine& l : lines) {
            block.rows.push_back(
                {l.immat, l.edizm, l.schd, l.schk, l.kolm, l.kolm, l.cena, l.summ});
        }
        c.cellByCell = false;
    } else if (code == u"20") {
        c.texts[31] = oorg.GetCur_inn();
        c.texts[32] = oorg.GetCur_kpp();
        c.texts[35] = month;
        c.texts[40] = day;
        c.texts[15] = oorg.GetCur_glavfio();
        Money total;
        block.kinds = QStringLiteral("CCCCCMQQMMMCC");
        for (const MovementLine& l : lines) {
            block.rows.push_back({l.immat, l.numinv, QString(), l.edizm, okei(l.edizm), l.cena,
                                  l.kolm, l.kolm, l.summ, Money(), l.summ, l.schd, l.schk});
            total += l.summ;
        }
        c.texts[33] = shell::propis(total, true);
        c.texts[34] = shell::propis_variable(
            std::int64_t(lines.size()), QStringLiteral("наименований"),
            QStringLiteral("наименования"), QStringLiteral("наименование"), shell::Gender::Neuter);
    } else {
        c.texts[30] = lines.empty() ? QString() : lines.front().imxrk;
        c.texts[31] = dates.GetDateStr(QStringLiteral(" ''d0'' MM2 YY г."), doc.datdok).trimmed();
        block.kinds = QStringLiteral("CCCCCCIQD");
        for (const MovementLine& l : lines) {
            block.rows.push_back({l.immat, QString(), QString(), l.edizm, okei(l.edizm), QString(),
                                  l.mes_isp, l.kolm, doc.datdok});
        }
    }
    c.blocks = {block};
    return c;
}

std::optional<FormContent> assetForm(shell::Session& session, const JournalDocument& doc,
                                     const FrameHeader& header, const QString& code) {
    if (code == u"1" || code == u"30" || code == u"32") {
        return acceptanceAct(session, doc, header, code);
    }
    if (code == u"3" || code == u"7") {
        return notice(session, doc, header, code);
    }
    if (code == u"4") {
        return freeAct(session, doc, header);
    }
    if (code == u"6" || code == u"19" || code == u"20" || code == u"21") {
        return requisition(session, doc, header, code);
    }
    return std::nullopt;
}

}  // namespace vorn::output

#include "output/writeoff.h"

#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/excel_output.h"
#include "shell/excel/prog_export_to_excel.h"
#include "shell/services/calendar_names.h"
#include "shell/services/propis.h"
#include "shell/services/session.h"

#include <functional>
#include <map>
#include <set>

namespace vorn::output {

namespace {

QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

QString dateKey(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// Amounts sort by their value, not their text.
QString moneyKey(Money m) {
    return QStringLiteral("%1").arg(m.units() + (std::int64_t(1) << 60), 20, 10, QLatin1Char('0'));
}

const QString kNone = QStringLiteral("none");

}  // namespace

namespace {

std::vector<WriteOffLine> linesWhere(db::Database& db, const QString& where,
                                     const std::vector<db::Value>& params) {
    const db::Rows rows = rowsOf(db.query(
        QStringLiteral("SELECT m.immat, v.kodmat, m.edizm, v.kolm, v.summ, o.vidb, o.schd, o.schk, d.datdok, "
        "d.numdok, m.numinv, x.datvvod, x.datpost, m.cena, v.kodxr, v.kodmol, d.soder, "
        "o.statadm, o.stat, o.razdel, o.cstat, o.vrash, v.id_komu, x.datizg, x.zav_num, "
        "y.okof, y.c_mat AS has_dop2, x.model FROM documents d "
        "JOIN operab o ON o.counter = d.counter "
        "JOIN dvimat v ON v.counter = d.counter AND v.id = o.id AND v.oper = '30' "
        "JOIN materspr m ON m.kod = v.kodmat "
        "JOIN materspr_dop x ON x.c_mat = m.c_tab "
        "LEFT JOIN materspr_dop2 y ON y.c_mat = m.c_tab WHERE ") +
            where + QStringLiteral(" ORDER BY d.datdok, d.counter, o.id, v.c_tab"),
        params));
    std::vector<WriteOffLine> out;
    for (const db::Row& r : rows) {
        auto t = [&r](const char* c) { return r[c].text(); };
        WriteOffLine l;
        l.immat = t("immat");
        l.kodmat = t("kodmat");
        l.edizm = t("edizm");
        l.kolmat = r["kolm"].quantity();
        l.summat = r["summ"].money();
        const QString vidb = t("vidb").left(1);
        l.schd = vidb + QLatin1Char(' ') + t("schd");
        l.schk = vidb + QLatin1Char(' ') + t("schk");
        l.datdok = r["datdok"].date();
        l.numdok = t("numdok");
        l.numinv = t("numinv");
        l.datvvod = r["datvvod"].date();
        l.datpost = r["datpost"].date();
        l.cena = r["cena"].money();
        l.kodxr = t("kodxr");
        l.kodmol = t("kodmol");
        l.soder = t("soder");
        l.statadm = t("statadm");
        l.stat = t("stat");
        l.razdel = t("razdel");
        l.cstat = t("cstat");
        l.vrash = t("vrash");
        l.id_komu = r["id_komu"].integer();
        l.datizg = r["datizg"].date();
        l.zav_num = t("zav_num");
        l.okof = r["has_dop2"].isNull() ? blanks(20) : t("okof");
        l.model = t("model");
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace

std::vector<WriteOffLine> writeOffLines(db::Database& db, int org, std::int64_t counter) {
    return linesWhere(db, QStringLiteral("d.counter = ? AND d.c_org = ?"), {counter, org});
}

std::vector<WriteOffLine> writeOffLines(db::Database& db, int org, const WriteOffSelection& s) {
    QString where = QStringLiteral("d.c_org = ?");
    std::vector<db::Value> params{org};
    if (s.counter != 0) {
        where += QStringLiteral(" AND d.counter = ?");
        params.push_back(s.counter);
    } else {
        where += QStringLiteral(" AND d.datdok BETWEEN ? AND ? AND substr(o.schk, 1, 6) = ?");
        params.push_back(s.from);
        params.push_back(s.to);
        params.push_back(s.account.left(6));
        // A chooser that lists no kind (none marked, or every one marked and excluded) takes
        // no line, not those of every kind.
        db::Args kinds(s.kinds.begin(), s.kinds.end());
        const db::SqlCondition in = db::SqlCondition::in(QStringLiteral("o.vidb"), kinds);
        where += QStringLiteral(" AND ") + in.sql;
        params.insert(params.end(), in.args.begin(), in.args.end());
    }
    if (!s.kodxr.isEmpty()) {
        where += QStringLiteral(" AND v.kodxr = ?");
        params.push_back(s.kodxr);
        if (!s.kodmol.isEmpty()) {
            where += QStringLiteral(" AND v.kodmol = ?");
            params.push_back(s.kodmol);
        }
    }
    return linesWhere(db, where, params);
}

std::vector<NamedLine> namedLines(db::Database& db, int org,
                                  const std::vector<WriteOffLine>& lines) {
    std::vector<NamedLine> out;
    for (const WriteOffLine& l : lines) {
        NamedLine n;
        static_cast<WriteOffLine&>(n) = l;
        n.soder.clear();
        const db::Rows place = rowsOf(db.query(
            u"SELECT x.im AS imxr, coalesce(p.im, '') AS immol, p.c_tab AS found FROM mestxr x "
            u"LEFT JOIN mol p ON p.c_xr = x.c_tab AND p.kodmol = ? WHERE x.c_org = ? AND "
            u"x.kod = ? ORDER BY x.c_tab, p.c_tab LIMIT 1",
            {l.kodmol, org, l.kodxr}));
        if (!place.empty()) {
            n.imxr = place[0]["imxr"].text();
            n.immol = place[0]["found"].isNull() ? blanks(90) : place[0]["immol"].text();
        } else {
            n.immol = blanks(90);
        }
        const auto komu = db.scalar(
            u"SELECT kod FROM table_enumerate WHERE gr = '009' AND c_tab = ? LIMIT 1", {l.id_komu});
        n.im_komu = komu ? komu->text() : blanks(150);
        out.push_back(std::move(n));
    }
    return out;
}

namespace {

// The columns that both groupings take from a group's first line.
void takeGroupColumns(GroupedLine& g, const NamedLine& l) {
    g.immat = l.immat;
    g.kodmat = l.kodmat;
    g.edizm = l.edizm;
    g.datdok = l.datdok;
    g.numdok = l.numdok;
    g.numinv = l.numinv;
    g.datvvod = l.datvvod;
    g.datpost = l.datpost;
    g.datizg = l.datizg;
    g.zav_num = l.zav_num;
    g.cena = l.cena;
    g.kodxr = l.kodxr;
    g.imxr = l.imxr;
    g.kodmol = l.kodmol;
    g.immol = l.immol;
    g.stat = l.stat;
}

}  // namespace

std::vector<GroupedLine> groupedLines(const std::vector<NamedLine>& lines) {
    std::map<QStringList, GroupedLine> groups;
    for (const NamedLine& l : lines) {
        const QStringList key{l.immat,
                              l.kodmat,
                              l.edizm,
                              dateKey(l.datdok),
                              l.numdok,
                              l.numinv,
                              dateKey(l.datvvod),
                              dateKey(l.datpost),
                              dateKey(l.datizg),
                              l.zav_num,
                              moneyKey(l.cena),
                              l.kodxr,
                              l.imxr,
                              l.kodmol,
                              l.immol,
                              l.stat,
                              l.razdel,
                              l.cstat,
                              l.vrash,
                              l.statadm,
                              l.okof,
                              l.schd,
                              l.schk};
        auto [it, fresh] = groups.try_emplace(key);
        GroupedLine& g = it->second;
        if (fresh) {
            takeGroupColumns(g, l);
            g.razdel = l.razdel;
            g.cstat = l.cstat;
            g.vrash = l.vrash;
            g.statadm = l.statadm;
            g.okof = l.okof;
            g.model = l.model;
            const QString syn = l.debitSynthetic();
            const bool residual = syn == u"401" || syn == u"109";
            g.schd_ost = residual ? l.schd : blanks(12);
            g.schk_ost = residual ? l.schk : blanks(12);
            g.schd_am = syn != u"401" ? l.schd : blanks(12);
            g.schk_am = syn != u"401" ? l.schk : blanks(12);
        }
        if (l.debitSynthetic() == u"401") {
            g.oststoim += l.summat;
        } else {
            g.sumam += l.summat;
        }
        g.kolmat += l.kolmat;
        g.summat += l.summat;
    }
    std::vector<GroupedLine> out;
    for (auto& [key, g] : groups) {
        out.push_back(std::move(g));
    }
    return out;
}

std::vector<GroupedLine> actGroupedLines(const std::vector<NamedLine>& lines, int year) {
    const Money threshold = Money::fromWhole(year < 2009 ? 1000 : 3000);
    std::map<QStringList, GroupedLine> groups;
    for (const NamedLine& l : lines) {
        const QStringList key{l.immat,         l.kodmat,           l.edizm,
                              dateKey(l.datdok), l.numdok,         l.numinv,
                              dateKey(l.datvvod), dateKey(l.datpost), dateKey(l.datizg),
                              l.zav_num,       moneyKey(l.cena),   l.kodxr,
                              l.imxr,          l.kodmol,           l.immol,
                              l.stat};
        auto [it, fresh] = groups.try_emplace(key);
        GroupedLine& g = it->second;
        if (fresh) {
            takeGroupColumns(g, l);
        }
        if (l.debitSynthetic().startsWith(u"401")) {
            if (l.cena > threshold) {
                g.oststoim += l.summat;
            }
            g.schd_ost = std::max(g.schd_ost, l.schd);
            g.schk_ost = std::max(g.schk_ost, l.schk);
        } else {
            g.sumam += l.summat;
            g.schd_am = std::max(g.schd_am, l.schd);
            g.schk_am = std::max(g.schk_am, l.schk);
        }
        g.kolmat += l.kolmat;
        g.summat += l.summat;
    }
    std::vector<GroupedLine> out;
    for (auto& [key, g] : groups) {
        out.push_back(std::move(g));
    }
    return out;
}

QString blankOrder() {
    return QStringLiteral("от \" ____ \" ______________________   20 ____ г.   № ________");
}

const std::vector<CommissionKey>& commissionKeys() {
    static const std::vector<CommissionKey> keys = [] {
        std::vector<CommissionKey> k{{QStringLiteral("АС_ПредКомДол"), {}},
                                     {QStringLiteral("АС_ПредКомФИО"), {}}};
        for (int i = 1; i <= 8; ++i) {
            k.push_back({QStringLiteral("АС_ЧКДол%1").arg(i), {}});
            k.push_back({QStringLiteral("АС_ЧКФИО%1").arg(i), {}});
        }
        k.push_back({QStringLiteral("АС_ПРИКАЗ"), blankOrder()});
        k.push_back({QStringLiteral("АС_ПРИКАЗ_Номер"), {}});
        k.push_back({QStringLiteral("АС_ПРИКАЗ_Дата"), {}});
        return k;
    }();
    return keys;
}

QString& commissionField(Commission& c, int key) {
    switch (key) {
        case 0:
            return c.chairPost;
        case 1:
            return c.chairName;
        case 18:
            return c.order;
        case 19:
            return c.orderNumber;
        case 20:
            return c.orderDate;
        default:
            return (key - 2) % 2 == 0 ? c.post[(key - 2) / 2] : c.name[(key - 2) / 2];
    }
}

Commission commissionOf(shell::Session& session) {
    Commission c;
    const auto& keys = commissionKeys();
    for (int i = 0; i < int(keys.size()); ++i) {
        // The order's text keeps its blank form; the other keys are stored when missing, as
        // every print form of the commission reads them.
        commissionField(c, i) =
            keys[i].byDefault.isEmpty()
                ? session.oadm.SelectParameter(keys[i].key + QLatin1Char('_'), true, {}, QString())
                : session.oorg.cGetParamAdmins(keys[i].key, keys[i].byDefault).trimmed();
    }
    return c;
}

QString membersText(const Commission& c, int from, int to) {
    QString out;
    for (int i = from; i <= to; ++i) {
        if (!c.name[i - 1].trimmed().isEmpty()) {
            out += QStringLiteral(", ") + c.post[i - 1].trimmed() + QStringLiteral(" - ") +
                   c.name[i - 1].trimmed();
        }
    }
    return out;
}

QString memberList(const Commission& c) {
    return membersText(c, 1, 5).mid(1);
}

QString chairmanLine(const Commission& c) {
    const QString list = memberList(c) + membersText(c, 6, 7);
    if (list.isEmpty()) {
        return {};
    }
    return c.chairPost.trimmed() + QStringLiteral(" - ") + c.chairName.trimmed() +
           QStringLiteral(" , ") + list;
}

QString issueCode(const WriteOffLine& l, bool debit, int sizeCstat) {
    const QString& side = debit ? l.schd : l.schk;
    return l.statadm + QLatin1Char('.') + l.razdel.left(4) + l.cstat.left(sizeCstat) +
           l.vrash.left(3) + QLatin1Char('.') + side.left(1) + QLatin1Char('.') +
           withoutBlanks(side.mid(2)) + QStringLiteral("  ") + l.stat;
}

bool isWriteOffCode(const QString& code) {
    static const QStringList kCodes{"9",  "10", "11", "12", "13", "14",
                                    "15", "16", "17", "29", "31"};
    return kCodes.contains(code);
}

namespace {

struct Names {
    const char* templ;
    const char* output;  // followed by the number text and ".xls"
};

const std::map<QString, Names>& namesOf() {
    static const std::map<QString, Names> kNames = {
        {QStringLiteral("9"),
         {"Акт о списании мягкого и хоз.инвентаря (Ф-0504143).xlt",
          "Акт о списании мягкого и хоз.инвентаря (Ф-0504143) "}},
        {QStringLiteral("11"),
         {"t_Ведомость выдачи материалов v2.xlt", "Ведомость выдачи материалов "}},
        {QStringLiteral("12"),
         {"t_Ведомость выдачи материалов v3.xlt", "Ведомость выдачи материалов "}},
        {QStringLiteral("13"),
         {"Акт о списани кроме транспортных средств (Ф-0504104).xlt",
          "Акт о списани кроме транспортных средств (Ф-0504104) "}},
        {QStringLiteral("14"),
         {"Акт о списании транспортного средства (Ф-0504105).xlt",
          "Акт о списании транспортного средства (Ф-0504105) "}},
        {QStringLiteral("15"), {"Акт о списании ОС-4(Б).xlt", "Акт о списании ОС-4(Б) "}},
        {QStringLiteral("16"), {"Акт о списании ОС-4а(Б).xlt", "Акт о списании ОС-4а(Б) "}},
        {QStringLiteral("17"),
         {"Акт о списании групп объектов ОС-4б (Ф-0306033).xlt",
          "Акт о списании групп объектов ОС-4б (Ф-0306033) "}},
        {QStringLiteral("29"),
         {"Акт о списании библиотечного фонда (Ф-0504144).xlt",
          "Акт о списании библиотечного фонда (Ф-0504144) "}},
        {QStringLiteral("31"),
         {"Акт о списании материальных запасов (Ф-0504230).xlt",
          "Акт о списании материальных запасов (Ф-0504230) "}},
    };
    return kNames;
}

// The month's acts that print into templates of their own, not into a form of the journal.
const std::map<QString, Names>& actNamesOf() {
    static const std::map<QString, Names> kNames = {
        {QStringLiteral("act5"), {"Акт о списании ОС-4.xlt", "Акт о списании ОС-4 "}},
        {QStringLiteral("act6"), {"Акт о списании ОС-4а.xlt", "Акт о списании ОС-4а "}},
        {QStringLiteral("act10"),
         {"t_Ведомость на выдачу кормов.xlt", "Ведомость на выдачу кормов "}},
    };
    return kNames;
}

const Names* namesFor(const QString& code) {
    for (const auto* names : {&namesOf(), &actNamesOf()}) {
        if (const auto it = names->find(code); it != names->end()) {
            return &it->second;
        }
    }
    return nullptr;
}

QString numberText(const JournalDocument& doc) {
    return QStringLiteral("№ ") + doc.numdok.trimmed();
}

QString classification(const GroupedLine& g, int sizeCstat) {
    return g.razdel.left(4) + g.cstat.left(sizeCstat) + g.vrash.left(3);
}

Block layout9(const std::vector<GroupedLine>& gs) {
    Block b;
    b.kinds = QStringLiteral("ICCQMMCC");
    int n = 0;
    for (const GroupedLine& g : gs) {
        b.rows.push_back({++n, g.immat, QString(), g.kolmat, priceOf(g.summat, g.kolmat), g.summat,
                          g.schd_ost, g.schk_ost});
    }
    return b;
}

Block layout11(const std::vector<WriteOffLine>& lines, int sizeCstat) {
    std::set<std::pair<QString, QString>> pairs;
    for (const WriteOffLine& l : lines) {
        pairs.insert({issueCode(l, true, sizeCstat), issueCode(l, false, sizeCstat)});
    }
    Block b;
    b.kinds = QStringLiteral("CCCCCCCCCCC");
    for (const auto& [d, k] : pairs) {
        db::Args row(11, QString());
        row[0] = d;
        row[10] = k;
        b.rows.push_back(std::move(row));
    }
    return b;
}

Block layout12(std::vector<GroupedLine> gs) {
    std::stable_sort(gs.begin(), gs.end(), [](const GroupedLine& a, const GroupedLine& b) {
        const QString da = shell::cls_Date::DateToStr(a.datdok, 2);
        const QString db = shell::cls_Date::DateToStr(b.datdok, 2);
        return da != db ? da < db : a.immat < b.immat;
    });
    Block b;
    b.kinds = QStringLiteral("CCCCMQMCC");
    for (const GroupedLine& g : gs) {
        b.rows.push_back({shell::cls_Date::DateToStr(g.datdok, 2), g.immat, g.kodmat, g.edizm,
                          priceOf(g.summat, g.kolmat), g.kolmat, g.summat, g.schd_ost, g.stat});
    }
    return b;
}

QString dateOrEmpty(const QDate& d) {
    return d.isValid() ? shell::cls_Date::DateToStr(d, 3) : QString();
}

Block layout13a(const std::vector<GroupedLine>& gs, const shell::cls_Date& dates,
                const QDate& docDate) {
    struct Object {
        Money sumam, oststoim;
        QString amD, amK, ostD, ostK;
    };
    std::map<QStringList, Object> objects;
    std::vector<QStringList> order;
    for (const GroupedLine& g : gs) {
        const QString months =
            g.datvvod.isValid() ? dates.GetStringPeriod(g.datvvod, docDate, true) : blanks(6);
        const QStringList key{g.immat,
                              g.numinv,
                              g.zav_num,
                              dateOrEmpty(g.datizg),
                              dateOrEmpty(g.datpost),
                              dateOrEmpty(g.datvvod),
                              months,
                              g.cena.toString(QLatin1Char(','))};
        auto [it, fresh] = objects.try_emplace(key);
        if (fresh) {
            order.push_back(key);
        }
        Object& o = it->second;
        o.sumam += g.sumam;
        o.oststoim += g.oststoim;
        auto take = [](QString& to, const QString& from) {
            if (!from.isEmpty()) {
                to = from;
            }
        };
        if (!g.sumam.isZero()) {
            take(o.amD, withoutBlanks(g.schd_am));
            take(o.amK, withoutBlanks(g.schk_am));
        }
        if (!g.oststoim.isZero()) {
            take(o.ostD, withoutBlanks(g.schd_ost));
            take(o.ostK, withoutBlanks(g.schk_ost));
        }
    }
    std::sort(order.begin(), order.end());
    Block b;
    b.kinds = QStringLiteral("CCCCCCCCMMCCCCMCCC");
    for (const QStringList& k : order) {
        const Object& o = objects.at(k);
        const Money price = Money::parse(QString(k[7]).replace(QLatin1Char(','), QLatin1Char('.')))
                                .value_or(Money());
        b.rows.push_back({k[0], k[1], QString(), k[2], k[3], k[4], k[5], k[6], price, o.sumam,
                          o.amD, QString(), QString(), o.amK, o.oststoim, QString(), o.ostD,
                          o.ostK});
    }
    return b;
}

Block layout13b(const std::vector<GroupedLine>& gs) {
    std::map<std::pair<QString, QString>, Money> entries;
    for (const GroupedLine& g : gs) {
        if (!g.oststoim.isZero()) {
            entries[{g.schd_ost, g.schk_ost}] += g.oststoim;
        }
        if (!g.sumam.isZero()) {
            entries[{g.schd_am, g.schk_am}] += g.sumam;
        }
    }
    Block b;
    b.kinds = QStringLiteral("CCCCM");
    for (const auto& [pair, sum] : entries) {
        b.rows.push_back({pair.first, pair.second, QString(), QString(), sum});
    }
    return b;
}

Block layout14a(const std::vector<GroupedLine>& gs) {
    Block b;
    b.kinds = QStringLiteral("CCCCCCCCCCCCCCDMCM");
    for (const GroupedLine& g : gs) {
        db::Args row(18, QString());
        row[0] = g.numinv;
        row[4] = g.zav_num;
        row[14] = g.datpost;
        row[15] = g.summat;
        row[17] = g.oststoim;
        b.rows.push_back(std::move(row));
    }
    return b;
}

Block layout14b(const std::vector<GroupedLine>& gs) {
    Block b;
    b.kinds = QStringLiteral("CCCDCDCCCCCCCCCC");
    for (const GroupedLine& g : gs) {
        db::Args row(16, QString());
        row[3] = g.datizg;
        row[5] = g.datvvod;
        row[15] = g.model;
        b.rows.push_back(std::move(row));
    }
    return b;
}

Block groupedBlock(const std::vector<GroupedLine>& gs) {
    Block b;
    b.names = QStringList{"immat",    "kodmat",  "edizm",   "datdok",  "numdok",   "numinv",
                          "datvvod",  "datpost", "datizg",  "zav_num", "cena",     "kodxr",
                          "imxr",     "kodmol",  "immol",   "sumam",   "oststoim", "schd_ost",
                          "schk_ost", "schd_am", "schk_am", "kolmat",  "stat",     "razdel",
                          "cstat",    "vrash",   "statadm", "okof",    "summat"};
    b.kinds = QStringLiteral("CCCDCCDDDCMCCCCMMCCCCQCCCCCCM");
    auto date = [](const QDate& d) { return db::Value(d); };
    for (const GroupedLine& g : gs) {
        b.rows.push_back({g.immat,   g.kodmat,        g.edizm,         date(g.datdok), g.numdok,
                          g.numinv,  date(g.datvvod), date(g.datpost), date(g.datizg), g.zav_num,
                          g.cena,    g.kodxr,         g.imxr,          g.kodmol,       g.immol,
                          g.sumam,   g.oststoim,      g.schd_ost,      g.schk_ost,     g.schd_am,
                          g.schk_am, g.kolmat,        g.stat,          g.razdel,       g.cstat,
                          g.vrash,   g.statadm,       g.okof,          g.summat});
    }
    return b;
}

// The month's grouped lines with every column of their grouping, in its order, named: the
// journal's columns without the classification and the OKOF code, which this grouping does
// not keep.
Block actGroupedBlock(const std::vector<GroupedLine>& gs) {
    static const QStringList kNotKept{"razdel", "cstat", "vrash", "statadm", "okof"};
    Block b = groupedBlock(gs);
    for (int i = int(b.names.size()) - 1; i >= 0; --i) {
        if (kNotKept.contains(b.names[i])) {
            b.names.removeAt(i);
            b.kinds.remove(i, 1);
            for (db::Args& row : b.rows) {
                row.erase(row.begin() + i);
            }
        }
    }
    return b;
}

// The service life of a month's act: from commissioning to the row's document, or to the
// document printed when there is one.
QString serviceLife(const GroupedLine& g, const shell::cls_Date& dates, const QDate& docDate) {
    const QDate to = docDate.isValid() ? docDate : g.datdok;
    return g.datvvod.isValid() ? dates.GetStringPeriod(g.datvvod, to) : QString();
}

// The objects of the act ОС-4: name, numbers, dates of manufacture and commissioning, service
// life, price, depreciation and residual value.
Block layoutOs4(const std::vector<GroupedLine>& gs, const shell::cls_Date& dates) {
    Block b;
    b.kinds = QStringLiteral("CCCCCCMMM");
    for (const GroupedLine& g : gs) {
        b.rows.push_back({g.immat, g.numinv, g.zav_num, dateOrEmpty(g.datizg),
                          dateOrEmpty(g.datvvod), serviceLife(g, dates, {}), g.cena, g.sumam,
                          g.oststoim});
    }
    return b;
}

QString reason17(const GroupedLine& g) {
    const Money cost = multiply<2>(g.cena, g.kolmat);
    if (g.sumam == cost) {
        return QStringLiteral("списание по ветхости, износу");
    }
    if (g.cena <= Money::fromWhole(1000)) {
        return QStringLiteral("до 1000");
    }
    return {};
}

Block layout17(const std::vector<GroupedLine>& gs, const shell::cls_Date& dates,
               const QDate& docDate) {
    Block b;
    b.kinds = QStringLiteral("ICCCCCCCCCCCCCCCMCCCCQCMCCCMCCCC");
    int n = 0;
    for (const GroupedLine& g : gs) {
        db::Args row(32, QString());
        row[0] = ++n;
        row[2] = g.immat;
        row[10] = g.numinv;
        // The month's acts count each row's life up to its own document.
        row[13] = serviceLife(g, dates, docDate);
        row[16] = multiply<2>(g.cena, g.kolmat);
        row[21] = g.kolmat;
        row[23] = g.sumam;
        row[27] = g.oststoim;
        row[31] = reason17(g);
        b.rows.push_back(std::move(row));
    }
    return b;
}

Block layout29(const std::vector<GroupedLine>& gs) {
    Block b;
    b.kinds = QStringLiteral("ICCCCCCCCCCQCMCCM");
    int n = 0;
    for (const GroupedLine& g : gs) {
        db::Args row(17, QString());
        row[0] = ++n;
        row[1] = g.numinv;
        row[4] = g.immat;
        row[10] = g.edizm;
        row[11] = g.kolmat;
        row[13] = priceOf(g.summat, g.kolmat);
        row[15] = QStringLiteral("-");
        row[16] = g.summat;
        b.rows.push_back(std::move(row));
    }
    return b;
}

Block layout31(const std::vector<GroupedLine>& gs, int sizeCstat) {
    Block b;
    b.kinds = QStringLiteral("CCCCQMMCCC");
    for (const GroupedLine& g : gs) {
        const QString cls = classification(g, sizeCstat);
        b.rows.push_back({g.immat, g.kodmat, g.edizm, QString(), g.kolmat,
                          priceOf(g.summat, g.kolmat), g.summat, QString(),
                          cls + QLatin1Char('\n') + g.schd_ost,
                          cls + QLatin1Char('\n') + g.schk_ost});
    }
    return b;
}

// Moves the columns from `col` on one place to the right, so that `col` and `col + 1` hold
// the same cells: a copy of the column put in its place.
void duplicateColumn(xlsx::Sheet& s, int col) {
    s.insertColumnCopies(col, col, 1);
}

QString quantityAndAmount(shell::CExportTableToExcel& e, Quantity q, Money m) {
    return e.cSetNumToStr(q.toStored(), 2).trimmed() + QStringLiteral(" /\n") +
           e.cSetNumToStr(m.toStored()).trimmed();
}

}  // namespace

QStringList fillRecipientTable(db::Database& db, xlsx::Workbook& wb,
                               const std::vector<NamedLine>& lines) {
    if (wb.sheetCount() < 2) {
        return {QStringLiteral("лист 2")};
    }
    struct Total {
        Quantity kolmat;
        Money summat;
    };
    using ItemKey = std::tuple<QString, QString, QString>;  // code, name, unit
    using RecipientKey = std::pair<std::int64_t, QString>;  // key, name
    std::map<ItemKey, std::map<RecipientKey, Total>> totals;
    std::set<RecipientKey> recipients;
    for (const NamedLine& l : lines) {
        Total& t = totals[{l.kodmat, l.immat, l.edizm}][{l.id_komu, l.im_komu}];
        t.kolmat += l.kolmat;
        t.summat += l.summat;
        recipients.insert({l.id_komu, l.im_komu});
    }
    wb.selectSheet(2);
    xlsx::Sheet s = wb.sheet(2);
    const auto item = wb.namedRange(QStringLiteral("col_immat"), 2);
    const auto komu = wb.namedRange(QStringLiteral("col_komu"), 2);
    // The names are the second sheet's: one on another sheet would lay the table over it.
    QStringList missing;
    if (!item || item->first != 2) {
        missing << QStringLiteral("имя \"col_immat\" на листе 2");
    }
    if (!komu || komu->first != 2) {
        missing << QStringLiteral("имя \"col_komu\" на листе 2");
    }
    if (!missing.isEmpty()) {
        return missing;
    }
    const int ri = item->second.first.row;
    const int ci = item->second.first.col;
    const int ck = komu->second.first.col;
    int rk = komu->second.first.row;
    const int firstRecipientRow = rk - 1;
    // Each recipient above the pattern row, which moves down with every copy put in.
    for (const RecipientKey& r : recipients) {
        s.setText(rk - 1, ck, r.second);
        s.insertCopies(rk, rk, 1);
        ++rk;
    }
    s.deleteRows(rk - 1, 2);
    const int rowOf0 = firstRecipientRow;  // the j-th recipient (from 0) stands in rowOf0 + j
    const int rl = rowOf0 + int(recipients.size()) - 1;

    shell::CExportTableToExcel numbers(db);
    int c = ci;
    for (const auto& [key, byRecipient] : totals) {
        s.setText(ri, c, std::get<1>(key));
        s.setText(ri + 2, c, std::get<2>(key));
        s.setText(ri + 6, c, QString::number(c - 1));
        duplicateColumn(s, c + 1);
        Total all;
        int j = 0;
        for (const RecipientKey& r : recipients) {
            const auto it = byRecipient.find(r);
            if (it != byRecipient.end()) {
                s.setText(rowOf0 + j, c,
                          quantityAndAmount(numbers, it->second.kolmat, it->second.summat));
                all.kolmat += it->second.kolmat;
                all.summat += it->second.summat;
            }
            ++j;
        }
        s.setText(rl + 2, c, quantityAndAmount(numbers, all.kolmat, all.summat));
        s.setText(rl + 4, c,
                  numbers.cSetNumToStr(priceOf(all.summat, all.kolmat).toStored()).trimmed());
        s.setText(rl + 5, c, numbers.cSetNumToStr(all.summat.toStored()).trimmed());
        ++c;
    }
    s.deleteColumn(c);
    s.deleteColumn(c);
    s.setText(ri + 6, c, QString::number(c - 1));
    return {};
}

namespace {

// What a form of the write-off acts prints: the lines, as they are, named and grouped; the
// commission; the act's number text ("№ 12") and date.
struct ActInput {
    std::vector<WriteOffLine> lines;
    std::vector<NamedLine> named;
    std::vector<GroupedLine> grouped;
    Commission commission;
    QString number;
    QDate datdok;
};

std::optional<FormContent> formOf(shell::Session& session, const ActInput& in,
                                  const QString& code) {
    const Names* names = namesFor(code);
    if (!names) {
        return std::nullopt;
    }
    db::Database& db = session.database();
    const int org = session.pub.m_kodorg;
    const int size = session.pub.m_size_cstat;
    shell::CExportTableToExcel e(db);
    auto& oorg = session.oorg;

    const std::vector<WriteOffLine>& lines = in.lines;
    const std::vector<NamedLine>& named = in.named;
    const std::vector<GroupedLine>& grouped = in.grouped;

    FormContent c;
    c.templateName = QString::fromUtf8(names->templ);
    c.outputName = QString::fromUtf8(names->output) + in.number + QStringLiteral(".xls");
    c.textSlots = 50;
    // With no lines the engine keeps the date it was made with.
    c.date = grouped.empty() ? QDate::currentDate() : grouped.front().datdok;

    // The texts common to every form.
    auto& t = c.texts;
    t[1] = text::rightTrimmed(oorg.GetCur_organfull());
    t[5] = oorg.GetCur_dolg();
    t[6] = oorg.GetCur_rukfio();
    t[7] = text::rightTrimmed(oorg.GetCur_glavfio());
    t[30] = oorg.GetCur_okpo();
    t[31] = QString();
    if (!grouped.empty()) {
        const GroupedLine& g = grouped.front();
        t[2] = g.immol;
        t[3] = g.numdok.trimmed();
        t[4] = e.GetDateStr(QStringLiteral("d0.mm.YY"), g.datdok);
        t[8] = g.numinv;
        t[9] = g.immat;
        const auto podrazd = db.scalar(
            u"SELECT s.org FROM mestxr x JOIN sprpodrb s ON s.kod = x.podrazd AND s.c_org = ? AND "
            u"s.fl_year = ? WHERE x.c_org = ? AND x.kod = ? ORDER BY x.c_tab LIMIT 1",
            {org, session.pub.m_year, org, g.kodxr});
        t[21] = podrazd ? podrazd->text().trimmed() : QString();
        t[22] = g.schd_ost;
        t[23] = g.schk_ost;
        t[24] = g.schd_am;
        t[25] = g.schk_am;
        t[26] = e.cSetNumToStr(g.oststoim.toStored());
        t[27] = e.cSetNumToStr(g.sumam.toStored());
        t[28] = g.datpost.isValid() ? e.GetDateStr(QStringLiteral("d0 MM2 YY г."), g.datpost)
                                    : QString();
        t[29] = g.datvvod.isValid() ? e.GetDateStr(QStringLiteral("d0 MM2 YY г."), g.datvvod)
                                    : QString();
        t[32] = e.GetDateStr(QStringLiteral("d0 MM2 YY г."), g.datdok);
        t[35] = g.okof.trimmed();
    }

    const Commission& com = in.commission;
    if (code == u"12") {
        const WriteOffLine* f = lines.empty() ? nullptr : &lines.front();
        const QString razdel = f ? f->razdel.trimmed() : QString();
        const QString cstat = f ? f->cstat.trimmed() : QString();
        const QString vrash = f ? f->vrash.trimmed() : QString();
        t[11] = razdel;
        t[12] = oorg.Get_razdel_description(razdel, 1);
        t[13] = cstat;
        t[14] = oorg.Get_razdel_description(cstat, 4);
        t[15] = vrash;
        t[16] = oorg.Get_razdel_description(vrash, 5);
        t[17] = f ? f->schk : QString();
        t[18] = QString();
        t[19] = QString();
        t[20] =
            in.number + QStringLiteral(" от ") +
            (grouped.empty() ? QString()
                             : e.GetDateStr(QStringLiteral("d0.mm.YY"), grouped.front().datdok));
    } else {
        t[11] = com.chairPost;
        t[12] = com.chairName;
        const int pairs[5][2] = {{13, 14}, {15, 16}, {17, 18}, {19, 20}, {37, 38}};
        for (int i = 0; i < 5; ++i) {
            t[pairs[i][0]] = com.post[i];
            t[pairs[i][1]] = com.name[i];
        }
        c.tags.push_back({QStringLiteral("<KOMIS_PREDS>"),
                          com.chairPost.trimmed() + QStringLiteral(" ") + com.chairName.trimmed() +
                              QStringLiteral(" - председатель")});
        c.listTags.push_back({QStringLiteral("<KOMISS_CHLENI#>"),
                              QStringLiteral("nStart=1,nFinish=2,nStep=1,nStrLeng=110"),
                              QStringLiteral("Члены комиссии:") + memberList(com)});
    }
    const bool sixAndSeven = code == u"9" || code == u"17" || code == u"29" || code == u"31";
    if (sixAndSeven) {
        t[39] = com.post[5];
        t[40] = com.name[5];
        t[41] = com.post[6];
        t[42] = com.name[6];
    }

    Money total;
    Quantity quantity;
    for (const GroupedLine& g : grouped) {
        total += g.summat;
        quantity += g.kolmat;
    }
    const QString totalWords = shell::propis(total, true);
    const QString monthYear = e.GetDateStr(QStringLiteral("MM1 YY г."), in.datdok);
    auto innKpp = [&] {
        t[31] = oorg.GetCur_inn();
        t[32] = oorg.GetCur_kpp();
    };
    const shell::cls_Date& dates = session.odate;

    if (code == u"9") {
        innKpp();
        t[33] = totalWords;
        t[34] = shell::propis_1c(quantity);
        t[35] = monthYear;
        t[36] = com.order;
        c.listTags.push_back({QStringLiteral("<KOMISS_NEW#>"),
                              QStringLiteral("nStart=1,nFinish=3,nStep=1,nStrLeng=110"),
                              chairmanLine(com)});
        c.blocks = {layout9(grouped)};
    } else if (code == u"11") {
        c.blocks = {layout11(lines, size)};
        c.keepHidden = true;
        c.finish = [named, &db](xlsx::Workbook& wb, const QString& templateFile) {
            const QStringList missing = fillRecipientTable(db, wb, named);
            if (!missing.isEmpty()) {
                shell::tellTemplateLacks(templateFile, missing);
                return false;
            }
            wb.selectSheet(2);
            // Showing opens a file: a temporary copy, the output folder keeps nothing.
            return !shell::showTemporaryCopy(wb).isEmpty();
        };
    } else if (code == u"12") {
        c.blocks = {layout12(grouped)};
        c.cellByCell = false;
    } else if (code == u"13") {
        innKpp();
        t[40] = e.GetDateStr(QStringLiteral(" ''d0''   MM2   YY г."), in.datdok);
        c.blocks = {layout13a(grouped, dates, in.datdok), layout13b(grouped)};
    } else if (code == u"14") {
        innKpp();
        c.blocks = {layout14a(grouped), layout14b(grouped)};
    } else if (code == u"15" || code == u"16") {
        c.blocks = {groupedBlock(grouped)};
        c.cellByCell = false;
    } else if (code == u"17") {
        c.blocks = {layout17(grouped, dates, in.datdok)};
    } else if (code == u"act5") {
        c.blocks = {layoutOs4(grouped, dates)};
        c.cellByCell = false;
    } else if (code == u"act6" || code == u"act10") {
        c.blocks = {actGroupedBlock(grouped)};
        c.cellByCell = false;
    } else if (code == u"29") {
        innKpp();
        t[33] = totalWords;
        c.listTags.push_back(
            {QStringLiteral("<KOMISS_NEW#>"),
             QStringLiteral("nStart=1,nFinish=3,nStep=1,nStrLeng=110"),
             QStringLiteral("Члены комиссии:") + memberList(com) + membersText(com, 6, 7)});
        c.blocks = {layout29(grouped)};
    } else if (code == u"31") {
        innKpp();
        t[35] = monthYear;
        t[36] = com.order;
        t[22] = e.GetDateStr(QStringLiteral(" \"d0\"   MM2   YY г."), in.datdok);
        t[34] = e.cSetNumToStr(total.toStored());
        t[33] = totalWords;
        c.listTags.push_back({QStringLiteral("<KOMISS_NEW#>"),
                              QStringLiteral("nStart=1,nFinish=2,nStep=1,nStrLeng=140"),
                              chairmanLine(com)});
        c.blocks = {layout31(grouped, size)};
    }
    return c;
}

}  // namespace

std::optional<FormContent> writeOffForm(shell::Session& session, const JournalDocument& doc,
                                        const QString& code) {
    if (namesOf().find(code) == namesOf().end()) {
        return std::nullopt;
    }
    db::Database& db = session.database();
    const int org = session.pub.m_kodorg;
    ActInput in;
    in.lines = writeOffLines(db, org, doc.counter);
    in.named = namedLines(db, org, in.lines);
    in.grouped = groupedLines(in.named);
    if (code != u"12") {
        in.commission = commissionOf(session);
    }
    in.number = numberText(doc);
    in.datdok = doc.datdok;
    return formOf(session, in, code);
}

std::optional<FormContent> writeOffActForm(shell::Session& session, int variant,
                                           const std::vector<WriteOffLine>& lines,
                                           const Commission& panel,
                                           const QString& m_xls_numdok) {
    static const std::map<int, QString> kCodes{{4, QStringLiteral("11")},
                                               {5, QStringLiteral("act5")},
                                               {6, QStringLiteral("act6")},
                                               {7, QStringLiteral("15")},
                                               {8, QStringLiteral("16")},
                                               {9, QStringLiteral("17")},
                                               {10, QStringLiteral("act10")},
                                               {11, QStringLiteral("12")}};
    const auto code = kCodes.find(variant);
    if (code == kCodes.end()) {
        return std::nullopt;
    }
    ActInput in;
    in.lines = lines;
    in.named = namedLines(session.database(), session.pub.m_kodorg, lines);
    in.grouped = actGroupedLines(in.named, session.pub.m_year);
    if (variant != 11) {
        in.commission = panel;
    }
    in.number = m_xls_numdok;
    return formOf(session, in, code->second);
}

shell::ExcelResult printWriteOffActForm(shell::Session& session, int variant,
                                        const std::vector<WriteOffLine>& lines,
                                        const Commission& panel, const QString& m_xls_numdok) {
    const std::optional<FormContent> content =
        writeOffActForm(session, variant, lines, panel, m_xls_numdok);
    if (!content) {
        return {};
    }
    JournalDocument none;
    none.datdok = content->date;
    return exportForm(session, none, QString(), FrameHeader{}, *content);
}

shell::ExcelResult printWriteOff(shell::Session& session, const JournalDocument& doc,
                                 const QString& code) {
    if (code == u"10") {
        const QString saved = printIssueStatement(session, doc);
        return {!saved.isEmpty(), nullptr, saved};
    }
    const std::optional<FormContent> content = writeOffForm(session, doc, code);
    if (!content) {
        return {};
    }
    return exportForm(session, doc, code, FrameHeader{}, *content);
}

namespace {

// The act that the print running hands the filler, as the caller's current cursor.
const WriteOffAct*& handedAct() {
    static const WriteOffAct* current = nullptr;
    return current;
}

// The cells of the workbook's names, on the sheet each name is on; the names looked for that
// the template lacks are kept, for the print to tell them rather than save a form without them.
class NamedCells {
public:
    explicit NamedCells(xlsx::Workbook& wb) : wb_(wb) {}
    std::optional<std::pair<int, xlsx::CellRef>> at(const QString& name) const {
        const auto r = wb_.namedRange(name);
        if (!r) {
            missing_.insert(name);
            return std::nullopt;
        }
        return std::make_pair(r->first, r->second.first);
    }
    QStringList missing() const {
        QStringList out;
        for (const QString& name : missing_) {
            out << QStringLiteral("имя \"%1\"").arg(name);
        }
        return out;
    }
    void text(const QString& name, const QString& value) const {
        if (const auto c = at(name)) {
            wb_.sheet(c->first).setText(c->second.row, c->second.col, value);
        }
    }
    void number(const QString& name, double value) const {
        if (const auto c = at(name)) {
            wb_.sheet(c->first).setNumber(c->second.row, c->second.col, value);
        }
    }

private:
    xlsx::Workbook& wb_;
    mutable std::set<QString> missing_;
};

// The price of a line: its amount over its quantity, over 1 when it has none.
double priceOf(const WriteOffLine& l) {
    return l.kolmat.isZero() ? l.summat.toStored() : l.summat.toStored() / l.kolmat.toStored();
}

// One row per line above the marker row that holds the names of the line columns, each
// written row followed by a new one taking its format; the marker row goes after the last.
// Nothing when there are no lines.
void fillMarkedLines(xlsx::Workbook& wb, const NamedCells& cells, const QString& marker, int count,
                     const std::function<void(const NamedCells&, xlsx::Sheet&, int row)>& fill) {
    int first = 0, last = 0;
    for (int i = 0; i < count; ++i) {
        const auto m = cells.at(marker);
        if (!m) {
            break;
        }
        xlsx::Sheet s = wb.sheet(m->first);
        last = m->second.row - 1;
        first = i == 0 ? last : first;
        fill(cells, s, last);
        s.insertRows(m->second.row, 1);
    }
    if (count > 0) {
        if (const auto m = cells.at(marker)) {
            xlsx::Sheet s = wb.sheet(m->first);
            s.deleteRows(m->second.row, 1);
            // A long name wraps in its cell: its row grows to the lines, not into the next.
            if (first > 0) {
                s.growRowHeights(first, last);
            }
        }
    }
}

void putAt(const NamedCells& cells, xlsx::Sheet& s, int row, const QString& name,
           const QString& value) {
    if (const auto c = cells.at(name)) {
        s.setText(row, c->second.col, value);
    }
}

void putAt(const NamedCells& cells, xlsx::Sheet& s, int row, const QString& name, double value) {
    if (const auto c = cells.at(name)) {
        s.setNumber(row, c->second.col, value);
    }
}

// The columns both acts have: name, quantity, amount, price and the two accounts.
void putCommon(const NamedCells& n, xlsx::Sheet& s, int row, const WriteOffLine& l) {
    putAt(n, s, row, QStringLiteral("name_immat"), text::rightTrimmed(l.immat));
    putAt(n, s, row, QStringLiteral("name_kolmat"), l.kolmat.toStored());
    putAt(n, s, row, QStringLiteral("name_summat"), l.summat.toStored());
    putAt(n, s, row, QStringLiteral("name_cena"), priceOf(l));
    putAt(n, s, row, QStringLiteral("name_schd"), text::rightTrimmed(l.schd));
    putAt(n, s, row, QStringLiteral("name_schk"), text::rightTrimmed(l.schk));
}

QString orderText(const Commission& c, const QString& tail) {
    return QStringLiteral("назначенная приказом (распоряжением)  ") + c.order.trimmed() +
           QStringLiteral("  ") + tail;
}

void fillMaterialsAct(xlsx::Workbook& wb, const NamedCells& cells, const WriteOffAct& act) {
    const Commission& c = act.commission;
    cells.text(QStringLiteral("name_org"), act.m_xls_org);
    cells.text(QStringLiteral("name_mol"), act.m_xls_immol);
    cells.text(QStringLiteral("name_rukfio"), text::rightTrimmed(act.rukfio));
    cells.text(QStringLiteral("name_PKomDol"), c.chairPost);
    cells.text(QStringLiteral("name_PKomFIO"), c.chairName);
    for (int i = 1; i <= 4; ++i) {
        cells.text(QStringLiteral("name_CKomDol%1").arg(i), c.post[i - 1]);
        cells.text(QStringLiteral("name_CKFIO%1").arg(i), c.name[i - 1]);
    }
    cells.text(QStringLiteral("name_Prikaz"),
               orderText(c, QStringLiteral("произвела проверку выданных со склада в подразделения")));
    cells.text(QStringLiteral("name_sostkom"), compositionLine(c, true));
    const std::vector<WriteOffLine> lines = actLines(act.lines);
    if (lines.empty()) {
        return;
    }
    Money total;
    int next = 0;
    fillMarkedLines(wb, cells, QStringLiteral("name_immat"), int(lines.size()),
                    [&](const NamedCells& n, xlsx::Sheet& s, int row) {
                        const WriteOffLine& l = lines[next++];
                        putAt(n, s, row, QStringLiteral("name_kodmat"), text::rightTrimmed(l.kodmat));
                        putAt(n, s, row, QStringLiteral("name_edizm"), text::rightTrimmed(l.edizm));
                        putCommon(n, s, row, l);
                        total += l.summat;
                    });
    cells.text(QStringLiteral("name_sumprop"), shell::propis(total, true));
}

void fillInventoryAct(xlsx::Workbook& wb, const NamedCells& cells, const WriteOffAct& act) {
    const Commission& c = act.commission;
    cells.text(QStringLiteral("name_org"), QStringLiteral("Учреждение   ") + act.m_xls_org);
    cells.text(QStringLiteral("name_mol"), act.m_xls_immol);
    cells.text(QStringLiteral("name_numdok"), act.m_xls_numdok);
    if (act.m_xls_datdok.isValid()) {
        const QDate& d = act.m_xls_datdok;
        cells.text(QStringLiteral("name_datdok"),
                   QStringLiteral("от  %1 %2 %3 года")
                       .arg(d.day())
                       .arg(shell::monthNamesGenitive().at(d.month() - 1))
                       .arg(d.year(), 4, 10, QLatin1Char('0')));
        cells.text(QStringLiteral("name_datdok2"), d.toString(QStringLiteral("dd.MM.yyyy")));
    }
    cells.text(QStringLiteral("name_okpo"), act.okpo);
    // The commission in the head and again at the signatures.
    for (const QString& sign : {QString(), QStringLiteral("1")}) {
        cells.text(QStringLiteral("name_PKomDol") + sign, c.chairPost);
        cells.text(QStringLiteral("name_PKomFIO") + sign, c.chairName);
        for (int i = 1; i <= 3; ++i) {
            cells.text(QStringLiteral("name_CKomDol%1").arg(i) + sign, c.post[i - 1]);
            cells.text(QStringLiteral("name_CKFIO%1").arg(i) + sign, c.name[i - 1]);
        }
    }
    cells.text(QStringLiteral("name_Prikaz"),
               orderText(c, QStringLiteral("произвела проверку состояния")));
    cells.text(QStringLiteral("name_sostkom"), compositionLine(c, false));
    Money total;
    int next = 0;
    fillMarkedLines(wb, cells, QStringLiteral("name_num"), int(act.lines.size()),
                    [&](const NamedCells& n, xlsx::Sheet& s, int row) {
                        const WriteOffLine& l = act.lines[next++];
                        putAt(n, s, row, QStringLiteral("name_num"), double(next));
                        putCommon(n, s, row, l);
                        total += l.summat;
                    });
    // The template's total cell sums the lines; the layer computes no formulas, so the sum
    // is written there as its value.
    cells.number(QStringLiteral("name_sumit"), total.toStored());
    cells.text(QStringLiteral("name_sumprop"), shell::propis(total, true));
    wb.selectSheet(1);
}

}  // namespace

std::vector<WriteOffLine> actLines(const std::vector<WriteOffLine>& lines) {
    std::map<QStringList, WriteOffLine> groups;
    for (const WriteOffLine& l : lines) {
        const QStringList key{l.immat, l.kodmat, l.edizm, l.schd, l.schk};
        auto [it, fresh] = groups.try_emplace(key, l);
        if (!fresh) {
            it->second.kolmat += l.kolmat;
            it->second.summat += l.summat;
        }
    }
    std::vector<WriteOffLine> out;
    for (auto& [key, l] : groups) {
        out.push_back(std::move(l));
    }
    return out;
}

QString compositionLine(const Commission& c, bool withPosts) {
    auto person = [withPosts](const QString& post, const QString& name) {
        return withPosts ? post.trimmed() + QLatin1Char(' ') + name.trimmed() : name.trimmed();
    };
    QString out = QStringLiteral("Комиссия в составе :   ");
    if (!c.chairName.trimmed().isEmpty()) {
        out += person(c.chairPost, c.chairName);
    }
    for (int i = 0; i < (withPosts ? 4 : 3); ++i) {
        if (!c.name[i].trimmed().isEmpty()) {
            out += QStringLiteral(" , ") + person(c.post[i], c.name[i]);
        }
    }
    return out;
}

namespace {

void fillIssueStatement(xlsx::Workbook& wb, const NamedCells& cells, const WriteOffAct& st) {
    cells.text(QStringLiteral("name_org"), st.m_xls_org);
    cells.text(QStringLiteral("name_immol"), st.m_xls_immol);
    cells.text(QStringLiteral("name_date"), st.m_xls_ondate);
    const auto first = cells.at(QStringLiteral("name_1"));
    if (!first) {
        return;
    }
    xlsx::Sheet s = wb.sheet(first->first);
    const int top = first->second.row;
    int row = top;
    for (const WriteOffLine& l : st.lines) {
        s.setDate(row, 1, l.datdok);
        s.setText(row, 2, l.immat.trimmed());
        if (!l.kolmat.isZero()) {
            s.setNumber(row, 3, l.kolmat.toStored());
        }
        if (!l.summat.isZero()) {
            s.setNumber(row, 4, l.summat.toStored());
        }
        s.setText(row, 5, l.soder.trimmed());
        s.setText(row, 8, l.kodmat.trimmed());
        s.insertCopies(row, row + 1, 1);
        ++row;
        for (int col = 1; col <= 8; ++col) {
            s.clear(row, col);
        }
    }
    // An empty statement keeps its blank line rows to be written by hand.
    if (!st.lines.empty()) {
        s.deleteRows(row, 2);
        // A long name or content wraps in its cell: its row grows to the lines.
        s.growRowHeights(top, row - 1);
    }
}

}  // namespace

QStringList fillIssueStatement(xlsx::Workbook& wb, const WriteOffAct& st) {
    const NamedCells cells(wb);
    fillIssueStatement(wb, cells, st);
    return cells.missing();
}

QStringList fillWriteOffAct(xlsx::Workbook& wb, int variant, const WriteOffAct& act) {
    const NamedCells cells(wb);
    switch (variant) {
        case 1:
            fillMaterialsAct(wb, cells, act);
            break;
        case 2:
            fillInventoryAct(wb, cells, act);
            break;
        case 3:
            fillIssueStatement(wb, cells, act);
            break;
        default:
            break;  // the statement v2 is saved as it stands
    }
    return cells.missing();
}

void registerWriteOffActFiller() {
    shell::registerExcelFiller(
        QStringLiteral("prog_generate_aktspis"),
        [](xlsx::Workbook& wb, int variant, const shell::ExcelFillerInput& in) {
            const WriteOffAct* act = handedAct();
            if (!act) {
                return true;
            }
            const QStringList missing = fillWriteOffAct(wb, variant, *act);
            if (!missing.isEmpty()) {
                shell::tellTemplateLacks(in.templateFile, missing);
            }
            return missing.isEmpty();
        });
}

QString printWriteOffAct(const WriteOffAct& act, const QString& m_NameTemplateFile,
                         const QString& m_NameOutputFile) {
    handedAct() = &act;
    const QString saved = shell::prog_export_to_excel(m_NameTemplateFile, m_NameOutputFile);
    handedAct() = nullptr;
    return saved;
}

QString printIssueStatement(shell::Session& session, const JournalDocument& doc) {
    db::Database& db = session.database();
    IssueStatement st;
    st.lines = writeOffLines(db, session.pub.m_kodorg, doc.counter);
    st.m_xls_org = text::rightTrimmed(session.oorg.GetCur_organfull());
    st.m_xls_ondate = QStringLiteral("за ") + doc.datdok.toString(QStringLiteral("dd.MM.yyyy")) +
                      QStringLiteral(" г.");
    if (!st.lines.empty()) {
        st.m_xls_immol = session.oorg.Get_mol_param(st.lines[0].kodxr, st.lines[0].kodmol).text();
    }
    const QString m_NameTemplateFile = QStringLiteral("t_Ведомость выдачи материалов v1.xlt");
    const QString m_NameOutputFile =
        QStringLiteral("Ведомость выдачи материалов ") + numberText(doc) + QStringLiteral(".xls");
    return printWriteOffAct(st, m_NameTemplateFile, m_NameOutputFile);
}

}  // namespace vorn::output

#include "materials/movement/form_akt_spis.h"

#include "materials/form_komissiya.h"
#include "platform/text.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"

namespace vorn::materials {

const QStringList& form_akt_spis::documentKinds() {
    static const QStringList kinds{"38", "41", "43", "45", "47"};
    return kinds;
}

bool form_akt_spis::isWriteOffAccount(const QString& code) {
    const QString s = code.trimmed();
    return s.size() == 10 && s.startsWith(u'1') && s.mid(4, 2) != u"00" && s.mid(7, 3) == u"000";
}

form_akt_spis::form_akt_spis(shell::Session& session, shell::Blokirovka& lock)
    : vidb(session.database(), session.pub, session.oadm), s_(session), lock_(lock) {}

form_akt_spis::~form_akt_spis() {
    lock_.set(0);
}

void form_akt_spis::Init() {
    lock_.set(1);
    vidb.Init();
    loadAccounts();
    loadOrganisation();
    byAccount = true;
    setMonth(s_.odate.GetDate().month());
}

bool form_akt_spis::orgrefresh() {
    if (s_.pub.m_year != readForYear_) {
        const QString was = account >= 0 && account < int(accounts_.size())
                                ? accounts_[std::size_t(account)].sch
                                : QString();
        loadAccounts();
        for (int i = 0; i < int(accounts_.size()); ++i) {
            if (accounts_[std::size_t(i)].sch == was) {
                account = i;
            }
        }
    }
    const bool otherOrganisation = s_.pub.m_kodorg != readForOrg_;
    if (otherOrganisation) {
        loadOrganisation();
    }
    loadDocuments();
    return otherOrganisation;
}

void form_akt_spis::loadAccounts() {
    readForYear_ = s_.pub.m_year;
    accounts_ = accountsOfYear(s_.database(), s_.pub.m_year, isWriteOffAccount);
    account = accounts_.empty() ? -1 : 0;
}

void form_akt_spis::loadOrganisation() {
    readForOrg_ = s_.pub.m_kodorg;
    places_ = {{QString(), QStringLiteral(" Все склады")}};
    if (const auto rows = s_.database().query(
            u"SELECT kod, im FROM mestxr WHERE c_org = ? ORDER BY kod", {s_.pub.m_kodorg})) {
        for (const db::Row& r : *rows) {
            places_.push_back({r["kod"].text(), r["im"].text()});
        }
    }
    setPlace(0);
    const auto& keys = output::commissionKeys();
    for (int i = 0; i < int(commission.size()); ++i) {
        commission[i] = s_.oorg.cGetParamAdmins(keys[i].key, QString());
    }
}

QStringList form_akt_spis::monthList() const {
    QStringList out;
    for (int m = 1; m <= 12; ++m) {
        out << QStringLiteral("   ") + s_.odate.GetMonthStringWithParam(m) + QStringLiteral("     ");
    }
    return out;
}

void form_akt_spis::setMonth(int month) {
    month_ = std::clamp(month, 1, 12);
    loadDocuments();
}

void form_akt_spis::loadDocuments() {
    documents_.clear();
    const QDate from(s_.pub.m_year, month_, 1);
    QStringList marks;
    db::Args args{s_.pub.m_kodorg, from, from.addMonths(1).addDays(-1)};
    for (const QString& k : documentKinds()) {
        marks << QStringLiteral("?");
        args.push_back(k);
    }
    const auto rows = s_.database().query(
        QStringLiteral("SELECT d.counter, d.koddok, d.numdok, d.soder, d.datdok, "
                       "coalesce((SELECT v.viddok FROM viddokb v WHERE v.kod = d.koddok "
                       "ORDER BY v.rowid LIMIT 1), '') AS viddok FROM documents d "
                       "WHERE d.c_org = ? AND d.datdok BETWEEN ? AND ? AND d.koddok IN (") +
            marks.join(u',') + QStringLiteral(") ORDER BY viddok, d.numdok, d.counter"),
        args);
    for (const db::Row& r : rows.value_or(db::Rows{})) {
        documents_.push_back({r["counter"].integer(), r["koddok"].text(), r["viddok"].text(),
                              r["numdok"].text(), r["soder"].text(), r["datdok"].date()});
    }
    document = documents_.empty() ? -1 : 0;
}

QString form_akt_spis::lblKodVid() const {
    if (document < 0 || document >= int(documents_.size())) {
        return {};
    }
    const Document& d = documents_[document];
    return d.viddok.trimmed() + QStringLiteral(" (") + d.koddok + QLatin1Char(')');
}

QString form_akt_spis::lblKodNaim() const {
    if (document < 0 || document >= int(documents_.size())) {
        return {};
    }
    return documents_[document].soder.trimmed();
}

void form_akt_spis::setPlace(int row) {
    place_ = row >= 0 && row < int(places_.size()) ? row : 0;
    persons_ = {{QString(), QStringLiteral(" Все МОЛ")}};
    person = 0;
    if (place_ == 0) {
        return;
    }
    if (const auto rows = s_.database().query(
            u"SELECT p.kodmol, p.im FROM mol p JOIN mestxr x ON p.c_xr = x.c_tab "
            u"WHERE x.c_org = ? AND x.kod = ? ORDER BY p.kodmol",
            {s_.pub.m_kodorg, places_[place_].kod})) {
        for (const db::Row& r : *rows) {
            persons_.push_back({r["kodmol"].text(), r["im"].text()});
        }
    }
}

bool form_akt_spis::storeCommission() {
    return form_komissiya::store(s_, {commission.begin(), commission.end()});
}

grids::SelectArray form_akt_spis::variants() {
    return {{"1", "   Акт о списании материальных запасов"},
            {"2", "   Акт о списании инвентаря"},
            {"3", "   Ведомость выдачи материалов v1"},
            {"4", "   Ведомость выдачи материалов v2 (Ф-0504210)"},
            {"11", "   Ведомость выдачи материалов v3"},
            {"5", "   Акт о списании объектов ОС-4"},
            {"6", "   Акт о списании объектов ОС-4а (авто)"},
            {"7", "   Акт о списании объектов ОС-4 (Б)"},
            {"8", "   Акт о списании объектов ОС-4а (Б) (авто)"},
            {"9", "   Акт о списании групп объектов ОС-4б (Ф-0306033)"},
            {"10", "  Ведомость на выдачу кормов (Ф-0504210)"}};
}

output::WriteOffAct form_akt_spis::act() const {
    output::WriteOffAct a;
    a.m_xls_org = text::rightTrimmed(s_.oorg.GetCur_organfull());
    a.m_xls_glbuh = text::rightTrimmed(s_.oorg.GetCur_glavfio());
    a.m_xls_ondate = QStringLiteral("за ") + monthList().at(month_ - 1).trimmed() +
                     QLatin1Char(' ') + QString::number(s_.odate.GetDate().year()) +
                     QStringLiteral(" г.");
    a.commission = output::commissionOf(s_);
    a.rukfio = s_.oorg.GetCur_rukfio();
    a.okpo = s_.oorg.GetCur_okpo();
    output::WriteOffSelection sel;
    if (place_ > 0) {
        sel.kodxr = places_[place_].kod;
        a.m_xls_imxr = places_[place_].im;
        if (person > 0 && person < int(persons_.size())) {
            sel.kodmol = persons_[person].kod;
            a.m_xls_immol = persons_[person].im;
        }
    }
    if (byAccount) {
        if (account < 0 || account >= int(accounts_.size())) {
            return a;
        }
        sel.account = accounts_[account].sch.left(6);
        sel.from = QDate(s_.pub.m_year, month_, 1);
        sel.to = sel.from.addMonths(1).addDays(-1);
        sel.kinds = vidb.getvidbcodes();
        a.m_xls_numdok = QStringLiteral("по счету (") + sel.account + QStringLiteral(" 000)");
    } else {
        if (document < 0 || document >= int(documents_.size())) {
            return a;
        }
        sel.counter = documents_[document].counter;
        a.m_xls_numdok = QStringLiteral("№ ") + documents_[document].numdok;
        a.m_xls_datdok = documents_[document].datdok;
    }
    a.lines = output::writeOffLines(s_.database(), s_.pub.m_kodorg, sel);
    return a;
}

QString form_akt_spis::templateOf(int variant) {
    switch (variant) {
        case 1:
            return QStringLiteral("t_Акт о списании материальных запасов (Б).xlt");
        case 2:
            return QStringLiteral("t_Акт о списании инвентаря (Б).xlt");
        case 3:
            return QStringLiteral("t_Ведомость выдачи материалов v1.xlt");
        default:
            return {};
    }
}

QString form_akt_spis::outputOf(int variant, const QString& numdok) {
    switch (variant) {
        case 1:
            return QStringLiteral("Акт о списании материальных запасов ") + numdok +
                   QStringLiteral(".xls");
        case 2:
            return QStringLiteral("Акт о списании инвентаря ") + numdok + QStringLiteral(".xls");
        case 3:
            return QStringLiteral("Ведомость выдачи материалов ") + numdok + QStringLiteral(".xls");
        default:
            return {};
    }
}

bool form_akt_spis::offered(int variant) {
    return variant >= 1 && variant <= 11;
}

output::Commission form_akt_spis::panel() const {
    output::Commission c;
    for (int i = 0; i < int(commission.size()); ++i) {
        output::commissionField(c, i) = commission[i];
    }
    return c;
}

bool form_akt_spis::print(int variant) {
    if (!offered(variant)) {
        return false;
    }
    const output::WriteOffAct a = act();
    if (templateOf(variant).isEmpty()) {
        return bool(output::printWriteOffActForm(s_, variant, a.lines, panel(), a.m_xls_numdok));
    }
    return !output::printWriteOffAct(a, templateOf(variant), outputOf(variant, a.m_xls_numdok))
                .isEmpty();
}

}  // namespace vorn::materials

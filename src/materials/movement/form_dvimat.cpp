#include "materials/movement/form_dvimat.h"

#include "platform/db/fixed_within.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <algorithm>

namespace vorn::materials {
namespace {

struct Kind {
    const char* code;
    const char* entry;   // the kind list's entry: the code at the third character
    const char* loaded;  // the text of a line loaded at opening
};

constexpr Kind kKinds[] = {
    {"10", "  10   -   Остатки инвентаризации", "Остатки Инвентаризации"},
    {"20", "  20   -   Приход", "Приход"},
    {"30", "  30   -   Расход", "Расход"},
    {"40", "  40   -   Перемещение", "Перемещение"},
    {"50", "  50   -   Внутреннее перемещение", "вн. перемещение"},
};

const Kind* kindOfMode(int mode) {
    return mode >= 1 && mode <= 5 ? &kKinds[mode - 1] : nullptr;
}

QString loadedText(const QString& kind) {
    if (kind == u"10") {
        return QString::fromUtf8(kKinds[0].loaded);
    }
    return QString::fromUtf8(kind == u"20" ? kKinds[1].loaded : kKinds[2].loaded);
}

bool startsWithAny(const QString& s, std::initializer_list<const char*> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const char* p) { return s.startsWith(QString::fromUtf8(p)); });
}

// A condition "the column begins with the prefix", with the prefix bound.
QString beginsWith(const QString& column, const QString& prefix, db::Args& args) {
    args.emplace_back(prefix);
    return QStringLiteral("substr(%1, 1, %2) = ?").arg(column).arg(prefix.size());
}

}  // namespace

QString dvimatKind(int mode) {
    const Kind* k = kindOfMode(mode);
    return k ? QString::fromLatin1(k->code) : QString();
}

QString form_dvimat::kindEntry(int mode) {
    const Kind* k = kindOfMode(mode);
    return k ? QString::fromUtf8(k->entry) : QString();
}

const std::vector<QString>& form_dvimat::columnHeaders() {
    static const std::vector<QString> headers = {
        QStringLiteral("код Оп."),    QStringLiteral("Операция"),   QStringLiteral("код Мат."),
        QStringLiteral("Материал"),   QStringLiteral("Кол-во"),     QStringLiteral("Сумма"),
        QStringLiteral("код МОЛ д."), QStringLiteral("МОЛ д."),     QStringLiteral("код МХ д."),
        QStringLiteral("МХ д."),      QStringLiteral("код МОЛ к."), QStringLiteral("МОЛ к."),
        QStringLiteral("код МХ к."),  QStringLiteral("МХ к."),      QStringLiteral("Кому"),
        QStringLiteral("Кор.Ан.1"),   QStringLiteral("Кор.Ан.2"),   QStringLiteral("Кор.Ан.3"),
        QStringLiteral("Тип ср-в")};
    return headers;
}

bool form_dvimat::usesDebit(const QString& kind) {
    return kind == u"10" || kind == u"20" || kind == u"40" || kind == u"50";
}

bool form_dvimat::usesCredit(const QString& kind) {
    return kind == u"30" || kind == u"40" || kind == u"50";
}

void DviMatHandBack::applyTo(shell::cls_Document& d) const {
    if (classification) {
        d.Set_o_podrazd(classification->podrazd);
        d.Set_o_razdel(classification->razdel);
        d.Set_o_cstat(classification->cstat);
        d.Set_o_vrash(classification->vrash);
    }
    if (analytics) {
        d.Set_o_koran(analytics->koran);
        d.Set_o_koran2(analytics->koran2);
        d.Set_o_koran3(analytics->koran3);
        d.Set_o_id_means(analytics->id_means);
    }
    if (sumop) {
        d.Set_o_sumop(*sumop);
    }
}

// --- opening and closing ---------------------------------------------------------------

form_dvimat::form_dvimat(shell::Session& session, DviMatCall call)
    : s_(session),
      call_(std::move(call)),
      material_(session.database(), session.pub, session.oadm) {
    formsch_ = call_.lSch.trimmed();
    light_ = s_.oadm.SelectParameter(QStringLiteral("work_dvimat"), {}, {}, QStringLiteral("0"))
                 .trimmed() == u"1";

    if (call_.oDocument) {
        const shell::cls_Document& d = *call_.oDocument;
        const QDate date = d.Get_d_datdok();
        header_.date = date.isValid() ? date.toString(QStringLiteral("dd.MM.yy")) : QString();
        header_.number = QStringLiteral("№ ") + d.Get_d_numdok().trimmed();
        header_.kindName = d.Get_d_imkoddok();
        header_.kindCode = QStringLiteral("(%1)").arg(d.Get_d_koddok().trimmed());
        header_.content = d.Get_d_soder();
        header_.schd = d.Get_o_schd();
        header_.schk = d.Get_o_schk();
        header_.kspad = d.Get_o_kspad();
        header_.kodad = d.Get_o_kodad();
        header_.kspak = d.Get_o_kspak();
        header_.kodak = d.Get_o_kodak();
        header_.stat = d.Get_o_stat();
        header_.vidb = d.Get_o_vidb();
        podrazd = d.Get_o_podrazd();
        razdel = d.Get_o_razdel();
        cstat = d.Get_o_cstat();
        vrash = d.Get_o_vrash();
        sum1_ = d.Get_o_sumop();
        koran = d.Get_o_koran();
        koran2 = d.Get_o_koran2();
        koran3 = d.Get_o_koran3();
        id_means = d.Get_o_id_means();
    }
    if (mode() == 1) {
        header_.content = QStringLiteral("Остатки инвентаризации");
    }
    if (formsch_.isEmpty()) {
        for (const QString& account : {header_.schd.trimmed(), header_.schk.trimmed()}) {
            if (startsWithAny(account, {"101", "102", "103", "105", "106", "107", "108"})) {
                formsch_ = account.left(6) + QStringLiteral(" 000");
                break;
            }
        }
    }
    entry.kodoper = dvimatKind(mode());
    openSources();
    loadLines();
    checkSumItogo();
    if (!lines_.empty()) {
        setCurrent(0);
    }
    focus = Focus::Grid;
    if (mode() == 1 && lines_.empty()) {
        cmdAddMat();
        focus = Focus::Item;
    }
    balances_.reset();
}

form_dvimat::~form_dvimat() {
    dropSources();
}

void form_dvimat::openSources() {
    if (!light_) {
        return;
    }
    db::Database& db = s_.database();
    const int org = s_.pub.m_kodorg;
    const QDate first(s_.pub.m_year, 1, 1), last(s_.pub.m_year, 12, 31);
    auto copy = [&](const QString& prefix, const QString& select, const db::Args& args) {
        const QString name = s_.oadm.GetNameCursor(prefix);
        if (db.createCursor(name, select, args)) {
            copies_.push_back(name);
        }
        return name;
    };
    materspr_ =
        copy(QStringLiteral("cur_materspr_"),
             QStringLiteral("SELECT c_tab, kod, numinv, imma, immat, cena, pruch, sch, c_org "
                            "FROM materspr WHERE c_org = 0 OR c_org = ?"),
             {org});
    ostatmat_ =
        copy(QStringLiteral("cur_ostatmat_"),
             QStringLiteral(
                 "SELECT c_tab, datoper, kodmat, kodxr, kodmol, kolm, summ, c_org, vidb, sch, "
                 "koran, koran2, koran3, id_means FROM ostatmat WHERE c_org = ? AND datoper = ?"),
             {org, material_.balanceDate()});
    operab_ = copy(
        QStringLiteral("cur_operab_"),
        QStringLiteral(
            "SELECT o.id, o.counter, o.sumop, o.schd, o.schk, o.vidb FROM operab o "
            "JOIN documents d ON d.counter = o.counter WHERE d.c_org = ? AND d.datdok >= ? "
            "AND d.datdok <= ? AND (substr(o.schd, 1, 1) = '1' OR substr(o.schk, 1, 1) = '1')"),
        {org, first, last});
    documents_ = copy(QStringLiteral("cur_documents_"),
                      QStringLiteral("SELECT counter, datdok, koddok, c_org FROM documents WHERE "
                                     "counter IN (SELECT counter FROM %1)")
                          .arg(db::Database::quoteName(operab_)),
                      {});
    dvimat_ = copy(QStringLiteral("cur_dvimat_"),
                   QStringLiteral("SELECT * FROM dvimat WHERE counter IN (SELECT counter FROM %1)")
                       .arg(db::Database::quoteName(documents_)),
                   {});
}

void form_dvimat::dropSources() {
    for (const QString& name : copies_) {
        s_.database().dropCursor(name);
    }
    copies_.clear();
}

shell::cls_Material::Tables form_dvimat::tables() const {
    return {materspr_, ostatmat_, dvimat_, operab_, documents_};
}

void form_dvimat::loadLines() {
    const std::int64_t key = call_.oDocument ? call_.oDocument->GetId() : 0;
    std::vector<DviMatRow> rows;
    for (const DviMatRow& r : call_.tmpEditMat) {
        if (!call_.oDocument || r.id == key) {
            rows.push_back(r);
        }
    }
    // Names of the loaded lines: blank when nothing matches.
    auto blankName = [](const QString& name) {
        return name == QLatin1String(kWrongCode) ? QString() : name;
    };
    auto fill = [&](DviMatLine& l, const DviMatRow& r) {
        l.kodmat = r.kodmat;
        l.immat = blankName(itemName(r.kodmat));
        l.kolmat = r.kolmat;
        l.summat = r.summat;
        l.id_komu = r.id_komu;
        l.im_komu = enumerationCode(r.id_komu, "009");
    };
    auto side = [&](QString& xr, QString& imxr, QString& mol, QString& immol, const DviMatRow& r) {
        xr = r.kodxr;
        mol = r.kodmol;
        imxr = blankName(placeName(r.kodxr));
        immol = blankName(personName(r.kodxr, r.kodmol));
    };
    if (mode() == 4 || mode() == 5) {
        std::vector<const DviMatRow*> receipts, issues;
        for (const DviMatRow& r : rows) {
            if (r.kodoper.trimmed() == u"20") {
                receipts.push_back(&r);
            } else if (r.kodoper.trimmed() == u"30") {
                issues.push_back(&r);
            }
        }
        const QString kind = dvimatKind(mode());
        for (std::size_t n = 0; n < std::min(receipts.size(), issues.size()); ++n) {
            DviMatLine l;
            l.kodoper = kind;
            l.imoper = QString::fromUtf8(kKinds[mode() - 1].loaded);
            fill(l, *receipts[n]);
            side(l.kodxrd, l.imxrd, l.kodmold, l.immold, *receipts[n]);
            side(l.kodxrk, l.imxrk, l.kodmolk, l.immolk, *issues[n]);
            l.id_komu = issues[n]->id_komu;
            l.im_komu = enumerationCode(l.id_komu, "009");
            lines_.push_back(l);
        }
        return;
    }
    for (const DviMatRow& r : rows) {
        DviMatLine l;
        l.kodoper = r.kodoper.trimmed();
        l.imoper = loadedText(l.kodoper);
        fill(l, r);
        if (l.kodoper == u"30") {
            side(l.kodxrk, l.imxrk, l.kodmolk, l.immolk, r);
        } else {
            side(l.kodxrd, l.imxrd, l.kodmold, l.immold, r);
        }
        l.koran = r.koran;
        l.koran2 = r.koran2;
        l.koran3 = r.koran3;
        l.id_means = r.id_means;
        l.meanstype = enumerationCode(r.id_means, "010");
        lines_.push_back(l);
    }
}

// --- names -----------------------------------------------------------------------------

QString form_dvimat::itemName(const QString& kod) const {
    if (kod.trimmed().isEmpty()) {
        return {};
    }
    auto v = s_.database().scalar(QStringLiteral("SELECT immat FROM %1 WHERE trim(kod) = ? LIMIT 1")
                                      .arg(db::Database::quoteName(materspr_)),
                                  {kod.trimmed()});
    if (!v && light_) {
        v = s_.database().scalar(u"SELECT immat FROM materspr WHERE trim(kod) = ? LIMIT 1",
                                 {kod.trimmed()});
    }
    return v ? v->text().trimmed() : QString::fromUtf8(kWrongCode);
}

QString form_dvimat::itemUnit(const QString& kod) const {
    auto v = s_.database().scalar(u"SELECT edizm FROM materspr WHERE trim(kod) = ? LIMIT 1",
                                  {kod.trimmed()});
    const QString unit = v ? v->text().trimmed() : QString();
    return unit.isEmpty() ? QString() : QStringLiteral("(") + unit + QStringLiteral(")");
}

bool form_dvimat::itemKnown(const QString& kod) const {
    auto v = s_.database().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE trim(kod) = ?")
                                      .arg(db::Database::quoteName(materspr_)),
                                  {kod.trimmed()});
    if (v && v->integer() > 0) {
        return true;
    }
    if (!light_) {
        return false;
    }
    // An item added through the lookup's card after the copy was taken.
    v = s_.database().scalar(u"SELECT count(*) FROM materspr WHERE trim(kod) = ?", {kod.trimmed()});
    return v && v->integer() > 0;
}

QString form_dvimat::placeName(const QString& kod) const {
    if (kod.trimmed().isEmpty()) {
        return {};
    }
    auto v = s_.database().scalar(u"SELECT im FROM mestxr WHERE c_org = ? AND kod = ? LIMIT 1",
                                  {s_.pub.m_kodorg, kod.trimmed()});
    return v ? v->text().trimmed() : QString::fromUtf8(kWrongCode);
}

QString form_dvimat::personName(const QString& place, const QString& kod) const {
    if (kod.trimmed().isEmpty()) {
        return {};
    }
    auto v = s_.database().scalar(
        u"SELECT p.im FROM mol p JOIN mestxr x ON p.c_xr = x.c_tab "
        u"WHERE x.c_org = ? AND x.kod = ? AND p.kodmol = ? LIMIT 1",
        {s_.pub.m_kodorg, place.trimmed(), kod.trimmed()});
    return v ? v->text().trimmed() : QString::fromUtf8(kWrongCode);
}

QString form_dvimat::enumerationCode(std::int64_t id, const char* group) const {
    if (id == 0) {
        return {};
    }
    auto v = s_.database().scalar(u"SELECT kod FROM table_enumerate WHERE c_tab = ? AND gr = ?",
                                  {id, QString::fromLatin1(group)});
    return v ? v->text().trimmed() : QString();
}

// --- the current line and the total ------------------------------------------------------

void form_dvimat::checkSumItogo() {
    Money total;
    for (const DviMatLine& l : lines_) {
        total += l.summat;
    }
    sum2_ = total;
}

void form_dvimat::setCurrent(int row) {
    if (row < 0 || row >= int(lines_.size())) {
        current_ = lines_.empty() ? -1 : std::clamp(row, 0, int(lines_.size()) - 1);
        if (current_ < 0) {
            return;
        }
        row = current_;
    }
    current_ = row;
    const DviMatLine& l = lines_[row];
    entry.kodmat = l.kodmat;
    entry.kolmat = l.kolmat;
    entry.summat = l.summat;
    entry.kodxrD = l.kodxrd;
    entry.kodmolD = l.kodmold;
    entry.kodxrK = l.kodxrk;
    entry.kodmolK = l.kodmolk;
    entry.id_komu = l.id_komu;
    if (mode() == 1) {
        koran = l.koran;
        koran2 = l.koran2;
        koran3 = l.koran3;
        id_means = l.id_means;
    }
    priceFromSum();
}

// --- prices, sums and balances -----------------------------------------------------------

QString form_dvimat::budgetKind() const {
    return call_.oDocument ? call_.oDocument->Get_o_vidb().trimmed() : call_.lVidb.trimmed();
}

QDate form_dvimat::documentDate() const {
    return call_.oDocument ? call_.oDocument->Get_d_datdok() : QDate();
}

void form_dvimat::priceFromSum() {
    entry.price = UnitPrice::ratio(entry.summat, entry.kolmat);
}

bool form_dvimat::leaveSum() {
    // A sum over a quantity of a few thousandths: the price grows a thousandfold.
    const UnitPrice price = UnitPrice::ratio(entry.summat, entry.kolmat);
    const Money shown = price.shown();
    if (shown.units() > kMostShownAmountUnits || shown.units() < -kMostShownAmountUnits) {
        return refuse(QString::fromUtf8(kPriceTooLong), Focus::Sum);
    }
    entry.price = price;
    return true;
}

bool form_dvimat::takePrice(const UnitPrice& price, Focus refused) {
    const Quantity q = entry.kolmat.isZero() ? Quantity::fromWhole(1) : entry.kolmat;
    if (!price.timesWithin(q, kMostShownAmountUnits)) {
        return refuse(QString::fromUtf8(kSumTooLong), refused);
    }
    entry.price = price;
    entry.summat = price.times(q);
    return true;
}

bool form_dvimat::leavePrice(Money typedPrice) {
    return takePrice(typedPrice != entry.price.shown() ? UnitPrice::of(typedPrice) : entry.price,
                     Focus::Price);
}

bool form_dvimat::leaveQuantity() {
    if (!(m_edit && m_addnew)) {
        return true;
    }
    return takePrice(proposedPrice(), Focus::Quantity);
}

UnitPrice form_dvimat::proposedPrice() {
    const QString kod = entry.kodmat.trimmed();
    if (kod.isEmpty()) {
        return {};
    }
    const QString d = header_.schd.trimmed();
    const QString k = header_.schk.trimmed();
    const QString vidb = budgetKind();
    const auto assets = {"108 51", "108 52", "108 54", "108 91", "108 92"};
    const bool assetLeaves =
        (startsWithAny(k, {"101", "102"}) || startsWithAny(k, assets)) &&
        (startsWithAny(d, {"401 20", "304 04", "101", "102"}) || startsWithAny(d, assets));
    if (assetLeaves) {
        const QString asset = k.left(7) + QStringLiteral("000");
        const Money opening =
            material_.GetBeginIznos(kod, {}, {}, vidb, asset, materspr_, ostatmat_);
        const QString depreciation = s_.oerror.get_sch_os_amort(asset, {}, kod);
        const Money current =
            material_.GetPrihRashOnDate({}, kod, {}, {}, depreciation, vidb, tables()).summ;
        const Quantity quantity =
            material_.GetPrihRashOnDate({}, kod, {}, {}, asset, vidb, tables()).kolm;
        const UnitPrice base =
            material_.CalcCenaSr(entry.kodoper, false, documentDate(), kod, vidb, {}, {}, tables());
        if (quantity.isZero()) {
            return base;  // no asset on the account to share the wear among
        }
        // base + (opening + current) / quantity, kept as one fraction like every price of a
        // division: the assets on the account together then give their residual value back to
        // the kopeck, where a price rounded first left a kopeck on an account without assets.
        const __int128 q = quantity.units();
        const __int128 b = base.per().units();
        return UnitPrice::fraction(static_cast<__int128>(base.sum().units()) * q +
                                       static_cast<__int128>((opening + current).units()) * b,
                                   q * b);
    }
    const QString person = entry.kodmolK.trimmed();
    const QString place = person.isEmpty() ? QString() : entry.kodxrK.trimmed();
    return material_.CalcCenaSr(entry.kodoper, false, documentDate(), kod, vidb, place, person,
                                tables());
}

form_dvimat::Balances form_dvimat::cmdRefresh() {
    const QString d = header_.schd.trimmed();
    const QString k = header_.schk.trimmed();
    QString account;
    if (!k.isEmpty()) {
        account = startsWithAny(k, {"101", "103", "105", "108"}) ? k : d;
    }
    const QDate date = documentDate().isValid() ? documentDate().addDays(1) : QDate();
    const std::int64_t leftOut =
        call_.oDocument ? call_.oDocument->GetId() : call_.lId_FromCallDvimat;
    Balances b;
    const QString kod = entry.kodmat.trimmed();
    b.byAccount =
        material_.GetPrihRashOnDate(date, kod, {}, {}, account, budgetKind(), tables(), leftOut);
    b.byPlace = material_.GetPrihRashOnDate(date, kod, entry.kodxrK, entry.kodmolK, account,
                                            budgetKind(), tables(), leftOut);
    shortage_ = b.byPlace.kolm < entry.kolmat || b.byPlace.summ < entry.summat;
    shortageShown_ = shortage_;
    balances_ = b;
    return b;
}

bool form_dvimat::balanceControl() {
    const QString k = header_.schk.trimmed();
    if (k.isEmpty() || !k.startsWith(u"105")) {
        return true;
    }
    const QString level =
        s_.oadm.SelectParameter(QStringLiteral("check_mat_spis_"), {}, {}, QStringLiteral("1"))
            .trimmed();
    if (level != u"2" && level != u"3") {
        return true;
    }
    shortage_ = false;
    const Balances b = cmdRefresh();
    // The operation's other lines that issue the item from the same place and person take
    // their part of the balance too: each alone may fit in what they cannot take together.
    const QString kod = entry.kodmat.trimmed();
    const QString xr = entry.kodxrK.trimmed(), mol = entry.kodmolK.trimmed();
    Quantity kolm;
    Money summ;
    for (int i = 0; i < int(lines_.size()); ++i) {
        const DviMatLine& l = lines_[i];
        if ((!m_addnew && i == current_) || !usesCredit(l.kodoper) || l.kodmat.trimmed() != kod ||
            (!xr.isEmpty() && l.kodxrk.trimmed() != xr) ||
            (!mol.isEmpty() && l.kodmolk.trimmed() != mol)) {
            continue;
        }
        kolm += l.kolmat;
        summ += l.summat;
    }
    if (b.byPlace.kolm - kolm < entry.kolmat || b.byPlace.summ - summ < entry.summat) {
        shortage_ = true;
        shortageShown_ = true;
    }
    if (!shortage_) {
        return true;
    }
    s_.ui().messageBox(QStringLiteral("Указанное в операции количество и сумма не соответствуют "
                                      "количеству и сумме имеющимся в наличии на ") +
                           header_.date,
                       ui::kOk + ui::kIconExclamation, QStringLiteral(" Предупреждение"));
    return level != u"3";
}

// --- the item filter ---------------------------------------------------------------------

form_dvimat::ItemFilter form_dvimat::itemFilter() const {
    ItemFilter f;
    db::Args args{s_.pub.m_kodorg};
    QString where = QStringLiteral("(c_org = 0 OR c_org = ?)");
    const QString d = header_.schd.trimmed();
    const QString k = header_.schk.trimmed();
    if (d.isEmpty()) {
        if (!formsch_.isEmpty()) {
            f.prefix = s_.oerror.get_sch_materspr(formsch_);
            where += QStringLiteral(" AND ") + beginsWith(QStringLiteral("sch"), f.prefix, args);
        }
        f.where = {where, args};
        return f;
    }
    QStringList parts;
    auto part = [&](const QString& account) {
        const QString six = account.left(6);
        f.prefix = s_.oerror.get_sch_materspr(six);
        QStringList any{beginsWith(QStringLiteral("sch"), f.prefix, args)};
        if (six == u"108 51") {
            any << beginsWith(QStringLiteral("sch"), QStringLiteral("103"), args);
        }
        if (account.startsWith(u"111 6")) {
            any << beginsWith(QStringLiteral("sch"), QStringLiteral("102"), args);
        }
        parts << QStringLiteral("(") + any.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    };
    if (d.startsWith(u'1') && !d.startsWith(u"109")) {
        part(d);
    }
    if (k.startsWith(u'1') && k.left(6) != u"105 39" && !k.startsWith(u"109")) {
        part(k);
    }
    if (!parts.isEmpty()) {
        where +=
            QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(")");
        if (d.startsWith(u"111 6") || k.startsWith(u"111 6")) {
            f.prefix = QStringLiteral("102 00");
        }
    }
    f.where = {where, args};
    return f;
}

// --- a line from the balances ------------------------------------------------------------

bool form_dvimat::cmdGetMatOstatEnabled() const {
    return m_edit && matOstatAccount(header_.schk);
}

MatOstatQuery form_dvimat::matOstatQuery() const {
    MatOstatQuery q;
    q.org = s_.pub.m_kodorg;
    q.account = header_.schk.trimmed();
    q.vidb = budgetKind();
    q.balanceDate = material_.balanceDate();
    q.documentDate = documentDate();
    if (m_addnew) {
        q.kodmat = entry.kodmat.trimmed();
    }
    q.kodxr = entry.kodxrK.trimmed();
    q.kodmol = entry.kodmolK.trimmed();
    if (!matOstatMaterials(q.account)) {
        q.prefix = s_.oerror.get_sch_materspr(matOstatBalanceAccount(q.account));
    }
    q.tables = tables();
    return q;
}

std::vector<MatOstatRow> form_dvimat::cmdGetMatOstat() {
    if (!cmdGetMatOstatEnabled()) {
        return {};
    }
    return matOstatRows(s_.database(), matOstatQuery());
}

void form_dvimat::takeMatOstat(const MatOstatRow& row) {
    setItem(row.kodmat);
    setPlaceK(row.kodxr);
    entry.kodmolK = row.kodmol.trimmed();
    entry.kolmat = row.kolm;
    entry.summat = row.summ;
    priceFromSum();
    focus = usesDebit(entry.kodoper) ? Focus::PlaceD : Focus::SaveLine;
}

// --- the entry of a line -----------------------------------------------------------------

bool form_dvimat::refuse(const QString& text, Focus where, const QString& caption) {
    s_.ui().messageBox(text, ui::kOk + ui::kIconExclamation, caption);
    focus = where;
    return false;
}

void form_dvimat::clearBoxes() {
    entry.kodmat.clear();
    entry.kolmat = Quantity();
    entry.summat = Money();
    entry.price = UnitPrice();
    entry.kodmolD.clear();
    entry.kodmolK.clear();
    balances_.reset();
}

void form_dvimat::toViewing() {
    m_edit = false;
    m_addnew = false;
    shortageShown_ = false;
    focus = Focus::Grid;
}

bool form_dvimat::cmdAddMat() {
    if (m_edit) {
        return saveLine();
    }
    if (dvimatKind(mode()).isEmpty()) {
        return refuse(QStringLiteral("Операция не предусматривает материальных строк: "
                                     "строку ввести нельзя."),
                      Focus::Grid);
    }
    m_edit = true;
    m_addnew = true;
    entry.kodoper = dvimatKind(mode());
    clearBoxes();
    focus = Focus::KindList;
    return true;
}

bool form_dvimat::cmdChangeMat() {
    if (m_edit) {
        return false;
    }
    if (current_ < 0 || lines_.empty()) {
        return refuse(QStringLiteral("Не выбрана запись для изменения"), Focus::Grid);
    }
    if (dvimatKind(mode()).isEmpty()) {
        return refuse(QStringLiteral("Операция не предусматривает материальных строк: "
                                     "строку изменить нельзя."),
                      Focus::Grid);
    }
    setCurrent(current_);
    m_edit = true;
    m_addnew = false;
    entry.kodoper = dvimatKind(mode());
    shortageShown_ = false;
    focus = Focus::Item;
    return true;
}

bool form_dvimat::cmdCopyMat() {
    if (m_edit) {
        return false;
    }
    if (current_ < 0 || lines_.empty()) {
        return refuse(QStringLiteral("Не выбрана запись для копирования"), Focus::Grid);
    }
    if (dvimatKind(mode()).isEmpty()) {
        return refuse(QStringLiteral("Операция не предусматривает материальных строк: "
                                     "строку скопировать нельзя."),
                      Focus::Grid);
    }
    setCurrent(current_);
    m_edit = true;
    m_addnew = true;
    entry.kodoper = dvimatKind(mode());
    // The copy's balance is not known until it is computed.
    shortageShown_ = true;
    focus = Focus::Quantity;
    return true;
}

void form_dvimat::cancel() {
    clearBoxes();
    toViewing();
}

bool form_dvimat::cmdDeleteMat() {
    if (m_edit) {
        cancel();
        return true;
    }
    if (current_ < 0 || lines_.empty()) {
        return refuse(QStringLiteral("Не выбрана запись для удаления"), Focus::Grid);
    }
    const int answer = s_.ui().messageBox(QStringLiteral("Удалить запись движения материала ?"),
                                          ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                                          QStringLiteral(" Подтверждение"));
    focus = Focus::Grid;
    if (answer != ui::kAnswerYes) {
        return false;
    }
    lines_.erase(lines_.begin() + current_);
    checkSumItogo();
    if (lines_.empty()) {
        current_ = -1;
    } else {
        setCurrent(std::min(current_, int(lines_.size()) - 1));
    }
    return true;
}

void form_dvimat::setItem(const QString& kod) {
    entry.kodmat = kod.trimmed();
    leaveQuantity();
}

void form_dvimat::setPlaceD(const QString& kod) {
    if (kod.trimmed() != entry.kodxrD.trimmed()) {
        entry.kodmolD.clear();
    }
    entry.kodxrD = kod.trimmed();
}

void form_dvimat::setPlaceK(const QString& kod) {
    if (kod.trimmed() != entry.kodxrK.trimmed()) {
        entry.kodmolK.clear();
    }
    entry.kodxrK = kod.trimmed();
}

void form_dvimat::setPodrazd(const QString& code) {
    QString c = code.trimmed();
    if (c.isEmpty()) {
        podrazd.clear();
        razdel.clear();
        cstat.clear();
        vrash.clear();
        return;
    }
    c = c.leftJustified(10, u'0');
    podrazd = c;
    auto rows = s_.database().query(
        u"SELECT cstat, vrash FROM sprpodrb WHERE c_org = ? AND fl_year = ? AND kod = ? LIMIT 1",
        {s_.pub.m_kodorg, s_.pub.m_year, c});
    if (!rows || rows->empty()) {
        razdel.clear();
        cstat.clear();
        vrash.clear();
        return;
    }
    razdel = c.left(4);
    cstat = (*rows)[0]["cstat"].text().trimmed();
    vrash = (*rows)[0]["vrash"].text().trimmed();
}

DviMatLine form_dvimat::lineFromEntry() const {
    DviMatLine l;
    l.kodoper = entry.kodoper;
    l.imoper = kindEntry(mode()).mid(8).trimmed();
    l.kodmat = entry.kodmat.trimmed();
    l.immat = itemName(l.kodmat);
    l.kolmat = entry.kolmat;
    l.summat = entry.summat;
    l.kodmold = entry.kodmolD;
    l.immold = personName(entry.kodxrD, entry.kodmolD);
    l.kodxrd = entry.kodxrD;
    l.imxrd = placeName(entry.kodxrD);
    l.kodmolk = entry.kodmolK;
    l.immolk = personName(entry.kodxrK, entry.kodmolK);
    l.kodxrk = entry.kodxrK;
    l.imxrk = placeName(entry.kodxrK);
    l.id_komu = entry.id_komu;
    l.im_komu = enumerationCode(entry.id_komu, "009");
    l.koran = koran;
    l.koran2 = koran2;
    l.koran3 = koran3;
    l.id_means = id_means;
    l.meanstype = enumerationCode(id_means, "010");
    return l;
}

bool form_dvimat::saveLine() {
    if (!m_edit) {
        return false;
    }
    const QString kod = entry.kodmat.trimmed();
    if (kod.isEmpty()) {
        return refuse(QStringLiteral("Выберите материал."), Focus::Item);
    }
    if (!itemKnown(kod)) {
        return refuse(QStringLiteral("Код материала введен неверно.\nнажмите F1 для выбора из "
                                     "справочника"),
                      Focus::Item);
    }
    if (entry.kolmat.isZero() && entry.summat.isZero()) {
        return refuse(QStringLiteral("Введите количественно-суммовой показатель."),
                      Focus::Quantity);
    }
    const QString personMissing = QStringLiteral("Выберите МОЛ (Материально Ответственное Лицо).");
    const QString kind = entry.kodoper;
    if (usesDebit(kind) && entry.kodmolD.trimmed().isEmpty()) {
        return refuse(personMissing, Focus::PersonD);
    }
    if (usesCredit(kind) && entry.kodmolK.trimmed().isEmpty()) {
        return refuse(personMissing, Focus::PersonK);
    }
    if (kind == u"10") {
        const QString xr = entry.kodxrD.trimmed(), mol = entry.kodmolD.trimmed();
        auto same = [&](const QString& k, const QString& x, const QString& m) {
            return k.trimmed() == kod && x.trimmed() == xr && m.trimmed() == mol;
        };
        for (int i = 0; i < int(lines_.size()); ++i) {
            const DviMatLine& l = lines_[i];
            if (l.kodoper != u"10" || !same(l.kodmat, l.kodxrd, l.kodmold)) {
                continue;
            }
            if (!m_addnew && i == current_) {
                continue;  // the line being changed itself
            }
            return refuse(QStringLiteral("Остатки на данный материал только-что были занесены !!!"),
                          Focus::Item);
        }
        const bool handedIn =
            std::any_of(call_.tmpEditMat.begin(), call_.tmpEditMat.end(), [&](const DviMatRow& r) {
                return r.kodoper.trimmed() == u"10" && same(r.kodmat, r.kodxr, r.kodmol);
            });
        if (!handedIn) {
            auto stored = s_.database().scalar(
                QStringLiteral("SELECT count(*) FROM %1 WHERE c_org = ? AND trim(kodmat) = ? AND "
                               "kodxr = ? AND kodmol = ? AND vidb = ? AND datoper >= ? AND "
                               "datoper <= ?")
                    .arg(db::Database::quoteName(ostatmat_)),
                {s_.pub.m_kodorg, kod, xr, mol, call_.lVidb.trimmed(), QDate(s_.pub.m_year, 1, 1),
                 QDate(s_.pub.m_year, 12, 31)});
            if (stored && stored->integer() > 0) {
                return refuse(QStringLiteral("Остатки на данный материал уже занесены в Базу !!!"),
                              Focus::Item);
            }
        }
    }
    if (!balanceControl()) {
        focus = Focus::Quantity;
        return false;
    }
    const DviMatLine l = lineFromEntry();
    if (m_addnew) {
        lines_.push_back(l);
        current_ = int(lines_.size()) - 1;
    } else if (current_ >= 0 && current_ < int(lines_.size())) {
        lines_[current_] = l;
    }
    clearBoxes();
    toViewing();
    checkSumItogo();
    return true;
}

// --- the save ----------------------------------------------------------------------------

bool form_dvimat::cmdSaveDok() {
    if (s_.ui().messageBox(QStringLiteral("Записать данные ?"), ui::kYesNo + ui::kIconQuestion,
                           QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    // The entry in progress is dropped.
    m_edit = false;
    m_addnew = false;
    DviMatResult r;
    r.saved = true;
    r.tmpEditMat = call_.tmpEditMat;
    r.m_what_run_of_dvimat = mode();
    std::int64_t id = 0;
    if (call_.oDocument) {
        id = call_.oDocument->GetId();
        if (mode() == 5) {
            r.tmpEditMat.clear();
        } else {
            std::erase_if(r.tmpEditMat, [id](const DviMatRow& row) { return row.id == id; });
        }
        r.m_what_run_of_dvimat = 88;
    } else if (mode() == 1) {
        r.tmpEditMat.clear();
        r.m_what_run_of_dvimat = 99;
    }
    QString lastKind;
    for (const DviMatLine& l : lines_) {
        DviMatRow row;
        row.id = id;
        row.kodmat = l.kodmat;
        row.kolmat = l.kolmat;
        row.summat = l.summat;
        row.id_komu = l.id_komu;
        auto debit = [&] {
            row.kodoper = QStringLiteral("20");
            row.kodmol = l.kodmold;
            row.kodxr = l.kodxrd;
        };
        auto credit = [&] {
            row.kodoper = QStringLiteral("30");
            row.kodmol = l.kodmolk;
            row.kodxr = l.kodxrk;
        };
        if (l.kodoper == u"10") {
            debit();
            row.kodoper = QStringLiteral("10");
            row.koran = l.koran;
            row.koran2 = l.koran2;
            row.koran3 = l.koran3;
            row.id_means = l.id_means;
            r.tmpEditMat.push_back(row);
        } else if (l.kodoper == u"20") {
            debit();
            r.tmpEditMat.push_back(row);
        } else if (l.kodoper == u"30") {
            credit();
            r.tmpEditMat.push_back(row);
        } else if (l.kodoper == u"40" || l.kodoper == u"50") {
            debit();
            r.tmpEditMat.push_back(row);
            credit();
            r.tmpEditMat.push_back(row);
        } else {
            continue;  // a line without a kind writes no row
        }
        lastKind = l.kodoper;
    }
    const DviMatHandBack::Analytics analytics{koran, koran2, koran3, id_means};
    if (call_.lId_FromCallDvimat != 0) {
        r.handedBack.classification = DviMatHandBack::Classification{podrazd, razdel, cstat, vrash};
        r.handedBack.analytics = analytics;
        const QString d = header_.schd.trimmed(), k = header_.schk.trimmed();
        const bool internalMove =
            !(d.left(3) != k.left(3) || (k.startsWith(u"105 37") && d.left(6) != k.left(6)));
        if (!internalMove) {
            r.handedBack.sumop = sum2_;
        }
    } else if (call_.oDocument && (lastKind == u"40" || lastKind == u"50")) {
        r.handedBack.analytics = analytics;
    }
    r.m_return_value = id;
    saved_ = std::move(r);
    return true;
}

DviMatResult form_dvimat::result() const {
    if (saved_) {
        return *saved_;
    }
    DviMatResult r;
    r.tmpEditMat = call_.tmpEditMat;
    r.m_what_run_of_dvimat = mode();
    return r;
}

}  // namespace vorn::materials

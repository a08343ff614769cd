#include "ledger/form_aktsverki.h"

#include "ledger/period_balance.h"
#include "ledger/reconciliation_print.h"
#include "ledger/settlement_card.h"
#include "platform/paths.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"

#include <QDir>

namespace vorn::ledger {

const std::array<ActAccountItem, kActAccountCount> kActAccountItems{{
    {" 206 и 302   ", ActAccount::Both206302, nullptr, "03"},
    {" 206 00 000  ", ActAccount::A206, nullptr, "03"},
    {" 302 00 000  ", ActAccount::A302, nullptr, "03"},
    {" 205 00 000  ", ActAccount::A205, "205", "08"},
    {" 304 01 000  ", ActAccount::A304, "304 01", "03"},
    {" 209 00 000  ", ActAccount::A209, "209", "03"},
    {" Неденежные  ", ActAccount::NonMonetary, nullptr, "03"},
}};

const std::array<ActOption, kActOptionCount> kActOptions{{
    {"chkFullRek", "Полные реквизиты", "", "aktsv_fullrek", false},
    {"chkDogovor", "Отображать договор", "", "aktsv_dogovor", false},
    {"chkDogSheets", "По договорам раздельно", "", "aktsv_dogsheets", false},
    {"chkDogSheetsCena", "Отображать стоимость", "", "aktsv_dogcenasheets", false},
    {"chkFillKontr", "за Контрагента", "Заполнить за Контрагента", "aktsv_fillkontr", true},
    {"chk205on40141", "по сч. \"401 41\"", "", "aktsv_205on40141", false},
}};

bool PanelAnimation::start() {
    if (formtimerenabled) {
        return false;
    }
    formtimerenabled = true;
    return true;
}

PanelAnimation::Step PanelAnimation::tick() {
    Step step;
    step.width = kClosedWidth + 4 * formtimercount;
    if (!formtimerenabled) {
        return step;
    }
    const bool opening = !formtimerposition;
    formtimercount += opening ? 1 : -1;
    step.width = kClosedWidth + 4 * formtimercount;
    // The window keeps its centre: half of what it gains or loses goes to each side. The last
    // tick of a closing leaves the edge where it stands.
    if (opening) {
        step.leftShift = -2;
    } else if (formtimercount != 0) {
        step.leftShift = 2;
    }
    if (formtimercount == (opening ? 100 : 0)) {
        formtimerenabled = false;
        formtimerposition = opening;
        step.finished = true;
    }
    return step;
}

form_aktsverki::form_aktsverki(shell::Session& session, shell::Blokirovka& lock)
    : s_(session), lock_(lock) {}

form_aktsverki::~form_aktsverki() {
    Destroy();
}

void form_aktsverki::Init() {
    // Each option is read, a missing key stored with its default, and written back at once.
    for (int i = 0; i < kActOptionCount; ++i) {
        const ActOption& o = kActOptions[i];
        const QString key = QString::fromLatin1(o.key);
        options_[i] = s_.oadm
                          .SelectParameter(key, {}, {},
                                           o.byDefault ? QStringLiteral("1") : QStringLiteral("0"))
                          .trimmed() == QLatin1String("1");
        s_.oadm.UpdateParameter(key, options_[i] ? QStringLiteral("1") : QStringLiteral("0"));
    }
    lock_.set(1);
    open_ = true;
    errors_ = std::make_unique<shell::ErrorHandlerScope>(s_.database(), s_.oerror);
    save_an.clear();
    const QDate today = s_.odate.GetDate();
    from = s_.odate.GetFirstDay();
    to = QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);
    account = 0;
    panel = PanelAnimation();
    byDates = true;
    init_podpis();
}

void form_aktsverki::Destroy() {
    if (!open_) {
        return;
    }
    open_ = false;
    // The flag cleared and the handler of the opening put back.
    errors_.reset();
    lock_.set(0);
    s_.oadm.UseInTables();
}

void form_aktsverki::setOption(int id, bool on) {
    options_[id] = on;
    s_.oadm.UpdateParameter(QString::fromLatin1(kActOptions[id].key),
                            on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool form_aktsverki::show40141() const {
    return kActAccountItems[account].account == ActAccount::A205;
}

QStringList form_aktsverki::accountKinds() const {
    const ActAccountItem& item = kActAccountItems[account];
    if (!item.chartPrefix) {
        return {QStringLiteral("03")};
    }
    const QString prefix = QString::fromUtf8(item.chartPrefix);
    // A kind "00", or none at all, is an account without analytics.
    const auto rows = s_.database().query(
        u"SELECT DISTINCT an FROM schetab WHERE fl_year = ? AND an <> '' AND an <> '00' AND "
        u"substr(sch, 1, ?) = ? ORDER BY an",
        {s_.pub.m_year, int(prefix.size()), prefix});
    QStringList out;
    if (rows) {
        for (const db::Row& r : *rows) {
            out << r["an"].text().trimmed();
        }
    }
    return out;
}

QString form_aktsverki::noneKind() const {
    return QString::fromLatin1(kActAccountItems[account].noneKind);
}

bool form_aktsverki::takeKind(const QString& newKind) {
    if (newKind == save_an) {
        return false;
    }
    save_an = newKind;
    return true;
}

CounterpartyTexts form_aktsverki::counterparty(std::int64_t requisites, const QString& shownName) {
    if (requisites > 0) {
        // The lookup pads to the column's width; the boxes hold what is stored, a long name
        // whole.
        auto field = [&](const char* column) {
            const QString name = QString::fromLatin1(column);
            QString v =
                s_.oorg.GetNameOrg(requisites, name, shell::schema::textWidth(u"bankrekb", name));
            while (v.endsWith(QLatin1Char(' '))) {
                v.chop(1);
            }
            return v;
        };
        return {field("org"), field("gb_dolg"), field("gb_fio")};
    }
    return {shownName, QString::fromUtf8(kNoPosition), QString()};
}

void form_aktsverki::choosePodpis(bool head) {
    const QString value = head ? QStringLiteral("1") : QStringLiteral("0");
    const QString key = QString::fromLatin1(kSignatoryKey);
    // The key is made with its default first, so that the choice has a row to go into.
    s_.oadm.SelectParameter(key, {}, {}, QStringLiteral("0"));
    s_.oadm.UpdateParameter(key, value);
    headSigns_ = head;
    update_podpis(value);
}

void form_aktsverki::init_podpis() {
    const QString stored =
        s_.oadm.SelectParameter(QString::fromLatin1(kSignatoryKey), {}, {}, QStringLiteral("0"))
            .trimmed();
    headSigns_ = stored == QLatin1String("1");
    txtNaimSovet = s_.oorg.GetCur_organfull();
    signedFor_ = s_.pub.m_kodorg;
    update_podpis(stored);
}

bool form_aktsverki::followOrganisation() {
    if (s_.pub.m_kodorg == signedFor_) {
        return false;
    }
    init_podpis();
    return true;
}

void form_aktsverki::update_podpis(const QString& lPod) {
    if (lPod.trimmed() == QLatin1String("0")) {
        txtGlBuhSovetDol = s_.oorg.GetCur_glavdolg();
        txtGlBuhSovet = s_.oorg.GetCur_glavfio();
    } else {
        txtGlBuhSovetDol = s_.oorg.GetCur_dolg();
        txtGlBuhSovet = s_.oorg.GetCur_rukfio();
    }
}

grids::SelectArray form_aktsverki::variantMenu() {
    grids::SelectArray rows;
    for (int v = 1; v <= 3; ++v) {
        rows.push_back({QStringLiteral(" %1").arg(v),
                        QStringLiteral("    Акт сверки взаиморасчетов вар.%1").arg(v)});
    }
    return rows;
}

ActChoice form_aktsverki::choice(int variant) const {
    ActChoice c;
    c.variant = variant;
    c.from = from;
    c.to = to;
    c.balanceDate = balanceDate_;
    c.org = s_.pub.m_kodorg;
    c.kinds = kinds;
    c.account = kActAccountItems[account].account;
    c.on40141 = show40141() && option(On40141);
    c.an = kind.trimmed();
    c.code = kodan.trimmed();
    c.byDates = byDates;
    c.byContracts = option(DogSheets);
    c.contractNames = option(Dogovor);
    return c;
}

bool form_aktsverki::ready(const QString& what) {
    if (kodan.trimmed().isEmpty()) {
        return false;
    }
    QString message;
    if (kinds.isEmpty()) {
        message =
            QStringLiteral("Список видов бюджета пуст: не выбран ни один вид бюджета. ") + what;
    } else if (!from.isValid() || !to.isValid()) {
        message = QStringLiteral("Не задан период: укажите обе даты. ") + what;
    } else {
        const QString beginMonth =
            s_.oadm.SelectParameter(QStringLiteral("begin_month"), {}, {}, QStringLiteral("1"))
                .trimmed();
        if (const auto date = balanceDate(beginMonth, s_.pub.m_year, &message)) {
            balanceDate_ = *date;
            return true;
        }
    }
    s_.ui().messageBox(message, ui::kIconExclamation, QStringLiteral(" Ошибка"));
    return false;
}

namespace {

ActPrint printPlace(shell::Session& s) {
    ActPrint p;
    p.templatesFolder = QDir(paths::programFolder()).filePath(QStringLiteral("templates"));
    p.outputFolder = paths::local(QStringLiteral("Выходные формы"));
    p.workDate = s.odate.GetDate();
    return p;
}

}  // namespace

bool form_aktsverki::cmdPrint(int variant) {
    if (variant < 1 || variant > 3 || !ready(QStringLiteral("Акт сверки не сформирован."))) {
        return false;
    }
    const ActChoice c = choice(variant);
    const auto act = reconciliationAct(s_.database(), c);
    if (!act) {
        return false;
    }
    ActParties parties;
    parties.naimSovet = txtNaimSovet;
    parties.glBuhSovet = txtGlBuhSovet;
    parties.glBuhSovetDol = txtGlBuhSovetDol;
    parties.naimOrg = txtNaimOrg;
    parties.glBuhOrg = txtGlBuhOrg;
    parties.glBuhOrgDol = txtGlBuhOrgDol;
    // The stored key decides, as the option box writes it at every change.
    parties.fullRequisites = s_.oadm
                                 .SelectParameter(QString::fromLatin1(kActOptions[FullRek].key), {},
                                                  {}, QStringLiteral("0"))
                                 .trimmed() == QLatin1String("1");
    if (parties.fullRequisites) {
        auto line = [this](std::int64_t key) {
            const auto r = readRequisites(s_.database(), key);
            return r ? requisitesLine(*r) : QString();
        };
        parties.ownRequisites = line(s_.oorg.Get_org_def(s_.pub.m_kodorg));
        parties.counterpartyRequisites = line(bankrek);
    }
    ActPrint p = printPlace(s_);
    p.counterpartyColumns = option(FillKontr);
    p.contractPrice = option(DogSheetsCena);
    p.cellByCell =
        s_.oadm.SelectParameter(QStringLiteral("excel_fast"), {}, {}, QStringLiteral("0"))
            .trimmed() != QLatin1String("0");
    // The engine has told the user what went wrong with the template.
    return bool(printReconciliationAct(s_.database(), *act, c, parties, p));
}

bool form_aktsverki::cardPrint() {
    if (!ready(QStringLiteral("Карточка расчетов не сформирована."))) {
        return false;
    }
    const ActChoice c = choice(1);
    const auto card = settlementCard(s_.database(), c, s_.pub.m_size_cstat);
    if (!card) {
        return false;
    }
    return bool(printSettlementCard(s_.database(), *card, c, txtNaimOrg, printPlace(s_)));
}

}  // namespace vorn::ledger

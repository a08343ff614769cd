#include "materials/waybills/form_roadsheets.h"

#include "documents/document_write.h"
#include "documents/operation_check.h"
#include "materials/movement/menu_requisitions.h"
#include "materials/movement/movement_postings.h"
#include "shell/services/cls_material.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/excel_output.h"
#include "shell/services/session.h"
#include "ui/controls/number_mask.h"

#include <QDir>

namespace vorn::materials {

namespace {

const QString kMessageCaption = QStringLiteral(" Путевой лист");

QString dateText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

template <int Scale>
QString shown(Fixed<Scale> v) {
    return v.toString(QLatin1Char(','));
}

}  // namespace

bool form_roadsheets::refuse(const QString& text) {
    s_.ui().messageBox(text, ui::kOk + ui::kIconExclamation, kMessageCaption);
    return false;
}

bool form_roadsheets::acrossOrganisations() {
    return s_.oadm.SelectParameter(QStringLiteral("num_putlist_on_allorg"), shell::KeyPart(0),
                                   shell::KeyPart(0), QStringLiteral("1"))
               .trimmed() != QLatin1String("0");
}

QString form_roadsheets::itemName(const QString& kod) {
    if (kod.trimmed().isEmpty()) {
        return {};
    }
    const auto name = s_.database().scalar(u"SELECT immat FROM materspr WHERE rtrim(kod) = ?",
                                           {kod.trimmed()});
    return name ? text::rightTrimmed(name->text()) : QString();
}

std::vector<FuelNorm> form_roadsheets::norms() {
    std::vector<FuelNorm> out;
    const auto rows = s_.database().query(u"SELECT c_tab, im, norm FROM roadsheets_norm ORDER BY im");
    if (rows) {
        for (const db::Row r : *rows) {
            out.push_back({r[0].integer(), text::rightTrimmed(r[1].text()), r[2].money()});
        }
    }
    return out;
}

std::optional<Quantity> form_roadsheets::byNorm(const Waybill& w) {
    if (w.id_norm <= 0) {
        return std::nullopt;
    }
    const auto norm = s_.database().scalar(u"SELECT norm FROM roadsheets_norm WHERE c_tab = ?",
                                           {w.id_norm});
    if (!norm) {
        return std::nullopt;
    }
    // The run in km times litres per 100 km is exact at three decimals; divided by 100 it is
    // the same digits at five, rounded once to the litre's thousandth.
    return Fixed<5>::fromUnits(multiply<3>(w.run(), norm->money()).units()).to<3>();
}

std::vector<WaybillRow> form_roadsheets::list(const QDate& from, const QDate& to) {
    std::vector<WaybillRow> out;
    const auto rows = s_.database().query(
        u"SELECT c_tab FROM roadsheets WHERE c_org = ? AND data BETWEEN ? AND ? "
        u"ORDER BY data, numer, c_tab",
        {s_.pub.m_kodorg, from, to});
    if (!rows) {
        return out;
    }
    for (const db::Row r : *rows) {
        const auto w = load(r[0].integer());
        if (w) {
            out.push_back({w->id, w->numer, w->data, itemName(w->kod_auto), w->driver, w->run(),
                           w->used(), byNorm(*w), posted(*w)});
        }
    }
    return out;
}

std::optional<Waybill> form_roadsheets::load(std::int64_t id) {
    const auto rows = s_.database().query(
        u"SELECT c_tab, numer, data, kod_auto, kod_fuel, driver, sp_begin, sp_end, fuel_begin, "
        u"fuel_in, fuel_end, id_norm, doc_counter, kodxr, kodmol, vidb FROM roadsheets WHERE c_tab = ? AND c_org = ?",
        {id, s_.pub.m_kodorg});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const db::Row r = (*rows)[0];
    Waybill w;
    w.id = r[0].integer();
    w.numer = int(r[1].integer());
    w.data = r[2].date();
    w.kod_auto = text::rightTrimmed(r[3].text());
    w.kod_fuel = text::rightTrimmed(r[4].text());
    w.driver = text::rightTrimmed(r[5].text());
    w.sp_begin = r[6].fixed<1>();
    w.sp_end = r[7].fixed<1>();
    w.fuel_begin = r[8].quantity();
    w.fuel_in = r[9].quantity();
    w.fuel_end = r[10].quantity();
    w.id_norm = r[11].integer();
    w.doc_counter = r[12].integer();
    w.kodxr = r[13].text().trimmed();
    w.kodmol = r[14].text().trimmed();
    w.vidb = r[15].text().trimmed();
    return w;
}

Waybill form_roadsheets::fresh() {
    Waybill w;
    db::Database& db = s_.database();
    const QDate first(s_.pub.m_year, 1, 1), last(s_.pub.m_year, 12, 31);
    const auto max = acrossOrganisations()
                         ? db.scalar(u"SELECT coalesce(max(numer), 0) FROM roadsheets WHERE data "
                                     u"BETWEEN ? AND ?",
                                     {first, last})
                         : db.scalar(u"SELECT coalesce(max(numer), 0) FROM roadsheets WHERE c_org "
                                     u"= ? AND data BETWEEN ? AND ?",
                                     {s_.pub.m_kodorg, first, last});
    // The organisation's last waybill up to the new one's day: its vehicle goes on from where
    // it came back. One dated later, such as January's entered before the last days of
    // December, is a later trip and no start for this one.
    const QDate day = s_.odate.GetDate();
    const auto previous = db.scalar(
        u"SELECT c_tab FROM roadsheets WHERE c_org = ? AND data <> '' AND data <= ? ORDER BY "
        u"data DESC, numer DESC, c_tab DESC LIMIT 1",
        {s_.pub.m_kodorg, day});
    if (previous) {
        if (const auto p = load(previous->integer())) {
            w.kod_auto = p->kod_auto;
            w.kod_fuel = p->kod_fuel;
            w.driver = p->driver;
            w.id_norm = p->id_norm;
            w.kodxr = p->kodxr;
            w.kodmol = p->kodmol;
            w.vidb = p->vidb;
            w.sp_begin = p->sp_end;
            w.fuel_begin = p->fuel_end;
        }
    }
    w.id = 0;
    w.doc_counter = 0;
    w.numer = int(max ? max->integer() : 0) + 1;
    w.data = day;
    w.fuel_in = Quantity();
    w.sp_end = w.sp_begin;
    w.fuel_end = w.fuel_begin;
    return w;
}

bool form_roadsheets::typedValues(Waybill& w, const QStringList& typed) {
    const controls::NumberMask km(QStringLiteral("9 999 999.9"));
    const controls::NumberMask litres(QStringLiteral("999 999.999"));
    const QString names[] = {
        QStringLiteral("Спидометр при выезде"), QStringLiteral("Спидометр при возвращении"),
        QStringLiteral("Топливо при выезде"), QStringLiteral("Топливо выдано"),
        QStringLiteral("Топливо при возвращении")};
    std::int64_t units[5] = {};
    for (int i = 0; i < 5; ++i) {
        const controls::NumberMask& mask = i < 2 ? km : litres;
        const auto read = mask.read(typed.value(i));
        if (!read.number) {
            return refuse(QStringLiteral("%1: %2").arg(names[i],
                                                      mask.refusalText(read.refusal, typed.value(i))));
        }
        units[i] = read.number->units;
    }
    w.sp_begin = Kilometres::fromUnits(units[0]);
    w.sp_end = Kilometres::fromUnits(units[1]);
    w.fuel_begin = Quantity::fromUnits(units[2]);
    w.fuel_in = Quantity::fromUnits(units[3]);
    w.fuel_end = Quantity::fromUnits(units[4]);
    return true;
}

std::optional<std::int64_t> form_roadsheets::save(Waybill w) {
    if (!documents::DocumentWrite::organisationChosen(s_.pub, s_.ui())) {
        return std::nullopt;
    }
    w.driver = w.driver.trimmed();
    w.kod_auto = w.kod_auto.trimmed();
    w.kod_fuel = w.kod_fuel.trimmed();
    w.kodxr = w.kodxr.trimmed();
    w.kodmol = w.kodmol.trimmed();
    w.vidb = w.vidb.trimmed();
    if (w.id > 0) {
        if (const auto stored = load(w.id); stored && posted(*stored)) {
            refuse(QStringLiteral("Нельзя изменить проведенный путевой лист. Чтобы его изменить, "
                                  "отмените проведение, а после изменения проведите его снова."));
            return std::nullopt;
        }
    }
    const QString wrong =
        w.numer <= 0 ? QStringLiteral("Номер путевого листа должен быть больше нуля.")
        : !w.data.isValid() || w.data.year() != s_.pub.m_year
            ? QStringLiteral("Дата путевого листа должна быть в рабочем %1 году.").arg(s_.pub.m_year)
        : itemName(w.kod_auto).isEmpty()
            ? QStringLiteral("Выберите автомобиль из справочника материалов.")
        : itemName(w.kod_fuel).isEmpty()
            ? QStringLiteral("Выберите топливо из справочника материалов.")
        : w.driver.isEmpty()      ? QStringLiteral("Укажите водителя.")
        : w.driver.size() > 100   ? QStringLiteral("Имя водителя длиннее 100 знаков.")
        : w.sp_begin < Kilometres() || w.fuel_begin < Quantity() || w.fuel_in < Quantity() ||
                w.fuel_end < Quantity()
            ? QStringLiteral("Показания спидометра и топливо не могут быть меньше нуля.")
        : w.sp_end < w.sp_begin
            ? QStringLiteral("Показание спидометра при возвращении меньше, чем при выезде.")
        : w.used() < Quantity()
            ? QStringLiteral("Топлива при возвращении больше, чем было в баке при выезде и выдано.")
        : w.kodxr.size() > 5 || w.kodmol.size() > 3 || w.vidb.size() > 1
            ? QStringLiteral("Склад, МОЛ или вид бюджета указаны неверно.")
            : QString();
    if (!wrong.isEmpty()) {
        refuse(wrong);
        return std::nullopt;
    }
    db::Database& db = s_.database();
    if (w.id_norm > 0 &&
        !db.scalar(u"SELECT 1 FROM roadsheets_norm WHERE c_tab = ?", {w.id_norm})) {
        refuse(QStringLiteral("Нет такой нормы расхода топлива."));
        return std::nullopt;
    }
    const bool across = acrossOrganisations();
    db::Transaction t(db);
    bool ok = t.isActive();
    const QDate first(s_.pub.m_year, 1, 1), last(s_.pub.m_year, 12, 31);
    // Asked inside the transaction, so that two workstations cannot both take the number.
    const auto taken =
        !ok ? std::nullopt
        : across
            ? db.query(u"SELECT 1 FROM roadsheets WHERE numer = ? AND data BETWEEN ? AND ? AND "
                       u"c_tab <> ? LIMIT 1",
                       {w.numer, first, last, w.id})
            : db.query(u"SELECT 1 FROM roadsheets WHERE c_org = ? AND numer = ? AND data BETWEEN "
                       u"? AND ? AND c_tab <> ? LIMIT 1",
                       {s_.pub.m_kodorg, w.numer, first, last, w.id});
    if (!taken) {
        ok = false;
    } else if (!taken->empty()) {
        t.rollback();
        refuse(QStringLiteral("Путевой лист № %1 уже есть в %2 году.").arg(w.numer).arg(s_.pub.m_year));
        return std::nullopt;
    }
    const std::vector<std::pair<QString, db::Value>> values{
        {"c_org", s_.pub.m_kodorg}, {"numer", w.numer},         {"data", w.data},
        {"kod_auto", w.kod_auto},   {"kod_fuel", w.kod_fuel},   {"driver", w.driver},
        {"sp_begin", w.sp_begin},   {"sp_end", w.sp_end},       {"fuel_begin", w.fuel_begin},
        {"fuel_in", w.fuel_in},     {"fuel_end", w.fuel_end},   {"id_norm", w.id_norm},
        {"kodxr", w.kodxr},         {"kodmol", w.kodmol},       {"vidb", w.vidb}};
    std::int64_t key = w.id;
    if (ok && w.id > 0) {
        // Not once another workstation has posted it.
        ok = db.update(u"roadsheets", values,
                       u"c_tab = ? AND c_org = ? AND NOT EXISTS (SELECT 1 FROM documents x "
                       u"WHERE x.counter = roadsheets.doc_counter)",
                       {w.id, s_.pub.m_kodorg}) &&
             db.changes() == 1;
    } else if (ok) {
        auto all = values;
        all.push_back({"doc_counter", 0});
        ok = db.insert(u"roadsheets", all);
        const auto id = ok ? db.lastInsertRowid(u"roadsheets") : std::nullopt;
        ok = id.has_value();
        key = id.value_or(0);
    }
    ok = ok && t.commit();
    if (!ok) {
        t.rollback();
        refuse(QStringLiteral("Путевой лист не записан, повторите попытку еще раз."));
        return std::nullopt;
    }
    return key;
}

bool form_roadsheets::remove(std::int64_t id) {
    const auto w = load(id);
    const std::int64_t counter = w && posted(*w) ? w->doc_counter : 0;
    if (counter != 0 && !documentMayGo(counter)) {
        return false;
    }
    db::Database& db = s_.database();
    db::Transaction t(db);
    bool ok = t.isActive();
    // A posted waybill takes its write-off with it.
    ok = ok && (counter == 0 || removeDocument(counter));
    ok = ok && db.exec(u"DELETE FROM roadsheets WHERE c_tab = ? AND c_org = ?",
                       {id, s_.pub.m_kodorg});
    ok = ok && (!beforeCommit || beforeCommit()) && t.commit();
    if (!ok) {
        t.rollback();
        return refuse(QStringLiteral("Путевой лист не удален, повторите попытку еще раз."));
    }
    return true;
}

bool form_roadsheets::posted(const Waybill& w) {
    return w.doc_counter > 0 &&
           s_.database().scalar(u"SELECT 1 FROM documents WHERE counter = ?", {w.doc_counter});
}

QString form_roadsheets::creditAccount(int year) {
    return year >= 2019 ? QString::fromLatin1(movement::kFuelAccount)
                        : QStringLiteral("105 33 440");
}

QString form_roadsheets::article(int year) {
    return year >= 2019 ? QStringLiteral("343") : QStringLiteral("340");
}

bool form_roadsheets::documentMayGo(std::int64_t counter) {
    // Its write-off goes only where the journal could delete it: not in a closed period, and
    // not for a user whose kinds leave out its kind.
    auto kind = s_.database().scalar(u"SELECT koddok FROM documents WHERE counter = ?", {counter});
    return s_.oadm.CheckDateClosePeriod(counter) &&
           documents::kindAllowed(s_.pub, s_.oadm, s_.ui(), kind ? kind->text() : QString());
}

bool form_roadsheets::removeDocument(std::int64_t counter) {
    // Told in this window's words when the transaction fails.
    QuietUi quiet;
    documents::DocumentWrite write(s_.database(), s_.pub, s_.oerror, s_.oadm, s_.oorg, quiet);
    return write.remove(counter);
}

std::optional<std::int64_t> form_roadsheets::post(std::int64_t id) {
    const auto w = load(id);
    if (!w) {
        refuse(QStringLiteral("Путевой лист не найден."));
        return std::nullopt;
    }
    const QString wrong =
        posted(*w) ? QStringLiteral("Путевой лист № %1 уже проведен.").arg(w->numer)
        : itemName(w->kod_fuel).isEmpty()
            ? QStringLiteral("Выберите топливо из справочника материалов.")
        : w->used() <= Quantity()
            ? QStringLiteral("По путевому листу не израсходовано топливо, списывать нечего.")
        : w->kodxr.isEmpty() ? QStringLiteral("Выберите склад, с которого списывается топливо.")
        : w->kodmol.isEmpty() ? QStringLiteral("Выберите материально ответственного человека")
        : w->vidb.isEmpty()
            ? QStringLiteral("Данную операцию можно проводить только по определенному виду "
                             "бюджета !!!")
            : QString();
    if (!wrong.isEmpty()) {
        refuse(wrong);
        return std::nullopt;
    }
    if (!s_.oorg.Check_Podrazdel(w->kodxr)) {
        return std::nullopt;
    }
    db::Database& db = s_.database();
    ui::Ui& ui = s_.ui();
    const int year = s_.pub.m_year;
    documents::WriteRequest request;
    request.header.koddok = QStringLiteral("43");
    request.header.numdok = QString::number(w->numer);
    request.header.soder = QStringLiteral("Путевой лист №%1 за %2").arg(w->numer).arg(dateText(w->data));
    request.header.datdok = w->data;
    request.header.datecreate = w->data;
    // The waybill's number may be the number of another write-off of the month.
    request.numberTest = false;

    shell::cls_Material material(db, s_.pub, s_.oadm);
    const UnitPrice average = material.CalcCenaSr(QStringLiteral("30"), false, w->data,
                                                  w->kod_fuel, w->vidb, w->kodxr, w->kodmol);
    const Money sum = averageSum(average, w->used().to<4>());
    documents::OperationValue op;
    documents::Operation& o = op.row.op;
    o.schd = s_.oadm.SelectParameter(QString::fromLatin1(movement::kMenuWriteOffAccount.key),
                                     true, true,
                                     QString::fromLatin1(movement::kMenuWriteOffAccount.value));
    o.kspad = QStringLiteral("00");
    o.schk = creditAccount(year);
    o.kspak = QStringLiteral("00");
    o.sumop = sum;
    o.vidb = w->vidb;
    o.stat = article(year);
    o.podrazd = s_.oorg.Get_mestxr_param(w->kodxr, QStringLiteral("podrazd")).text().trimmed();
    o.razdel = o.podrazd.left(4);
    o.cstat = s_.oorg.Get_podrazd_param(o.podrazd, QStringLiteral("cstat")).text().trimmed();
    o.vrash = s_.oorg.Get_podrazd_param(o.podrazd, QStringLiteral("vrash")).text().trimmed();
    o.statadm = s_.oorg.Get_statadm(std::nullopt, w->vidb);
    op.row.bvisible = true;
    documents::MaterialLine l;
    l.kodoper = QStringLiteral("30");
    l.kodmat = w->kod_fuel;
    l.kolmat = w->used();
    l.summat = sum;
    l.kodxr = w->kodxr;
    l.kodmol = w->kodmol;
    op.lines.push_back(l);
    documents::DocumentValue value;
    value.operations = {op};
    const int org = s_.pub.m_kodorg;
    // Linked only while it is not: a second posting from another workstation finds it taken.
    value.rows = [id, org](db::Database& d, std::int64_t counter,
                           const std::vector<std::int64_t>&) {
        return d.exec(u"UPDATE roadsheets SET doc_counter = ? WHERE c_tab = ? AND c_org = ? AND "
                      u"NOT EXISTS (SELECT 1 FROM documents x WHERE x.counter = "
                      u"roadsheets.doc_counter)",
                      {counter, id, org}) &&
               d.changes() == 1;
    };
    // The checks with the user first (the kind, the closed period, the pair), so that what
    // fails afterwards is the transaction alone.
    if (!documents::kindAllowed(s_.pub, s_.oadm, ui, request.header.koddok)) {
        return std::nullopt;
    }
    documents::DocumentWrite checker(db, s_.pub, s_.oerror, s_.oadm, s_.oorg, ui);
    if (checker.check(request).result != documents::WriteOutcome::Result::Proceed) {
        return std::nullopt;
    }
    documents::OperationCheck pairs(db, s_.pub, s_.oerror, ui);
    if (pairs.ask(o, op.open, request.header.koddok)) {
        return std::nullopt;
    }
    request.checkOperations = false;
    QuietUi quiet;
    documents::DocumentWrite writer(db, s_.pub, s_.oerror, s_.oadm, s_.oorg, quiet);
    writer.beforeCommit = beforeCommit;
    const documents::WriteOutcome out = writer.write(request, value);
    if (out.result != documents::WriteOutcome::Result::Written) {
        refuse(QStringLiteral("Путевой лист не проведен, повторите попытку еще раз."));
        return std::nullopt;
    }
    return out.counter;
}

bool form_roadsheets::unpost(std::int64_t id) {
    const auto w = load(id);
    if (!w || !posted(*w)) {
        return refuse(QStringLiteral("Путевой лист не проведен."));
    }
    if (!documentMayGo(w->doc_counter)) {
        return false;
    }
    db::Database& db = s_.database();
    db::Transaction t(db);
    bool ok = t.isActive() &&
              db.exec(u"UPDATE roadsheets SET doc_counter = 0 WHERE c_tab = ? AND c_org = ?",
                      {id, s_.pub.m_kodorg}) &&
              removeDocument(w->doc_counter);
    ok = ok && (!beforeCommit || beforeCommit()) && t.commit();
    if (!ok) {
        t.rollback();
        return refuse(QStringLiteral("Проведение путевого листа не отменено, повторите попытку "
                                     "еще раз."));
    }
    return true;
}

std::unique_ptr<xlsx::Workbook> form_roadsheets::printed(std::int64_t id) {
    const auto w = load(id);
    if (!w) {
        return nullptr;
    }
    auto wb = xlsx::Workbook::create(QStringLiteral("Путевой лист"));
    xlsx::Sheet sh = wb->sheet(1);
    sh.setColumnWidth(1, 34);
    sh.setColumnWidth(2, 40);
    const auto organisation = s_.database().scalar(
        u"SELECT organfull FROM konfigb WHERE c_tab = ?", {s_.pub.m_kodorg});
    QString norm;
    for (const FuelNorm& n : norms()) {
        if (n.id == w->id_norm) {
            norm = QStringLiteral("%1, %2 л/100 км").arg(n.im, shown(n.norm));
        }
    }
    const auto allowed = byNorm(*w);
    const std::pair<QString, QString> lines[] = {
        {QStringLiteral("ПУТЕВОЙ ЛИСТ № %1").arg(w->numer), QStringLiteral("от %1").arg(dateText(w->data))},
        {QStringLiteral("Организация"), organisation ? text::rightTrimmed(organisation->text()) : QString()},
        {QStringLiteral("Автомобиль"), QStringLiteral("%1 (%2)").arg(itemName(w->kod_auto), w->kod_auto)},
        {QStringLiteral("Водитель"), w->driver},
        {QStringLiteral("Топливо"), QStringLiteral("%1 (%2)").arg(itemName(w->kod_fuel), w->kod_fuel)},
        {QStringLiteral("Норма расхода"), norm},
        {QString(), QString()},
        {QStringLiteral("Показание спидометра при выезде, км"), shown(w->sp_begin)},
        {QStringLiteral("Показание спидометра при возвращении, км"), shown(w->sp_end)},
        {QStringLiteral("Пробег, км"), shown(w->run())},
        {QString(), QString()},
        {QStringLiteral("Остаток топлива при выезде, л"), shown(w->fuel_begin)},
        {QStringLiteral("Выдано топлива, л"), shown(w->fuel_in)},
        {QStringLiteral("Остаток топлива при возвращении, л"), shown(w->fuel_end)},
        {QStringLiteral("Расход топлива фактический, л"), shown(w->used())},
        {QStringLiteral("Расход топлива по норме, л"), allowed ? shown(*allowed) : QString()},
        {QString(), QString()},
        {QStringLiteral("Водитель"), QStringLiteral("________________ / %1").arg(w->driver)},
        {QStringLiteral("Механик"), QStringLiteral("________________")},
    };
    int row = 0;
    for (const auto& [caption, value] : lines) {
        ++row;
        sh.setText(row, 1, caption);
        sh.setText(row, 2, value);
    }
    return wb;
}

bool form_roadsheets::print(std::int64_t id) {
    const auto w = load(id);
    auto wb = w ? printed(id) : nullptr;
    if (!wb) {
        return refuse(QStringLiteral("Путевой лист не найден."));
    }
    // The output folder as it is spelled on disk, the one every print goes into.
    const QString folder = paths::local(QStringLiteral("Выходные формы"));
    QDir().mkpath(folder);
    // Named after its number, as the other documents' forms are: a print of the next waybill
    // leaves the workbook of this one, and printing this one again replaces it.
    const shell::SavedWorkbook saved =
        shell::saveReplacing(*wb, folder, QStringLiteral("Путевой лист № %1.xlsx").arg(w->numer));
    return saved.saved && shell::showSavedWorkbook(saved.path);
}

}  // namespace vorn::materials

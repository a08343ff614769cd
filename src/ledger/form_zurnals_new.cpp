#include "ledger/form_zurnals_new.h"

#include "ledger/period_balance.h"
#include "platform/paths.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/cls_error.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"
#include "ui/controls/koran_kinds.h"

#include <QDir>

namespace vorn::ledger {

namespace {

const QString kDateMask = QStringLiteral("dd.MM.yyyy");

QString dayText(const QDate& d) {
    return d.toString(kDateMask);
}

bool settlementJournal(const QString& kod) {
    return kod == "003" || kod == "004" || kod == "009";
}

}  // namespace

QString journalTitle(const QString& zur, const QString& im) {
    const QString number = zur.trimmed();
    if (number == "2" || number == "2/1") {
        return QStringLiteral("Журнал операций с безналичными денежными средствами");
    }
    if (number == "6") {
        return QStringLiteral(
            "Журнал операций расчетов по оплате труда, денежному довольствию и стипендиям");
    }
    return im.trimmed();
}

QString periodText(const QDate& from, const QDate& to) {
    // The letter is a Latin c, as the form has always printed it.
    return QStringLiteral("c  ") + dayText(from) + QStringLiteral("  по  ") + dayText(to);
}

form_zurnals_new::form_zurnals_new(shell::Session& session, shell::Blokirovka& lock)
    : s_(session), lock_(lock) {}

form_zurnals_new::~form_zurnals_new() {
    Destroy();
}

void form_zurnals_new::Init() {
    lock_.set(1);
    open_ = true;
    cNameCursor_ = s_.oadm.GetNameCursor(QString::fromUtf8(kCursorPrefix));
    handler_ = std::make_unique<shell::ErrorHandlerScope>(s_.database(), s_.oerror);
    const QDate today = s_.odate.GetDate();
    from = QDate(today.year(), today.month(), 1);
    to = from.addMonths(1).addDays(-1);
    bool ok = false;
    collapse =
        s_.oadm.SelectParameter(QStringLiteral("param_glbook_variant"), {}, {}, QStringLiteral("1"))
            .trimmed()
            .toInt(&ok);
    if (!ok || collapse < 1 || collapse > 3) {
        collapse = 1;
    }
    withEmpty =
        s_.oadm.SelectParameter(QStringLiteral("fl_with0_zurnals"), {}, {}, QStringLiteral("0"))
            .trimmed() == "1";
    noSch210 =
        s_.oadm.SelectParameter(QStringLiteral("fl_nosch210_zurnals"), {}, {}, QStringLiteral("0"))
            .trimmed() == "1";
    journals.clear();
    if (const auto rows =
            s_.database().query(u"SELECT zur, kod, im FROM zurnals ORDER BY kod, zur, c_tab")) {
        for (const db::Row& r : *rows) {
            Zurnal z;
            z.zur = r["zur"].text();
            z.kod = r["kod"].text();
            z.im = r["im"].text();
            const QString number = z.zur.trimmed();
            // The number takes its six places, as the list's column has always been laid out.
            z.display = QLatin1Char(' ') + z.zur.left(6).leftJustified(6, QLatin1Char(' ')) +
                        (number.size() == 3 ? QString() : QStringLiteral(" ")) + z.im;
            journals.push_back(z);
        }
    }
    journal = journals.empty() ? -1 : 0;
    books_.clear();
    for (int kind : {1, 2, 3, 11}) {
        const controls::KoranKind* k = controls::koranKind(kind);
        const controls::BookCondition where =
            kind == 11 ? controls::BookCondition{QStringLiteral("gr = ?"), {QStringLiteral("010")}}
                       : controls::BookCondition{};
        books_.push_back(k ? std::make_unique<controls::KoranBook>(s_.database(), *k, where)
                           : nullptr);
    }
}

void form_zurnals_new::Destroy() {
    if (!open_) {
        return;
    }
    open_ = false;
    s_.oadm.UpdateParameter(QStringLiteral("param_glbook_variant"), QString::number(collapse));
    handler_.reset();  // clears the error flag and puts the previous handler back
    s_.database().dropCursor(cNameCursor_);
    lock_.set(0);
    s_.oadm.UseInTables();
}

void form_zurnals_new::chooseJournal(int row) {
    journal = row >= 0 && row < int(journals.size()) ? row : -1;
}

bool form_zurnals_new::noSch210Shown() const {
    return journal >= 0 && journals[std::size_t(journal)].zur.trimmed() == "2/1";
}

QStringList form_zurnals_new::collapseEntries() const {
    if (s_.pub.m_year <= 2015) {
        return {QStringLiteral(" 1-й ур-нь "), QStringLiteral(" 2-й ур-нь "),
                QStringLiteral(" 3-й ур-нь ")};
    }
    return {QStringLiteral(" Полный    "), QStringLiteral(" ГРБС      "),
            QStringLiteral(" ФК и ФО   ")};
}

void form_zurnals_new::setWithEmpty(bool on) {
    withEmpty = on;
    s_.oadm.UpdateParameter(QStringLiteral("fl_with0_zurnals"), on ? "1" : "0");
}

void form_zurnals_new::setNoSch210(bool on) {
    noSch210 = on;
    s_.oadm.UpdateParameter(QStringLiteral("fl_nosch210_zurnals"), on ? "1" : "0");
}

CodeFilter form_zurnals_new::filterOf(const controls::KoranBook* book, const PickerChoice& p,
                                      bool byKey) const {
    CodeFilter f;
    if (p.row == int(controls::KoranRow::All) || !book) {
        return f;
    }
    if (p.row == int(controls::KoranRow::Selected) ||
        p.row == int(controls::KoranRow::AllButSelected)) {
        f.mode = p.row == int(controls::KoranRow::Selected) ? CodeFilter::Mode::Marked
                                                            : CodeFilter::Mode::Unmarked;
        for (const db::Value& v : book->markedValues(byKey).value_or(db::Args{})) {
            f.codes << (byKey ? QString::number(v.integer()) : v.text().trimmed());
        }
        return f;
    }
    if (p.code.trimmed().isEmpty()) {
        return f;
    }
    f.mode = CodeFilter::Mode::One;
    f.codes << (byKey ? QString::number(book->get_c_tab(p.code.trimmed())) : p.code.trimmed());
    return f;
}

JournalChoice form_zurnals_new::choiceOf(const Inputs& inputs) const {
    JournalChoice c;
    if (journal >= 0) {
        c.zur = journals[std::size_t(journal)].zur;
        c.kod = journals[std::size_t(journal)].kod;
    }
    c.from = from;
    c.to = to;
    for (const QString& code : s_.oorg.GetConsolidateString().split(u',', Qt::SkipEmptyParts)) {
        c.organisations.push_back(code.trimmed().toInt());
    }
    c.kinds = inputs.kinds;
    c.koran = filterOf(books_.size() > 0 ? books_[0].get() : nullptr, inputs.koran1, false);
    c.koran2 = filterOf(books_.size() > 1 ? books_[1].get() : nullptr, inputs.koran2, false);
    c.koran3 = filterOf(books_.size() > 2 ? books_[2].get() : nullptr, inputs.koran3, false);
    c.means = filterOf(books_.size() > 3 ? books_[3].get() : nullptr, inputs.means, true);
    c.noSch210 = noSch210Shown() && noSch210;
    c.collapse = Collapse(collapse);
    c.withEmpty = withEmpty;
    return c;
}

bool form_zurnals_new::lblSelect(const Inputs& inputs) {
    return computeAndWrite(inputs);
}

bool form_zurnals_new::recompute() {
    return last_ && computeAndWrite(*last_);
}

bool form_zurnals_new::computeAndWrite(const Inputs& inputs) {
    JournalComputation journal(s_.database(), s_.ui(), s_.oadm, s_.pub.m_kodorg, s_.pub.m_year,
                               s_.pub.m_size_cstat);
    auto rows = journal.run(choiceOf(inputs), pickAccount);
    if (!rows) {
        return false;
    }
    last_ = inputs;
    rows_ = std::move(*rows);
    heading_ = {s_.oorg.GetCur_organfull(),
                s_.oorg.GetCur_glavfio(),
                s_.oorg.GetCur_okpo(),
                s_.oadm.SelectParameter(QStringLiteral("uchreditel_"), true),
                from,
                to};
    computed_ = writeCursor() || computed_;
    return computed_;
}

bool form_zurnals_new::writeCursor() {
    db::Database& db = s_.database();
    using namespace db::col;
    db::TableDef layout;
    layout.name = cNameCursor_;
    layout.columns = {C("dat_str", 10), C("numdok", 20),      C("imdok", 100), C("iman", 254),
                      C("soder", 254),  B("ostnd", 2),        B("ostnk", 2),   C("schd1", 60),
                      C("schk1", 60),   B("sumop", 2).null(), B("ostkd", 2),   B("ostkk", 2),
                      C("schd", 20),    C("schk", 20),        I("gr"),         I("counter"),
                      I("id"),          D("datdok"),          C("koddok", 10), I("formatline"),
                      I("c_tab"),       C("gr1", 254),        I("gr2")};
    if (!db.createCursor(cNameCursor_, layout)) {
        return false;
    }
    db::Transaction t(db);
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                               .arg(db::Database::quoteName(cNameCursor_), db::placeholders(23));
    for (const JournalRow& r : rows_) {
        const db::Value sum = r.sumop ? db::Value(*r.sumop) : db::Value();
        if (!db.exec(insert,
                     {r.dat_str,    r.numdok,
                      r.imdok,      r.iman,
                      r.soder,      r.ostnd,
                      r.ostnk,      r.schd1,
                      r.schk1,      sum,
                      r.ostkd,      r.ostkk,
                      r.schd,       r.schk,
                      r.gr,         qint64(r.counter),
                      qint64(r.id), r.datdok.isValid() ? db::Value(r.datdok) : db::Value(QString()),
                      r.koddok,     r.formatline,
                      r.c_tab,      r.gr1,
                      r.gr2})) {
            t.rollback();
            return false;
        }
    }
    return t.commit();
}

bool form_zurnals_new::call_documents(std::int64_t counter) {
    if (counter == 0 || !openDocument) {
        return false;
    }
    if (!openDocument(counter)) {
        return false;
    }
    return recompute();
}

grids::GridDescription form_zurnals_new::gridDescription() {
    using grids::GridColumn;
    using grids::GridCondition;
    const GridCondition totals = GridCondition::equal(QStringLiteral("gr"), 3) ||
                                 GridCondition::equal(QStringLiteral("gr"), 5) ||
                                 GridCondition::equal(QStringLiteral("gr2"), 3);
    const GridCondition balanceBold = totals || GridCondition::equal(QStringLiteral("gr"), 2);
    auto text = [&](const char* field, const char* caption, int width, const char* order,
                    bool find) {
        GridColumn c;
        c.field = QString::fromUtf8(field);
        c.caption = QString::fromUtf8(caption);
        c.width = width;
        c.order = QString::fromUtf8(order);
        c.searchable = find;
        c.alignment = grids::CellAlignment::Left;
        c.boldWhen = totals;
        return c;
    };
    auto amount = [&](const char* field, const char* caption, const char* order, bool balance) {
        GridColumn c = text(field, caption, 80, order, false);
        c.format = QStringLiteral("Z");
        c.displayMask = QStringLiteral("9 999 999 999.99");
        c.negativeInRed = true;
        c.alignment = grids::CellAlignment::Right;
        c.noValueFilter = true;
        c.boldWhen = balance ? balanceBold : totals;
        return c;
    };
    GridColumn date = text("dat_str", "Дата Док-та", 64, "gr,gr1,gr2,datdok,koddok,numdok", false);
    date.alignment = grids::CellAlignment::Centre;
    return {
        date,
        text("numdok", "№ Док-та", 42, "gr,gr1,gr2,numdok,datdok", true),
        text("imdok", "Наим. Док-та", 36, "gr,gr1,gr2,imdok,datdok,numdok", true),
        text("iman", "Наименование Показателя", 100, "gr,gr1,gr2,iman,datdok,koddok,numdok", true),
        text("soder", "Содержание операции", 70, "gr,gr1,gr2,soder,datdok,koddok,numdok", true),
        amount("ostnd", "Ост. на начало Дебет", "gr,gr1,gr2,ostnd,datdok", true),
        amount("ostnk", "Ост. на начало Кредит", "gr,gr1,gr2,ostnk,datdok", true),
        text("schd1", "Счет   Дебет", 220, "gr,gr1,gr2,schd,schd1,schk,schk1,datdok,numdok", true),
        text("schk1", "Счет   Кредит", 220, "gr,gr1,gr2,schk,schk1,schd,schd1,datdok,numdok", true),
        amount("sumop", "Сумма", "gr,gr1,gr2,sumop,datdok", false),
        amount("ostkd", "Ост. на конец Дебет", "gr,gr1,gr2,ostkd,datdok", true),
        amount("ostkk", "Ост. на конец Кредит", "gr,gr1,gr2,ostkk,datdok", true),
    };
}

grids::GridCondition form_zurnals_new::totalsOnly() {
    using grids::GridCondition;
    return !GridCondition::equal(QStringLiteral("gr"), 1) ||
           GridCondition::equal(QStringLiteral("gr2"), 3);
}

bool form_zurnals_new::cmdPrint(const QString& gridCursor, const grids::GridCondition& filter,
                                const QString& orderSql) {
    if (!computed_ || gridCursor.isEmpty()) {
        return false;
    }
    db::Database& db = s_.database();
    db::Args args;
    const QString where = filter.sql(args);
    const auto shown = db.query(
        QStringLiteral("SELECT g.*, (SELECT d.datecreate FROM documents d WHERE d.counter = "
                       "g.counter LIMIT 1) AS doc_created FROM %1 AS g WHERE %2%3")
            .arg(db::Database::quoteName(gridCursor), where,
                 orderSql.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orderSql),
        args);
    if (!shown) {
        return false;
    }
    using namespace db::col;
    db::TableDef layout;
    layout.name = s_.oadm.GetNameCursor(QStringLiteral("tmp_zur_print_"));
    layout.columns = {C("datecreate", 10), C("dat_str", 10), C("numdok", 20),      C("imdok", 100),
                      C("iman", 254),      C("soder", 254),  B("ostnd", 2),        B("ostnk", 2),
                      C("schd1", 60),      C("schk1", 60),   B("sumop", 2).null(), B("ostkd", 2),
                      B("ostkk", 2),       I("FormatLine")};
    if (!db.createCursor(layout.name, layout)) {
        return false;
    }
    const Zurnal* z = journal >= 0 ? &journals[std::size_t(journal)] : nullptr;
    const bool settlements = z && settlementJournal(z->kod.trimmed());
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                               .arg(db::Database::quoteName(layout.name), db::placeholders(14));
    // One check of repeats for the item names and the turnovers' caption: a value is printed
    // when it differs from the one printed last.
    QString printedLast;
    auto once = [&printedLast](const QString& value) {
        if (value.trimmed().isEmpty()) {
            return value;
        }
        if (value == printedLast) {
            return QString();
        }
        printedLast = value;
        return value;
    };
    bool ok = true;
    {
        db::Transaction t(db);
        for (const db::Row& r : *shown) {
            const QDate created = r["doc_created"].date();
            QString iman = r["iman"].text();
            if (settlements && r["gr2"].integer() != 1) {
                iman = once(iman);
            }
            QString soder = r["soder"].text();
            if (r["gr"].integer() == 4) {
                soder = once(soder);
            }
            ok = db.exec(
                insert,
                {created.isValid() ? created.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                 r["dat_str"], r["numdok"], r["imdok"], iman, soder, r["ostnd"], r["ostnk"],
                 r["schd1"], r["schk1"], r["sumop"], r["ostkd"], r["ostkk"], r["formatline"]});
            if (!ok) {
                break;
            }
        }
        ok = ok ? t.commit() : (t.rollback(), false);
    }
    if (!ok) {
        db.dropCursor(layout.name);
        return false;
    }
    shell::CExportTableToExcel excel(db, QString::fromUtf8(kTemplate), s_.odate.GetDate());
    excel.SetEnableNull(true);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные Формы")));
    const QDate today = s_.odate.GetDate();
    excel.SetText(1, heading_.organfull);
    excel.SetText(2, QStringLiteral("Журнал операций  №  ") + (z ? z->zur.trimmed() : QString()));
    excel.SetText(3, z ? journalTitle(z->zur, z->im) : QString());
    excel.SetText(4, periodText(heading_.from, heading_.to));
    excel.SetText(5, today.toString(QStringLiteral("dd | MM | yy")));
    excel.SetText(6, QStringLiteral("Остаток на ") + dayText(heading_.from));
    excel.SetText(7, QStringLiteral("Остаток на ") + dayText(heading_.to.addDays(1)));
    excel.SetText(8, rtrim(heading_.glavfio));
    excel.SetText(9, rtrim(heading_.okpo));
    excel.SetText(10, QString());
    excel.SetText(11, heading_.uchreditel);
    excel.SelectCursor(layout.name);
    const bool cellByCell =
        s_.oadm.SelectParameter(QStringLiteral("excel_fast"), {}, {}, QStringLiteral("0"))
            .trimmed() != "0";
    const bool exported = bool(excel.ExportToExel(cellByCell));
    db.dropCursor(layout.name);
    return exported;
}

void form_zurnals_new::orgrefresh() {
    moveToWorkingMonth(from, to, s_.odate.GetDate(), s_.pub.m_year);
}

}  // namespace vorn::ledger

/*
 * Posts a stored menu requisition as an accounting document that writes the food off a store and a
 * responsible person. The constructor loads the header, the lines and the organisation's saved
 * defaults; cmdRecalc() can then reprice the lines for the chosen store and person, and cmdPost()
 * builds one operation with a material line for each product line. ID_Provod in MenuDokum joins
 * the two records: -1 means not posted, and posting puts the document's counter there. Both
 * commands test that column at the time of writing, because another workstation may have posted
 * the requisition since the form opened.
 */
#include "materials/movement/form_menu_provodki.h"

#include "documents/document_write.h"
#include "platform/db/database.h"
#include "shell/services/session.h"

#include <map>

namespace vorn::materials {

namespace {

const QString kWarning = QStringLiteral("Предупреждение");

}  // namespace

// found_ stays false when the requisition's row cannot be read, and cmdPost() then writes nothing.
// The number and date must be loaded before numberLeft(), which builds the note from them.
form_menu_provodki::form_menu_provodki(shell::Session& session, std::int64_t id)
    : s_(session), oMaterialDvi(session.database(), session.pub, session.oadm), id_(id) {
    if (auto rows = s_.database().query(
            u"SELECT Numer, Date, Opis, Budjet, KolDet FROM MenuDokum WHERE ID = ?", {id})) {
        if (!rows->empty()) {
            const auto r = (*rows)[0];
            found_ = true;
            number = r[0].text();
            date = r[1].date();
            opis = r[2].text();
            budjet = r[3].text();
            kolDet = int(r[4].integer());
        }
    }
    readLines();
    numberLeft();
    const int org = s_.pub.m_kodorg;
    place = s_.oadm.SelectParameter(QStringLiteral("menu_prov_kodxr"), org).trimmed();
    // The saved person goes with the saved store, so choosing that same store again in setPlace()
    // does not clear the person.
    personPlace_ = place;
    person = s_.oadm.SelectParameter(QStringLiteral("menu_prov_kodmol"), org).trimmed();
    // Stored as text; a missing or non-numeric value ends up as 0.
    means = s_.oadm.SelectParameter(QStringLiteral("menu_prov_means"), org, {}, QStringLiteral("0"))
                .trimmed()
                .toLongLong();
    focus = Focus::Number;
}

// Keeps the current position if it still exists, otherwise goes to the first line, or to -1 when
// there are none.
void form_menu_provodki::readLines() {
    lines_ = menuLines(s_.database(), id_);
    if (currentLine >= int(lines_.size()) || (currentLine < 0 && !lines_.empty())) {
        currentLine = lines_.empty() ? -1 : 0;
    }
}

// Rebuilds the note from the number and the date: number 15 of 3 February 2024 gives
// "Меню-требования №15 за 03.02.2024". cmdPost() uses it as the document's text when opis is
// blank.
void form_menu_provodki::numberLeft() {
    note = QStringLiteral("Меню-требования №") + number.trimmed() + QStringLiteral(" за ") +
           date.toString(QStringLiteral("dd.MM.yyyy"));
}

// A responsible person belongs to a store, so a change of store clears the person. personPlace_
// remembers the store the person was chosen for, and setting the same store again keeps the
// choice.
void form_menu_provodki::setPlace(const QString& kod) {
    place = kod.trimmed();
    if (place != personPlace_) {
        personPlace_ = place;
        person.clear();
    }
}

// A blank budget counts as a group here. cmdPost() refuses a group, while cmdRecalc() accepts it
// and averages without naming a kind.
bool form_menu_provodki::group() const {
    const QString v = budjet.trimmed();
    return v.isEmpty() || v == u"*" || v == u"v" || v == u"x";
}

// Goes together with article(): 2018 gives "105 32 440" with "340", and 2019 gives "105 32 442"
// with "342". The two must switch in the same year, or the account and the article of a posting
// would disagree.
QString form_menu_provodki::creditAccount(int year) {
    return year >= 2019 ? QStringLiteral("105 32 442") : QStringLiteral("105 32 440");
}

QString form_menu_provodki::article(int year) {
    return year >= 2019 ? QStringLiteral("342") : QStringLiteral("340");
}

// Saves store, person and means for the organisation under the keys the constructor reads, so they
// come up filled in the next time the form opens.
void form_menu_provodki::cmdSaveDefaultValues() {
    const int org = s_.pub.m_kodorg;
    // Read first, so that a key not stored yet is made, and then set.
    for (auto [key, value] : {std::pair{QStringLiteral("menu_prov_kodxr"), place.trimmed()},
                              {QStringLiteral("menu_prov_kodmol"), person.trimmed()},
                              {QStringLiteral("menu_prov_means"), QString::number(means)}}) {
        s_.oadm.SelectParameter(key, org);
        s_.oadm.UpdateParameter(key, value, org);
    }
}

// Sets the sum of each line from the average price for the chosen store, person and budget kind,
// in one transaction: if one update fails, none of the sums change.
bool form_menu_provodki::cmdRecalc() {
    db::Database& db = s_.database();
    const QString vidb = group() ? QString() : budjet.trimmed();
    // Every line of the requisition, the ones whose item is gone too.
    auto rows = db.query(
        u"SELECT ID, ID_Kod, Kol FROM MenuDokumAtrib WHERE ID_Menu = ? ORDER BY ID", {id_});
    if (!rows) {
        return false;
    }
    db::Transaction t(db);
    bool ok = t.isActive();
    // Posted (or deleted) on another workstation since the form opened: its lines are what
    // that posting wrote off, and keep their sums.
    if (ok) {
        const auto provod = db.scalar(u"SELECT ID_Provod FROM MenuDokum WHERE ID = ?", {id_});
        if (!provod || provod->isNull() || provod->integer() != -1) {
            t.rollback();
            s_.ui().messageBox(QStringLiteral("Меню-требование уже проведено или удалено на "
                                              "другом рабочем месте. Суммы не пересчитаны."),
                               ui::kOk + ui::kIconExclamation, kWarning);
            readLines();
            return false;
        }
    }
    // The quantity of each product that the lines before took: lines of one product share the
    // rounded sum of their quantities, each taking what its own adds to it, so that lines that
    // take all on hand between them take its whole sum and leave no kopeck on no quantity.
    std::map<QString, MenuQuantity> before;
    for (const auto& r : *rows) {
        const MenuQuantity kol = r[2].fixed<4>();
        const UnitPrice average = oMaterialDvi.CalcCenaSr(QStringLiteral("30"), false, date,
                                                          r[1].text(), vidb, place, person);
        // The code is trimmed so that lines of one product share an entry whatever blanks surround
        // it. The entry starts at zero and is held by reference, so the addition below updates the
        // map.
        MenuQuantity& taken = before[r[1].text().trimmed()];
        // For example, three lines of 1 at an average of 3.333 have running sums of 3.33, 6.67 and
        // 10.00, so they get 3.33, 3.34 and 3.33. Rounded one by one they would make 9.99.
        const Money sum = averageSum(average, taken + kol) - averageSum(average, taken);
        taken += kol;
        // After a failed update the remaining ones are skipped, and the whole is rolled back
        // below.
        ok = ok &&
             db.exec(u"UPDATE MenuDokumAtrib SET Cena = ? WHERE ID = ?", {sum, r[0].integer()});
    }
    ok = ok && t.commit();
    if (!ok) {
        t.rollback();
    }
    readLines();
    return ok;
}

// Works in three stages: the boxes and quantities are checked, the document is built in memory
// from the stored rows, and then the checks that may ask the user run before the write.
bool form_menu_provodki::cmdPost() {
    ui::Ui& ui = s_.ui();
    if (!date.isValid()) {
        ui.messageBox(QStringLiteral("Введите дату проводки"), ui::kOk + ui::kIconExclamation,
                      kWarning);
        focus = Focus::Date;
        return false;
    }
    if (number.trimmed().isEmpty()) {
        focus = Focus::Number;
        ui.messageBox(QStringLiteral("Введите номер документа"), ui::kOk + ui::kIconExclamation,
                      kWarning);
        return false;
    }
    if (place.trimmed().isEmpty()) {
        ui.messageBox(QStringLiteral("Выберите склад из которого были взяты продукты"),
                      ui::kOk + ui::kIconExclamation, kWarning);
        focus = Focus::Place;
        return false;
    }
    if (person.trimmed().isEmpty()) {
        ui.messageBox(QStringLiteral("Выберите материально ответственного человека"),
                      ui::kOk + ui::kIconExclamation, kWarning);
        focus = Focus::Person;
        return false;
    }
    // The operation carries a single budget kind in vidb, so a group row cannot be posted.
    if (group()) {
        ui.messageBox(QStringLiteral("Данную операцию можно проводить только по определенному "
                                     "виду бюджета !!!"),
                      ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
        return false;
    }
    if (!found_) {
        return true;
    }
    if (!s_.oorg.Check_Podrazdel(place)) {
        return false;
    }
    db::Database& db = s_.database();
    // The material lines keep a quantity to three decimals: a fourth is not rounded away.
    if (auto rows = db.query(
            u"SELECT ID_Kod, Kol FROM MenuDokumAtrib WHERE ID_Menu = ? ORDER BY ID", {id_})) {
        for (const auto& r : *rows) {
            const Fixed<4> kol = r[1].fixed<4>();
            // A quantity passes if it survives the trip to three decimals and back: 1.2500 does,
            // while 1.2344 comes back as 1.2340 and is refused.
            if (kol.to<3>().to<4>() != kol) {
                ui.messageBox(
                    QStringLiteral("Количество %1 продукта %2 указано с четырьмя знаками после "
                                   "запятой, а в учете материалов оно хранится с тремя.\r"
                                   "Исправьте количество в меню-требовании.")
                        .arg(kol.toString(QLatin1Char(',')), r[0].text().trimmed()),
                    ui::kOk + ui::kIconExclamation, kWarning);
                return false;
            }
        }
    }
    const int year = s_.pub.m_year;
    const QString vidb = budjet.trimmed();
    documents::WriteRequest request;
    request.header.koddok = QStringLiteral("43");
    request.header.numdok = number.trimmed();
    request.header.soder = opis.trimmed().isEmpty() ? note : opis.trimmed();
    request.header.datdok = date;
    request.header.datecreate = date;
    // The requisition's number may be the number of another write-off of the month.
    request.numberTest = false;

    documents::OperationValue op;
    documents::Operation& o = op.row.op;
    o.schd = s_.oadm.SelectParameter(QStringLiteral("sch_10502_spisanie"), true, true,
                                     QStringLiteral("401 20 272"));
    o.kspad = QStringLiteral("00");
    o.schk = creditAccount(year);
    o.kspak = QStringLiteral("00");
    // Taken from the database, like the material lines below, so the total and the lines rest on
    // the same stored sums.
    o.sumop = menuTotal(db, id_);
    o.vidb = vidb;
    o.stat = article(year);
    // The store decides the subdivision, and the section, cstat and vrash are derived from that,
    // so podrazd has to be set first.
    o.podrazd = s_.oorg.Get_mestxr_param(place, QStringLiteral("podrazd")).text().trimmed();
    o.razdel = o.podrazd.left(4);
    o.cstat = s_.oorg.Get_podrazd_param(o.podrazd, QStringLiteral("cstat")).text().trimmed();
    o.vrash = s_.oorg.Get_podrazd_param(o.podrazd, QStringLiteral("vrash")).text().trimmed();
    o.statadm = s_.oorg.Get_statadm(std::nullopt, vidb);
    o.id_means = means;
    op.row.freeparam1 = QString::number(kolDet);
    op.row.bvisible = true;
    // Every line of the requisition, in its stored order, the ones whose item is gone too.
    if (auto rows = db.query(
            u"SELECT ID_Kod, Kol, Cena FROM MenuDokumAtrib WHERE ID_Menu = ? ORDER BY ID", {id_})) {
        for (const auto& r : *rows) {
            documents::MaterialLine l;
            l.kodoper = QStringLiteral("30");
            l.kodmat = r[0].text();
            // Loses nothing, because quantities with a fourth decimal were refused above.
            l.kolmat = r[1].fixed<4>().to<3>();
            // Cena is already the sum of the line, so it is not multiplied by the quantity.
            l.summat = r[2].money();
            l.kodxr = place.trimmed();
            l.kodmol = person.trimmed();
            op.lines.push_back(l);
        }
    }
    documents::DocumentValue value;
    value.operations = {op};
    // Posted (or deleted) on another workstation since its registry was read: a second
    // document would write the food off twice, the first one no longer linked to undo it.
    bool postedElsewhere = false;
    // Called by the writer with the new document's counter, to link the requisition to it and
    // store the header as shown in the form. Returning false makes the write fail, so no document
    // remains without its requisition. postedElsewhere is captured by reference and must outlive
    // writer.write().
    value.rows = [this, vidb, &postedElsewhere](db::Database& d, std::int64_t counter,
                                                const std::vector<std::int64_t>&) {
        if (!d.exec(u"UPDATE MenuDokum SET Numer = ?, Date = ?, Opis = ?, Budjet = ?, "
                    u"ID_Provod = ?, KolDet = ? WHERE ID = ? AND ID_Provod = -1",
                    {number, date, opis, vidb, counter, kolDet, id_})) {
            return false;
        }
        // The statement also succeeds when its ID_Provod = -1 condition matches no row, so the
        // number of changed rows is what reveals a posting or deletion elsewhere. It has to be
        // read before another statement runs.
        postedElsewhere = d.changes() == 0;
        return !postedElsewhere;
    };
    // The checks of the write with the user first (the kind, the period, the pair), so that
    // what fails afterwards is the transaction alone, told in this form's words.
    if (!documents::kindAllowed(s_.pub, s_.oadm, ui, request.header.koddok)) {
        return false;
    }
    documents::DocumentWrite checker(db, s_.pub, s_.oerror, s_.oadm, s_.oorg, ui);
    if (checker.check(request).result != documents::WriteOutcome::Result::Proceed) {
        return false;
    }
    documents::OperationCheck pairs(db, s_.pub, s_.oerror, ui);
    // A true answer means the posting must not go on.
    if (pairs.ask(o, op.open, request.header.koddok)) {
        return false;
    }
    // The account pair has just been put to the user, so the writer need not check it again.
    request.checkOperations = false;
    // The writer gets a silent interface, so a failure is told once, by the messages below.
    QuietUi quiet;
    documents::DocumentWrite writer(db, s_.pub, s_.oerror, s_.oadm, s_.oorg, quiet);
    writer.beforeCommit = beforeCommit;
    if (writer.write(request, value).result != documents::WriteOutcome::Result::Written) {
        // The flag tells a requisition taken by another workstation from any other failure of the
        // write.
        if (postedElsewhere) {
            ui.messageBox(QStringLiteral("Меню-требование уже проведено или удалено на другом "
                                         "рабочем месте. Документ не записан."),
                          ui::kOk + ui::kIconExclamation, kWarning);
        } else {
            ui.messageBox(QStringLiteral("Во время проведения документа произошла ошибка,\n"
                                         "попробуйте перезапустить программу и повторить "
                                         "операцию"),
                          ui::kOk + ui::kIconStop, QStringLiteral("Ошибка"));
        }
    }
    return true;
}

}  // namespace vorn::materials

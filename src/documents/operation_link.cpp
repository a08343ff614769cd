#include "documents/operation_link.h"

#include "documents/second_entries.h"
#include "shell/services/session.h"
#include "ui/controls/call_documents.h"

namespace vorn::documents {
namespace {

const QString kInformation = QStringLiteral(" Информация");

// What the type-of-means column shows for an operation without one.
const QString kNoMeans = QString(60, QLatin1Char(' '));

}  // namespace

QStringList OperationLink::linkedKinds(const QString& koddok) {
    QStringList kinds;
    auto rs = session_.database().query(
        u"SELECT dopkod, dopkod2, dopkod3 FROM viddokb WHERE trim(kod) = ? LIMIT 1",
        {koddok.trimmed()});
    if (!rs || rs->empty()) {
        return kinds;
    }
    for (int i = 0; i < 3; ++i) {
        const QString k = (*rs)[0][i].text().trimmed();
        if (!k.isEmpty()) {
            kinds << k;
        }
    }
    return kinds;
}

QString OperationLink::noLinkMessage(const QString& koddok) {
    return QStringLiteral("Нет привязки документа с \"Кодом - ") + koddok.trimmed() +
           QStringLiteral(
               "\" к другим документам.\n\nПривязка по \"Кодам\" документов "
               "осуществляется в справочнике \"Типов документов\".");
}

controls::BookCondition OperationLink::listQuery(const QStringList& kinds) const {
    QStringList marks;
    db::Args args{kNoMeans, session_.pub.m_kodorg, QDate(session_.pub.m_year, 1, 1),
                  QDate(session_.pub.m_year, 12, 31)};
    for (const QString& k : kinds) {
        marks << QStringLiteral("?");
        args.push_back(k);
    }
    const QString sql =
        QStringLiteral(
            "SELECT 0 AS fl_def, o.id AS counter, d.datdok, d.koddok, d.numdok, o.sumop, o.vidb, "
            "o.schd, o.schk, d.soder, o.podrazd, o.razdel, o.stat, o.cstat, o.vrash, "
            "coalesce(e.kod, ?) AS meanstype, o.koran, o.koran2, o.koran3, o.statan, o.statan2, "
            "o.statan3 FROM documents d JOIN operab o ON o.counter = d.counter LEFT JOIN %1 e "
            "ON e.c_tab = o.id_means AND e.gr = '010' WHERE d.c_org = ? AND d.datdok >= ? AND "
            "d.datdok <= ? AND trim(d.koddok) IN (%2) "
            "ORDER BY d.datdok, d.numdok, o.id")
            .arg(db::Database::quoteName(session_.pub.m_gl_enumerate),
                 marks.isEmpty() ? QStringLiteral("NULL") : marks.join(u','));
    return {sql, args};
}

controls::RecordLookupRequest OperationLink::listRequest(const QStringList& kinds, int top,
                                                         int left) const {
    // Only the drill-down's column set and settings are taken: the command opens the window.
    controls::call_documents Call_documents1(window_);
    Call_documents1.save_value = static_cast<long long>(form_.save_id_link_op);
    Call_documents1.fill_array(QStringLiteral("1"));
    Call_documents1.save_editformname.clear();
    const controls::BookCondition q = listQuery(kinds);
    Call_documents1.save_sql = q.sql;
    Call_documents1.save_sqlArgs = q.args;
    return Call_documents1.request(top, left);
}

bool OperationLink::cmdLinkToDok(int top, int left) {
    focusAfter = ShortcutFocus::None;
    if (!form_.panelOpen()) {
        return false;
    }
    ui::Ui& ui = session_.ui();
    const QString kind = form_.header.koddok.trimmed();
    if (kind.isEmpty()) {
        ui.messageBox(QStringLiteral("Заполните \"КОД\" документа."),
                      ui::kOk + ui::kIconInformation, kInformation);
        focusAfter = ShortcutFocus::Kind;
        return false;
    }
    const QStringList kinds = linkedKinds(kind);
    if (kinds.isEmpty()) {
        ui.messageBox(noLinkMessage(kind), ui::kOk + ui::kIconInformation, kInformation);
        return false;
    }
    if (form_.panel.schd.trimmed().isEmpty() || form_.panel.schk.trimmed().isEmpty()) {
        ui.messageBox(QStringLiteral("Заполните счета по Дебету и по Кредиту."),
                      ui::kOk + ui::kIconInformation, kInformation);
        focusAfter = ShortcutFocus::Debit;
        return false;
    }
    const auto chosen = window_.choose(listRequest(kinds, top, left));
    if (!chosen || chosen->isNull() || chosen->integer() == 0) {
        return false;
    }
    // The link is replaced, and with it the issues that the previous choice made of its
    // receipts while this operation is entered: choosing twice must not issue the items
    // twice. Those lines are the unkeyed ones, which the operation's cancel drops; the lines
    // a changed operation already has stay, as its cancel would keep them.
    if (form_.save_id_link_op != 0) {
        for (const MaterialLine& l : issuesOf(form_.save_id_link_op)) {
            form_.lists().removeLine(l);
        }
    }
    form_.save_id_link_op = chosen->integer();
    return fill(chosen->integer());
}

std::vector<MaterialLine> OperationLink::issuesOf(std::int64_t id) {
    std::vector<MaterialLine> out;
    if (auto lines = session_.database().query(
            u"SELECT kodmat, kolm, summ, kodmol, kodxr, id_komu FROM dvimat WHERE id = ? AND "
            u"trim(oper) = '20' ORDER BY c_tab",
            {id})) {
        for (auto l : *lines) {
            out.push_back({.id = 0,
                           .kodoper = QStringLiteral("30"),
                           .kodmat = l["kodmat"].text(),
                           .kolmat = l["kolm"].fixed<3>(),
                           .summat = l["summ"].money(),
                           .kodmol = l["kodmol"].text(),
                           .kodxr = l["kodxr"].text(),
                           .id_komu = l["id_komu"].integer()});
        }
    }
    return out;
}

bool OperationLink::fill(std::int64_t id) {
    auto& db = session_.database();
    auto rs = db.query(
        QStringLiteral(
            "SELECT o.schd, o.vidb, o.sumop, o.statadm, o.stat, o.podrazd, o.razdel, o.cstat, "
            "o.vrash, o.statan, o.statan2, o.statan3, o.statdop, o.koran, o.koran2, o.koran3, "
            "coalesce(o.id_means, 0) AS id_means, coalesce(e.kod, '') AS meanstype FROM operab o "
            "LEFT JOIN %1 e ON e.c_tab = coalesce(o.id_means, 0) AND e.gr = '010' WHERE o.id = ?")
            .arg(db::Database::quoteName(session_.pub.m_gl_enumerate)),
        {id});
    if (!rs || rs->empty()) {
        return false;
    }
    const auto r = (*rs)[0];
    auto text = [&r](const char* column) { return r[column].text(); };
    Operation basis;
    basis.schd = text("schd");
    basis.sumop = r["sumop"].money();
    basis.stat = text("stat");
    basis.statadm = text("statadm");
    basis.razdel = text("razdel");
    basis.podrazd = text("podrazd");
    basis.cstat = text("cstat");
    basis.vrash = text("vrash");
    basis.vidb = text("vidb");
    basis.statdop = text("statdop");
    basis.statan = text("statan");
    basis.statan2 = text("statan2");
    basis.statan3 = text("statan3");
    basis.koran = text("koran");
    basis.koran2 = text("koran2");
    basis.koran3 = text("koran3");
    basis.id_means = r["id_means"].integer();
    basis.meanstype = text("meanstype");
    carryCodes(set_, form_, basis, false);
    const Operation& o = form_.panel;

    // An item received earlier now leaves a material account: its receipts become issues.
    if (basis.schd.trimmed().startsWith(u'1') && o.schk.trimmed().startsWith(u'1') &&
        !o.schd.trimmed().startsWith(u'1')) {
        for (const MaterialLine& l : issuesOf(id)) {
            form_.lists().addLine(l);
        }
    }
    form_.panel.sumop = basis.sumop;
    focusAfter = ShortcutFocus::Sum;
    return true;
}

}  // namespace vorn::documents

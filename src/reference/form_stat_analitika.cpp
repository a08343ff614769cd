/*
 * Keeps the articles of the working year as a flat list of tree nodes, each article followed by
 * its codes, and carries out the pick and the changes of table_stat_an. The state between calls is
 * nodes_ and selected. A command finds its node by the selected key, copies what it needs, writes
 * to the database and runs Init again, which replaces nodes_ and resets selected; the command then
 * sets selected itself. Init must come first, since on an empty list the commands return false.
 * Table values are compared after rtrim, so keys carry no trailing blanks.
 */
#include "reference/form_stat_analitika.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <QDate>

namespace vorn::reference {

namespace {

const QString kError = QStringLiteral(" Ошибка");

// Blanks inside the text go as well as those at its ends: "0 1 " becomes "01". The result is used
// both in a node key and in equality tests against rtrim(kod), where an inner blank would make a
// different code.
QString withoutBlanks(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (!c.isSpace()) {
            out += c;
        }
    }
    return out;
}

}  // namespace

form_stat_analitika::form_stat_analitika(shell::Session& session, QString lStat, QString lAn,
                                         bool lCheck)
    : session_(session), SaveStat(std::move(lStat)), SaveAn(std::move(lAn)), CheckStat(lCheck) {}

void form_stat_analitika::Init() {
    // Pointers obtained from node() are invalid from here on, so callers copy the article and the
    // code into their own strings before they reach Init.
    nodes_.clear();
    db::Database& db = session_.database();
    const int year = session_.pub.m_year;
    auto articles = db.query(
        u"SELECT rtrim(stat), rtrim(im) FROM tsp14 WHERE fl_year = ? ORDER BY stat", {year});
    auto codes = db.query(
        u"SELECT rtrim(stat), rtrim(kod), rtrim(im), fl_default FROM "
        u"table_stat_an WHERE fl_year = ? ORDER BY stat, kod",
        {year});
    // If either query fails, the list stays empty and selected keeps its former key, which now
    // matches no node.
    if (!articles || !codes) {
        return;
    }
    // The articles are gathered before the main loop because the boldness of one can depend on
    // others that come later in the order.
    QStringList all;
    for (const auto& a : *articles) {
        all << a[0].text();
    }
    for (const auto& a : *articles) {
        const QString stat = a[0].text();
        // A group article (ending in 0) is bold when other articles of the year fall under it.
        bool bold = false;
        // For "210" the head is "21", so "211" makes it bold; for "200" the head is "2", so
        // another article beginning with 2 is enough. The article itself is left out of the
        // comparison, otherwise each group would count as its own member.
        if (stat.size() == 3 && stat.endsWith(u'0')) {
            const QString head = stat.endsWith(u"00") ? stat.left(1) : stat.left(2);
            for (const QString& other : all) {
                bold = bold || (other != stat && other.startsWith(head));
            }
        }
        // The article goes in before its codes. The window needs the parent first to hang the
        // codes under it, and cmdDelete steps back to it from the first code.
        nodes_.push_back({QStringLiteral("r_") + stat,
                          stat + QStringLiteral(" - ") + a[1].text(),
                          {},
                          bold,
                          false});
        for (const auto& c : *codes) {
            // Codes are reached through the articles, so a code whose article is absent from tsp14
            // for the year gets no node.
            if (c[0].text() == stat) {
                // Article and code are joined without a separator and StatAnNode cuts them at a
                // fixed place: "c_21105" gives article "211" and code "05". This holds for
                // articles of three characters.
                nodes_.push_back({QStringLiteral("c_") + stat + c[1].text(),
                                  c[1].text() + QStringLiteral(" - ") + c[2].text(),
                                  QStringLiteral("r_") + stat, false, c[3].logical()});
            }
        }
    }
    selected = nodes_.empty() ? QString() : nodes_.front().key;
    // The caller's article takes precedence over the first node, and the caller's code over the
    // article, each if the list has it. With "211" and "05" the selection is "c_21105", or "r_211"
    // when the year has no such code.
    if (!SaveStat.isEmpty() && node(QStringLiteral("r_") + SaveStat)) {
        selected = QStringLiteral("r_") + SaveStat;
        if (!SaveAn.isEmpty() && node(QStringLiteral("c_") + SaveStat + SaveAn)) {
            selected = QStringLiteral("c_") + SaveStat + SaveAn;
        }
    }
}

// Null for a key that is not in the list, the empty one included. The pointer leads into nodes_
// and holds until the next Init.
const StatAnNode* form_stat_analitika::node(const QString& key) const {
    for (const auto& n : nodes_) {
        if (n.key == key) {
            return &n;
        }
    }
    return nullptr;
}

// A selected code yields its article too, so a new code can be added while one of its neighbours
// is selected.
QString form_stat_analitika::selectedArticle() const {
    const StatAnNode* n = node(selected);
    return n ? n->article() : QString();
}

// On an article, or with nothing selected, the answer is false without a message. m_return_value
// is written on the successful path alone, so a refused pick leaves it as it was.
bool form_stat_analitika::cmdOk() {
    const StatAnNode* n = node(selected);
    if (!n || !n->isCode()) {
        return false;
    }
    if (CheckStat && n->article() != SaveStat) {
        session_.ui().messageBox(QStringLiteral("выберите аналитику для статьи ") + SaveStat,
                                 ui::kOk | ui::kIconInformation, QStringLiteral("Информация"));
        // When the year lacks the caller's article, the selection stays on the refused code.
        if (!SaveStat.isEmpty() && node(QStringLiteral("r_") + SaveStat)) {
            selected = QStringLiteral("r_") + SaveStat;
        }
        return false;
    }
    m_return_value = n->code();
    return true;
}

// The year and the article are part of the test: the same code may stand under another article or
// in another year. The caller passes kod already stripped of blanks.
bool form_stat_analitika::codeExists(const QString& stat, const QString& kod) {
    return session_.database()
        .scalar(
            u"SELECT 1 FROM table_stat_an WHERE fl_year = ? AND rtrim(stat) = ? AND "
            u"rtrim(kod) = ? LIMIT 1",
            {session_.pub.m_year, stat, kod})
        .has_value();
}

void form_stat_analitika::reloadCache() {
    // When m_gl_statan names the table itself, readers see the change directly and there is no
    // temporary table to load again.
    if (session_.pub.m_gl_statan != u"table_stat_an") {
        session_.oadm.ReloadTmpTables(QStringLiteral("table_stat_an"), false);
    }
}

bool form_stat_analitika::canAddCode() {
    if (!selectedArticle().isEmpty()) {
        return true;
    }
    session_.ui().messageBox(
        QStringLiteral("На %1 год нет экономических статей: аналитический код добавить не к "
                       "чему.")
            .arg(session_.pub.m_year),
        ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
    return false;
}

// The tests go from cheap to costly: an empty code is refused silently, then a missing article and
// a duplicate are each reported by a message. The table is untouched until all of them pass.
bool form_stat_analitika::addCode(const QString& kodTyped, const QString& im) {
    const QString kod = withoutBlanks(kodTyped);
    if (kod.isEmpty() || !canAddCode()) {
        return false;
    }
    const QString stat = selectedArticle();
    if (codeExists(stat, kod)) {
        session_.ui().messageBox(QStringLiteral("Код \"%1\" уже существует.").arg(kod),
                                 ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
        return false;
    }
    // A new code starts without the default mark; cmdMark is what moves the mark.
    if (!session_.database().insert(u"table_stat_an", {{"stat", stat},
                                                       {"kod", kod},
                                                       {"im", im.trimmed()},
                                                       {"fl_default", false},
                                                       {"fl_year", session_.pub.m_year}})) {
        return false;
    }
    reloadCache();
    Init();
    // Set after Init, which has put the selection back on the caller's article or the first node.
    selected = QStringLiteral("c_") + stat + kod;
    return true;
}

// When the code is unchanged only its own row is written, with the new name. A different code must
// be free under the article and is then replaced wherever the old one stands.
bool form_stat_analitika::changeCode(const QString& kodTyped, const QString& imTyped) {
    const StatAnNode* n = node(selected);
    const QString kod = withoutBlanks(kodTyped);
    if (!n || !n->isCode() || kod.isEmpty()) {
        return false;
    }
    const QString stat = n->article();
    const QString old = n->code();
    const QString im = imTyped.trimmed();
    const int year = session_.pub.m_year;
    db::Database& db = session_.database();
    // Without the comparison to the old code, a change of the name alone would find the row being
    // edited and be refused as a duplicate.
    if (kod != old && codeExists(stat, kod)) {
        session_.ui().messageBox(QStringLiteral("Код \"%1\" уже существует.").arg(kod),
                                 ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
        return false;
    }
    // The code and every row that its delete test counts as a user change together or not
    // at all: the rows of the working year, and the templates, which have no year.
    db::Transaction tx(db);
    bool ok = tx.isActive() &&
              db.update(u"table_stat_an", {{"kod", kod}, {"im", im}},
                        u"fl_year = ? AND rtrim(stat) = ? AND rtrim(kod) = ?", {year, stat, old});
    if (ok && kod != old) {
        const QDate from(year, 1, 1), to(year, 12, 31);
        // Each field is updated by its own statement, so a row that holds the old code in statan2
        // keeps its other two fields. With four tables this makes up to twelve updates; after the
        // first failure ok stops the rest.
        for (const char* field : {"statan", "statan2", "statan3"}) {
            const QString f = QString::fromLatin1(field);
            const QString same = QStringLiteral("rtrim(stat) = ? AND rtrim(%1) = ?").arg(f);
            ok = ok &&
                 db.update(u"operab", {{f, kod}},
                           same + QStringLiteral(" AND counter IN (SELECT counter FROM documents "
                                                 "WHERE datdok >= ? AND datdok <= ?)"),
                           {stat, old, from, to}) &&
                 db.update(u"ostatb", {{f, kod}},
                           same + QStringLiteral(" AND data >= ? AND data <= ?"),
                           {stat, old, from, to}) &&
                 db.update(u"budb", {{f, kod}},
                           same + QStringLiteral(" AND data >= ? AND data <= ?"),
                           {stat, old, from, to}) &&
                 db.update(u"table_template_opera", {{f, kod}}, same, {stat, old});
        }
    }
    // Nothing in memory has changed yet, so after a rollback the list and the selection still
    // agree with the database.
    if (!ok || !tx.commit()) {
        tx.rollback();
        return false;
    }
    reloadCache();
    Init();
    selected = QStringLiteral("c_") + stat + kod;
    return true;
}

bool form_stat_analitika::cmdDelete() {
    const StatAnNode* n = node(selected);
    if (!n || !n->isCode()) {
        return false;
    }
    const QString stat = n->article();
    const QString kod = n->code();
    const int year = session_.pub.m_year;
    const QDate from(year, 1, 1), to(year, 12, 31);
    // The article is part of the condition because equal codes may belong to different articles.
    // The code is bound three times, once for each analytic field.
    const QString uses = QStringLiteral(
        "rtrim(stat) = ? AND (rtrim(statan) = ? OR "
        "rtrim(statan2) = ? OR rtrim(statan3) = ?)");
    struct Test {
        QString sql;
        db::Args args;
        const char* ending;
    } tests[] = {
        {QStringLiteral("SELECT 1 FROM ostatb WHERE %1 AND data >= ? AND data <= ?").arg(uses),
         {stat, kod, kod, kod, from, to},
         "  задействован в остатках."},
        {QStringLiteral("SELECT 1 FROM budb WHERE %1 AND data >= ? AND data <= ?").arg(uses),
         {stat, kod, kod, kod, from, to},
         "  задействован в плановых назначениях."},
        {QStringLiteral("SELECT 1 FROM operab WHERE %1 AND counter IN (SELECT counter FROM "
                        "documents WHERE datdok >= ? AND datdok <= ?)")
             .arg(uses),
         {stat, kod, kod, kod, from, to},
         "  задействован в операциях."},
        {QStringLiteral("SELECT 1 FROM table_template_opera WHERE %1").arg(uses),
         {stat, kod, kod, kod},
         "  задействован в шаблонах операций."},
    };
    // The first table with a matching row decides which message is shown, and the later ones are
    // not queried.
    for (const Test& t : tests) {
        if (session_.database().scalar(t.sql + QStringLiteral(" LIMIT 1"), t.args)) {
            session_.ui().messageBox(
                QStringLiteral("Параметр  \"%1\"%2").arg(kod, QString::fromUtf8(t.ending)),
                ui::kOk | ui::kIconStop, kError);
            return false;
        }
    }
    // The following node becomes current, the previous one after the last.
    QString next;
    // The neighbour is sought before the delete, while nodes_ still holds the doomed node. With
    // codes 01, 02 and 03, deleting 02 selects 03, deleting 03 selects 02, and deleting a sole
    // code selects its article.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].key == selected) {
            if (i + 1 < nodes_.size() && nodes_[i + 1].parent == n->parent) {
                next = nodes_[i + 1].key;
            } else {
                next = nodes_[i - 1].key;  // an article node stands before its first code
            }
        }
    }
    if (!session_.database().exec(
            u"DELETE FROM table_stat_an WHERE fl_year = ? AND rtrim(stat) = ? AND rtrim(kod) = ?",
            {year, stat, kod})) {
        return false;
    }
    reloadCache();
    Init();
    selected = next;
    return true;
}

bool form_stat_analitika::cmdMark() {
    const StatAnNode* n = node(selected);
    if (!n || !n->isCode()) {
        return false;
    }
    const QString stat = n->article();
    const QString kod = n->code();
    const QString key = selected;
    db::Database& db = session_.database();
    db::Transaction tx(db);
    // The mark is taken from all codes of the article and then given to one, so a commit leaves a
    // single default. Both updates share a transaction so that a failure between them does not
    // leave the article without one.
    const bool ok = tx.isActive() &&
                    db.update(u"table_stat_an", {{"fl_default", false}},
                              u"fl_year = ? AND rtrim(stat) = ?", {session_.pub.m_year, stat}) &&
                    db.update(u"table_stat_an", {{"fl_default", true}},
                              u"fl_year = ? AND rtrim(stat) = ? AND rtrim(kod) = ?",
                              {session_.pub.m_year, stat, kod}) &&
                    tx.commit();
    // The list is read again even after a failure, so the marks shown come from the table.
    Init();
    selected = key;
    return ok;
}

// Works on an article node and refuses a code. Unlike cmdDelete it does not look for uses in other
// tables.
bool form_stat_analitika::deleteallan() {
    const StatAnNode* n = node(selected);
    if (!n || n->isCode()) {
        return false;
    }
    const QString key = selected;
    if (!session_.database().exec(
            u"DELETE FROM table_stat_an WHERE fl_year = ? AND rtrim(stat) = ?",
            {session_.pub.m_year, n->article()})) {
        return false;
    }
    reloadCache();
    Init();
    // The article node outlives its codes, so the same key can be selected again.
    selected = key;
    return true;
}

}  // namespace vorn::reference

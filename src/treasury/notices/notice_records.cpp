/*
 * Reads, writes, merges and deletes rows of UF_Docum_Table, and translates two coded lists between
 * a stored code and a list position counted from 1. Both read paths select the same kColumns and
 * fill a NoticeLine by column index: a single row is read whole, the rows of a notice are
 * streamed. readEffectiveLine joins the pieces: it loads a new-details line, then the line its
 * ID_Docum_Table points to, then the notice's kind of funds, and hands them to effectiveLine,
 * which touches no database. The deletes run in a transaction and remove dependent rows before the
 * row they hang on.
 */
#include "treasury/notices/notice_records.h"

#include "platform/db/streamed_values.h"
#include "shell/services/org_requisites.h"

namespace vorn::treasury {

bool registerNoticeFunctions(db::Database& db, shell::OrgRequisites& org) {
    // The requisites live as long as the session that owns this connection.
    return db.registerFunction(QStringLiteral("viewkbk"), 3, false, [&org](const db::Args& a) {
        // A blank third argument falls back to "10", so a query that passes '  ' gets the same
        // layout as one that passes '10'.
        const QString type = a[2].text().trimmed();
        return db::Value(
            org.ViewKBK(a[0].text(), a[1].text(), type.isEmpty() ? QStringLiteral("10") : type)
                .trimmed());
    });
}

// The index of a text in this list is its stored code: fundSourceCode and fundSourcePosition count
// positions and never read the digit in the text. Inserting or reordering items would change the
// meaning of codes already stored.
const QStringList& fundSourceItems() {
    // The fourth text has always ended with a comma; the files and lists show it so.
    static const QStringList items = {
        QString(),
        QStringLiteral("1 - средства от бюджетной деятельности"),
        QStringLiteral("2 - средства от приносящей доход деятельности"),
        QStringLiteral("3 - средства за счет дополнительного бюджетного финансирования"),
        QStringLiteral("4 - средства на обеспечение оперативнорозыскных мероприятий,"),
        QStringLiteral("5 - средства во временном распоряжении"),
    };
    return items;
}

// Position 3 gives "2". Position 1, the empty item, gives an empty code, and so does a position
// outside the list, such as 0 or 7.
QString fundSourceCode(int position) {
    return position > 1 && position <= int(fundSourceItems().size()) ? QString::number(position - 1)
                                                                     : QString();
}

// Undoes fundSourceCode: "5" gives n = 5 and position 6, the last of six items, while "6" would
// need a seventh item and falls back to 1. Text that is not a whole number leaves ok false and
// gives 1 as well.
int fundSourcePosition(const QString& code) {
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return ok && n >= 1 && n + 1 <= int(fundSourceItems().size()) ? n + 1 : 1;
}

// Each text but the empty one needs a code of exactly two characters, then " - ", then the name:
// documentKindCode takes the first two characters and documentKindName takes what follows the
// fifth.
const QStringList& documentKindItems() {
    static const QStringList items = {
        QString(),
        QStringLiteral("PP - Платежное поручение"),
        QStringLiteral("ZR - Заявка на кассовый расход"),
        QStringLiteral("ZS - Заявка на получение наличных денег"),
        QStringLiteral("UF - Уведомление об уточнении вида и принадлежности платежа"),
        QStringLiteral("UN - Уведомление об уточнении вида и принадлежности платежа (ФНС)"),
        QStringLiteral("SP - Справка ф. 0504833 по внебюджетным операциям"),
    };
    return items;
}

// The match is exact and case-sensitive on the two-character code. "ZR" is found at index 2 and
// gives position 3; "zr" is not found and gives 1.
int documentKindPosition(const QString& code) {
    const QString c = code.trimmed();
    if (c.isEmpty()) {
        return 1;
    }
    const QStringList& items = documentKindItems();
    for (int i = 1; i < items.size(); ++i) {
        if (items[i].left(2) == c) {
            return i + 1;
        }
    }
    return 1;
}

QString documentKindCode(int position) {
    const QStringList& items = documentKindItems();
    return position >= 1 && position <= items.size() ? items[position - 1].left(2) : QString();
}

// Position 3 skips "ZR - " and gives the name alone. The empty item has nothing after five
// characters, so it gives an empty name, like a position outside the list.
QString documentKindName(int position) {
    const QStringList& items = documentKindItems();
    return position >= 1 && position <= items.size() ? items[position - 1].mid(5) : QString();
}

namespace {

// Both lineOf functions read these columns by index, 0 for ID to 22 for FUND_SOURCE, so a column
// added, removed or moved here must be matched in both. The quoted name starts with a Cyrillic
// letter; typed with the Latin one it would name another column.
const QString kColumns = QStringLiteral(
    "ID, ID_Docum, ID_Docum_Table, ID_Doc, KOD_DOC, NAME_PP, NOM_PP, DATE_PP, ID_PP, "
    "\"СNAME_PP\", INN_PP, KPP_PP, OKATO, LS_UBP, KBK, TYPE_KBK, ADD_KLASS, SUM_PP, PURPOSE, "
    "NOM_ZR, DATE_ZR, NOTE, FUND_SOURCE");

// `r(i)` gives the value of column i of a row read whole; a streamed row is read below.
template <class Column>
NoticeLine lineOf(const Column& r) {
    const auto t = [&r](int i) { return r(i).text().trimmed(); };
    NoticeLine l;
    l.ID = r(0).integer();
    l.ID_Docum = r(1).integer();
    l.ID_Docum_Table = r(2).integer();
    l.ID_Doc = r(3).integer();
    l.KOD_DOC = t(4);
    l.NAME_PP = t(5);
    l.NOM_PP = t(6);
    l.DATE_PP = r(7).date();
    l.ID_PP = r(8).integer();
    l.CNAME_PP = t(9);
    l.INN_PP = t(10);
    l.KPP_PP = t(11);
    l.OKATO = t(12);
    l.LS_UBP = t(13);
    l.KBK = t(14);
    // A line without a code type holds two blanks there.
    l.TYPE_KBK = t(15);
    l.ADD_KLASS = t(16);
    l.SUM_PP = r(17).money();
    l.PURPOSE = t(18);
    l.NOM_ZR = t(19);
    l.DATE_ZR = r(20).date();
    l.NOTE = t(21);
    l.FUND_SOURCE = t(22);
    return l;
}

// The same from a streamed row, each value taken as the engine holds it and made once: the
// texts of the text columns (numbers there are their digits), the keys as whole numbers.
NoticeLine lineOf(const db::StreamedRow& r) {
    const auto t = [&r](int i) { return QString::fromUtf8(r.text(i)).trimmed(); };
    // A cell the engine holds as an integer is taken directly; any other type goes through
    // db::Value and its conversion, as the row read whole does.
    const auto key = [&r](int i) {
        return r.type(i) == db::StreamedRow::Type::Integer ? r.integer(i) : r.value(i).integer();
    };
    NoticeLine l;
    l.ID = key(0);
    l.ID_Docum = key(1);
    l.ID_Docum_Table = key(2);
    l.ID_Doc = key(3);
    l.KOD_DOC = t(4);
    l.NAME_PP = t(5);
    l.NOM_PP = t(6);
    l.DATE_PP = db::streamedDate(r, 7);
    l.ID_PP = key(8);
    l.CNAME_PP = t(9);
    l.INN_PP = t(10);
    l.KPP_PP = t(11);
    l.OKATO = t(12);
    l.LS_UBP = t(13);
    l.KBK = t(14);
    l.TYPE_KBK = t(15);
    l.ADD_KLASS = t(16);
    l.SUM_PP = r.money(17);
    l.PURPOSE = t(18);
    l.NOM_ZR = t(19);
    l.DATE_ZR = db::streamedDate(r, 20);
    l.NOTE = t(21);
    l.FUND_SOURCE = t(22);
    return l;
}

}  // namespace

// An empty result stands both for a failed query and for an id without a row; the caller cannot
// tell them apart.
std::optional<NoticeLine> readNoticeLine(db::Database& db, std::int64_t id) {
    auto rows = db.query(
        QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM UF_Docum_Table WHERE ID = ?"),
        {id});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const db::Row row = (*rows)[0];
    return lineOf([&row](int i) -> const db::Value& { return row[i]; });
}

std::vector<NoticeLine> readNoticeLines(db::Database& db, std::int64_t notice) {
    std::vector<NoticeLine> out;
    // A notice of thousands of lines is read as the engine gives them, without a copy of all.
    db.forEachRow(QStringLiteral("SELECT ") + kColumns +
                      QStringLiteral(" FROM UF_Docum_Table WHERE ID_Docum = ? ORDER BY ID"),
                  {notice}, [&out](const db::StreamedRow& row) { out.push_back(lineOf(row)); });
    return out;
}

// ID is absent because writeNoticeLine puts it in the WHERE of an update and takes it from the
// database after an insert. Each value goes with its column name, so the order here is free,
// unlike that of kColumns.
std::vector<std::pair<QString, db::Value>> noticeLineValues(const NoticeLine& l) {
    return {
        {"ID_Docum", l.ID_Docum},
        {"ID_Docum_Table", l.ID_Docum_Table},
        {"ID_Doc", l.ID_Doc},
        {"KOD_DOC", l.KOD_DOC},
        {"NAME_PP", l.NAME_PP},
        {"NOM_PP", l.NOM_PP},
        {"DATE_PP", l.DATE_PP},
        {"ID_PP", l.ID_PP},
        {kRecipientNameColumn, l.CNAME_PP},
        {"INN_PP", l.INN_PP},
        {"KPP_PP", l.KPP_PP},
        {"OKATO", l.OKATO},
        {"LS_UBP", l.LS_UBP},
        {"KBK", l.KBK},
        {"TYPE_KBK", l.TYPE_KBK},
        {"ADD_KLASS", l.ADD_KLASS},
        {"SUM_PP", l.SUM_PP},
        {"PURPOSE", l.PURPOSE},
        {"NOM_ZR", l.NOM_ZR},
        {"DATE_ZR", l.DATE_ZR},
        {"NOTE", l.NOTE},
        {"FUND_SOURCE", l.FUND_SOURCE},
    };
}

// A default NoticeLine has ID -1 and is therefore inserted; since l.ID then holds the new key,
// writing the same object again updates that row. A failed insert leaves l.ID as it was.
bool writeNoticeLine(db::Database& db, NoticeLine& l) {
    const std::vector<std::pair<QString, db::Value>> values = noticeLineValues(l);
    if (l.ID > 0) {
        return db.update(u"UF_Docum_Table", values, u"ID = ?", {l.ID});
    }
    if (!db.insert(u"UF_Docum_Table", values)) {
        return false;
    }
    l.ID = db.lastInsertId();
    return true;
}

// The result starts as a copy of details, so ID, ID_Docum, ID_Docum_Table and ID_Doc stay its own.
// A text counts as empty when only blanks are in it, but one that is kept is returned untrimmed.
NoticeLine effectiveLine(const NoticeLine& details, const NoticeLine& clarified,
                         const QString& noticeFundSource) {
    const auto pick = [](const QString& own, const QString& before) {
        return own.trimmed().isEmpty() ? before : own;
    };
    NoticeLine e = details;
    e.KOD_DOC = pick(details.KOD_DOC, clarified.KOD_DOC);
    e.NAME_PP = pick(details.NAME_PP, clarified.NAME_PP);
    e.NOM_PP = pick(details.NOM_PP, clarified.NOM_PP);
    e.DATE_PP = details.DATE_PP.isValid() ? details.DATE_PP : clarified.DATE_PP;
    e.ID_PP = details.ID_PP != 0 ? details.ID_PP : clarified.ID_PP;
    e.CNAME_PP = pick(details.CNAME_PP, clarified.CNAME_PP);
    e.INN_PP = pick(details.INN_PP, clarified.INN_PP);
    e.KPP_PP = pick(details.KPP_PP, clarified.KPP_PP);
    e.OKATO = pick(details.OKATO, clarified.OKATO);
    e.LS_UBP = pick(details.LS_UBP, clarified.LS_UBP);
    // The code and its type are one detail: a type alone says nothing.
    if (details.KBK.trimmed().isEmpty()) {
        // With an empty KBK and a TYPE_KBK of "20" in details, that "20" is dropped and both
        // values come from the clarified document. With a KBK of its own, the line keeps its own
        // type, even a blank one.
        e.KBK = clarified.KBK;
        e.TYPE_KBK = clarified.TYPE_KBK;
    }
    e.ADD_KLASS = pick(details.ADD_KLASS, clarified.ADD_KLASS);
    // Zero means "not changed": a zero sum against 1500.00 in the clarified document gives
    // 1500.00, so a new-details line cannot state a sum of zero.
    e.SUM_PP = details.SUM_PP.units() != 0 ? details.SUM_PP : clarified.SUM_PP;
    e.PURPOSE = pick(details.PURPOSE, clarified.PURPOSE);
    e.NOM_ZR = pick(details.NOM_ZR, clarified.NOM_ZR);
    e.DATE_ZR = details.DATE_ZR.isValid() ? details.DATE_ZR : clarified.DATE_ZR;
    e.NOTE = pick(details.NOTE, clarified.NOTE);
    // Unlike the other fields, this one falls back to the notice; clarified.FUND_SOURCE is not
    // looked at.
    e.FUND_SOURCE = pick(details.FUND_SOURCE, noticeFundSource.trimmed());
    return e;
}

std::optional<NoticeLine> readEffectiveLine(db::Database& db, std::int64_t id) {
    const auto details = readNoticeLine(db, id);
    // ID_Docum_Table serves as the key of the second read, and only a value above 0 names a row. A
    // line that is itself a clarified document ends here.
    if (!details || !details->isNewDetails()) {
        return std::nullopt;
    }
    const auto clarified = readNoticeLine(db, details->ID_Docum_Table);
    if (!clarified) {
        return std::nullopt;
    }
    const auto fund =
        db.scalar(u"SELECT FUND_SOURCE FROM UF_Docum WHERE ID = ?", {details->ID_Docum});
    return effectiveLine(*details, *clarified, fund ? fund->text() : QString());
}

// The && chain stops at the first statement that fails, so commit is reached only when both
// deletes succeeded and lines are not removed without their notice.
bool deleteNotice(db::Database& db, std::int64_t id) {
    db::Transaction tx(db);
    return tx.isActive() && db.exec(u"DELETE FROM UF_Docum_Table WHERE ID_Docum = ?", {id}) &&
           db.exec(u"DELETE FROM UF_Docum WHERE ID = ?", {id}) && tx.commit();
}

bool deleteNoticeLine(db::Database& db, std::int64_t id) {
    // Without this check an id of -1, the default of both ID and ID_Docum_Table, would make the
    // first DELETE below match each clarified document that holds -1 as its parent, in whatever
    // notice it stands.
    if (id <= 0) {
        // A key not above 0 is what clarified documents hold as their parent: it names no line.
        return true;
    }
    db::Transaction tx(db);
    return tx.isActive() && db.exec(u"DELETE FROM UF_Docum_Table WHERE ID_Docum_Table = ?", {id}) &&
           db.exec(u"DELETE FROM UF_Docum_Table WHERE ID = ?", {id}) && tx.commit();
}

}  // namespace vorn::treasury

/*
 * Fills the boxes of one notice line from stored rows, pickers or source documents, and writes
 * them back to UF_Docum_Table. open has to run first, because it sets the notice, the clarified
 * document and the row key that save depends on. When new details are edited, m_edit_table runs
 * twice: once for the clarified line, which also fills remembered, and once to lay the stored
 * line's own values over it. toStore reverses that overlay by emptying whatever still equals
 * remembered, and mark greys boxes by the same comparison. save then updates the row m_id_edit
 * names, or inserts one when there is none.
 */
#include "treasury/notices/form_uf_docum_table.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"
#include "treasury/records/operation_code.h"
#include "treasury/records/stored_row.h"
#include "ui/controls/budget_code.h"

namespace vorn::treasury {

// Arguments are read by position and, apart from the notice, each is optional: one that is absent
// or of the wrong type leaves its default and the later ones are still read. A list holding just
// the number 17 gives notice 17 with line and clarified at -1, which open treats as a new
// clarified document.
std::optional<form_uf_docum_table::Arguments> form_uf_docum_table::arguments(
    const QVariantList& args) {
    if (args.isEmpty() || !isNumberArgument(args[0])) {
        return std::nullopt;
    }
    Arguments a;
    a.notice = args[0].toLongLong();
    if (args.size() > 1 && isNumberArgument(args[1])) {
        a.line = args[1].toLongLong();
    }
    if (args.size() > 2 && isNumberArgument(args[2])) {
        a.clarified = args[2].toLongLong();
    }
    if (args.size() > 3 && isNumberArgument(args[3])) {
        a.fundPosition = args[3].toInt();
    }
    if (args.size() > 4 && args[4].typeId() == QMetaType::Bool) {
        a.copy = args[4].toBool();
    }
    return a;
}

form_uf_docum_table::form_uf_docum_table(shell::Session& session) : session_(session) {}

// Clears neither v nor remembered, so it relies on a freshly built object. ID_Docum_Table must be
// set before the line is loaded, since newDetails() decides there whether the load is an overlay.
void form_uf_docum_table::open(const Arguments& args) {
    ID_Docum = args.notice;
    // Starting budget code for a new line; a full load in m_edit_table replaces both parts.
    v.TYPE_KBK = QStringLiteral("10");
    v.KBK = controls::joinExpenditure({}, session_.oorg.GetCur_glava().trimmed(),
                                      session_.pub.m_size_cstat);
    int rememberedFund = args.fundPosition.value_or(1);
    if (args.clarified > 0) {
        ID_Docum_Table = args.clarified;
        // Every box starts from the clarified document, which is what "unchanged" means.
        m_edit_table(ID_Docum_Table, false, true);
        // When the clarified line is gone, remembered is still needed: the assignments below
        // dereference it, and toStore and mark compare with it.
        if (!remembered) {
            remembered = Remembered{};
        }
        // The kind of funds is compared with the notice's position, not with the clarified line's,
        // so what m_edit_table has just loaded is replaced. Without a passed position it is 1.
        remembered->FUND_SOURCE = rememberedFund;
        fundPosition = rememberedFund;
    }
    // The stamp is taken before the line is loaded. A change landing between the two reads then
    // differs from the stamp at save; in the opposite order the stamp would cover a change the
    // boxes do not show. A copy or a new line has no stored row to compare with.
    read_ = args.line > 0 && !args.copy
                ? shell::RecordStamp::row(session_.database(), u"UF_Docum_Table", u"ID", args.line)
                : shell::RecordStamp();
    // Passing false for remember keeps the clarified document's values in remembered as the basis
    // of comparison.
    if (args.line > 0 && m_edit_table(args.line, newDetails(), false)) {
        if (args.copy) {
            modePrefix = QStringLiteral("Копирование: ");
            // Without a key save inserts, so the line copied from stays as it was.
            m_id_edit = -1;
        } else {
            modePrefix = QStringLiteral("Редактирование: ");
            m_id_edit = args.line;
        }
    } else if (args.line > 0 && !args.copy) {
        // A line to edit that another workstation deleted meanwhile stays the line asked for:
        // its save is refused, rather than entering a line nobody asked for.
        modePrefix = QStringLiteral("Редактирование: ");
        m_id_edit = args.line;
    } else {
        // Reached for a new line, and also for a copy whose source line could not be read.
        modePrefix = QStringLiteral("Создание: ");
        m_id_edit = -1;
    }
}

bool form_uf_docum_table::m_edit_table(std::int64_t id, bool overlay, bool remember) {
    const auto line = readNoticeLine(session_.database(), id);
    if (!line) {
        return false;
    }
    const NoticeLine& l = *line;
    // Taken even in an overlay, so a stored new-details line replaces the document key loaded from
    // its clarified line.
    m_DocID = l.ID_Doc;
    if (remember) {
        Remembered r;
        r.CName_PP = l.CNAME_PP;
        r.INN_PP = l.INN_PP;
        r.KPP_PP = l.KPP_PP;
        r.OKATO = l.OKATO;
        r.LS_UBP = l.LS_UBP;
        r.KBK = l.KBK;
        r.TYPE_KBK = l.TYPE_KBK;
        r.ADD_KLASS = l.ADD_KLASS;
        r.SUM_PP = l.SUM_PP;
        r.PURPOSE = l.PURPOSE;
        remembered = r;
    }
    // In an overlay an empty stored value means "same as the clarified document", so the box keeps
    // what the first load put there.
    const auto put = [overlay](QString& box, const QString& value) {
        if (!overlay || !value.isEmpty()) {
            box = value;
        }
    };
    const auto putDate = [overlay](QDate& box, const QDate& value) {
        if (!overlay || value.isValid()) {
            box = value;
        }
    };
    // Set directly rather than through chooseKind, which would replace the name with the kind's
    // standard text.
    if (!overlay || !l.KOD_DOC.isEmpty()) {
        kindPosition = documentKindPosition(l.KOD_DOC);
    }
    put(v.NAME_PP, l.NAME_PP);
    put(v.NOM_PP, l.NOM_PP);
    putDate(v.DATE_PP, l.DATE_PP);
    // Must precede the fields below: setRecipient overwrites name, account, INN, KPP and OKATO
    // from bankrekb, and the texts stored in the line have to win over those.
    if (!overlay || l.ID_PP > 0) {
        setRecipient(l.ID_PP);
    }
    put(v.CNAME_PP, l.CNAME_PP);
    put(v.INN_PP, l.INN_PP);
    put(v.KPP_PP, l.KPP_PP);
    put(v.OKATO, l.OKATO);
    put(v.LS_UBP, l.LS_UBP);
    // Type and code move as a pair, and the code alone decides whether the line has its own.
    if (!overlay || !l.KBK.isEmpty()) {
        v.TYPE_KBK = l.TYPE_KBK;
        v.KBK = l.KBK;
    }
    put(v.ADD_KLASS, l.ADD_KLASS);
    // A zero sum is how toStore records an unchanged one, so in an overlay it leaves the clarified
    // sum in place.
    if (!overlay || l.SUM_PP.units() != 0) {
        v.SUM_PP = l.SUM_PP;
    }
    put(v.PURPOSE, l.PURPOSE);
    put(v.NOTE, l.NOTE);
    put(v.NOM_ZR, l.NOM_ZR);
    putDate(v.DATE_ZR, l.DATE_ZR);
    if (!overlay || !l.FUND_SOURCE.isEmpty()) {
        fundPosition = l.FUND_SOURCE.isEmpty() ? (remembered ? remembered->FUND_SOURCE : 1)
                                               : fundSourcePosition(l.FUND_SOURCE);
    }
    return true;
}

void form_uf_docum_table::chooseKind(int position) {
    kindPosition = position;
    if (position > 1) {
        v.NAME_PP = documentKindName(position);
    }
}

bool form_uf_docum_table::setRecipient(std::int64_t key) {
    // Choosing the same recipient again leaves texts edited by hand untouched. A different key is
    // kept even when it is not above 0 or has no row, but then the texts stay as they are.
    if (key == v.ID_PP) {
        return false;
    }
    v.ID_PP = key;
    if (key <= 0) {
        return false;
    }
    auto rows = session_.database().query(
        u"SELECT org, lnrs, inn, kpp, okato FROM bankrekb WHERE c_tab = ?", {key});
    if (!rows || rows->empty()) {
        return false;
    }
    const auto& r = (*rows)[0];
    v.CNAME_PP = r[0].text().trimmed();
    v.LS_UBP = r[1].text().trimmed();
    v.INN_PP = r[2].text().trimmed();
    v.KPP_PP = r[3].text().trimmed();
    v.OKATO = r[4].text().trimmed();
    return true;
}

// Sum and Fund are not texts and would fall through to PURPOSE here, so callers handle them before
// asking.
QString& form_uf_docum_table::text(Field f) {
    switch (f) {
        case Field::AddKlass:
            return v.ADD_KLASS;
        case Field::Kbk:
            return v.KBK;
        case Field::Inn:
            return v.INN_PP;
        case Field::Kpp:
            return v.KPP_PP;
        case Field::Okato:
            return v.OKATO;
        case Field::Name:
            return v.CNAME_PP;
        case Field::Account:
            return v.LS_UBP;
        case Field::Purpose:
        default:
            return v.PURPOSE;
    }
}

// Null without remembered values, and for Sum and Fund, which have no text. equalsRemembered and
// restore rule out these cases before dereferencing.
const QString* form_uf_docum_table::rememberedText(Field f) const {
    if (!remembered) {
        return nullptr;
    }
    const Remembered& r = *remembered;
    switch (f) {
        case Field::AddKlass:
            return &r.ADD_KLASS;
        case Field::Kbk:
            return &r.KBK;
        case Field::Inn:
            return &r.INN_PP;
        case Field::Kpp:
            return &r.KPP_PP;
        case Field::Okato:
            return &r.OKATO;
        case Field::Name:
            return &r.CName_PP;
        case Field::Account:
            return &r.LS_UBP;
        case Field::Purpose:
            return &r.PURPOSE;
        default:
            return nullptr;
    }
}

bool form_uf_docum_table::equalsRemembered(Field f) const {
    if (!remembered) {
        return false;
    }
    switch (f) {
        case Field::Sum:
            return v.SUM_PP == remembered->SUM_PP;
        case Field::Fund:
            return fundPosition == remembered->FUND_SOURCE;
        default:
            // The cast only lets a const method use text(), which is read here and not written.
            // Both sides are trimmed, as in toStore, so surrounding spaces do not count as a
            // change.
            return const_cast<form_uf_docum_table*>(this)->text(f).trimmed() ==
                   rememberedText(f)->trimmed();
    }
}

controls::ColourNumber form_uf_docum_table::neededMark(const QString& text) {
    return text.trimmed().isEmpty() ? kLightYellow : kWhite;
}

controls::ColourNumber form_uf_docum_table::mark(Field f) const {
    // Grey is tested first and wins over light yellow: an empty KPP whose clarified document also
    // has an empty KPP counts as unchanged, not as missing.
    if (newDetails() && equalsRemembered(f)) {
        return kGrey;
    }
    if (f == Field::Name || f == Field::Inn || f == Field::Kpp) {
        return neededMark(const_cast<form_uf_docum_table*>(this)->text(f));
    }
    return kWhite;
}

void form_uf_docum_table::restore(Field f) {
    if (!remembered) {
        return;
    }
    switch (f) {
        case Field::Sum:
            v.SUM_PP = remembered->SUM_PP;
            return;
        case Field::Fund:
            fundPosition = remembered->FUND_SOURCE;
            return;
        case Field::Kbk:
            v.TYPE_KBK = remembered->TYPE_KBK;
            v.KBK = remembered->KBK;
            return;
        default:
            text(f) = *rememberedText(f);
    }
}

void form_uf_docum_table::takeSource(std::int64_t id, int list) {
    if (id <= 0 || list < 1 || list > 4) {
        return;
    }
    db::Database& db = session_.database();
    m_DocID = id;
    // Kind positions are one above the list numbers because position 1 is the empty item: list 1
    // gives position 2, list 3 gives position 4.
    chooseKind(list + 1);
    if (list == 4) {
        const auto e = readEffectiveLine(db, id);
        if (!e) {
            return;
        }
        // Called before the copied fields, since it would otherwise overwrite the earlier notice's
        // recipient texts with those of bankrekb.
        setRecipient(e->ID_PP);
        // The payment keeps the kind of the document that the earlier notice clarified.
        chooseKind(documentKindPosition(e->KOD_DOC));
        // Follows chooseKind so that the line's own document name replaces the kind's text.
        v.NAME_PP = e->NAME_PP;
        v.NOM_PP = e->NOM_PP;
        v.DATE_PP = e->DATE_PP;
        v.CNAME_PP = e->CNAME_PP;
        v.INN_PP = e->INN_PP;
        v.KPP_PP = e->KPP_PP;
        v.OKATO = e->OKATO;
        v.LS_UBP = e->LS_UBP;
        v.TYPE_KBK = e->TYPE_KBK;
        v.KBK = e->KBK;
        v.ADD_KLASS = e->ADD_KLASS;
        v.SUM_PP = e->SUM_PP;
        v.PURPOSE = e->PURPOSE;
        v.NOTE = e->NOTE;
        v.NOM_ZR = e->NOM_ZR;
        v.DATE_ZR = e->DATE_ZR;
        return;
    }
    auto rows = db.query(
        u"SELECT d.numdok, d.datdok, o.statadm, o.razdel, o.cstat, o.vrash, o.stat, o.sumop, "
        u"o.statdop, d.counter FROM operab o JOIN documents d ON d.counter = o.counter "
        u"WHERE o.id = ?",
        {id});
    if (!rows || rows->empty()) {
        return;
    }
    // Columns are read by position: the sum is 7 and the additional class 8, so a change to the
    // select list must be matched here. The counter in 9 leads to the source document's own row.
    const auto& r = (*rows)[0];
    v.NOM_PP = r[0].text().trimmed();
    v.DATE_PP = r[1].date();
    v.TYPE_KBK = QStringLiteral("10");
    v.KBK = operationBudgetCode(r[2].text(), r[3].text(), r[4].text(), r[5].text(), r[6].text(),
                                session_.pub.m_size_cstat);
    v.ADD_KLASS = r[8].text().trimmed();
    v.SUM_PP = r[7].money();
    const std::int64_t counter = r[9].integer();
    std::optional<db::Rows> source;
    if (list == 1) {
        source = db.query(u"SELECT c_tab_orgp, naznplat1 FROM tplat WHERE counter = ? LIMIT 1",
                          {counter});
    } else if (list == 2) {
        source =
            db.query(u"SELECT ID_RCP, PURPOSE FROM ZR_Docum WHERE ID_Docum = ? LIMIT 1", {counter});
    } else {
        // The constant second column gives this query the same shape as the other two, so the
        // shared code below can read a purpose from column 1.
        source =
            db.query(u"SELECT ID_Org_PAY, '' FROM RF_Zayvka WHERE ID_Doc = ? LIMIT 1", {counter});
    }
    if (source && !source->empty()) {
        setRecipient((*source)[0][0].integer());
        v.PURPOSE = (*source)[0][1].text().trimmed();
    }
}

// Works on a copy, so the boxes keep showing full values while the stored line holds only
// differences. Fields without a remembered counterpart, such as the document's name, number and
// date, are stored as they stand.
NoticeLine form_uf_docum_table::toStore() const {
    NoticeLine l = v;
    l.ID = m_id_edit;
    l.ID_Docum = ID_Docum;
    l.ID_Docum_Table = ID_Docum_Table;
    l.ID_Doc = m_DocID;
    l.KOD_DOC = documentKindCode(kindPosition);
    for (QString* t : {&l.NAME_PP, &l.NOM_PP, &l.CNAME_PP, &l.INN_PP, &l.KPP_PP, &l.OKATO,
                       &l.LS_UBP, &l.ADD_KLASS, &l.PURPOSE, &l.NOTE, &l.NOM_ZR, &l.KBK}) {
        *t = t->trimmed();
    }
    l.TYPE_KBK = l.TYPE_KBK.left(2);
    const int rememberedFund = remembered ? remembered->FUND_SOURCE : 1;
    // With the notice at position 3, a line also at 3 stores an empty kind of funds, and open
    // shows 3 again from the notice's position.
    l.FUND_SOURCE = fundPosition <= 1 || fundPosition == rememberedFund
                        ? QString()
                        : fundSourceCode(fundPosition);
    if (remembered) {
        const Remembered& r = *remembered;
        const auto clear = [](QString& value, const QString& before) {
            if (value == before.trimmed()) {
                value.clear();
            }
        };
        clear(l.CNAME_PP, r.CName_PP);
        clear(l.INN_PP, r.INN_PP);
        clear(l.KPP_PP, r.KPP_PP);
        clear(l.OKATO, r.OKATO);
        clear(l.LS_UBP, r.LS_UBP);
        clear(l.ADD_KLASS, r.ADD_KLASS);
        clear(l.PURPOSE, r.PURPOSE);
        if (l.KBK == r.KBK.trimmed()) {
            l.KBK.clear();
            l.TYPE_KBK.clear();
        }
        // If the clarified sum is 500.00 and the box still shows 500.00, 0 is stored; the overlay
        // skips that 0 on reopening and 500.00 appears again.
        if (l.SUM_PP == r.SUM_PP) {
            l.SUM_PP = Money();
        }
    }
    return l;
}

int form_uf_docum_table::purposeWidth() {
    return shell::schema::textWidth(u"UF_Docum_Table", u"PURPOSE");
}

int form_uf_docum_table::numberWidth() {
    return shell::schema::textWidth(u"UF_Docum_Table", u"NOM_PP");
}

std::optional<int> form_uf_docum_table::save() {
    // The lengths are checked on the stored form, already trimmed, so a purpose equal to the
    // clarified one is empty by now and passes. A text of exactly the column's width is accepted
    // too.
    NoticeLine l = toStore();
    // A text the line keeps fewer places of is shortened by the user, not cut by the write.
    const auto tooLong = [this](const QString& text, int width, const QString& what) {
        if (text.size() <= width) {
            return false;
        }
        session_.ui().messageBox(what.arg(width), ui::kOk | ui::kIconExclamation,
                                 QStringLiteral(" Внимание"));
        return true;
    };
    // The number of the document chosen: cut, it would name another document; the purpose of
    // a payment order chosen as the document may be longer than the line keeps.
    if (tooLong(l.NOM_PP, numberWidth(),
                QStringLiteral("Номер документа длиннее %1 символов: сократите его.")) ||
        tooLong(l.PURPOSE, purposeWidth(),
                QStringLiteral("Назначение платежа длиннее %1 символов: сократите его."))) {
        return std::nullopt;
    }
    db::Database& db = session_.database();
    const auto values = noticeLineValues(l);
    if (l.ID > 0) {
        if (!updateStoredRow(db, session_.ui(), u"UF_Docum_Table", values, u"ID", l.ID,
                             QStringLiteral("Строка не найдена: она удалена на другом рабочем "
                                            "месте."),
                             &read_)) {
            return std::nullopt;
        }
    } else {
        // New details hang on their clarified document's line, which goes with its notice.
        const bool details = l.ID_Docum_Table > 0;
        const auto id = insertStoredLine(
            db, session_.ui(), u"UF_Docum_Table", values, details ? u"UF_Docum_Table" : u"UF_Docum",
            details ? l.ID_Docum_Table : l.ID_Docum,
            details ? QStringLiteral("Уточняемый документ не найден: он удален на другом "
                                     "рабочем месте.")
                    : QStringLiteral("Уведомление не найдено: оно удалено на другом рабочем "
                                     "месте."));
        if (!id) {
            return std::nullopt;
        }
        // The new key and a fresh stamp are kept so that a further save updates this row instead
        // of inserting a second one.
        l.ID = *id;
        read_ = shell::RecordStamp::row(db, u"UF_Docum_Table", u"ID", l.ID);
    }
    m_id_edit = l.ID;
    return int(l.ID);
}

}  // namespace vorn::treasury

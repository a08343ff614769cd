#include "treasury/cashrequests/form_rf_add_zayvka_table.h"

#include "platform/db/database.h"
#include "platform/text.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "treasury/records/form_arguments.h"

#include <algorithm>

namespace vorn::treasury {

namespace {

const QString kWarning = QStringLiteral("Предупреждение:");
const QString kDebitKey = QStringLiteral("ZV_Дебет_");
const QString kCreditKey = QStringLiteral("ZV_Кредет_");
const QString kCreditMark = QStringLiteral("304 05");

controls::KbkPart kbkPart(form_rf_add_zayvka_table::Part p) {
    using P = form_rf_add_zayvka_table;
    switch (p) {
        case P::Section:
            return controls::KbkPart::Section;
        case P::Article:
            return controls::KbkPart::TargetArticle;
        case P::Kind:
            return controls::KbkPart::ExpenseKind;
        default:
            return controls::KbkPart::EconomicArticle;
    }
}

}  // namespace

form_rf_add_zayvka_table::form_rf_add_zayvka_table(shell::Session& session, QString cursor)
    : session_(session),
      cursor_(std::move(cursor)),
      codes_(session.database(), session.pub) {
    colours_.fill(Colour::Incomplete);
}

int form_rf_add_zayvka_table::width(Part p) const {
    static constexpr int kWidths[] = {3, 4, 0, 3, 3};
    if (p == Article) {
        return session_.pub.m_year >= 2016 ? 10 : 7;
    }
    return kWidths[p];
}

form_rf_add_zayvka_table::Focus form_rf_add_zayvka_table::focusOf(Part p) {
    switch (p) {
        case Section:
            return Focus::Section;
        case Article:
            return Focus::Article;
        case Kind:
            return Focus::Kind;
        case EClass:
            return Focus::EClass;
        default:
            return Focus::None;
    }
}

void form_rf_add_zayvka_table::loadLists() {
    db::Database& db = session_.database();
    const int year = session_.pub.m_year;
    kinds_.clear();
    if (auto rows = db.query(u"SELECT vidb, im, ppp FROM vidbudb WHERE fl_year = ? ORDER BY vidb",
                             {year})) {
        for (const auto& r : *rows) {
            kinds_.push_back({r[0].text().trimmed(), r[1].text().trimmed(), r[2].text().trimmed()});
        }
    }
    recipients_.clear();
    if (auto rows = db.query(u"SELECT kod, pnsch2, pnorg2, cPPP, c_tab, cstat, vrash, cKod2 "
                             u"FROM sprpodrb WHERE c_org = ? AND fl_year = ? AND "
                             u"trim(coalesce(kod, '')) <> '' AND trim(coalesce(pnorg2, '')) <> '' "
                             u"ORDER BY kod, pnorg2",
                             {session_.pub.m_kodorg, year})) {
        for (const auto& r : *rows) {
            Recipient rec;
            rec.kod = r[0].text().trimmed();
            rec.pnsch2 = r[1].text().trimmed();
            rec.pnorg2 = r[2].text().trimmed();
            rec.cPPP = r[3].text().trimmed();
            rec.c_tab = r[4].integer();
            rec.cstat = r[5].text().trimmed();
            rec.vrash = r[6].text().trimmed();
            rec.cKod2 = r[7].text().trimmed();
            recipients_.push_back(rec);
        }
    }
    const bool local =
        session_.oorg.cGetParamAdmins(QStringLiteral("ZS_KOD_IST_1"), QStringLiteral("F"), 0) ==
        u"T";
    sources_ = {
        local ? QStringLiteral("1 - средства местного бюджета")
              : QStringLiteral("1 - средства бюджета"),
        QStringLiteral("2 - средства от приносящей доход деятельности"),
        QStringLiteral("3 - средства дополнительного бюджетного финансирования"),
        QStringLiteral("4 - средства для финансирования мероприятий по оперативно-розыскной "
                       "деятельности"),
        QStringLiteral("5 - средства, поступающие во временное распоряжение бюджетных "
                       "учреждений"),
        QStringLiteral("6 - средства юридических лиц"),
    };
}

QString form_rf_add_zayvka_table::symbolQuery() {
    return QStringLiteral(
        "rtrim(kod) AS Kod, opis, ID FROM sl_slovar WHERE tip = 2 ORDER BY vfold(kod), opis, ID");
}

bool form_rf_add_zayvka_table::open(const QVariantList& args) {
    m_StopVal = false;
    m_Error = true;
    loadLists();
    setPart(Chapter, session_.oorg.GetCur_glava().trimmed());
    for (Part p : {Section, Article, Kind, EClass}) {
        setPart(p, {});
    }
    std::optional<std::int64_t> line;
    if (args.size() > 1 && isNumberArgument(args[1])) {
        line = args[1].toLongLong();
    }
    const bool copy = args.size() > 2 && args[2].toBool();
    m_iidedit_ = -1;
    if (line) {
        m_iidedit_ = *line;
        if (!loadLine(*line)) {
            session_.ui().messageBox(QStringLiteral("Редактируемая строка не найдена"),
                                     ui::kOk | ui::kIconStop, QStringLiteral("Ошибка..."));
            m_iidedit_ = kNotFound;
            return false;
        }
        if (copy) {
            m_iidedit_ = -1;
        } else {
            caption_ = kEditCaption;
        }
    }
    m_StopVal = true;
    return true;
}

bool form_rf_add_zayvka_table::loadLine(std::int64_t id) {
    auto rows = session_.database().query(
        QStringLiteral("SELECT Glava, Razdel, Statia, Vid, EClass, Sum, KodFin, cKodOrg, "
                       "AddClass, SchK, SchD, KOD_IST, PURPOSE, NOTE, CHECK_KAS FROM %1 "
                       "WHERE ID = ?")
            .arg(db::Database::quoteName(cursor_)),
        {id});
    if (!rows || rows->empty()) {
        return false;
    }
    const auto& r = (*rows)[0];
    const auto t = [&r](int i) { return r[i].text().trimmed(); };
    for (int p = Chapter; p < kParts; ++p) {
        setPart(Part(p), t(p));
        if (p != Chapter) {
            check(Part(p));
        }
    }
    sum = r[5].money();
    // The kind's chapter stands for a line that has none only when the user chooses a kind:
    // a stored line keeps the chapter it was saved with.
    const QString kodFin = t(6);
    const auto kind = std::find_if(kinds_.begin(), kinds_.end(),
                                   [&](const BudgetKind& k) { return k.vidb == kodFin; });
    // The remembered accounts of the kind would give way to the stored ones at once.
    kind_ = kind == kinds_.end() ? -1 : int(kind - kinds_.begin());
    const QString kod = t(7);
    const auto rec = std::find_if(recipients_.begin(), recipients_.end(),
                                  [&](const Recipient& x) { return x.kod == kod; });
    recipientRow_ = rec == recipients_.end() ? -1 : int(rec - recipients_.begin());
    recipientText_ = recipientRow_ >= 0 ? rec->pnorg2 : QString();
    setAddClass(t(8));
    credit = t(9);
    completeCredit();
    debit = t(10).isEmpty() ? kDefaultDebit : t(10);
    const int stored = r[11].isNull() ? 1 : int(r[11].integer());
    source = std::clamp(stored, 1, 6) - 1;
    purpose = t(12);
    note = t(13);
    symbol = t(14);
    return true;
}

void form_rf_add_zayvka_table::setPart(Part p, const QString& text) {
    const controls::GuardedPart g = controls::guardPart(text, width(p));
    parts_[p] = g.text;
    colours_[p] = g.colour == controls::kPartComplete ? Colour::Complete : Colour::Incomplete;
    if (p == EClass && colours_[p] == Colour::Complete) {
        completeCredit();
    }
}

bool form_rf_add_zayvka_table::check(Part p) {
    if (p == Chapter) {
        return true;
    }
    const auto found = codes_.check(kbkPart(p), parts_[p]);
    if (found == controls::BudgetCodeParts::Found::Valid) {
        return true;
    }
    colours_[p] = Colour::Wrong;
    m_Error = false;
    if (m_StopVal) {
        session_.ui().messageBox(controls::BudgetCodeParts::message(kbkPart(p), found),
                                 ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
    }
    return false;
}

bool form_rf_add_zayvka_table::leavePart(Part p) {
    const bool ok = check(p);
    if (p == EClass) {
        completeCredit();
    }
    return ok;
}

controls::CodeBook form_rf_add_zayvka_table::listBook(Part p, bool allRows) {
    return codes_.listBook(kbkPart(p), allRows);
}

void form_rf_add_zayvka_table::picked(Part p, const QString& code) {
    if (!code.trimmed().isEmpty()) {
        setPart(p, code.trimmed());
    }
}

QString form_rf_add_zayvka_table::parameterKey(const char* prefix) const {
    const QString vidb = kind_ >= 0 ? kinds_[size_t(kind_)].vidb : QString();
    return (prefix[0] == 'D' ? kDebitKey : kCreditKey) + vidb;
}

void form_rf_add_zayvka_table::chooseKind(int index) {
    kind_ = index >= 0 && index < int(kinds_.size()) ? index : -1;
    if (kind_ < 0) {
        return;
    }
    const BudgetKind& k = kinds_[size_t(kind_)];
    const bool rowHasChapter =
        recipientRow_ >= 0 && !recipients_[size_t(recipientRow_)].cPPP.isEmpty();
    if (!rowHasChapter && !k.ppp.isEmpty()) {
        setPart(Chapter, k.ppp);
    }
    debit = session_.oorg.cGetParamAdmins(parameterKey("D"), kDefaultDebit);
    credit = session_.oorg.cGetParamAdmins(parameterKey("K"), kDefaultCredit);
    completeCredit();
}

void form_rf_add_zayvka_table::completeCredit() {
    const QString eclass = parts_[EClass].trimmed();
    if (credit.trimmed().contains(kCreditMark) && !eclass.isEmpty()) {
        credit = credit.trimmed().left(6) + QLatin1Char(' ') + eclass;
    }
}

// --- recipient ----------------------------------------------------------------------------

void form_rf_add_zayvka_table::recipientTyped(const QString& text) {
    recipientText_ = text.left(kRecipientWidth);
    const QString wanted = recipientText_.trimmed();
    if (wanted.isEmpty()) {
        return;
    }
    if (recipientRow_ >= 0 &&
        text::beginsFolded(recipients_[size_t(recipientRow_)].pnorg2, wanted)) {
        return;
    }
    const auto found =
        std::find_if(recipients_.begin(), recipients_.end(),
                     [&](const Recipient& r) { return text::beginsFolded(r.pnorg2, wanted); });
    recipientRow_ = found == recipients_.end() ? -1 : int(found - recipients_.begin());
}

void form_rf_add_zayvka_table::recipientLeft() {
    recipientText_ = recipientRow_ >= 0 ? recipients_[size_t(recipientRow_)].pnorg2 : QString();
}

void form_rf_add_zayvka_table::fillFromRecipient(int row, bool refill) {
    const Recipient& r = recipients_[size_t(row)];
    recipientRow_ = row;
    recipientText_ = r.pnorg2;
    setPart(Kind, r.vrash);
    setPart(Article, r.cstat);
    if (refill) {
        parts_[Chapter] = r.cPPP;
    } else {
        setPart(Chapter, r.cPPP.isEmpty() ? session_.oorg.GetCur_glava().trimmed() : r.cPPP);
    }
    setPart(Section, r.kod.left(4));
    const bool before = m_StopVal;
    m_StopVal = false;
    for (Part p : {Kind, Article, Section}) {
        check(p);
        setPart(p, parts_[p]);
    }
    m_StopVal = before;
}

void form_rf_add_zayvka_table::pickRecipient(int row) {
    if (row < 0 || row >= int(recipients_.size())) {
        return;
    }
    fillFromRecipient(row, false);
}

void form_rf_add_zayvka_table::recipientsChanged() {
    const std::int64_t was = recipientRow_ >= 0 ? recipients_[size_t(recipientRow_)].c_tab : 0;
    loadLists();
    recipientRow_ = -1;
    const auto found = std::find_if(recipients_.begin(), recipients_.end(),
                                    [&](const Recipient& r) { return r.c_tab == was; });
    if (was > 0 && found != recipients_.end()) {
        fillFromRecipient(int(found - recipients_.begin()), true);
    } else {
        // The recipient was removed (or lost its financing name) in the dictionary: the box
        // no longer names it, so that the save asks for one rather than store no code.
        recipientText_.clear();
    }
}

// --- save -----------------------------------------------------------------------------

bool form_rf_add_zayvka_table::warn(const QString& text, Focus focus) {
    focus_ = focus;
    session_.ui().messageBox(text, ui::kOk | ui::kIconExclamation, kWarning);
    return false;
}

std::optional<std::int64_t> form_rf_add_zayvka_table::save() {
    focus_ = Focus::None;
    const auto len = [this](Part p) { return parts_[p].trimmed().size(); };
    if (recipientEmpty()) {
        warn(QStringLiteral("Введите получателя средств"), Focus::Recipient);
        return std::nullopt;
    }
    if (len(Section) != 4) {
        warn(QStringLiteral("Код по ФКР должен равняться 4 символам"), Focus::Section);
        return std::nullopt;
    }
    if (len(Article) != width(Article)) {
        warn(QStringLiteral("Код по КЦСР должен равняться %1 символам").arg(width(Article)),
             Focus::Article);
        return std::nullopt;
    }
    if (len(Kind) != 3) {
        warn(QStringLiteral("Код по КВР должен равняться 3 символам"), Focus::Kind);
        return std::nullopt;
    }
    if (len(EClass) != 3) {
        warn(QStringLiteral("Код по ЭКР должен равняться 3 символам"), Focus::EClass);
        return std::nullopt;
    }
    if (kind_ < 0) {
        warn(QStringLiteral("Выберите вид бюджета"), Focus::BudgetKind);
        return std::nullopt;
    }
    if (sum.isZero()) {
        warn(QStringLiteral("Введите сумму"), Focus::Sum);
        return std::nullopt;
    }
    if (debit.trimmed().isEmpty()) {
        warn(QStringLiteral("Введите дебет"), Focus::Debit);
        return std::nullopt;
    }
    if (credit.trimmed().isEmpty()) {
        warn(QStringLiteral("Введите кредит"), Focus::Credit);
        return std::nullopt;
    }
    // The accounts are remembered for the kind whatever the lookups then say.
    session_.oorg.SetParamAdmins(parameterKey("D"), debit);
    session_.oorg.SetParamAdmins(parameterKey("K"), credit);
    m_Error = true;
    for (Part p : {Section, Article, Kind, EClass}) {
        if (!check(p)) {
            focus_ = focusOf(p);
            return std::nullopt;
        }
    }
    db::Database& db = session_.database();
    const QString kodOrg =
        recipientRow_ >= 0 ? recipients_[size_t(recipientRow_)].kod : QString();
    const std::vector<std::pair<QString, db::Value>> values = {
        {"Glava", parts_[Chapter].trimmed()},
        {"Razdel", parts_[Section].trimmed()},
        {"Statia", parts_[Article].trimmed()},
        {"Vid", parts_[Kind].trimmed()},
        {"EClass", parts_[EClass].trimmed()},
        {"Sum", sum},
        {"KodFin", kinds_[size_t(kind_)].vidb.left(1)},
        {"cKodOrg", kodOrg},
        {"AddClass", addClass.trimmed()},
        {"SchK", credit},
        {"SchD", debit},
        {"KOD_IST", source + 1},
        {"PURPOSE", purpose.trimmed()},
        {"NOTE", note.trimmed()},
        {"CHECK_KAS", symbol.trimmed()},
    };
    std::int64_t key = m_iidedit_;
    bool ok = false;
    if (m_iidedit_ == -1) {
        auto top = db.scalar(QStringLiteral("SELECT coalesce(max(ID), 0) FROM %1")
                                 .arg(db::Database::quoteName(cursor_)));
        key = (top ? top->integer() : 0) + 1;
        auto row = values;
        row.insert(row.begin(), {QStringLiteral("ID"), key});
        ok = top && db.insert(cursor_, row);
    } else {
        ok = db.update(cursor_, values, u"ID = ?", {m_iidedit_}) && db.changes() > 0;
    }
    if (!ok) {
        session_.ui().messageBox(QStringLiteral("Запись не произведена, повторите попытку еще раз."),
                                 ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
        return std::nullopt;
    }
    session_.pub.G_Return = int(key);
    return key;
}

void form_rf_add_zayvka_table::cancel() {
    session_.pub.G_Return = -1;
}

}  // namespace vorn::treasury

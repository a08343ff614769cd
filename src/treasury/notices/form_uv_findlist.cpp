#include "treasury/notices/form_uv_findlist.h"

#include "platform/db/database.h"
#include "shell/services/session.h"
#include "treasury/notices/notice_records.h"

#include <algorithm>
#include <charconv>

namespace vorn::treasury {

namespace {

// The operations of the organisation's documents in the month, through the documents'
// index by organisation and date and each one's operations by their document.
const QString kOperations = QStringLiteral(
    "d.datdok AS datdok, d.numdok AS numdok, "
    "uf_operation_code(o.statadm, o.razdel, o.cstat, o.vrash, o.stat, ?) AS kbk, "
    "o.sumop AS sumop, d.soder AS soder, o.id AS ID, d.counter AS ID_Docum "
    "FROM documents d CROSS JOIN operab o "
    "WHERE d.c_org = ? AND d.datdok >= ? AND d.datdok <= ? %1 AND o.counter = d.counter "
    "ORDER BY %2");

// Each detail of a new-details line falls back by itself on its clarified document's.
const QString kNewDetails = QStringLiteral(
    "u.DATE_UF AS date_uf, u.NOM_UF AS nom_uf, "
    "CASE WHEN trim(t.KOD_DOC) <> '' THEN t.KOD_DOC ELSE p.KOD_DOC END AS kod_doc, "
    "CASE WHEN t.DATE_PP <> '' THEN t.DATE_PP ELSE p.DATE_PP END AS date_pp, "
    "CASE WHEN trim(t.NOM_PP) <> '' THEN t.NOM_PP ELSE p.NOM_PP END AS nom_pp, "
    "viewkbk(CASE WHEN trim(t.KBK) <> '' THEN t.KBK ELSE p.KBK END, "
    "CASE WHEN trim(t.ADD_KLASS) <> '' THEN t.ADD_KLASS ELSE p.ADD_KLASS END, "
    "CASE WHEN trim(t.TYPE_KBK) <> '' THEN t.TYPE_KBK ELSE p.TYPE_KBK END) AS kbk, "
    "CASE WHEN t.SUM_PP <> 0 THEN t.SUM_PP ELSE p.SUM_PP END AS sum_pp, "
    "CASE WHEN trim(t.PURPOSE) <> '' THEN t.PURPOSE ELSE p.PURPOSE END AS purpose, "
    "t.ID AS ID "
    "FROM UF_Docum u JOIN UF_Docum_Table t ON t.ID_Docum = u.ID "
    "JOIN UF_Docum_Table p ON p.ID = t.ID_Docum_Table "
    "WHERE u.ID_Org = ? AND u.DATE_UF >= ? AND u.DATE_UF <= ? AND t.ID_Docum_Table > 0 "
    "ORDER BY u.DATE_UF, date_pp, t.ID");

// A part of an operation's code as the list shows it: without the blanks around it, or a run
// of "_" of its width when nothing is left.
void appendCodePart(std::string& out, std::string_view part, int width) {
    const auto blank = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!part.empty() && blank(static_cast<unsigned char>(part.front()))) {
        part.remove_prefix(1);
    }
    while (!part.empty() && blank(static_cast<unsigned char>(part.back()))) {
        part.remove_suffix(1);
    }
    if (std::any_of(part.begin(), part.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        // A code with letters beyond ASCII may also end in a no-break or another wide blank,
        // which QString knows.
        const QByteArray trimmed =
            QString::fromUtf8(part.data(), qsizetype(part.size())).trimmed().toUtf8();
        part = std::string_view(trimmed.constData(), std::size_t(trimmed.size()));
        if (!part.empty()) {
            out.append(part);
            return;
        }
    }
    if (part.empty()) {
        out.append(std::size_t(std::max(width, 0)), '_');
    } else {
        out.append(part);
    }
}

// The code of an operation as the list shows it: its five parts joined by "-", the third as
// wide as the sixth argument says. It runs on every row of a month's list, so it works on
// the engine's texts as they are.
void operationCode(std::span<const std::string_view> a, std::string& out) {
    int cstatWidth = 0;
    std::from_chars(a[5].data(), a[5].data() + a[5].size(), cstatWidth);
    const int widths[] = {3, 4, cstatWidth, 3, 3};
    out.reserve(24 + std::size_t(std::max(cstatWidth, 0)));
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            out.push_back('-');
        }
        appendCodePart(out, a[i], widths[i]);
    }
}

}  // namespace

const std::array<QString, form_uv_findlist::kOptions>& form_uv_findlist::labels() {
    static const std::array<QString, kOptions> l = {
        QStringLiteral("Платёжное поручение"),
        QStringLiteral("Заявка на кассовый расход"),
        QStringLiteral("Заявка на получение наличных денег"),
        QStringLiteral("Уведомление об уточнении вида и принадлежности платежа"),
        QStringLiteral("Уведомление об уточнении вида и принадлежности платежа (ФНС)"),
        QStringLiteral("Справка ф.0504833 по внебанковским операциям"),
    };
    return l;
}

QString form_uv_findlist::listCaption(int option) {
    switch (option) {
        case 1:
            return QStringLiteral("Платёжные поручения:");
        case 2:
            return QStringLiteral("Заявки на кассовый расход:");
        case 3:
            return QStringLiteral("Заявки на получение наличных денег:");
        case 4:
            return QStringLiteral("Уведомления об уточнении вида и принадлежности платежа:");
        default:
            return {};
    }
}

std::optional<form_uv_findlist::Arguments> form_uv_findlist::arguments(const QVariantList& args) {
    if (args.isEmpty() || !isNumberArgument(args[0])) {
        return std::nullopt;
    }
    Arguments a;
    a.kind = args[0].toInt();
    if (args.size() > 1 && isNumberArgument(args[1])) {
        a.key = args[1].toLongLong();
    }
    a.select = args.size() > 2 && args[2].typeId() == QMetaType::Bool && args[2].toBool();
    if (args.size() > 3 && args[3].typeId() == QMetaType::QDate) {
        a.month = args[3].toDate();
    }
    return a;
}

form_uv_findlist::form_uv_findlist(shell::Session& session, FindListMemory& memory,
                                   const Arguments& args)
    : m_nTip(args.kind),
      m_bselect(args.select),
      session_(session),
      memory_(memory),
      key_(args.key) {
    registerNoticeFunctions(session_.database(), session_.oorg);
    if (!session_.database().hasFunction(QStringLiteral("uf_operation_code"))) {
        session_.database().registerTextFunction(QStringLiteral("uf_operation_code"), 6,
                                                 operationCode);
    }
    option_ = optionEnabled(memory_.filter) ? memory_.filter : 1;
    if (!memory_.date) {
        memory_.date = session_.odate.GetDate();
    }
    box_ = *memory_.date;
    const QDate working = session_.odate.GetDate();
    setMonth(box_.isValid() ? box_ : (args.month.isValid() ? args.month : working));
}

form_uv_findlist::~form_uv_findlist() {
    memory_.filter = option_;
    memory_.date = box_;
}

void form_uv_findlist::setMonth(const QDate& any) {
    m_date_st = QDate(any.year(), any.month(), 1);
    m_date_fn = m_date_st.addMonths(1).addDays(-1);
}

panels::BoundSql form_uv_findlist::listSql(int option) const {
    const int org = session_.pub.m_kodorg;
    const int emptyCstat = session_.pub.m_size_cstat;
    switch (option) {
        case 1:
        case 2:
            // The kind is one, so ordering by it too changes nothing but lets the documents'
            // index give the order. It is compared as "+d.koddok": as a plain equality the
            // engine takes the column for settled and will not walk past it in the index,
            // and sorts every day's rows by number anew.
            return {kOperations.arg(QStringLiteral("AND +d.koddok = ?"),
                                    QStringLiteral("d.datdok, d.koddok, d.numdok")),
                    {emptyCstat, org, m_date_st, m_date_fn, option == 1 ? "21" : "24"}};
        case 3:
            // The requests' documents are read once for the whole list: a test of each row of
            // the month would read every request ever kept for each operation.
            return {kOperations.arg(
                        QStringLiteral("AND d.counter IN (SELECT z.ID_Doc FROM RF_Zayvka z)"),
                        QStringLiteral("d.datdok, d.numdok")),
                    {emptyCstat, org, m_date_st, m_date_fn}};
        case 4:
            return {kNewDetails, {org, m_date_st, m_date_fn}};
        default:
            return {};
    }
}

QString form_uv_findlist::columnNames(int option) const {
    return option == 4
               ? QStringLiteral("Дата УВ,Номер УВ,Тип Д,Дата Д,Номер Д,Код БК,Сумма,Примечание")
               : QStringLiteral("Дата,Номер,Код БК,Сумма,Примечание");
}

void form_uv_findlist::describe(panels::GridPanelState& panel) {
    panel_ = &panel;
    panel.m_cTableSelect = [this] { return listSql(option_); };
    panel.m_cColumnName = columnNames(option_);
    panel.m_cNameCursor = session_.oorg.cGetCursor(QStringLiteral("CurInfoPrib"));
    // A double click chooses only in the select mode; otherwise it is the panel's edit,
    // which has nothing to open here.
    panel.m_cTableEdit = nullptr;
    panel.m_cTableAdd = nullptr;
}

void form_uv_findlist::load() {
    if (!panel_) {
        return;
    }
    panel_->m_cColumnName = columnNames(option_);
    panel_->m_iTableCount = -1;
    if (panel_->isOpen()) {
        panel_->m_updategrid();
    } else {
        panel_->Init(static_cast<long long>(key_));
    }
}

void form_uv_findlist::setOption(int option) {
    if (!optionEnabled(option)) {
        return;
    }
    option_ = option;
    load();
}

void form_uv_findlist::setMonthBox(const QDate& date) {
    box_ = date;
    if (!date.isValid() || (date.year() == m_date_st.year() && date.month() == m_date_st.month())) {
        return;
    }
    setMonth(date);
    load();
}

form_uv_findlist::Choice form_uv_findlist::choose() const {
    std::int64_t key = 0;
    if (panel_ && panel_->current().isValid()) {
        key = panel_->current().key();
    }
    return {key, option_};
}

}  // namespace vorn::treasury

/*
 * Reads one row of ZR_DocumTableDokumOsn into the form's public boxes and writes the boxes back as
 * an update or as a new row. open settles the mode, the request key and the row key, and has to
 * run before cmdSave, which chooses between update and insert by m_nIDEdit_ alone. The boxes may
 * change freely between the two calls, since cmdSave takes them as they then stand.
 */
#include "treasury/requests/form_print_24_zr_documosn.h"

#include "treasury/records/editor_modes.h"
#include "treasury/records/stored_row.h"

#include "shell/services/org_keys.h"

namespace vorn::treasury {

namespace {
const QString kTable = QStringLiteral("ZR_DocumTableDokumOsn");
}

// The stored flag is one less than the enum's number: PaymentBasis is 2 but is stored as "1",
// BasisDocument is 3 but is stored as "2". A plain cast would therefore shift every choice.
QString form_print_24_zr_documosn::flagOf(Basis basis) {
    switch (basis) {
        case Basis::PaymentBasis:
            return QStringLiteral("1");
        case Basis::BasisDocument:
            return QStringLiteral("2");
        case Basis::None:
            break;
    }
    return {};
}

// Blanks around the flag are ignored, so " 2 " still reads as BasisDocument. A flag such as "3"
// becomes None and is stored empty at the next save.
form_print_24_zr_documosn::Basis form_print_24_zr_documosn::basisOf(const QString& flag) {
    const QString f = flag.trimmed();
    if (f == QLatin1String("1")) {
        return Basis::PaymentBasis;
    }
    if (f == QLatin1String("2")) {
        return Basis::BasisDocument;
    }
    return Basis::None;
}

form_print_24_zr_documosn::form_print_24_zr_documosn(db::Database& db, shell::OrgKeys& keys,
                                                     ui::Ui& ui)
    : db_(db), keys_(keys), ui_(ui) {}

bool form_print_24_zr_documosn::open(std::int64_t requestId, std::optional<std::int64_t> rowId,
                                     bool copy) {
    G_Return_ = -1;
    if (requestId <= 0) {
        return false;
    }
    m_nIDDocum_ = requestId;
    m_nIDEdit_ = -1;
    mode_ = Mode::New;
    read_ = {};
    if (rowId && *rowId > 0) {
        m_nIDEdit_ = *rowId;
        mode_ = copy ? Mode::Copy : Mode::Edit;
        // The stamp is taken ahead of the boxes: a change falling between the two reads then
        // differs from the stamp instead of passing unnoticed. A copy is inserted as a new row and
        // needs none.
        if (!copy) {
            read_ = shell::RecordStamp::row(db_, kTable, u"ID", *rowId);
        }
        const auto rows = db_.query(
            u"SELECT ID_ZR_Docum, VID_OSN, NOM_OSN, DATE_OSN, OSN, "
            u"OSN_PLAT FROM ZR_DocumTableDokumOsn WHERE ID = ?",
            {qlonglong(*rowId)});
        if (rows && !rows->empty()) {
            const auto& row = (*rows)[0];
            // The row's own request replaces the argument, so a row of request 7 opened with 5 is
            // saved under 7.
            m_nIDDocum_ = row["ID_ZR_Docum"].integer();
            vid = row["VID_OSN"].text().trimmed();
            nom = row["NOM_OSN"].text().trimmed();
            date = row["DATE_OSN"].date();
            osn = row["OSN"].text().trimmed();
            basis = basisOf(row["OSN_PLAT"].text());
        }
        // Dropping the source key makes cmdSave insert, while mode_ stays Copy for the caption.
        if (copy) {
            m_nIDEdit_ = -1;
        }
    }
    return true;
}

QString form_print_24_zr_documosn::caption() const {
    return modeCaption(mode_, kCaption);
}

std::optional<std::int64_t> form_print_24_zr_documosn::cmdSave() {
    const std::vector<std::pair<QString, db::Value>> values{
        {QStringLiteral("ID_ZR_Docum"), qlonglong(m_nIDDocum_)},
        {QStringLiteral("VID_OSN"), vid.trimmed()},
        {QStringLiteral("NOM_OSN"), nom.trimmed()},
        {QStringLiteral("DATE_OSN"), date.isValid() ? db::Value(date) : db::Value(QString())},
        {QStringLiteral("OSN"), osn.trimmed()},
        {QStringLiteral("OSN_PLAT"), flagOf(basis)},
    };
    if (m_nIDEdit_ > 0) {
        if (!updateStoredRow(db_, ui_, kTable, values, u"ID", m_nIDEdit_,
                             QStringLiteral("Строка не найдена: она удалена на другом рабочем "
                                            "месте."),
                             &read_)) {
            return std::nullopt;
        }
        G_Return_ = m_nIDEdit_;
        return G_Return_;
    }
    // The row and its place in the list are one write: a row left without Num_Sort would
    // sort before every other.
    std::int64_t id = -1;
    // The new key doubles as the first Num_Sort: row 57 gets place 57, behind rows whose places
    // are lower. The key leaves the lambda through the captured id, and false is returned when
    // there is no key or the update fails.
    const auto placed = [this, &id](std::int64_t) {
        id = keys_.iGetIdNew(kTable);
        return id > 0 && db_.update(kTable, {{QStringLiteral("Num_Sort"), qlonglong(id)}},
                                    u"ID = ?", {qlonglong(id)});
    };
    if (!insertStoredLine(db_, ui_, kTable, values, u"ZR_Docum", m_nIDDocum_,
                          QStringLiteral("Заявка на кассовый расход не найдена: она удалена на "
                                         "другом рабочем месте."),
                          placed)) {
        return std::nullopt;
    }
    G_Return_ = id;
    return G_Return_;
}

}  // namespace vorn::treasury

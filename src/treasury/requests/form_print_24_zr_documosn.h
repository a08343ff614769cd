#pragma once

// form_print_24_zr_documosn: one basis document of a cash expense request, added, edited or
// copied. A request that rests on several documents keeps them as rows of
// ZR_DocumTableDokumOsn in the order of their Num_Sort; the request editor lists them and
// calls this form for one row at a time. The window is form_print_24_zr_documosn_ui.h.

#include "platform/db/database.h"
#include "shell/services/record_stamp.h"
#include "treasury/records/editor_modes.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace vorn::shell {
class OrgKeys;
}
namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

class form_print_24_zr_documosn {
public:
    using Mode = EditorMode;
    // The payment-basis options in the order the window shows them.
    enum class Basis { None = 1, PaymentBasis = 2, BasisDocument = 3 };

    static constexpr int kKindLength = 50;
    static constexpr int kNumberLength = 45;
    static constexpr int kSubjectLength = 255;
    static inline const QString kCaption = QStringLiteral("Документа основания...");

    // The stored flag of an option and back: "Нет" is empty, the others "1" and "2"; an
    // unknown flag reads as "Нет".
    static QString flagOf(Basis basis);
    static Basis basisOf(const QString& flag);

    // The messages of a save refused go to `ui`.
    form_print_24_zr_documosn(db::Database& db, shell::OrgKeys& keys, ui::Ui& ui);

    // The request's key, and the row to edit or copy when given. False (and G_Return stays
    // -1) for a request not yet saved: its rows could not be found again.
    bool open(std::int64_t requestId, std::optional<std::int64_t> rowId = {}, bool copy = false);

    Mode mode() const { return mode_; }
    QString caption() const;
    std::int64_t m_nIDDocum() const { return m_nIDDocum_; }
    std::int64_t m_nIDEdit() const { return m_nIDEdit_; }

    // The boxes.
    QString vid;
    QString nom;
    QDate date;
    QString osn;
    Basis basis = Basis::None;

    // "Записать": the key of the saved row, or nothing when the database refused the write
    // or, after its message, when the row or the request was deleted on another workstation
    // meanwhile.
    std::optional<std::int64_t> cmdSave();
    // -1 until a row has been saved.
    std::int64_t G_Return() const { return G_Return_; }

private:
    db::Database& db_;
    shell::OrgKeys& keys_;
    ui::Ui& ui_;
    Mode mode_ = Mode::New;
    std::int64_t m_nIDDocum_ = 0;
    std::int64_t m_nIDEdit_ = -1;
    // What was read of the stored row, for the save to tell a change made elsewhere.
    shell::RecordStamp read_;
    std::int64_t G_Return_ = -1;
};

}  // namespace vorn::treasury

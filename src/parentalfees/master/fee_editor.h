#pragma once

// FeeEditor: the one frame of the four small editors of the parental fees' reference rows,
// one row per call: a work schedule (form_rod_plata_grrab, RP_GrafRab), a payment coefficient
// (form_rod_plata_lgot, RP_Lgot), a holiday (form_rod_plata_prazd, RP_Prazd) and a tariff of
// a group (form_rod_plata_tarif2, RP_Tarif). A window opens for a new row, to edit a row, or
// on a copy of a row inserted at once and deleted unless saved. The plain half; the window is
// fee_editor_ui.h.

#include "parentalfees/master/copy_row_guard.h"
#include "platform/db/fixed.h"
#include "shell/services/record_stamp.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace vorn::ui {
class Ui;
}

namespace vorn::parentalfees {

// The key argument `i` of a call: a number greater than 0, else nothing.
std::optional<std::int64_t> callKey(const QVariantList& args, int i);

class FeeEditor {
public:
    enum class Kind { Schedule, Coefficient, Holiday, Tariff };
    enum class Mode { New, Edit, Copy };
    enum class Field { Name, Kof, Date, Tip, Summa };

    static inline const QString kSave = QStringLiteral("Сохранить");
    static inline const QString kEdit = QStringLiteral("Редактировать");
    static inline const QString kContinue = QStringLiteral("Сохранить и продолжить");
    static inline const QString kCancel = QStringLiteral("Отменить");
    // The payment types of a tariff, in the list's order; the first character is stored.
    static inline const QStringList kTipTexts{QStringLiteral("месячная"), QStringLiteral("дневная"),
                                              QStringLiteral("часовая"),
                                              QStringLiteral("Из итоговой суммы")};

    // The index in kTipTexts of a stored type, -1 for none of the four.
    static int tipIndex(const QString& code);

    // The form's name, and the kind a name stands for.
    static QString formName(Kind kind);
    static std::optional<Kind> kindOf(const QString& formName);

    // The call's arguments: [iIDEdit, bCopy], for the tariff iIDGrup first. A key that is not
    // a number greater than 0 stands for a new row; anything but a logical true for no copy.
    struct Call {
        std::optional<std::int64_t> iIDGrup;
        std::optional<std::int64_t> iIDEdit;
        bool bCopy = false;
        static Call fromArgs(Kind kind, const QVariantList& args);
    };

    FeeEditor(db::Database& db, ui::Ui& ui, Kind kind, QDate workDate);
    ~FeeEditor();

    // Opening. False when the window is not to open: a tariff without a group, or a key whose
    // row is gone (nothing is written then).
    bool Init(const Call& call);

    // --- what the window shows --------------------------------------------------------------
    Kind kind() const { return kind_; }
    Mode mode() const { return mode_; }
    QString caption() const;
    // The table of the kind's rows.
    QString table() const;
    QString saveCaption() const { return mode_ == Mode::Edit ? kEdit : kSave; }
    // "Сохранить и продолжить": the schedule and the coefficient, for a new row only.
    bool continueVisible() const;
    // Light yellow while a required value is missing or out of range.
    bool highlighted(Field field) const;
    Field focus() const { return focus_; }

    // --- the fields -------------------------------------------------------------------------
    QString m_Name;
    bool m_Prazd = false;
    // Working hours Monday to Sunday.
    std::array<Fixed<2>, 7> m_Days{};
    Fixed<4> m_Kof;
    Money m_Work;  // the holiday's working hours
    QDate m_DateSt;  // invalid: empty
    int m_Tip = -1;  // index into kTipTexts, -1 none
    Money summa() const { return m_Summa; }
    // The tariff: a value of 0 or less is set back to 0.00.
    void setSumma(Money value) { m_Summa = value.units() > 0 ? value : Money(); }

    // --- the buttons ------------------------------------------------------------------------
    // "Сохранить" (or "Редактировать"): true when the row was written and the window closes.
    bool save();
    // "Сохранить и продолжить": true when a row was inserted; the window stays open.
    bool saveAndContinue();
    // "Отменить": the copy is deleted.
    void cancel();

    // --- the result -------------------------------------------------------------------------
    std::int64_t m_iidactiv = -1;
    std::int64_t m_iidgrup = -1;
    bool m_bCopy = false;
    int G_iIDActivTable = -1;
    int G_Return = -1;

private:
    bool write();
    bool refuse(const QString& text, const QString& caption, Field field);
    bool read(std::int64_t key);
    void stamp();
    std::vector<std::pair<QString, db::Value>> values() const;

    db::Database& db_;
    ui::Ui& ui_;
    Kind kind_;
    QDate workDate_;
    Mode mode_ = Mode::New;
    Field focus_ = Field::Name;
    Money m_Summa;
    std::unique_ptr<CopyRowGuard> copy_;
    // The row as the window read it (or inserted it, for a copy); a new row has none.
    shell::RecordStamp read_;
};

}  // namespace vorn::parentalfees

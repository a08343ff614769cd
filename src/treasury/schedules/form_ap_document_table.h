#pragma once

// form_ap_document_table: one line of a table of an expense schedule: its budget code with
// the subdivision, the target code, the sum of the current year and of the two plan years
// with their percentages of it, and the payment purpose. It writes the one row and nothing
// else. The plain half; the window is form_ap_document_table_ui.h.

#include "platform/db/fixed.h"
#include "shell/services/record_stamp.h"
#include "treasury/schedules/schedule_records.h"

#include <QVariantList>

#include <optional>

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

class form_ap_document_table {
public:
    static inline const QString kCaption = QStringLiteral("Строчки таблицы ...");
    static inline const QString kNoSubdivision = QStringLiteral("Выберите подразделение");
    static inline const QString kSectionDiffers =
        QStringLiteral("Раздел и целевая статья должны совпадать");
    static inline const QString kWarning = QStringLiteral("Предупреждение:");
    static inline const QString kRememberParameter = QStringLiteral("ZN_KBK_SAVE");

    enum class Mode { New, Edit, Copy };

    // The arguments of the schedule editor: chapter code, kind, code type, schedule, [line],
    // [copy]. Nothing when the kind or the schedule is no number or the type no text.
    struct Arguments {
        QString kodppp;
        int tip = 1;
        QString typeKbk;
        std::int64_t schedule = -1;
        std::int64_t line = -1;
        bool copy = false;
    };
    static std::optional<Arguments> arguments(const QVariantList& args);

    explicit form_ap_document_table(shell::Session& session);
    // The switch and the percentages are stored whichever way the form closes.
    ~form_ap_document_table();

    void open(const Arguments& args);
    Mode mode() const { return mode_; }
    QString caption() const;
    LineKind kind() const { return LineKind(m_nTip); }

    std::int64_t m_nIDDocumn = -1;
    int m_nTip = 1;
    std::int64_t m_id_edit = -1;
    // What was read of the stored line, for the save to tell a change made elsewhere.
    shell::RecordStamp read_;
    QString m_Kodppp;
    QString typeKbk;

    // The boxes. The code is the code control's, without blanks.
    QString kbk;
    QString podKod;
    QString addKlass;
    QString note;
    std::array<Money, 3> sums{};
    // The percentages of the current year's sum that the plan years make.
    std::array<Money, 2> coefficients{};
    bool remember = true;

    // What the user changes; each recomputes what hangs on it, to the kopeck.
    void sumTyped(Money sum);
    void planSumTyped(int planYear, Money sum);          // 1 or 2
    void coefficientTyped(int planYear, Money percent);  // 1 or 2

    // Why a save is refused; Refusal::None lets it through.
    enum class Refusal { None, NoSubdivision, SectionDiffers };
    Refusal check() const;
    // "Записать": the refusal is shown and nothing written; false then, or when the write
    // failed.
    bool cmdSave();
    void cmdCancel();
    void close();

private:
    void sumChanged(Money sum);
    void planSumChanged(int planYear, Money sum);

    shell::Session& session_;
    Mode mode_ = Mode::New;
    bool touched_ = false;
    bool closed_ = false;
};

}  // namespace vorn::treasury

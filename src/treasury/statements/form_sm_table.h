#pragma once

// form_sm_table: one line of a statement of estimate assignments, added from one of the
// statement's three pages, edited or copied. The kind of the line follows its code type when
// it is saved, whatever page it came from. The plain half; the window is form_sm_docum_ui.h.

#include "platform/db/fixed.h"
#include "shell/services/record_stamp.h"
#include "shell/services/xvalue.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace vorn::db {
class Database;
}
namespace vorn::ui {
class Ui;
}

namespace vorn::treasury {

class form_sm_table {
public:
    static inline const QString kCaption = QStringLiteral("Бюджетной росписи...");
    static const QStringList kPeriodTypes;
    static constexpr int kCodeWidth = 20;
    static constexpr int kNameWidth = 100;
    static constexpr int kNumberWidth = 20;

    // The messages of a save refused go to `ui`.
    form_sm_table(db::Database& db, ui::Ui& ui) : db_(db), ui_(ui) {}

    // The kind of the page ("Д", "Р", "И"), the statement, the line to edit or copy and the
    // copy flag. False, and the window does not open, when the kind is no text or none of
    // the three, or the statement is no number.
    bool open(const shell::XValue& kind, const shell::XValue& statement,
              const shell::XValue& line = {}, const shell::XValue& copy = {});
    const QString& caption() const { return caption_; }
    std::int64_t lineId() const { return m_id_edit; }

    // The boxes.
    QString m_NOM_NR = QStringLiteral("1");
    QString typeKbk;  // "10", "20", "31", "32"; two blanks for none
    QString kbk;      // as the code picker gives it, without blanks
    QString podrazdel;
    int periodType = 0;  // the leading digit of the entry
    int period = 1;
    Money m_SUM_DOH;
    QString m_KOD_IF;
    QString m_NAME_IF;
    QString m_KOD_NI;
    QString m_NAME_NI;

    // The code type given a new line from its page.
    static QString typeOfKind(const QString& kind);
    // The kind a code type gives a line; empty for none.
    static QString kindOfType(const QString& type);
    // The fields a code type opens.
    struct Opened {
        bool source = false;     // "Источник формирования:"
        bool direction = false;  // "Направление использования:"
        friend bool operator==(const Opened&, const Opened&) = default;
    };
    static Opened openedBy(const QString& type);
    // The period box's colour: a warning only, never a refusal.
    enum class PeriodColour { White, Yellow, Red };
    static PeriodColour periodColour(int periodType, int period);

    // "Записать": the line's key, or nothing when the write failed or, after its message, when
    // the line or the statement was deleted on another workstation meanwhile.
    std::optional<std::int64_t> cmdSave();
    void cmdCancel() { G_Return = -1; }
    int G_Return = -1;

private:
    db::Database& db_;
    ui::Ui& ui_;
    QString caption_;
    std::int64_t m_ID_Root = -1;
    std::int64_t m_id_edit = -1;
    // What was read of the stored line, for the save to tell a change made elsewhere.
    shell::RecordStamp read_;
};

}  // namespace vorn::treasury

#pragma once

// The print of a notice on clarifying a payment into the Treasury's form: the header in the
// template's text slots, the clarified documents in a first table and their new details in a
// second, as stored differences or, with the full-details switch, as the effective details.
// The switches are the print settings of every organisation (organisation 0), read when the
// editor opens and stored when it closes.

#include "treasury/notices/notice_records.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

struct NoticePrintSettings {
    static inline const QString kFull = QStringLiteral("UF_UFPP_Full");
    static inline const QString kPurpose2 = QStringLiteral("UF_Purpose_2");
    static inline const QString kSumma2 = QStringLiteral("UF_Summa_2");
    bool UF_UFPP_Full = true;
    bool UF_Purpose_2 = true;
    bool UF_Summa_2 = true;  // kept and stored; the print reads nothing of it
};

// One row of the second table as it is printed.
struct NoticeDetailsRow {
    int nrow = 0;
    QString recipient, inn, kpp, okato, kbk, addKlass, purpose;
    Money sum;
};

class NoticePrint {
public:
    static inline const QString kListName = QStringLiteral("UF_ПечФорма");
    static const QStringList& formItems();
    static QString templateName(int form);
    // The first row of the second table's area in an unchanged template of the form.
    static int secondArea(int form) { return form == 1 ? 54 : 63; }
    static constexpr int kFirstArea = 43;

    // The settings are read now.
    explicit NoticePrint(shell::Session& session);
    void storeSettings();
    NoticePrintSettings settings;

    // m_print: the form asked for; "---Настройки отчёта---" calls `showSettings` and prints
    // nothing. False when nothing was to be printed (the choice left, the settings asked);
    // true otherwise, also for a notice that does not exist.
    bool m_print(std::int64_t id, const std::function<void()>& showSettings = {});
    // The print of the chosen form (1 or 2); false when no workbook was written.
    bool print(std::int64_t id, int form);

    // What the print fills, for its own steps and for tests.
    std::vector<QString> textSlots(std::int64_t id) const;  // 1 to 25; index 0 unused
    std::vector<NoticeLine> clarifiedLines(std::int64_t id) const;
    std::vector<NoticeDetailsRow> detailsRows(std::int64_t id) const;
    // The template rows the tables left empty, first row and count as DelLine takes them,
    // in the order they are to be removed (each after the one before it has gone).
    static std::vector<std::pair<int, int>> emptyRows(int form, int firstRows, int secondRows);
    // The workbook the last print saved.
    QString savedFile() const { return saved_; }

private:
    QString requisite(std::int64_t key, const char* column) const;

    shell::Session& session_;
    QString saved_;
};

}  // namespace vorn::treasury

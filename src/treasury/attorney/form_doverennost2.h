#pragma once

// form_doverennost2: one power of attorney: its number and dates, the employee with the text
// it is issued to, the payer and the supplier, the basis document, and its goods lines, which
// are written at once (form_doverennost_naim). A new power of attorney or a copy keys its
// lines with a key of this run until it is saved, so that two workstations entering new ones
// at the same time never take or delete each other's lines; saving gives them the new key in
// the same transaction as the row, cancelling (or closing the window) removes them. The plain
// half; the window lays out the boxes and the goods panel.

#include "platform/db/value.h"
#include "shell/services/record_stamp.h"
#include "treasury/attorney/unsaved_lines.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::db {
class Database;
}
namespace vorn::shell {
class Session;
}

namespace vorn::panels {
class GridPanelState;
}

namespace vorn::treasury {

// An employee's row of doveren_passport3.
struct Passport {
    QString dolgnost;
    QString seria;
    QString nomer;
    QDate date_vidachi;
    QString kem_vidan;
    QString padej_datel;
};

// The passport row of an employee; nothing when there is none or no employee.
std::optional<Passport> readPassport(db::Database& db, std::int64_t id_sotr);

class form_doverennost2 {
public:
    static inline const QString kCaption = QStringLiteral(" Доверенность");
    static inline const QString kTemplate = QStringLiteral("Доверенность.xlt");
    static inline const QString kEmployeesCaption = QStringLiteral(" Список сотрудников");
    static inline const QString kNoEmployee = QStringLiteral("Не указан сотрудник !");
    static constexpr int kNumberWidth = 6;

    explicit form_doverennost2(shell::Session& session);
    ~form_doverennost2();  // lines left unsaved are removed

    // The arguments of the list: (-1, 0) new, (id, 1) edit, (id, 1, true) copy.
    void open(std::int64_t id, int mode, bool copy = false);

    std::int64_t _id = -1;
    int _mode = 0;
    bool _fcopy = false;
    // The key the goods lines are written under: the power of attorney's, or this editor's
    // own while it is not saved.
    std::int64_t linesKey() const { return _id > 0 ? _id : unsavedKey_; }
    bool isNew() const { return _mode != 1 || _fcopy; }

    // The boxes.
    QString txtNomer_dover;
    QDate date_ot;
    QDate date_do;
    QString employeeCode;  // typed or picked
    std::int64_t employeeKey = 0;
    QString employeeName;  // as the picker shows it
    QString txtVidana;
    std::int64_t payerKey = 0;
    QString payerName;
    std::int64_t supplierKey = 0;
    QString supplierName;
    QString txtNa_poluchenie;
    QString txtDocument;
    QString txtNomer_dok;
    QDate date_doc_ot;

    // Leaving the number: padded with zeros to six characters.
    void numberLeft();
    // The employee's code validated: its item of kind "04", then "Выдана:" takes the name or
    // the stored dative form.
    void setEmployee(const QString& code);
    void employeeReaction();
    // The requisites chosen; the supplier also fills "На получение от:".
    void setPayer(std::int64_t key);
    void setSupplier(std::int64_t key);

    // " Паспортные данные": refused without an employee; otherwise `openPassport` is given
    // the employee's key and the employee's reaction runs when it returns.
    void cmdPasport(const std::function<void(std::int64_t id_sotr)>& openPassport);

    // "Сохранить": what G_Return takes, or nothing when the caller's value stays (an edited
    // power of attorney). A failed write keeps the window open: nothing is returned and
    // saved() stays false.
    std::optional<int> save();
    bool saved() const { return saved_; }
    // " Отмена" and the close box: the unsaved lines go; G_Return takes the editor's id.
    int cancel();

    // The goods lines of the editor in stored order: id, name, unit, quantity.
    struct Line {
        std::int64_t id = 0;
        QString naimenovanie;
        QString ed_izm;
        Quantity kol_vo;
    };
    std::vector<Line> lines() const;

    // The goods panel: the lines of linesKey(), their window opened by `openLine` with (line
    // id, mode, the key of the lines, copy flag), the panel's delete of one line.
    using OpenLine = std::function<std::optional<int>(std::int64_t lineId, int mode,
                                                      std::int64_t dovKey, bool copy)>;
    void describeLines(panels::GridPanelState& panel, OpenLine openLine);

    // The print's text tags, 1 to 23 (empty: not set), and its table rows.
    std::vector<QString> printTags();
    // " Печать": the workbook of the values shown. False when none was written.
    bool print();
    // The quantity as the print writes it: digits and words.
    static QString quantityText(Quantity q);

    // The next number of the organisation's working year, padded to six.
    QString nextNumber() const;
    // The working date plus dov_date_range days (created with "10" when missing).
    QDate validUntil() const;

private:
    void removeUnsaved();

    shell::Session& session_;
    std::int64_t unsavedKey_;
    UnsavedLinesHold hold_;  // tells the list that the unsaved lines are in use
    // What was read of the stored power of attorney, for the save to tell a change made
    // elsewhere.
    shell::RecordStamp read_;
    bool saved_ = false;
    bool closed_ = false;
};

}  // namespace vorn::treasury

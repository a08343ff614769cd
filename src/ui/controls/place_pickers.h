#pragma once

// The subdivision, storage place and responsible person pickers, and the enumeration item
// picker, without their widgets: the books their boxes open, the checks that say what a code
// or key shows, and the lists they prepare.

#include "ui/controls/code_check.h"

namespace vorn::controls {

inline const QString kPersonCursor = QStringLiteral("tmp_cursor_mol");
inline const QString kAllPlaces = QStringLiteral("Все склады.");
inline const QString kAllPersons = QStringLiteral("Все коды МОЛ.");

// The subdivisions of the organisation and year, under the name m_gl_sprpodrb holds now.
CodeBook subdivisionBook(const shell::PublicVars& vars);
CodeBook placeBook();
// Over the cursor that the person list builds at each opening.
CodeBook personBook();

// A subdivision code as it is kept: the four digits of the section and six of the number,
// so a typed section stands for the section as a whole.
QString padSubdivision(const QString& code);

class PlaceChecks {
public:
    PlaceChecks(db::Database& db, const shell::PublicVars& vars, shell::ParameterReader& parameters)
        : db_(db), vars_(vars), check_(db, vars, parameters) {}

    struct Subdivision {
        QString code;  // what the box takes back: padded, or the empty code as it was
        CheckShown shown;
    };
    // Only the organisation's subdivisions of the working year are found: the same code of
    // another organisation or year is not this subdivision.
    Subdivision subdivision(const CodeBook& book, const QString& code);
    // The first default subdivision under the book's condition; empty when there is none.
    QString defaultSubdivision(const CodeBook& book);

    // The place and person checks accept any code; a wrong one only shows so. emptyIsEmpty is
    // fl_empty_im_with_empty_kod: an empty code shows nothing in place of "all of them".
    CheckShown place(const QString& code, bool emptyIsEmpty);
    CheckShown person(const QString& place, const QString& code, bool emptyIsEmpty);
    // The persons of the organisation's place, written into the cursor the person list opens
    // over; false when it could not be made.
    bool preparePersons(const QString& place);

private:
    db::Database& db_;
    const shell::PublicVars& vars_;
    CodeCheck check_;
};

// The enumeration picker's book: the table is fixed when the picker is made (m_gl_enumerate
// then), the fields and the group are the container's properties.
struct EnumerationBook {
    QString table = QStringLiteral("table_enumerate");
    QString save_field_view = QStringLiteral("im");
    QString save_field_kod = QStringLiteral("kod");
    QString save_field_gr_name = QStringLiteral("gr");
    QString save_field_gr_value = QStringLiteral("000");
    BookCondition save_where;
};

// The items of one group. A key of another group is no item of this one.
class EnumerationItems {
public:
    explicit EnumerationItems(db::Database& db) : db_(db) {}

    // What the name box shows for a key: the shown field, empty for no key or no item.
    QString shown(const EnumerationBook& book, std::int64_t key);
    // The item's code; empty for no key or no item.
    QString kodOf(const EnumerationBook& book, std::int64_t key);
    // The first item of the group with the code; 0 for an empty code or none.
    std::int64_t keyOfKod(const EnumerationBook& book, const QString& code);
    // The group's first default item; nothing when it has none.
    std::optional<std::int64_t> defaultKey(const EnumerationBook& book);
    // The condition the list opens under: the group.
    static BookCondition groupCondition(const EnumerationBook& book);

private:
    std::optional<db::Value> field(const EnumerationBook& book, const QString& field,
                                   const QString& keySql, const db::Value& key);

    db::Database& db_;
};

}  // namespace vorn::controls

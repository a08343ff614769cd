#pragma once

// The card of an account or item as a plain class: the variant list and its stored position,
// the conditions of the account and item pickers, and "  Вывести", which computes the card
// (card_matsch.h) and fills the template through the template engine.

#include "materials/cards/card_matsch.h"
#include "platform/db/sql_condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace vorn::shell {
class Session;
}

namespace vorn::db {
class Database;
}

namespace vorn::materials {

// What the window's controls hold when the card is asked for.
struct CardRequest {
    int variant = 1;  // 1 by account, 2 by item
    QDate from, to;
    QString vidbCode;   // the one chosen budget kind; empty when the chooser is not on one
    QStringList vidbs;  // the chooser's list of kinds
    QString vidbMark, vidbSign, vidbName;
    CardFilter::Group group = CardFilter::Group::All;
    QString groupCode;
    QString sch, kodmat, kodxr, kodmol;
    QString placeName, personName;
};

// Where the print goes and how the engine writes it.
struct CardOutput {
    QString templatesFolder, outputFolder;
    QDate workingDate;
    bool cellByCell = false;  // excel_fast
    QString cursorName;
};

// The card's table as the engine's cursor: date, kind, number, content, item code, item
// name, debit, debit sum, credit, credit sum, then the format line the engine drops.
bool writeCardCursor(db::Database& db, const QString& name, const CardMatSch& card);

// Fills "Карточка счета.xlt" with the texts and the table; the engine saves and shows it.
// False when the cursor could not be made or the engine wrote nothing.
bool printCardMatSch(db::Database& db, const CardMatSch& card, const std::vector<QString>& texts,
                     const CardOutput& out, QString* savedFile = nullptr);

class form_card_matsch {
public:
    static constexpr const char* kCaption = " Карточка по счету / материалу";
    static constexpr const char* kHeading = "Карточка";
    static constexpr const char* kTemplate = "Карточка счета.xlt";
    static constexpr const char* kStoredVariant = "varview_on_card_schmat";
    static constexpr const char* kNoAccount = "       Выберите счет !!!       ";
    static constexpr const char* kNoKinds =
        "Список видов бюджета пуст: не выбран ни один вид бюджета. Карточка не построена.";
    static constexpr const char* kAccountCaption = " Счета по ОС/Материалам";

    explicit form_card_matsch(shell::Session& session);

    // " по счету", " по материалу", each padded with blanks to 17 characters.
    static QStringList variantList();
    // The stored position (1 or 2); anything else opens on the first.
    int storedVariant();
    // Stores the position as soon as it changes.
    void setVariant(int variant);

    // The accounts the account picker lists besides the year and chart kind it keeps: the
    // first character "1" and the operation code "000".
    static db::SqlCondition accountCondition();
    // The item picker's condition: the items whose account begins with "105" until an
    // account is accepted, then with the chart's item account of it. Bound.
    db::SqlCondition itemPickerCondition(const QString& account) const;
    static bool personEnabled(const QString& place) { return !place.trimmed().isEmpty(); }

    enum class Result { Printed, NotImplemented, NoAccount, NoKinds, Failed };
    // "  Вывести": the variant by item, the empty account and a choice of budget kinds that
    // lists none refused with their messages (the caller puts the focus on the account after
    // NoAccount); then the card computed and printed.
    Result cmdGo(const CardRequest& request);
    // The file the last print saved.
    const QString& savedFile() const { return savedFile_; }
    // The card the last print computed.
    const std::optional<CardMatSch>& card() const { return card_; }

    // On closing the window.
    void close();

private:
    shell::Session& s_;
    QString savedFile_;
    std::optional<CardMatSch> card_;
};

}  // namespace vorn::materials

#pragma once

// The write-off acts and the issue statements of the journal's menu: the material lines that
// a document issues from a storage place, named and grouped as the forms print them, the
// commission of the organisation, and each form's slots and table blocks as values, so that
// what a form prints is computed without a workbook.

#include "output/print_frame.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace vorn::xlsx {
class Workbook;
}

namespace vorn::output {

// A material line that issues an item, with the item's attributes.
struct WriteOffLine {
    QString immat, kodmat, edizm;
    Quantity kolmat;
    Money summat;
    QString schd, schk;  // the budget kind, a blank, the account: "4 101 34 410"
    QDate datdok;
    QString numdok, numinv;
    QDate datvvod, datpost;
    Money cena;
    QString kodxr, kodmol, soder;
    QString statadm, stat, razdel, cstat, vrash;
    std::int64_t id_komu = 0;
    QDate datizg;
    QString zav_num, okof;
    QString model;  // read with the item for the second block of the vehicle act

    // The synthetic accounts: the first three digits after the budget kind.
    QString debitSynthetic() const { return schd.mid(2, 3); }
};

// The lines of the document, when it belongs to organisation `org`; an item without its
// attribute row gives no line.
std::vector<WriteOffLine> writeOffLines(db::Database& db, int org, std::int64_t counter);

// The issues that a print of the write-off acts takes: those of one document of the
// organisation (`counter`), whatever its date; or those of the organisation's documents dated
// from `from` to `to`, of any kind, whose operation's credit account begins with `account`
// (its first six characters) and whose budget kind is one of `kinds` (none listed: none). A
// place narrows both ways to its lines, and then a person to theirs.
struct WriteOffSelection {
    std::int64_t counter = 0;
    QDate from, to;
    QString account;
    QStringList kinds;
    QString kodxr, kodmol;  // empty: every place, every person
};
std::vector<WriteOffLine> writeOffLines(db::Database& db, int org, const WriteOffSelection& s);

struct NamedLine : WriteOffLine {
    QString imxr, immol, im_komu;
};
std::vector<NamedLine> namedLines(db::Database& db, int org,
                                  const std::vector<WriteOffLine>& lines);

struct GroupedLine {
    QString immat, kodmat, edizm;
    QDate datdok;
    QString numdok, numinv;
    QDate datvvod, datpost, datizg;
    QString zav_num;
    Money cena;
    QString kodxr, imxr, kodmol, immol;
    Money sumam, oststoim;
    QString schd_ost, schk_ost, schd_am, schk_am;
    Quantity kolmat;
    QString stat, razdel, cstat, vrash, statadm, okof;
    Money summat;
    QString model;
};
// Grouped by item, document, place, person, classification and the pair of accounts, in
// ascending order of these.
std::vector<GroupedLine> groupedLines(const std::vector<NamedLine>& lines);
// The lines of the acts and issue sheets of a month, grouped by item, document, dates,
// serial number, price, place and person and the article (the fifteen columns up to `immol`
// and `stat`), in ascending order of these. A line whose debit account begins with "401" adds
// its amount to the residual value when the price exceeds 1000 (3000 from `year` 2009 on),
// any other line to the depreciation; the accounts of each part are the greatest among its
// lines, empty when it has none. Fields outside these columns stay empty.
std::vector<GroupedLine> actGroupedLines(const std::vector<NamedLine>& lines, int year);

struct Commission {
    QString chairPost, chairName;
    std::array<QString, 8> post, name;  // members 1 to 8
    QString order;                      // the text of the appointing order
    QString orderNumber, orderDate;     // the order's number and date, as typed
};
// The organisation's parameters that hold the commission, in the order its editor stores
// them: the chairman's post and name, members 1 to 8 each post then name, the order's text,
// number and date; the default is what is shown while a key has no row.
struct CommissionKey {
    QString key;
    QString byDefault;
};
const std::vector<CommissionKey>& commissionKeys();
// The blank order form shown while the organisation has stored no order text.
QString blankOrder();
// The field of `c` that a key of commissionKeys() holds (0 first).
QString& commissionField(Commission& c, int key);
// Read from the organisation's parameters; the members' keys not yet stored are stored empty,
// the order shows its blank form until it is stored.
Commission commissionOf(shell::Session& session);
// ", position - name" for each named member of `from` to `to` (from 1).
QString membersText(const Commission& c, int from, int to);
// The members 1 to 5 without the first comma.
QString memberList(const Commission& c);
// The chairman line of the acts 0504143 and 0504230.
QString chairmanLine(const Commission& c);

// The form of menu code `code` (9, 11 to 17, 29, 31); nothing for another code.
std::optional<FormContent> writeOffForm(shell::Session& session, const JournalDocument& doc,
                                        const QString& code);
bool isWriteOffCode(const QString& code);

// The acts and issue sheets of a month: variant 4 the statement 0504210 (as code 11, shown
// unsaved), 7 and 8 the acts ОС-4(Б) and ОС-4а(Б) (15, 16), 9 the act ОС-4б (17), 11 the
// statement v3 (12), all into the forms above; 5 the act ОС-4 (its objects' nine columns), 6
// the act ОС-4а and 10 the feed issue sheet (the grouped lines whole, their columns by name)
// into templates of their own; nothing for another variant. The lines are grouped by
// actGroupedLines for the working year, the commission is the one given (variant 11 has the
// first line's classification in its place), `m_xls_numdok` names the act.
std::optional<FormContent> writeOffActForm(shell::Session& session, int variant,
                                           const std::vector<WriteOffLine>& lines,
                                           const Commission& panel, const QString& m_xls_numdok);
shell::ExcelResult printWriteOffActForm(shell::Session& session, int variant,
                                        const std::vector<WriteOffLine>& lines,
                                        const Commission& panel, const QString& m_xls_numdok);

// The debit or credit code of the issue statement 0504210.
QString issueCode(const WriteOffLine& l, bool debit, int sizeCstat);

// Sheet 2 of the issue statement 0504210: one row per recipient, one column per item. What the
// template lacks of it, as it is told ("лист 2"), when it cannot be laid out: nothing is filled.
QStringList fillRecipientTable(db::Database& db, xlsx::Workbook& wb,
                               const std::vector<NamedLine>& lines);

// Prints the form and shows it; the statement 0504210 is shown without being written to the
// output folder.
shell::ExcelResult printWriteOff(shell::Session& session, const JournalDocument& doc,
                                 const QString& code);

// What a print of the write-off acts and the issue statement v1 hands their filler: the
// organisation, the period, the place and person chosen, the act's number text and date (none
// when the act has no date), its lines, the commission, the head and the OKPO code.
struct WriteOffAct {
    QString m_xls_org, m_xls_glbuh, m_xls_ondate, m_xls_imxr, m_xls_immol, m_xls_numdok;
    QDate m_xls_datdok;
    std::vector<WriteOffLine> lines;
    Commission commission;
    QString rukfio, okpo;
};
using IssueStatement = WriteOffAct;

// The act's lines as the materials act prints them: summed by name, code, unit and the two
// accounts, in ascending order of these.
std::vector<WriteOffLine> actLines(const std::vector<WriteOffLine>& lines);
// "Комиссия в составе :   " and the chairman and members with a name: with their posts for
// the materials act (members 1 to 4), the names alone for the inventory act (members 1 to 3).
QString compositionLine(const Commission& c, bool withPosts);

// Variant 1 the materials act, 2 the inventory act, 3 the issue statement v1, 4 the statement
// v2 (nothing is filled: it is saved as it stands), through the templates' named cells. The
// names that the form fills and the template lacks, as they are told ("имя \"name_1\""); the
// workbook is not to be saved when there are any.
QStringList fillWriteOffAct(xlsx::Workbook& wb, int variant, const WriteOffAct& act);
QStringList fillIssueStatement(xlsx::Workbook& wb, const WriteOffAct& s);
// Registers prog_generate_aktspis, which fills the act handed to the print that runs.
void registerWriteOffActFiller();
// The template filled with `act` by prog_export_to_excel; the saved file, or nothing.
QString printWriteOffAct(const WriteOffAct& act, const QString& m_NameTemplateFile,
                         const QString& m_NameOutputFile);
// The statement v1 of the document, written under its name; the saved file.
QString printIssueStatement(shell::Session& session, const JournalDocument& doc);

}  // namespace vorn::output

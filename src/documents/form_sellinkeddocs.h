#pragma once

// form_sellinkeddocs: the organisation's documents of one kind in the month of the working
// date, several of which the user ticks; their numbers come back as one text joined by
// commas. The window is form_sellinkeddocs_ui.h.

#include "platform/db/database.h"
#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace vorn::shell {
struct PublicVars;
class cls_Date;
}  // namespace vorn::shell

namespace vorn::documents {

class form_sellinkeddocs {
public:
    // The kind, the numbers already chosen (joined by commas), the window's left and top.
    form_sellinkeddocs(db::Database& db, const shell::PublicVars& vars, shell::cls_Date& odate,
                       const QString& koddok, const QString& chosen, int left = 0, int top = 0);

    // One row of lstSelDocs: documents alike in date, number and content are one row.
    struct Row {
        QDate datdok;
        QString numdok;
        std::optional<Money> sum;  // none for a document without operations
        QString soder;
        bool ticked = false;
        // The four columns as the list shows them, each text column behind a blank.
        QString column(int i) const;
    };
    std::vector<Row> rows;
    QString caption;
    int left, top;

    // "Выбрать": the ticked numbers in list order; the dialog closes.
    void cmdOk();

    // What the caller reads: set only by "Выбрать". The text replaces the caller's.
    bool m_Flag_sld = false;
    QString m_stringLinkedDocs;

private:
    void load(db::Database& db, const shell::PublicVars& vars, const QDate& month,
              const QString& koddok);
    void preselect(const QString& chosen);
};

}  // namespace vorn::documents

#pragma once

// form_shablons: the form templates delivered with the program that a user fills by hand,
// listed for one variant (1: the Treasury appendices of 2009). Only the files present are
// listed, numbered from 1 without gaps. The plain half; the widget shows the list.

#include <QDate>
#include <QString>

#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::reference {

struct ShippedTemplate {
    int counter = 0;
    QString name;
    QString date;
    QString version;
    QString descript;
    QString path;
    QString filename;
};

class form_shablons {
public:
    // An empty variant or 1: the Treasury appendices; anything else: an empty list.
    explicit form_shablons(int variant = 1);

    int variant() const { return variant_; }
    // The note under the list belongs to the appendices.
    bool noteShown() const { return variant_ == 1; }
    const std::vector<ShippedTemplate>& rows() const { return rows_; }

    // " Запуск": a copy of the row's template, dated `date`, saved in the output folder and
    // shown; its tags are filled with nothing. A row outside the list does nothing.
    bool cmdRun(db::Database& db, const QDate& date, int row) const;

private:
    int variant_ = 1;
    std::vector<ShippedTemplate> rows_;
};

}  // namespace vorn::reference

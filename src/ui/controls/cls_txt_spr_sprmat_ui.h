#pragma once

// cls_txt_spr_sprmat: the item picker of the goods forms. A record lookup over the item
// directory shows the chosen item's code in its box and the item's name beside it.

#include "ui/controls/cls_text_ui.h"
#include "ui/controls/cls_txt_spr_ui.h"
#include "ui/controls/sprmat_item.h"

#include <QWidget>

namespace vorn::controls {

class cls_txt_spr_sprmat : public QWidget {
    Q_OBJECT
public:
    cls_txt_spr_sprmat(db::Database& db, const shell::PublicVars& vars,
                       shell::ParameterReader& parameters, shell::OrgRequisites& oorg,
                       RecordLookup& lookup, QWidget* parent = nullptr);

    cls_txt_spr* Cls_txt_spr1;
    ClickLabel* Label1;
    ClickLabel* Label2;

    QString get_value() const { return item_.get_value(); }
    void set_value(const QString& code);
    QString get_im() const { return item_.get_im(); }
    std::int64_t get_c_tab() { return item_.get_c_tab(); }
    std::optional<db::Value> get_field(const QString& column = {}) {
        return item_.get_field(column);
    }
    void set_enabled(bool enabled);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void show();

    SprMatItem item_;
};

}  // namespace vorn::controls

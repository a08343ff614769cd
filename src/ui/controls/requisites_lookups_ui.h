#pragma once

// m_bank_rec_select: the counterparty chooser of the Treasury forms, a read-only name line
// with a clear, an edit and a dictionary button. Hosts set its properties (state) and hook
// before Init.

#include "ui/controls/base_text_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/controls/requisites_lookups.h"

#include <QToolButton>

namespace vorn::controls {

class m_bank_rec_select : public QWidget {
    Q_OBJECT
    RequisitesLookups lookups_;  // before the state that reads through it

public:
    m_bank_rec_select(PickerContext& context, BankRecChooser::Dictionary dictionary,
                      QWidget* parent = nullptr);

    base_text* m_NameOrg;
    QToolButton* m_Clear;
    QToolButton* m_Edit;
    QToolButton* m_Slovar;

    BankRecChooser state;

    void Init();
    void m_set_org(const shell::XValue& key);
    std::int64_t m_get_org() const { return state.m_get_org(); }
    shell::XValue m_get_table_org(const shell::XValue& key, const shell::XValue& field,
                                  const shell::XValue& size) {
        return lookups_.m_get_table_org(key, field, size);
    }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void shown();
    void layOut();
};

}  // namespace vorn::controls

#pragma once

// m_kod_bk: one budget code of a Treasury document row with its type. An expenditure code is
// entered in five part fields that a subdivision pre-fills, an income code in the income
// picker, a source code in the same picker in its sources variant. The host learns of every
// change through m_event.

#include "platform/ui/ui.h"
#include "ui/controls/budget_code.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/place_pickers_ui.h"

#include <QComboBox>
#include <QLabel>

#include <functional>

namespace vorn::controls {

// A part field keeps the background its guard or check gave it, whatever the focus does; the
// whole text is selected when the focus comes.
class KbkPartBox : public CodeBox {
    Q_OBJECT
public:
    using CodeBox::CodeBox;
    void setBack(ColourNumber colour);
    ColourNumber back() const { return back_; }
    // F2: the list of all rows, where F1 gives the marked ones.
    std::function<void()> allRows;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paint();
    ColourNumber back_ = kPartIncomplete;
};

class m_kod_bk : public QWidget {
    Q_OBJECT
public:
    using Hook = std::function<bool(const QString& name, const shell::XValue& value)>;
    // A host that wants the events of the start-up too gives its hook here.
    m_kod_bk(PickerContext& context, QWidget* parent = nullptr, Hook hook = {});

    QLabel* m_Tip_KBK_L;
    QComboBox* m_Tip_KBK;
    QLabel* m_KOD_KBK_L;
    QLabel* m_Not_KBK_L;
    KbkPartBox* m_PPP;
    KbkPartBox* m_Razdel;
    KbkPartBox* m_C_Stat;
    KbkPartBox* m_Vid_R;
    KbkPartBox* m_Stat;
    QLabel* m_PPP_L;
    QLabel* m_Razdel_L;
    QLabel* m_C_Stat_L;
    QLabel* m_Vid_R_L;
    QLabel* m_Stat_L;
    cls_text_doh* m_KBK_D;
    cls_text_doh* m_KBK_I;
    cls_text_podr* m_Podr;

    // While true a failed part check also shows its message; only the part lists change it.
    bool m_StopVal = false;
    // The hook: every change of the type, the code or the subdivision, by name and value. Its
    // answer is not used; empty, nothing is told.
    Hook m_event;

    bool m_set_tip_kbk(const shell::XValue& type);
    shell::XValue m_get_tip_kbk(const shell::XValue& kind = {});
    bool m_set_kbk(const std::vector<shell::XValue>& args);
    QString m_get_kbk(const shell::XValue& mode = {});
    bool m_set_podrazdel(const shell::XValue& code);
    QString m_get_podrazdel() const { return m_Podr->get_value(); }

    // A part's list: the marked rows, or all of them.
    void openList(KbkPart part, bool allRows = false,
                  std::optional<std::pair<int, int>> offsets = std::nullopt);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    KbkPartBox* box(KbkPart part) const;
    int partWidth(KbkPart part) const;
    void raise(const QString& name, const shell::XValue& value = {});
    void typeChanged();
    // The length guard and the colour after a keystroke or a change made here.
    void guard(KbkPartBox& box, int width);
    void checkPart(KbkPart part);
    void fillFromSubdivision(const QString& code);
    void layOut();

    PickerContext& context_;
    BudgetCodeParts parts_;
};

}  // namespace vorn::controls

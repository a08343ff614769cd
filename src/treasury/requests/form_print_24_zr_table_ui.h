#pragma once

// The window of form_print_24_zr_table: the payer's half on the left, the recipient's on the
// right, each with its type list and the code area of the type; the line's purpose and note,
// "Скопировать из заявки", "Сохранить" and "Отменить".

#include "treasury/requests/form_print_24_zr_table.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vorn::controls {
class KbkPartBox;
class cls_text_doh;
}  // namespace vorn::controls

namespace vorn::treasury {

class RequestLineDialog : public QDialog {
    Q_OBJECT
public:
    using ExecDialog = std::function<int(QDialog&)>;
    RequestLineDialog(form_print_24_zr_table& form, shell::Session& session, ExecDialog execDialog,
                      QWidget* parent = nullptr);

    // One half's controls.
    struct Half {
        QComboBox* type;
        QWidget* expense;                            // the five parts
        std::array<controls::KbkPartBox*, 5> parts;  // chapter, section, article, kind, stat
        controls::cls_text_doh* income;
        controls::cls_text_doh* source;
        QLabel* hint;
        QLineEdit* addKlass;
    };
    Half payer{};
    Half recipient{};
    QLineEdit* m_PURPOSE_KBK;
    QLineEdit* m_NOTE_KBK;
    QPushButton* Command2;
    QPushButton* m_ButtonAdd;
    QPushButton* Command3;

    // While false a failed part check only turns its box red; a part list that closed turns
    // the messages on.
    bool m_StopVal = false;

    // A part's list: the marked rows, or all of them.
    void openList(Half& half, controls::KbkPart part, bool allRows);
    void save();

private:
    Half makeHalf(const QString& heading, QWidget* parent);
    void wire(Half& half);
    void showHalf(Half& half, const RequestCodeHalf& values);
    void takeHalf(const Half& half, RequestCodeHalf& values) const;
    void typeChanged(Half& half);
    void guard(controls::KbkPartBox& box, int width);
    void checkPart(Half& half, controls::KbkPart part);

    form_print_24_zr_table& form_;
    shell::Session& session_;
    ExecDialog execDialog_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
};

// The editor opened by the lines of a request: (posting key, line key, temporary mode, the
// request's purpose); G_Return: the posting key after a save, nothing otherwise.
std::optional<std::int64_t> openRequestLine(shell::Session& session, std::int64_t posting,
                                            std::int64_t line, bool tmpMode, const QString& purpose,
                                            QWidget* parent,
                                            const RequestLineDialog::ExecDialog& execDialog);

}  // namespace vorn::treasury

#pragma once

// The subdivision, storage place and responsible person pickers. A person is always the pair
// of a place and a person: the person picker offers the persons of the place in save_xr.

#include "ui/controls/cls_text_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/controls/place_pickers.h"

namespace vorn::controls {

// A subdivision of the organisation and working year; the code is completed to ten digits.
class cls_text_podr : public CodePicker {
    Q_OBJECT
public:
    cls_text_podr(PickerContext& context, bool fl_text_only = false, QWidget* parent = nullptr);

    using CodePicker::check_valid;
    // The default subdivision into the box, or an empty box when there is none.
    void set_default();
    int check() override;

signals:
    // After every check, with the code as the check left it: hosts copy the subdivision's
    // classification from here.
    void checked(const QString& code);

private:
    PlaceChecks checks_;
};

// A storage place of the organisation.
class cls_text_xr : public CodePicker {
    Q_OBJECT
public:
    cls_text_xr(PickerContext& context, QWidget* parent = nullptr);

    bool fl_empty_im_with_empty_kod = false;

    QString get_kod() const { return get_value().trimmed(); }
    void set_kod(const QString& code) { set_value(code); }
    QString get_im() { return CodePicker::get_im().trimmed(); }
    // The subdivision of the place (the box's when no code is given); empty when there is
    // none.
    QString get_kod_podrazd(std::optional<QString> place = std::nullopt);
    int check() override;

signals:
    void checked(const QString& code);

protected:
    void clear() override;

private:
    PickerContext& context_;
    PlaceChecks checks_;
};

// A materially responsible person of the place save_xr.
class cls_text_mol : public CodePicker {
    Q_OBJECT
public:
    cls_text_mol(PickerContext& context, QWidget* parent = nullptr);

    bool fl_empty_im_with_empty_kod = false;
    QString save_xr;

    QString get_kod() const { return get_value().trimmed(); }
    void set_kod(const QString& code) { set_value(code); }
    QString get_im() { return CodePicker::get_im().trimmed(); }
    int check() override;

protected:
    void clear() override;

private:
    void openPersons(std::optional<std::pair<int, int>> offsets);

    PickerContext& context_;
    PlaceChecks checks_;
};

// The calling order of the place and person pair: a new place clears the person, and the
// person is offered only while there is a place.
void pairPlaceAndPerson(cls_text_xr& place, cls_text_mol& person);

}  // namespace vorn::controls

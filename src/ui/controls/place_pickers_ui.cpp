/*
 * Joins the place checks to the code boxes: the constructors load a book into Cls_text1, and
 * check() passes the box's code to PlaceChecks and shows the answer. The place picker announces
 * its code through checked, which pairPlaceAndPerson uses to keep the person picker on the same
 * place. The person list reads a temporary cursor, so its opening is wrapped in making and
 * dropping that cursor.
 */
#include "ui/controls/place_pickers_ui.h"

#include "ui/controls/base_text_ui.h"

namespace vorn::controls {

cls_text_podr::cls_text_podr(PickerContext& context, bool textOnly, QWidget* parent)
    : CodePicker(context.parameters, context.lookup,
                 CodeCheck(context.db, context.vars, context.parameters), textOnly, parent),
      checks_(context.db, context.vars, context.parameters) {
    // The cast limits the assignment to the settings part of the box; its widgets and handlers
    // stay as they are.
    static_cast<CodeBook&>(*Cls_text1) = subdivisionBook(context.vars);
    setFoxMask(*Cls_text1->Base_text1, QStringLiteral("9999999999"));
    Cls_text1->Base_text1->setMaxLength(10);
    Cls_text1->Label1->setText(QStringLiteral("Подр:"));
    applyLayout(80);
}

// The padded code is written back before the result is shown and the signal sent, so a listener
// that reads the box sees the completed code. The signal is sent for a refused code too.
int cls_text_podr::check() {
    const auto got = checks_.subdivision(*Cls_text1, get_value());
    Cls_text1->Base_text1->setText(got.code);
    Cls_text1->show(got.shown);
    emit checked(got.code.trimmed());
    return got.shown.status;
}

void cls_text_podr::set_default() {
    set_value(checks_.defaultSubdivision(*Cls_text1));
}

cls_text_xr::cls_text_xr(PickerContext& context, QWidget* parent)
    : CodePicker(context.parameters, context.lookup,
                 CodeCheck(context.db, context.vars, context.parameters), false, parent),
      context_(context),
      checks_(context.db, context.vars, context.parameters) {
    static_cast<CodeBook&>(*Cls_text1) = placeBook();
    // The code is typed freely, but no longer than a place's code: the material lines would
    // store a longer one cut, as the code of another place.
    fitToColumn(*Cls_text1->Base_text1, u"mestxr", u"kod");
    refuseLongPastes(*Cls_text1->Base_text1);
    Cls_text1->Label1->setText(QStringLiteral("Склад:"));
    applyLayout(50);
}

int cls_text_xr::check() {
    Cls_text1->show(checks_.place(get_value(), fl_empty_im_with_empty_kod));
    emit checked(get_kod());
    return 1;
}

// Only an absent argument falls back to the box. A place given as an empty string gives an empty
// result, even when the box holds a code.
QString cls_text_xr::get_kod_podrazd(std::optional<QString> place) {
    const QString code = place.value_or(get_kod()).trimmed();
    if (code.isEmpty()) {
        return {};
    }
    return context_.org.Get_mestxr_param(code, QStringLiteral("podrazd")).text();
}

void cls_text_xr::clear() {
    Cls_text1->Base_text1->setFocus(Qt::OtherFocusReason);
    CodePicker::clear();
}

cls_text_mol::cls_text_mol(PickerContext& context, QWidget* parent)
    : CodePicker(context.parameters, context.lookup,
                 CodeCheck(context.db, context.vars, context.parameters), false, parent),
      context_(context),
      checks_(context.db, context.vars, context.parameters) {
    static_cast<CodeBook&>(*Cls_text1) = personBook();
    fitToColumn(*Cls_text1->Base_text1, u"mol", u"kodmol");  // as the place's code
    refuseLongPastes(*Cls_text1->Base_text1);
    Cls_text1->Label1->setText(QStringLiteral("М О Л:"));
    // Opening goes through openPersons because the book's cursor has to be made first. Both
    // handlers read save_xr when they run, so a place set later is respected.
    Cls_text1->Base_text1->lookup = [this](std::optional<std::pair<int, int>> offsets) {
        openPersons(offsets);
    };
    Cls_text1->prepareRequest = [this](LookupRequest& r) { r.m_tmp_xr = save_xr.trimmed(); };
    applyLayout(35);
}

int cls_text_mol::check() {
    Cls_text1->show(checks_.person(save_xr, get_value(), fl_empty_im_with_empty_kod));
    return 1;
}

void cls_text_mol::openPersons(std::optional<std::pair<int, int>> offsets) {
    // The list is rebuilt at each opening so that it always holds the place's persons now.
    if (checks_.preparePersons(save_xr)) {
        // The cursor must outlast the list that reads it, so it is dropped only after
        // standardOpening returns. The check below runs even when the cursor could not be made.
        Cls_text1->standardOpening(offsets);
        context_.db.dropCursor(kPersonCursor);
    }
    check();
}

void cls_text_mol::clear() {
    Cls_text1->Base_text1->setFocus(Qt::OtherFocusReason);
    CodePicker::clear();
}

// The handler holds references to both pickers; with person as the connection's context, Qt ends
// the connection when either is destroyed. As checked comes after every check, the comparison
// matters: checking place 12 again keeps the person, while changing to 13 clears it. save_xr is
// set before the person's code, so a check started by set_kod would already use the new place.
void pairPlaceAndPerson(cls_text_xr& place, cls_text_mol& person) {
    auto follow = [&place, &person](const QString& code) {
        if (person.save_xr != code) {
            person.save_xr = code;
            person.set_kod({});
        }
        person.set_enabled(!code.isEmpty());
    };
    QObject::connect(&place, &cls_text_xr::checked, &person, follow);
    // This first call brings the person picker into line with the code already in the place box,
    // before any signal arrives.
    follow(place.get_kod());
}

}  // namespace vorn::controls

/*
 * Copies the held settings, with the caption and columns of the call, into one lookup request and
 * works out where the window opens. The settings are only read, so one object can serve repeated
 * openings.
 */
#include "ui/controls/record_window_settings.h"

namespace vorn::controls {

RecordLookupRequest RecordWindowSettings::request(const QString& caption,
                                                  const SelectColumns& columns, int top,
                                                  int left) const {
    RecordLookupRequest r;
    RecordBook& b = r.book;
    b.save_caption = caption;
    b.array_cursor = toCells(columns);
    b.save_keyfield = save_keyfield;
    b.save_value = toKey(save_value);
    b.save_fieldim = save_fieldim;
    b.save_table = save_table;
    b.save_where = save_where;
    b.save_order = save_order;
    b.save_sql = {save_sql, save_sqlArgs};
    b.save_editformname = save_editformname;
    b.save_fielddef = save_fielddef;
    b.save_fielditog = save_fielditog;
    b.save_fieldsel = save_fieldsel;
    b.save_c_org = save_c_org;
    b.save_var1 = save_var1;
    b.save_var2 = save_var2;
    b.save_var3 = save_var3;
    b.save_reporttype = save_reporttype;
    b.save_sumcol = save_sumcol;
    // Either callback may have been emptied by the host; the point (0, 0) then stands in, since
    // calling an empty std::function throws.
    const QPoint at = pointer ? pointer() : QPoint();
    const QPoint base = origin ? origin() : QPoint();
    // With top 0, a pointer at y 40 and an origin at y 100, the window opens at 140; with top 25
    // it opens at 125.
    r.top = (top != 0 ? top : at.y()) + base.y();
    r.left = (left != 0 ? left : at.x()) + base.x();
    return r;
}

}  // namespace vorn::controls

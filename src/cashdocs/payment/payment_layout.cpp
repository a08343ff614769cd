/*
 * Draws the payment order by placing captions, rules and named values on a Builder and returning
 * its layout. From the amount in words down, each block's top is worked out from the one above, so
 * a changed step moves what follows, while heights repeated inside a block have to be changed
 * along with it. Values are given by name only: a name has to match a key that printValues fills,
 * letter for letter.
 */
#include "cashdocs/payment/payment_layout.h"

namespace vorn::cashdocs {

namespace {

// Each flag is a bit of its own, so a horizontal and a vertical one are joined with |.
constexpr int kLeft = 0x0001;
constexpr int kCenter = 0x0004;
constexpr int kTop = 0x0020;
constexpr int kVCenter = 0x0080;
constexpr int kBottom = 0x0040;

using Builder = report::form::Builder;

}  // namespace

report::form::Layout report_viddok_platpor() {
    Builder b;
    b.layout.name = QStringLiteral("report_viddok_platpor");
    b.layout.title = QStringLiteral("Платежное поручение");
    // The form runs from x = 15 to x = 195. Widths written as R minus something follow a change of
    // W; the plain 100 of the left half does not.
    const double L = 15, W = 180, R = L + W;

    // The bank's marks above the form and the form's code.
    b.hline(L, 22, 40);
    b.text(L, 22, 40, 4, "Поступ. в банк плат.", 7, kCenter | kTop);
    b.hline(L + 50, 22, 40);
    b.text(L + 50, 22, 40, 4, "Списано со сч. плат.", 7, kCenter | kTop);
    b.frame(R - 20, 14, 20, 7);
    b.text(R - 20, 14, 20, 7, "0401060", 9, kCenter | kVCenter);

    // Number, date, kind of payment and the payer's status.
    b.text(L, 30, 62, 7, "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ №", 10, kLeft | kVCenter, true);
    b.value(L + 62, 30, 15, 7, "m_PlatPor_ndp", 10);
    b.value(L + 78, 30, 28, 7, "m_PlatPor_ddp", 10, kCenter | kVCenter);
    b.hline(L + 78, 37, 28);
    b.text(L + 78, 37, 28, 4, "Дата", 7, kCenter | kTop);
    b.value(L + 112, 30, 30, 7, "m_PlatPor_vpl", 10, kCenter | kVCenter);
    b.hline(L + 112, 37, 30);
    b.text(L + 112, 37, 30, 4, "Вид платежа", 7, kCenter | kTop);
    b.value(R - 10, 30, 10, 7, "m_PlatPor_n101", 10, kCenter | kVCenter, true);

    // The amount in words.
    const double yw = 44;
    b.text(L, yw, 20, 12, "Сумма\nпрописью", 8, kLeft | kTop);
    b.value(L + 22, yw, W - 22, 12, "m_PlatPor_sumprop", 10, kLeft | kTop);
    b.hline(L, yw + 12, W);

    // The grid of the parties and their banks.
    const double c1 = L + 100, c2 = L + 115;  // the label column and the value column
    // The tops chain from here: y0 is 56, the payer's block of 22 puts yb at 78, two bank blocks
    // of 13 put yp at 91 and yr at 104, and the payee's block of 22 puts yf at 126.
    const double y0 = yw + 12;
    // Payer: INN, KPP, amount, name and account.
    b.text(L, y0, 8, 5, "ИНН", 8);
    b.value(L + 8, y0, 42, 5, "m_PlatPor_inn");
    b.text(L + 50, y0, 8, 5, "КПП", 8);
    b.value(L + 58, y0, 42, 5, "m_PlatPor_kpp");
    b.vline(L + 50, y0, 5);
    b.hline(L, y0 + 5, 100);
    b.text(c1, y0, 15, 5, "Сумма", 8);
    // The amount takes two rows of 5, which is why the payer's account starts at y0 + 10.
    b.value(c2, y0, R - c2, 10, "m_PlatPor_sumpl", 10, kLeft | kTop);
    b.value(L, y0 + 5, 100, 13, "m_PlatPor_org", 9, kLeft | kTop);
    b.text(L, y0 + 18, 100, 4, "Плательщик", 7, kLeft | kBottom);
    b.text(c1, y0 + 10, 15, 5, "Сч. №", 8);
    b.value(c2, y0 + 10, R - c2, 5, "m_PlatPor_nrs");
    const double yb = y0 + 22;
    b.hline(L, yb, W);
    // The payer's bank and the payee's: name, BIK and correspondent account.
    auto bank = [&](double y, const char* name, const char* caption, const char* bik,
                    const char* account) {
        // The name's 9 and the caption's 4 make the 13 that yp and yr add for each bank, so a new
        // height here needs the same change there.
        b.value(L, y, 100, 9, name, 9, kLeft | kTop);
        b.text(L, y + 9, 100, 4, caption, 7, kLeft | kBottom);
        b.text(c1, y, 15, 5, "БИК", 8);
        b.value(c2, y, R - c2, 5, bik);
        b.hline(c1, y + 5, 15);
        b.text(c1, y + 5, 15, 5, "Сч. №", 8);
        b.value(c2, y + 5, R - c2, 5, account);
    };
    bank(yb, "m_PlatPor_imbank", "Банк плательщика", "m_PlatPor_mfo", "m_PlatPor_knrs");
    const double yp = yb + 13;
    b.hline(L, yp, W);
    bank(yp, "m_PlatPor_imbankp", "Банк получателя", "m_PlatPor_mfop", "m_PlatPor_knrsp");
    const double yr = yp + 13;
    b.hline(L, yr, W);
    // The payee: INN, KPP, account, name, and the codes of the operation.
    b.text(L, yr, 8, 5, "ИНН", 8);
    b.value(L + 8, yr, 42, 5, "m_PlatPor_innp");
    b.text(L + 50, yr, 8, 5, "КПП", 8);
    b.value(L + 58, yr, 42, 5, "m_PlatPor_kppp");
    b.vline(L + 50, yr, 5);
    b.hline(L, yr + 5, 100);
    b.text(c1, yr, 15, 5, "Сч. №", 8);
    b.value(c2, yr, R - c2, 5, "m_PlatPor_nrsp");
    b.value(L, yr + 5, 100, 13, "m_PlatPor_orgp", 9, kLeft | kTop);
    b.text(L, yr + 18, 100, 4, "Получатель", 7, kLeft | kBottom);
    const double c3 = c2 + 20, c4 = c3 + 20;
    b.hline(c1, yr + 5, W - 100);
    b.text(c1, yr + 5, 15, 5, "Вид оп.", 8);
    b.value(c2, yr + 5, 20, 5, "m_PlatPor_vidpl");
    b.text(c3, yr + 5, 20, 5, "Срок плат.", 8);
    b.value(c4, yr + 5, R - c4, 5, "m_PlatPor_srok");
    // This caption and the one at yr + 15 beside the code have no value, so their boxes stay
    // blank.
    b.text(c1, yr + 10, 15, 5, "Наз. пл.", 8);
    b.text(c3, yr + 10, 20, 5, "Очер. плат.", 8);
    b.value(c4, yr + 10, R - c4, 5, "m_PlatPor_opl");
    b.text(c1, yr + 15, 15, 5, "Код", 8);
    b.value(c2, yr + 15, 20, 5, "m_PlatPor_uin", 7);
    b.text(c3, yr + 15, 20, 5, "Рез. поле", 8);
    b.vline(c1, y0, yr + 22 - y0);
    b.vline(c2, y0, yr + 22 - y0);
    // These two rules start one row lower than the others because the payee's account fills the
    // first row from c2 to R.
    b.vline(c3, yr + 5, 17);
    b.vline(c4, yr + 5, 17);
    const double yf = yr + 22;
    b.hline(L, yf, W);

    // Fields 104 to 110 of the budget payments.
    const struct {
        double w;
        const char* name;
    } fields[] = {{52, "m_PlatPor_n104"}, {30, "m_PlatPor_n105"}, {12, "m_PlatPor_n106"},
                  {30, "m_PlatPor_n107"}, {24, "m_PlatPor_n108"}, {22, "m_PlatPor_n109"},
                  {10, "m_PlatPor_n110"}};
    double x = L;
    // The widths add up to W: x moves to 67, 97, 109, 139, 163, 185 and finally 195, which is R,
    // so no rule follows the last field. Widening one field means narrowing another.
    for (const auto& f : fields) {
        b.value(x, yf, f.w, 6, f.name, 8, kCenter | kVCenter);
        x += f.w;
        if (x < R) {
            b.vline(x, yf, 6);
        }
    }
    b.hline(L, yf + 6, W);

    // The purpose, as typed, line breaks included.
    b.value(L, yf + 6, W, 20, "m_PlatPor_memprim", 9, kLeft | kTop);
    b.text(L, yf + 26, W, 4, "Назначение платежа", 7, kLeft | kBottom);
    b.hline(L, yf + 30, W);

    // Signatures and the bank's marks.
    const double ys = yf + 32;
    b.text(L + 50, ys, 50, 5, "Подписи", 8, kCenter | kVCenter);
    b.text(R - 60, ys, 60, 5, "Отметки банка", 8, kCenter | kVCenter);
    b.text(L, ys + 12, 20, 6, "М.П.", 8);
    b.hline(L + 40, ys + 14, 60);
    b.hline(L + 40, ys + 26, 60);
    b.frame(L, y0, W, yf - y0);
    return b.layout;
}

}  // namespace vorn::cashdocs

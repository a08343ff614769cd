/*
 * Describes a cash order as texts, values and lines placed in millimetres, and separately supplies
 * the values. The layout runs from top to bottom: the head and the table each return the height
 * where the next part starts, and cashOrderLayout carries that height down to the signatures.
 * Values are placed by name only, and the function from cashOrderValues later turns a name into
 * text. The two must therefore agree on the names, including the numbered ones of the table, and
 * should be given the same print.
 */
#include "cashdocs/cash/cash_layout.h"

#include <algorithm>

namespace vorn::cashdocs {

namespace {

// Single bits with the values of Qt's alignment flags. A horizontal and a vertical one are joined
// with |, as kCenter | kVCenter gives 0x0084.
constexpr int kLeft = 0x0001;
constexpr int kRight = 0x0002;
constexpr int kCenter = 0x0004;
constexpr int kTop = 0x0020;
constexpr int kVCenter = 0x0080;

constexpr double kRowMm = 5;

// Adds two composite lines to the report's builder. Neither returns a height, so the caller moves
// y on by itself.
struct Builder : report::form::Builder {
    // A labelled line: the caption, the value written on the line, and the hint under it.
    void field(double x, double y, double w, const char* caption, double captionW, const char* name,
               const char* hint = nullptr) {
        // The caption takes captionW and the value the rest: at x 15 with w 180 and captionW 22,
        // the value starts at 37 and is 158 wide. The hint hangs below the line, so a field needs
        // 5 mm without one and 8 mm with one.
        text(x, y, captionW, 5, caption, 8);
        value(x + captionW, y, w - captionW, 5, name, 9);
        hline(x + captionW, y + 5, w - captionW);
        if (hint) {
            text(x + captionW, y + 5, w - captionW, 3, hint, 6, kCenter | kTop);
        }
    }
    void signature(double x, double y, double w, const char* caption, const char* post,
                   const char* name) {
        // The caption column is wider when a post follows. With x 15 and w 180 the post starts at
        // 55, the signature at 91 and the name at 118, 77 wide. With a null post the signature
        // starts at 45 and the name at 72.
        const double cw = post ? 40 : 30;
        // Starts 2 mm higher and is 8 mm tall, which leaves a long caption room for two lines
        // beside the 5 mm values.
        text(x, y - 2, cw, 8, caption, 8, kLeft | kVCenter, true);
        double at = x + cw;
        if (post) {
            value(at, y, 34, 5, post, 8, kCenter | kVCenter);
            hline(at, y + 5, 34);
            text(at, y + 5, 34, 3, "должность", 6, kCenter | kTop);
            at += 36;
        }
        // Only a line and its hint: the signature is written by hand.
        hline(at, y + 5, 25);
        text(at, y + 5, 25, 3, "подпись", 6, kCenter | kTop);
        at += 27;
        // The name takes what is left up to x + w, so the right edge holds for either caption
        // width.
        value(at, y, x + w - at, 5, name, 8, kLeft | kVCenter);
        hline(at, y + 5, x + w - at);
        text(at, y + 5, x + w - at, 3, "расшифровка подписи", 6, kCenter | kTop);
    }
};

double R(double L, double W) {
    return L + W;
}

// The head of the form: its code, the organisation and the title with the number and date.
double head(Builder& b, double L, double W, bool receipt) {
    // The right-hand blocks are measured back from this edge. They take 50 mm, and the
    // organisation's lines on the left are W - 52 wide, which leaves a 2 mm gap.
    const double R = L + W;
    b.text(R - 90, 8, 90, 10,
           receipt ? "Унифицированная форма № КО-1\nУтверждена постановлением Госкомстата "
                     "России от 18.08.98 № 88"
                   : "Унифицированная форма № КО-2\nУтверждена постановлением Госкомстата "
                     "России от 18.08.98 № 88",
           6, kRight | kTop);
    b.frame(R - 22, 19, 22, 5);
    b.text(R - 22, 19, 22, 5, "Код", 7, kCenter | kVCenter);
    b.text(R - 50, 24, 28, 5, "Форма по ОКУД", 7, kRight | kVCenter);
    b.frame(R - 22, 24, 22, 5);
    b.text(R - 22, 24, 22, 5, receipt ? "0310001" : "0310002", 8, kCenter | kVCenter);
    b.text(R - 50, 29, 28, 5, "по ОКПО", 7, kRight | kVCenter);
    b.value(R - 22, 29, 22, 5, "m_PlatPor_okpo", 8, kCenter | kVCenter, true);
    b.value(L, 24, W - 52, 5, "m_PlatPor_naimorg", 9);
    b.hline(L, 29, W - 52);
    b.text(L, 29, W - 52, 3, "организация", 6, kCenter | kTop);
    b.value(L, 32, W - 52, 5, "m_PlatPor_strpodr", 9);
    b.hline(L, 37, W - 52);
    b.text(L, 37, W - 52, 3, "структурное подразделение", 6, kCenter | kTop);

    // The number and date boxes are 4 mm of heading and 7 mm of value, so they end at 54. The
    // title is level with the values, and the returned 57 leaves 3 mm before the table.
    const double y = 43;
    b.text(L, y + 4, W - 50, 7, receipt ? "ПРИХОДНЫЙ КАССОВЫЙ ОРДЕР" : "РАСХОДНЫЙ КАССОВЫЙ ОРДЕР",
           11, kLeft | kVCenter, true);
    b.text(R - 50, y, 25, 4, "Номер документа", 6, kCenter | kVCenter);
    b.text(R - 25, y, 25, 4, "Дата составления", 6, kCenter | kVCenter);
    b.frame(R - 50, y, 25, 4);
    b.frame(R - 25, y, 25, 4);
    b.value(R - 50, y + 4, 25, 7, "m_PlatPor_ndp", 10, kCenter | kVCenter, true);
    b.value(R - 25, y + 4, 25, 7, "m_PlatPor_ddp_str", 10, kCenter | kVCenter, true);
    return y + 14;
}

// The table of accounts: its heading and one line, or a line per operation; gives the
// height below it.
double table(Builder& b, double L, double y, double W, const LayoutPrint& print) {
    // The shares add up to 1, so the table fills W exactly; a change to one must be made up in
    // another. w, heads and names share the column index.
    const double w[] = {W * 0.19, W * 0.19, W * 0.12, W * 0.29, W * 0.21};
    const char* heads[] = {"Дебет", "Кредит", "Код статьи", "Код целевого назначения",
                           "Сумма, руб. коп."};
    double x = L;
    for (int c = 0; c < 5; ++c) {
        b.frame(x, y, w[c], 8);
        b.text(x, y, w[c], 8, heads[c], 7, kCenter | kVCenter);
        x += w[c];
    }
    y += 8;
    // Without several there is one line, whatever rows holds. With several and no rows only the
    // heading is drawn.
    const std::size_t lines = print.several ? print.rows.size() : 1;
    for (std::size_t r = 0; r < lines; ++r) {
        // Counted from one, as cashOrderValues expects: rows[0] is reached through "schd1".
        const QString n = QString::number(r + 1);
        const QString names[] = {
            print.several ? QStringLiteral("schd") + n : QStringLiteral("m_PlatPor_debet"),
            print.several ? QStringLiteral("schk") + n : QStringLiteral("m_PlatPor_kredit"),
            print.several ? QStringLiteral("stat") + n : QString(),
            print.several ? QStringLiteral("kod") + n : QStringLiteral("m_PlatPor_kodnaz"),
            print.several ? QStringLiteral("sumop") + n : QStringLiteral("m_PlatPor_sumpl")};
        x = L;
        for (int c = 0; c < 5; ++c) {
            // A single order has no name for the article column, so its cell is drawn as an empty
            // frame.
            if (names[c].isEmpty()) {
                b.frame(x, y, w[c], kRowMm);
            } else {
                // The purpose code is set in smaller type, and the sum is aligned to the right.
                b.value(x, y, w[c], kRowMm, names[c], c == 3 ? 7 : 8,
                        (c == 4 ? kRight : kCenter) | kVCenter, true);
            }
            x += w[c];
        }
        y += kRowMm;
    }
    return y;
}

// The receipt slip beside the receipt order: what the payer keeps.
void slip(Builder& b, double L, double W) {
    // Heights in the slip are fixed from the top of the page, so it stays in place however many
    // operations the table has. It mostly uses the same value names as the order, which keeps the
    // two in agreement.
    b.text(L, 8, W, 5, "организация", 6, kCenter | kTop);
    b.value(L, 13, W, 5, "m_PlatPor_naimorg", 8);
    b.hline(L, 18, W);
    b.text(L, 22, W, 6, "КВИТАНЦИЯ", 11, kCenter | kVCenter, true);
    b.text(L, 28, W, 5, "к приходному кассовому ордеру", 8, kCenter | kVCenter);
    b.text(L, 33, 8, 5, "№", 8);
    b.value(L + 8, 33, 25, 5, "m_PlatPor_ndp", 9);
    b.text(L + 35, 33, 8, 5, "от", 8);
    b.value(L + 43, 33, W - 43, 5, "m_PlatPor_ddp_str", 9);
    b.field(L, 41, W, "Принято от", 20, "m_PlatPor_give");
    b.field(L, 51, W, "Основание:", 20, "m_PlatPor_osnov");
    b.field(L, 61, W, "Сумма", 12, "m_PlatPor_sumpl_r", "цифрами");
    b.text(L, 71, 12, 5, "руб.", 8);
    b.value(L + 12, 71, 12, 5, "m_PlatPor_sumpl_k", 9, kCenter | kVCenter);
    b.text(L + 24, 71, 12, 5, "коп.", 8);
    // The words get 15 mm and start at the top, so a long amount can wrap before the line at 92.
    b.value(L, 77, W, 15, "m_PlatPor_sumprop2", 9, kLeft | kTop);
    b.hline(L, 92, W);
    b.text(L, 92, W, 3, "прописью", 6, kCenter | kTop);
    b.field(L, 97, W, "В том числе", 20, "m_PlatPor_vtomchisle");
    b.text(L, 107, 30, 5, "М. П. (штампа)", 8);
    b.text(L, 115, W, 5, "Главный бухгалтер", 8, kLeft | kVCenter, true);
    b.value(L, 120, W, 5, "m_PlatPor_glbuh", 8, kRight | kVCenter);
    b.hline(L, 125, W);
    b.text(L, 129, W, 5, "Кассир", 8, kLeft | kVCenter, true);
    b.value(L, 134, W, 5, "m_PlatPor_givekass", 8, kRight | kVCenter);
    b.hline(L, 139, W);
}

}  // namespace

report::form::Layout cashOrderLayout(CashKind kind, const LayoutPrint& print) {
    const bool receipt = kind == CashKind::Receipt;
    Builder b;
    // The kind and several together choose one of four report names; a receipt with several
    // operations is report_viddok_pko2.
    b.layout.name = receipt ? (print.several ? QStringLiteral("report_viddok_pko2")
                                             : QStringLiteral("report_viddok_pko"))
                            : (print.several ? QStringLiteral("report_viddok_rko2")
                                             : QStringLiteral("report_viddok_rko"));
    b.layout.title = receipt ? QStringLiteral("Приходный кассовый ордер")
                             : QStringLiteral("Расходный кассовый ордер");
    // The receipt order with its slip lies across the sheet, as the unified form does.
    b.layout.pageMm = receipt ? QSizeF(297, 210) : QSizeF(210, 297);
    // The disbursement order has 15 mm margins on a 210 mm sheet. The receipt starts at 12, to
    // leave room for the slip on its right.
    const double L = receipt ? 12 : 15;
    const double W = 180;
    // The head is drawn first and ends at 57. With one operation the table ends at 70 and the text
    // goes on from 74; each further operation moves it 5 mm down.
    double y = table(b, L, head(b, L, W, receipt), W, print) + 4;
    b.field(L, y, W, receipt ? "Принято от" : "Выдать", 22, "m_PlatPor_give",
            receipt ? nullptr : "фамилия, имя, отчество");
    y += 9;
    b.field(L, y, W, "Основание:", 22, "m_PlatPor_osnov");
    y += 8;
    b.text(L, y, 22, 5, "Сумма", 8);
    // Ten millimetres let the words wrap. The block ends at the right edge less 30, where the
    // caption for roubles begins.
    b.value(L + 22, y, W - 52, 10, "m_PlatPor_sumprop", 9, kLeft | kTop);
    b.hline(L + 22, y + 10, W - 52);
    b.text(L + 22, y + 10, W - 52, 3, "прописью", 6, kCenter | kTop);
    b.text(R(L, W) - 30, y + 5, 12, 5, "руб.", 8, kRight | kVCenter);
    // The receipt's own kopecks are empty when its words carry the amount whole.
    b.value(R(L, W) - 18, y + 5, 8, 5, receipt ? "m_PlatPor_sumpl_k_dop" : "m_PlatPor_sumpl_k", 9,
            kCenter | kVCenter);
    b.text(R(L, W) - 10, y + 5, 10, 5, "коп.", 8);
    y += 15;
    b.field(L, y, W, receipt ? "В том числе" : "По", 22,
            receipt ? "m_PlatPor_vtomchisle" : "m_PlatPor_po",
            receipt ? nullptr
                    : "наименование, номер, дата и место выдачи документа, удостоверяющего "
                      "личность получателя");
    y += 10;
    b.field(L, y, W, "Приложение", 22, "m_PlatPor_pril");
    y += 12;
    // Only the disbursement order carries the signature of the organisation's head.
    if (!receipt) {
        b.signature(L, y, W, "Руководитель организации", "m_PlatPor_dolg", "m_PlatPor_rukorg");
        y += 11;
    }
    b.signature(L, y, W, "Бухгалтер", "m_PlatPor_dolg_glbuh", "m_PlatPor_glbuh");
    y += 11;
    if (!receipt) {
        // The recipient's part repeats the amount in words and leaves the date blank, to be filled
        // in by hand.
        b.field(L, y, W, "Получил", 22, "m_PlatPor_sumprop", "сумма прописью");
        y += 11;
        b.text(L, y, 60, 5, "\"____\" ______________ 20___ г.", 8);
        b.text(L + W - 60, y, 25, 5, "Подпись", 8, kRight | kVCenter);
        b.hline(L + W - 33, y + 5, 33);
        y += 9;
    }
    b.signature(L, y, W, receipt ? "Получил кассир" : "Выдал кассир", nullptr,
                "m_PlatPor_givekass");
    y += 12;
    if (receipt) {
        // A frame of no width is a vertical line. The receipt ends at 192, the line stands at 198
        // and the slip starts at 204 with a width of 85.
        b.frame(L + W + 6, 6, 0, 198);
        slip(b, L + W + 12, 297 - (L + W + 12) - 8);
    }
    // Operations past what one sheet holds lengthen the page rather than fall off it.
    b.layout.pageMm.setHeight(std::max(b.layout.pageMm.height(), y + 8));
    // The height is final here. One operation needs 159 mm for a receipt and 190 for a
    // disbursement, so the sheet is kept. At 5 mm each, a receipt outgrows its 210 mm with the
    // 12th operation (214) and a disbursement its 297 mm with the 23rd (300).
    return b.layout;
}

report::form::Values cashOrderValues(const LayoutPrint& print) {
    // The print is captured by copy, so the returned function can be used after the caller's print
    // is gone.
    return [print](const QString& name) -> QString {
        // Named values come first and would win over a table name spelled the same.
        if (const auto it = print.named.find(name); it != print.named.end()) {
            return it->second;
        }
        static const QString kColumns[] = {QStringLiteral("sumop"), QStringLiteral("schd"),
                                           QStringLiteral("schk"), QStringLiteral("stat"),
                                           QStringLiteral("kod")};
        for (const QString& c : kColumns) {
            if (!name.startsWith(c)) {
                continue;
            }
            // The rest of the name must be a number within the rows: "kod12" gives rows[11], while
            // "kod", "kod0" or a number past the last row gives an empty string.
            bool ok = false;
            const int n = name.mid(c.size()).toInt(&ok);
            if (!ok || n < 1 || std::size_t(n) > print.rows.size()) {
                return QString();
            }
            const LayoutRow& r = print.rows[std::size_t(n - 1)];
            // The last branch stands for "kod", so a prefix added to kColumns needs its own branch
            // here or it would show that column.
            return c == u"sumop"  ? r.sumop.toString()
                   : c == u"schd" ? r.schd
                   : c == u"schk" ? r.schk
                   : c == u"stat" ? r.stat
                                  : r.kod;
        }
        // An unknown name gives an empty string and no error, so a misspelt name in the layout
        // prints as a blank.
        return QString();
    };
}

}  // namespace vorn::cashdocs

/*
 * Builds the whole menu as plain data, prints it as text and decides which entries may run. Small
 * helpers turn rows of literals into entries, and pads() builds the tree once and shares it. A
 * chosen entry goes through choose(), which checks the lock and then the needed names in the
 * registry, and on to run(), which opens the program with its arguments. isAvailable() and
 * unavailableReason() ask the registry anew at every call and keep no result. listing() reads the
 * same tree but needs neither the registry nor the lock.
 */
#include "shell/app/mainmenu.h"

namespace vorn::shell {

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The program's own name becomes the single need, so the bar is available once that name is
// registered. Arguments play no part in this: form_sch_kor with 1 and form_sch_kor with 2 become
// available together.
MenuBar bar(const char* text, const char* program, QVariantList args = {}) {
    MenuBar b;
    b.text = u(text);
    b.action = {u(program), std::move(args), {u(program)}};
    return b;
}

// Text and action stay empty, so code that walks the bars must test `separator` first: an action
// without needs would otherwise pass as available.
MenuBar sep() {
    MenuBar b;
    b.separator = true;
    return b;
}

// Give at least one bar. With an empty list hasPopup() is false, and the entry would count as an
// available bar with no program to run.
MenuBar popup(const char* text, std::vector<MenuBar> bars) {
    MenuBar b;
    b.text = u(text);
    b.popup = std::move(bars);
    return b;
}

// The table is an argument and not a need, so the availability of these bars depends on
// prog_browtable alone.
MenuBar browtable(const char* text, const char* table) {
    return bar(text, "prog_browtable", {u(table)});
}

// The small reference tables edited in the generic grid: no preselected value, code field,
// name field, no third field, table, no condition, no order, caption, editing allowed, the
// default editor, code mask, code length, blanks in the code kept, no name mask, name length.
MenuBar sprGrid(const char* text, const char* table, const char* caption, QVariant codeMask,
                int codeLength, int nameLength) {
    // The arguments go by position: an empty QVariant holds the place of a value not given, and
    // leaving one out would shift those after it. For the units of measure the last five are
    // "999", 3, false, null, 10.
    return bar(
        text, "form_spr_grid",
        {QVariant(), u("kod"), u("im"), QVariant(), u(table), QVariant(), QVariant(), u(caption),
         false, QVariant(), codeMask, codeLength, false, QVariant(), nameLength});
}

// The bars of pad 6 open one form, and `reg` alone tells them apart. It follows the number in the
// text, not the position, which separators shift: the bar numbered 6 passes 6 but stands seventh
// in its pad.
MenuBar rodPlata(const char* text, int reg) {
    return bar(text, "form_rod_plata_slovar", {reg});
}

// The order here is data: listing() takes its paths from it and the menu bar is drawn in it. The
// numbers inside the texts are typed by hand, so adding or moving a bar means renumbering the
// texts as well.
std::vector<MenuPad> build() {
    std::vector<MenuPad> p;
    // A pad is written in the member order of MenuPad: text, Alt digit, bars, action. The closing
    // {} is the empty action of a pad that has bars.
    p.push_back(
        {u("1  Справочники"),
         1,
         {bar("1 План счетов", "form_sch_kor", {1}),
          bar("2 Корреспонденция счетов", "form_sch_kor", {2}),
          bar("3 Аналитика", "form_analitika_new", {1}),
          bar("4 Банковские реквизиты", "form_bankrek", {1, -1}),
          bar("5 Виды финансового обеспечения (Виды бюджетов)", "form_vidbudb"),
          bar("6 Подразделения бюджетного учреждения", "form_sprpodrb"),
          bar("7 Типы документов", "form_viddokb"),
          popup("8 Классификаторы бюджетных кодов",
                {browtable(" - разделы и подразделы доходов бюджета", "tsp2n"),
                 browtable(" - разделы и подразделы расходов бюджета", "tsp1n"),
                 browtable(" - экономические статьи расходов бюджета", "tsp14"),
                 browtable(" - целевые статьи расходов бюджета", "tsp12"),
                 browtable(" - виды расходов бюджета", "tsp13"),
                 browtable(" - источники финансирования дефицита бюджета", "tsp15"),
                 browtable(" - бюджетные ведомства", "tsp11"),
                 sprGrid(" - дополнительная классификация (подвиды)", "table_stat_dop",
                         "дополнительная классификация (подвиды)", QVariant(), 20, 254),
                 browtable(" - классификатор дополнительных кодов", "tsp17"),
                 browtable(" - Таблица соответствия видов расходов и КОСГУ расходов", "pril5"),
                 browtable(" - Таблица соответствия разделов и видов расходов", "pril6"),
                 browtable(" - классификатор КОСГУ", "tspgs")}),
          bar("9 Справочник аналитики для ЭКР", "form_stat_analitika")},
         {}});
    // The arguments choose the variant of a shared form, and they need not match the number in the
    // text: the bar numbered 6 passes 5 to form_rf_slovar, the one numbered 7 passes 2. For
    // form_budb the bars on limits add true to the letter ("R", true), while the bars on
    // appropriations pass the letter alone and no false.
    p.push_back(
        {u("2  Операции"),
         2,
         {bar("1 За расчетную дату", "form_enterdoc_new"),
          bar("2 Сменить дату", "form_changedate"),
          bar("3 Остатки на счетах", "form_ostatb"),
          bar("4 Остатки по трансфертам", "form_ostat_transfert"),
          popup("5 Плановые назначения",
                {bar("  - по доходам", "form_budb", {u("D")}),
                 bar("  - ассигнования по расходам", "form_budb", {u("R")}),
                 bar("  - лимиты по расходам", "form_budb", {u("R"), true}),
                 bar("  - ассигнования по источникам", "form_budb", {u("I")}),
                 bar("  - лимиты по источникам", "form_budb", {u("I"), true}), sep(),
                 bar("  - Импорт Бюджетных Ассигнований", "form_budb_import"),
                 bar("  - Выгрузка справочников КБК в Орган ФК", "form_rf_filesave", {1, 9}), sep(),
                 bar("  - Формы бюджетной росписи (тест)", "form_print_documents", {1}),
                 bar("  - Формы кассового плана (тест)", "form_print_documents", {2})}),
          sep(),
          bar("6 Реестр Расходных расписаний", "form_rf_slovar", {5}),
          bar("7 Заявки на получение наличных средств", "form_rf_slovar", {2}),
          bar("8 Заявки на получение наличных средств (К)", "form_rf_slovar", {9}),
          bar("9 Уведомление об уточнении вида и принадлежности платежа", "form_rf_slovar", {6}),
          bar("10 Заявка на возврат", "form_rf_slovar", {7}),
          bar("11 Сведения о сметных назначениях...", "form_rf_slovar", {8}),
          sep(),
          bar("12.1 Импорт Расходных ПлП из УРМ", "form_import_krista_plp", {1}),
          bar("12.2 Импорт Расходных ЗкР из СУФД / ИИС", "form_import_krista_plp", {2}),
          bar("13 Импорт Доходов из УРМ/СУФД", "form_import_krista_doh"),
          sep(),
          bar("14 Доверенности", "form_doverennosti_all"),
          bar("15 Квитанции", "form_tickets"),
          sep(),
          popup("16 Договора",
                {bar("  - Договора / Муниципальные контракты", "oorg.ViewSpr",
                     {u("table_dogovors"), QVariant(), 100, 100}),
                 bar("  - Журнал регистрации бюджетных обязательств", "form_limiti"),
                 bar("  - Аналитическая ведомость по договорам", "form_dogovor_vedomost"),
                 bar("  - Импорт Договоров из Кристы", "form_import_krista_doc")})},
         {}});
    p.push_back(
        {u("3  Бухг. Док-ты"),
         3,
         {bar("  1  Журналы операций", "form_zurnals_new"),
          bar("  2  Книга - Главная", "form_glbook_new"),
          bar("  3  Ведомость операций за дату", "form_vedoper_dat"),
          bar("  4  Ведомость операций по счету", "form_vedoper_sch"),
          bar("  5  Аналитическая справка по счету", "form_vedoper_an"),
          bar("  6  Книги Бюджетные", "form_booksb_new"),
          popup("  7  Касса", {bar(" 1 Кассовая Книга и Журнал регистрации", "form_kassbook_new")}),
          bar("  8  Акты сверки", "form_aktsverki"),
          bar("10 Движение по счетам", "form_dvi_on_sch"),
          bar("11 Движение по аналитике", "form_dvi_on_an"),
          bar("12 Анализ счета", "form_analiz_sch")},
         {}});
    p.push_back({u("4  Отчеты"),
                 4,
                 {bar("1 Вызов программы генерирования отчетных форм", "form_call_vesko"),
                  bar("2 Сведения о движении денежных средств", "form_1mm_new"),
                  bar("3 Дополнительные формы", "form_add_ons"),
                  bar("4 Работа над Ошибками", "form_work_on_error"),
                  bar("5 Документация", "form_documentations", {1}),
                  bar("6 Журнал движения межбюджетных трансфертов", "form_5mm_transf")},
                 {}});
    p.push_back(
        {u("5  Материалы"),
         5,
         {bar("1   Места хранения и МОЛ", "form_analitika_new", {2}),
          sprGrid("2   Единицы измерения", "edizm", "единицы измерения", u("999"), 3, 10),
          bar("3   Справочник материалов", "form_materspr"),
          bar("4   Остатки инвентаризации на 1-е января", "form_ostatmat"),
          bar("5   Реестр движения материалов", "form_opermat"),
          bar("6   Внутренние перемещения материалов", "form_opermat_move"),
          bar("7   Оборотка по материальным запасам", "form_card_simpleobor_new"),
          bar("8   Оборотка по Основным средствам", "form_card_simpleobor_osn"),
          popup("9   Отчетность",
                {bar("1  Карточки по счету / материалу", "form_card_matsch"),
                 bar("2  Печать Актов о списании (материалов и ОС)", "form_akt_spis")}),
          sep(), bar("10  Меню-Раскладки", "form_menu"),
          bar("11  Меню-Требования", "form_menu_treb"), bar("12  Путевые листы", "form_roadsheets"),
          sep(), bar("13  Забаланс", "form_zabalans"), bar("14  Состав комиссии", "form_komissiya"),
          bar("15  Сведения о Муниципальных учреждениях", "prog_browselect",
              {u("table_razdel3mui")})},
         {}});
    p.push_back({u("6  Род. плата"),
                 6,
                 {rodPlata("  1 Личные карточки", 1), rodPlata("  2 Список групп", 2),
                  rodPlata("  3 График работы", 3), rodPlata("  4 Коэффициент оплаты", 4),
                  rodPlata("  5 Праздничные дни", 5), sep(), rodPlata("  6 Табель посещаемости", 6),
                  rodPlata("  7 Начисления", 7), rodPlata("  8 Оплаты", 8),
                  rodPlata("  9 Расчёты по родительской плате", 9),
                  rodPlata("10 История переводов детей", 10), rodPlata("11 Клиент-Банк", 11), sep(),
                  rodPlata("12 Корректировка", 12)},
                 {}});
    // This bar runs a launcher whose argument names the form to show. bar() lists just the
    // launcher as a need, so the form is added by hand; without it the bar would be enabled while
    // form_parameters is still unregistered.
    MenuBar settings = bar("3 Настройка системы", "prog_do_form", {u("form_parameters")});
    settings.action.needs << u("form_parameters");
    p.push_back(
        {u("7  Сервис"),
         7,
         {bar("1 Настройка организаций", "form_konfigb"), bar("2 Администрирование", "form_admin"),
          settings, bar("4 О программе", "form_about")},
         {}});
    // The one pad without bars. Its action is written out in full, with progr_exit as both program
    // and need, as bar() does it for a bar.
    p.push_back({u("8  Выход"), 8, {}, {u("progr_exit"), {}, {u("progr_exit")}}});
    return p;
}

QString quoted(const QString& text) {
    QString t = text;
    // Backslashes are doubled before quotes are escaped. In the other order the backslash put
    // before a quote would be doubled too, and a"b would come out as a\\"b instead of a\"b.
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// Arguments keep their types in the listing: a form told 1 and a form told "1" are told
// different things, and an argument not given is not an empty string.
QString argText(const QVariant& v) {
    if (!v.isValid()) {
        return QStringLiteral("null");
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QMetaType::QString:
            return quoted(v.toString());
        // The numeric types print alike, so 1 as an int and 1 as a long long give the same text.
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            return v.toString();
        default:
            // Other types are written with their type name around the value, so that a date, for
            // instance, can't be taken for a string.
            return QString::fromLatin1(v.typeName()) + QLatin1Char('(') + v.toString() +
                   QLatin1Char(')');
    }
}

// The bank details bar gives " -> form_bankrek(1, -1)"; an action without arguments keeps its
// empty parentheses.
QString actionText(const MenuAction& action) {
    QStringList args;
    for (const QVariant& v : action.args) {
        args << argText(v);
    }
    QString out = QStringLiteral(" -> ") + action.program + QLatin1Char('(') +
                  args.join(QStringLiteral(", ")) + QLatin1Char(')');
    // Most bars need only their own program; the others say so.
    if (action.needs != QStringList{action.program}) {
        // The full list is printed, the program included: the settings bar ends in " needs
        // prog_do_form, form_parameters".
        out += QStringLiteral(" needs ") + (action.needs.isEmpty()
                                                ? QStringLiteral("nothing")
                                                : action.needs.join(QStringLiteral(", ")));
    }
    return out;
}

// Appends to `out` and calls itself for popups. `prefix` is the path of the parent and `depth` the
// indent in steps of two spaces; the bars of a pad start at depth 1.
void listBars(QString& out, const QString& prefix, int depth, const std::vector<MenuBar>& bars) {
    for (size_t i = 0; i < bars.size(); ++i) {
        const MenuBar& b = bars[i];
        // Positions count from 1 and include separators, so a path can differ from the number in
        // the text: in pad 2 the bar numbered 6 has the path 2/7, because a separator stands at
        // 2/6.
        const QString path = prefix + QLatin1Char('/') + QString::number(i + 1);
        out += QString(depth * 2, QLatin1Char(' ')) + path;
        if (b.separator) {
            out += QStringLiteral(" separator\n");
            continue;
        }
        out += QLatin1Char(' ') + quoted(b.text);
        if (b.hasPopup()) {
            out += QStringLiteral(" popup\n");
            // The popup's own path becomes the prefix, so the first bar under 1/8 is 1/8/1,
            // indented by four spaces.
            listBars(out, path, depth + 1, b.popup);
        } else {
            out += actionText(b.action) + QLatin1Char('\n');
        }
    }
}

}  // namespace

// Both are kept as references, so the registry and the lock must outlive the menu.
MainMenu::MainMenu(const FormRegistry& registry, Blokirovka& lock)
    : registry_(registry), lock_(lock) {}

const std::vector<MenuPad>& MainMenu::pads() {
    // Built at the first call and never changed afterwards, so pointers to its pads and bars stay
    // valid until the program ends. The menu bar's handlers rely on that.
    static const std::vector<MenuPad> p = build();
    return p;
}

QString MainMenu::listing() {
    QString out;
    const auto& p = pads();
    for (size_t i = 0; i < p.size(); ++i) {
        const MenuPad& pad = p[i];
        out += QString::number(i + 1) + QLatin1Char(' ') + quoted(pad.text) +
               QStringLiteral(" Alt+") + QString::number(pad.digit);
        // A pad without bars shows its action on its own line, as in 8 "8  Выход" Alt+8 ->
        // progr_exit(). For such a pad listBars() then adds nothing.
        if (pad.bars.empty()) {
            out += actionText(pad.action);
        }
        out += QLatin1Char('\n');
        listBars(out, QString::number(i + 1), 1, pad.bars);
    }
    return out;
}

bool MainMenu::isAvailable(const MenuBar& bar) const {
    if (bar.separator) {
        return false;
    }
    // The search goes down through nested popups and stops at the first available bar. Separators
    // answer false, so they can't make a popup available by themselves.
    if (bar.hasPopup()) {
        for (const MenuBar& b : bar.popup) {
            if (isAvailable(b)) {
                return true;
            }
        }
        return false;
    }
    // All needs must be registered; an empty list passes.
    for (const QString& n : bar.action.needs) {
        if (!registry_.has(n)) {
            return false;
        }
    }
    return true;
}

// The early return leaves two cases: a popup without an available bar, and a bar with at least one
// missing need, so the list in the message is never empty.
QString MainMenu::unavailableReason(const MenuBar& bar) const {
    if (bar.separator || isAvailable(bar)) {
        return {};
    }
    if (bar.hasPopup()) {
        return QStringLiteral("Ни одна форма этого раздела ещё не построена");
    }
    QStringList missing;
    // Just the missing names are listed: with prog_do_form registered and form_parameters not, the
    // settings bar names form_parameters alone.
    for (const QString& n : bar.action.needs) {
        if (!registry_.has(n)) {
            missing << n;
        }
    }
    return QStringLiteral("Эта форма ещё не построена (%1)")
        .arg(missing.join(QStringLiteral(", ")));
}

// Checks neither the lock nor the needs; both choose() methods do that first. The result is the
// registry's own answer, so choose() can return false for an available bar too.
bool MainMenu::run(const MenuAction& action) const {
    return registry_.open(action.program, action.args);
}

bool MainMenu::choose(const MenuBar& bar) const {
    // Tested at the moment of choice, whatever state the drawn action shows. Popups are refused
    // here because their own action is empty, and separators because isAvailable() rejects them.
    if (lock_.locked() || bar.hasPopup() || !isAvailable(bar)) {
        return false;
    }
    return run(bar.action);
}

bool MainMenu::choose(const MenuPad& pad) const {
    if (lock_.locked() || !pad.bars.empty()) {
        return false;
    }
    // The needs are tested here again because isAvailable() takes bars only. The drawn pad is
    // enabled by the lock alone, so this loop is what refuses a pad whose program is not
    // registered.
    for (const QString& n : pad.action.needs) {
        if (!registry_.has(n)) {
            return false;
        }
    }
    return run(pad.action);
}

}  // namespace vorn::shell

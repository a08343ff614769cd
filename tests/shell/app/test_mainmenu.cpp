#include "shell/app/mainmenu.h"

#include <gtest/gtest.h>

#include <map>

using namespace vorn::shell;

namespace {

struct Expected {
    const char* path;  // pad / bar / bar of its popup, by position, separators counted
    const char* text;  // empty for a separator
    const char* program;
    const char* args;  // comma-separated; an empty place is a value not given
};

// Every bar of the menu as the users know it.
const Expected kBars[] = {
    {"1/1", "1 План счетов", "form_sch_kor", "1"},
    {"1/2", "2 Корреспонденция счетов", "form_sch_kor", "2"},
    {"1/3", "3 Аналитика", "form_analitika_new", "1"},
    {"1/4", "4 Банковские реквизиты", "form_bankrek", "1,-1"},
    {"1/5", "5 Виды финансового обеспечения (Виды бюджетов)", "form_vidbudb", ""},
    {"1/6", "6 Подразделения бюджетного учреждения", "form_sprpodrb", ""},
    {"1/7", "7 Типы документов", "form_viddokb", ""},
    {"1/8", "8 Классификаторы бюджетных кодов", "<popup>", ""},
    {"1/9", "9 Справочник аналитики для ЭКР", "form_stat_analitika", ""},
    {"1/8/1", " - разделы и подразделы доходов бюджета", "prog_browtable", "tsp2n"},
    {"1/8/2", " - разделы и подразделы расходов бюджета", "prog_browtable", "tsp1n"},
    {"1/8/3", " - экономические статьи расходов бюджета", "prog_browtable", "tsp14"},
    {"1/8/4", " - целевые статьи расходов бюджета", "prog_browtable", "tsp12"},
    {"1/8/5", " - виды расходов бюджета", "prog_browtable", "tsp13"},
    {"1/8/6", " - источники финансирования дефицита бюджета", "prog_browtable", "tsp15"},
    {"1/8/7", " - бюджетные ведомства", "prog_browtable", "tsp11"},
    {"1/8/8", " - дополнительная классификация (подвиды)", "form_spr_grid",
     ",kod,im,,table_stat_dop,,,дополнительная классификация (подвиды),true,,,20,true,,254"},
    {"1/8/9", " - классификатор дополнительных кодов", "prog_browtable", "tsp17"},
    {"1/8/10", " - Таблица соответствия видов расходов и КОСГУ расходов", "prog_browtable",
     "pril5"},
    {"1/8/11", " - Таблица соответствия разделов и видов расходов", "prog_browtable", "pril6"},
    {"1/8/12", " - классификатор КОСГУ", "prog_browtable", "tspgs"},
    {"2/1", "1 За расчетную дату", "form_enterdoc_new", ""},
    {"2/2", "2 Сменить дату", "form_changedate", ""},
    {"2/3", "3 Остатки на счетах", "form_ostatb", ""},
    {"2/4", "4 Остатки по трансфертам", "form_ostat_transfert", ""},
    {"2/5", "5 Плановые назначения", "<popup>", ""},
    {"2/7", "6 Реестр Расходных расписаний", "form_rf_slovar", "5"},
    {"2/8", "7 Заявки на получение наличных средств", "form_rf_slovar", "2"},
    {"2/9", "8 Заявки на получение наличных средств (К)", "form_rf_slovar", "9"},
    {"2/10", "9 Уведомление об уточнении вида и принадлежности платежа", "form_rf_slovar", "6"},
    {"2/11", "10 Заявка на возврат", "form_rf_slovar", "7"},
    {"2/12", "11 Сведения о сметных назначениях...", "form_rf_slovar", "8"},
    {"2/14", "12.1 Импорт Расходных ПлП из УРМ", "form_import_krista_plp", "1"},
    {"2/15", "12.2 Импорт Расходных ЗкР из СУФД / ИИС", "form_import_krista_plp", "2"},
    {"2/16", "13 Импорт Доходов из УРМ/СУФД", "form_import_krista_doh", ""},
    {"2/18", "14 Доверенности", "form_doverennosti_all", ""},
    {"2/19", "15 Квитанции", "form_tickets", ""},
    {"2/21", "16 Договора", "<popup>", ""},
    {"2/5/1", "  - по доходам", "form_budb", "D"},
    {"2/5/2", "  - ассигнования по расходам", "form_budb", "R"},
    {"2/5/3", "  - лимиты по расходам", "form_budb", "R,true"},
    {"2/5/4", "  - ассигнования по источникам", "form_budb", "I"},
    {"2/5/5", "  - лимиты по источникам", "form_budb", "I,true"},
    {"2/5/7", "  - Импорт Бюджетных Ассигнований", "form_budb_import", ""},
    {"2/5/8", "  - Выгрузка справочников КБК в Орган ФК", "form_rf_filesave", "1,9"},
    {"2/5/10", "  - Формы бюджетной росписи (тест)", "form_print_documents", "1"},
    {"2/5/11", "  - Формы кассового плана (тест)", "form_print_documents", "2"},
    {"2/21/1", "  - Договора / Муниципальные контракты", "oorg.ViewSpr", "table_dogovors,,100,100"},
    {"2/21/2", "  - Журнал регистрации бюджетных обязательств", "form_limiti", ""},
    {"2/21/3", "  - Аналитическая ведомость по договорам", "form_dogovor_vedomost", ""},
    {"2/21/4", "  - Импорт Договоров из Кристы", "form_import_krista_doc", ""},
    {"3/1", "  1  Журналы операций", "form_zurnals_new", ""},
    {"3/2", "  2  Книга - Главная", "form_glbook_new", ""},
    {"3/3", "  3  Ведомость операций за дату", "form_vedoper_dat", ""},
    {"3/4", "  4  Ведомость операций по счету", "form_vedoper_sch", ""},
    {"3/5", "  5  Аналитическая справка по счету", "form_vedoper_an", ""},
    {"3/6", "  6  Книги Бюджетные", "form_booksb_new", ""},
    {"3/7", "  7  Касса", "<popup>", ""},
    {"3/7/1", " 1 Кассовая Книга и Журнал регистрации", "form_kassbook_new", ""},
    {"3/8", "  8  Акты сверки", "form_aktsverki", ""},
    {"3/9", "10 Движение по счетам", "form_dvi_on_sch", ""},
    {"3/10", "11 Движение по аналитике", "form_dvi_on_an", ""},
    {"3/11", "12 Анализ счета", "form_analiz_sch", ""},
    {"4/1", "1 Вызов программы генерирования отчетных форм", "form_call_vesko", ""},
    {"4/2", "2 Сведения о движении денежных средств", "form_1mm_new", ""},
    {"4/3", "3 Дополнительные формы", "form_add_ons", ""},
    {"4/4", "4 Работа над Ошибками", "form_work_on_error", ""},
    {"4/5", "5 Документация", "form_documentations", "1"},
    {"4/6", "6 Журнал движения межбюджетных трансфертов", "form_5mm_transf", ""},
    {"5/1", "1   Места хранения и МОЛ", "form_analitika_new", "2"},
    {"5/2", "2   Единицы измерения", "form_spr_grid",
     ",kod,im,,edizm,,,единицы измерения,true,,999,3,true,,10"},
    {"5/3", "3   Справочник материалов", "form_materspr", ""},
    {"5/4", "4   Остатки инвентаризации на 1-е января", "form_ostatmat", ""},
    {"5/5", "5   Реестр движения материалов", "form_opermat", ""},
    {"5/6", "6   Внутренние перемещения материалов", "form_opermat_move", ""},
    {"5/7", "7   Оборотка по материальным запасам", "form_card_simpleobor_new", ""},
    {"5/8", "8   Оборотка по Основным средствам", "form_card_simpleobor_osn", ""},
    {"5/9", "9   Отчетность", "<popup>", ""},
    {"5/9/1", "1  Карточки по счету / материалу", "form_card_matsch", ""},
    {"5/9/2", "2  Печать Актов о списании (материалов и ОС)", "form_akt_spis", ""},
    {"5/11", "10  Меню-Раскладки", "form_menu", ""},
    {"5/12", "11  Меню-Требования", "form_menu_treb", ""},
    {"5/13", "12  Путевые листы", "form_roadsheets", ""},
    {"5/15", "13  Забаланс", "form_zabalans", ""},
    {"5/16", "14  Состав комиссии", "form_komissiya", ""},
    {"5/17", "15  Сведения о Муниципальных учреждениях", "prog_browselect", "table_razdel3mui"},
    {"6/1", "  1 Личные карточки", "form_rod_plata_slovar", "1"},
    {"6/2", "  2 Список групп", "form_rod_plata_slovar", "2"},
    {"6/3", "  3 График работы", "form_rod_plata_slovar", "3"},
    {"6/4", "  4 Коэффициент оплаты", "form_rod_plata_slovar", "4"},
    {"6/5", "  5 Праздничные дни", "form_rod_plata_slovar", "5"},
    {"6/7", "  6 Табель посещаемости", "form_rod_plata_slovar", "6"},
    {"6/8", "  7 Начисления", "form_rod_plata_slovar", "7"},
    {"6/9", "  8 Оплаты", "form_rod_plata_slovar", "8"},
    {"6/10", "  9 Расчёты по родительской плате", "form_rod_plata_slovar", "9"},
    {"6/11", "10 История переводов детей", "form_rod_plata_slovar", "10"},
    {"6/12", "11 Клиент-Банк", "form_rod_plata_slovar", "11"},
    {"6/14", "12 Корректировка", "form_rod_plata_slovar", "12"},
    {"7/1", "1 Настройка организаций", "form_konfigb", ""},
    {"7/2", "2 Администрирование", "form_admin", ""},
    {"7/3", "3 Настройка системы", "prog_do_form", "form_parameters"},
    {"7/4", "4 О программе", "form_about", ""},
    {"2/6", "", "", ""},
    {"2/13", "", "", ""},
    {"2/17", "", "", ""},
    {"2/20", "", "", ""},
    {"2/5/6", "", "", ""},
    {"2/5/9", "", "", ""},
    {"5/10", "", "", ""},
    {"5/14", "", "", ""},
    {"6/6", "", "", ""},
    {"6/13", "", "", ""},
};

QString argsText(const QVariantList& args) {
    QStringList out;
    for (const QVariant& v : args) {
        out << (v.isNull()                      ? QString()
                : v.typeId() == QMetaType::Bool ? (v.toBool() ? "true" : "false")
                                                : v.toString());
    }
    return out.join(',');
}

// The menu flattened: path -> bar.
std::map<QString, const MenuBar*> flatten() {
    std::map<QString, const MenuBar*> out;
    const auto& pads = MainMenu::pads();
    std::function<void(const QString&, const std::vector<MenuBar>&)> walk =
        [&](const QString& prefix, const std::vector<MenuBar>& bars) {
            for (size_t i = 0; i < bars.size(); ++i) {
                const QString path = prefix + "/" + QString::number(i + 1);
                out[path] = &bars[i];
                walk(path, bars[i].popup);
            }
        };
    for (size_t i = 0; i < pads.size(); ++i) {
        walk(QString::number(i + 1), pads[i].bars);
    }
    return out;
}

TEST(MainMenu, PadsInOrderWithTheirDigits) {
    const QStringList texts = {"1  Справочники", "2  Операции",   "3  Бухг. Док-ты", "4  Отчеты",
                               "5  Материалы",   "6  Род. плата", "7  Сервис",       "8  Выход"};
    const auto& pads = MainMenu::pads();
    ASSERT_EQ(pads.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pads[i].text, texts[i]);
        EXPECT_EQ(pads[i].digit, i + 1);
    }
    EXPECT_TRUE(pads[7].bars.empty());
    EXPECT_EQ(pads[7].action.program, "progr_exit");
}

TEST(MainMenu, EveryBarHasItsTextAndAction) {
    auto menu = flatten();
    std::map<QString, const Expected*> expected;
    for (const Expected& e : kBars) {
        expected[e.path] = &e;
    }
    for (const auto& [path, bar] : menu) {
        SCOPED_TRACE(path.toStdString());
        auto it = expected.find(path);
        ASSERT_NE(it, expected.end()) << "a bar the users do not know";
        const Expected& e = *it->second;
        if (QString(e.text).isEmpty()) {
            EXPECT_TRUE(bar->separator);
            continue;
        }
        EXPECT_FALSE(bar->separator);
        EXPECT_EQ(bar->text, QString(e.text));
        if (QString(e.program) == "<popup>") {
            EXPECT_TRUE(bar->hasPopup());
        } else {
            EXPECT_EQ(bar->action.program, QString(e.program));
            EXPECT_EQ(argsText(bar->action.args), QString(e.args));
        }
    }
    EXPECT_EQ(menu.size(), expected.size());
}

TEST(MainMenu, ABarOpensItsFormOnlyWhenBuiltAndTheMenuIsFree) {
    FormRegistry registry;
    Blokirovka lock;
    MainMenu menu(registry, lock);
    auto bars = flatten();
    const MenuBar& limits = *bars.at("2/5/3");
    const MenuBar& plan = *bars.at("2/5");
    EXPECT_FALSE(menu.isAvailable(limits));
    EXPECT_FALSE(menu.isAvailable(plan));
    EXPECT_TRUE(menu.unavailableReason(limits).contains("form_budb"));
    EXPECT_FALSE(menu.choose(limits));

    QList<QVariantList> opened;
    registry.add("form_budb", [&](const QVariantList& a) { opened << a; });
    EXPECT_TRUE(menu.isAvailable(limits));
    EXPECT_TRUE(menu.isAvailable(plan));
    EXPECT_TRUE(menu.unavailableReason(limits).isEmpty());
    EXPECT_FALSE(menu.isAvailable(*bars.at("2/5/6")));  // a separator

    lock.set(1);
    EXPECT_FALSE(menu.padsAvailable());
    EXPECT_FALSE(menu.choose(limits));
    EXPECT_FALSE(menu.choose(MainMenu::pads()[7]));
    lock.set(0);
    EXPECT_TRUE(menu.choose(limits));
    EXPECT_TRUE(menu.choose(*bars.at("2/5/2")));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QVariantList({"R", true}));
    EXPECT_EQ(opened[1], QVariantList({"R"}));
}

TEST(MainMenu, TheSettingsBarNeedsTheLauncherAndTheForm) {
    FormRegistry registry;
    Blokirovka lock;
    MainMenu menu(registry, lock);
    const MenuBar& settings = *flatten().at("7/3");
    registry.add("prog_do_form", [](const QVariantList&) {});
    EXPECT_FALSE(menu.isAvailable(settings));
    EXPECT_TRUE(menu.unavailableReason(settings).contains("form_parameters"));
    registry.add("form_parameters", [](const QVariantList&) {});
    EXPECT_TRUE(menu.isAvailable(settings));
}

}  // namespace

#pragma once

// A session of the program on a fixture database, working for organisation 5 in 2024, with
// the parameters of the reference windows as the first start seeds them, and the helpers
// that fill a book and read what a reference window shows.

#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"
#include "ui/grids/form_spr_grid.h"

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(", ").toStdString() << '}';
}
QT_END_NAMESPACE

namespace vorn::test {

// Types a text into a widget key by key, Cyrillic letters too (QTest::keyClicks knows only
// Latin-1).
inline void typeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class GridsTest : public ShellDatabase {
protected:
    using Values = std::vector<std::pair<QString, db::Value>>;

    void SetUp() override {
        ShellDatabase::SetUp();
        ASSERT_TRUE(session);
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        session->pub.m_size_cstat = 10;
        // Each test builds the books it shows: the delivered reference data goes.
        for (const char* table : {"schetab", "korschb", "zurnals", "tspgs", "tsp1n", "tsp13",
                                  "tsp14", "vidbudb", "viddokb"}) {
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        }
        for (const auto& [key, value] :
             {std::pair{"spr_grid_view", "1"}, std::pair{"chk_find_value", "0"},
              std::pair{"spr_entervarious", "1"}}) {
            session->oadm.SelectParameter(key, {}, {}, value);
        }
    }

    void add(const QString& table, const Values& values) {
        ASSERT_TRUE(db->insert(table, values)) << table.toStdString();
    }

    // The economic articles of 2024: two summary rows, one row dropped by an update, and a
    // row of another year.
    void economicArticles() {
        add("tsp14", {{"stat", "200"}, {"im", "Расходы"}, {"fl_itog", true}, {"fl_year", 2024}});
        add("tsp14", {{"stat", "210"},
                      {"im", "Оплата труда и начисления"},
                      {"fl_itog", true},
                      {"ret_urn", "vorn"},
                      {"fl_year", 2024}});
        add("tsp14",
            {{"stat", "211"}, {"im", "Заработная плата"}, {"ret_urn", "vorn"}, {"fl_year", 2024}});
        add("tsp14", {{"stat", "212"}, {"im", "Прочие выплаты"}, {"fl_year", 2024}});
        add("tsp14", {{"stat", "213"},
                      {"im", "Начисления на выплаты"},
                      {"ret_urn", "old"},
                      {"fl_year", 2024}});
        add("tsp14", {{"stat", "221"}, {"im", "Услуги связи"}, {"fl_year", 2024}});
        add("tsp14", {{"stat", "290"}, {"im", "Прочие расходы"}, {"fl_year", 2023}});
    }

    static grids::SprGridParams economicArticlesWindow(const QString& value = {}) {
        grids::SprGridParams p;
        p.lValue = value;
        p.lField1 = "stat";
        p.lField2 = "im";
        p.lField3 = "fl_itog";
        p.lTable = "tsp14";
        p.lCaption = " Статьи";
        p.lRet_urn = true;
        p.lYear = true;
        return p;
    }

    // The departments: codes with names that a find matches by any part.
    void departments() {
        add("tsp11", {{"ved", "401"}, {"im", "Бюджетные ведомства"}, {"fl_year", 2024}});
        add("tsp11", {{"ved", "402"}, {"im", "Управление образования"}, {"fl_year", 2024}});
        add("tsp11", {{"ved", "510"}, {"im", "Ведомство культуры"}, {"fl_year", 2024}});
        add("tsp11", {{"ved", "520"}, {"im", "Финансовое управление"}, {"fl_year", 2024}});
    }

    static grids::SprGridParams departmentsWindow(const QString& value = {}) {
        grids::SprGridParams p;
        p.lValue = value;
        p.lField1 = "ved";
        p.lField2 = "im";
        p.lTable = "tsp11";
        p.lRet_urn = true;
        p.lYear = true;
        return p;
    }

    static QStringList codes(const grids::form_spr_grid& form) {
        QStringList out;
        for (const auto& r : form.shownRows()) {
            out << r.kod;
        }
        return out;
    }
    static QString currentCode(const grids::form_spr_grid& form) {
        auto row = form.currentRow();
        return row ? row->kod : QStringLiteral("<none>");
    }
    QString one(const QString& sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->text() : QStringLiteral("<none>");
    }

    ScriptedAnswers answers;
};

}  // namespace vorn::test

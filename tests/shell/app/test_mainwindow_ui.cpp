/*
 * Builds the main window and checks that its title keeps the leading space and printed lines read
 * back unchanged.
 */
#include "shell/services/public_vars.h"
#include "shell/app/mainwindow_ui.h"

#include <QApplication>

#include <gtest/gtest.h>

TEST(MainWindow, CarriesTheProgramCaptionAndShowsPrintedLines) {
    vorn::shell::MainWindow w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" ВОРН.Бухгалтерский учет исполнения сметы"));
    w.printLines({"Error number: 1012"});
    EXPECT_EQ(w.printedLines(), QStringList({"Error number: 1012"}));
}

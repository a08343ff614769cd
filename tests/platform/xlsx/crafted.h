#pragma once

// Workbooks written from XML text, as another program (or an attacker) might write them.

#include "platform/xlsx/workbook.h"
#include "platform/xlsx/zip.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace vorn::test {

// A workbook of one sheet at `path` whose <sheetData> holds `rows` as written, and whose
// declared dimension is `dimension`.
inline void writeCraftedWorkbook(const QString& path, const QByteArray& rows,
                                 const QByteArray& dimension = "A1") {
    QString error;
    ASSERT_TRUE(xlsx::Workbook::create()->save(path, &error)) << error.toStdString();
    xlsx::ZipEntries parts;
    ASSERT_TRUE(xlsx::readZip(path, &parts, &error)) << error.toStdString();
    for (auto& [name, data] : parts) {
        if (name == QLatin1String("xl/worksheets/sheet1.xml")) {
            ASSERT_TRUE(data.contains("<sheetData/>") && data.contains("<dimension ref=\"A1\"/>"));
            data.replace("<sheetData/>", "<sheetData>" + rows + "</sheetData>");
            data.replace("<dimension ref=\"A1\"/>", "<dimension ref=\"" + dimension + "\"/>");
        }
    }
    ASSERT_TRUE(xlsx::writeZip(path, parts, &error)) << error.toStdString();
}

}  // namespace vorn::test

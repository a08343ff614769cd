#pragma once

// The windows of the reference books' tests saved for looking at, when VORN_SCREENSHOTS names
// a folder; nothing otherwise.

#include <QString>
#include <QTest>
#include <QWidget>

namespace vorn::test {

inline void shoot(QWidget& w, const char* name) {
    const QString folder = qEnvironmentVariable("VORN_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QTest::qWait(200);
        w.grab().save(folder + "/" + name);
    }
}

}  // namespace vorn::test

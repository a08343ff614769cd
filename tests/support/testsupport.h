#pragma once

#include "platform/db/database.h"
#include "platform/ui/scriptedui.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vorn::test {

// A temporary program folder, installed as the program folder for the test's lifetime.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// A fresh database in a temporary data folder, with a short lock wait.
std::unique_ptr<db::Database> freshDatabase(const QString& folder, int busyTimeoutMs = 2000);

// The scripted answerer, installed for the test: an unexpected message fails the test, and
// so does an answer left unused at the end.
class ScriptedAnswers : public ui::ScriptedUi {
public:
    ScriptedAnswers();
    ~ScriptedAnswers() override;

private:
    ui::Ui* previous_;
};

// Reads a whole file; empty when it does not exist.
QByteArray readFile(const QString& path);

// What another reader of workbooks (tests/support/check_xlsx.py) finds wrong with a saved
// workbook; empty when nothing, or when python3 is missing.
QString otherReaderFaults(const QString& path);

}  // namespace vorn::test

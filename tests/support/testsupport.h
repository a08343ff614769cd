#pragma once

#include "platform/db/database.h"
#include "platform/ui/scriptedui.h"

#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

#include <QTemporaryDir>
#include <vector>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vorn::test {

// A temporary program folder, installed as the program folder for the test's lifetime.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    // The pictures delivered with the program (grafic/ as the build lays it out), copied
    // in, for the windows to show them.
    bool deliverPictures() const;

private:
    QTemporaryDir dir_;
};

// A fresh database in a temporary data folder, with a short lock wait.
std::unique_ptr<db::Database> freshDatabase(const QString& folder, int busyTimeoutMs = 2000);

// How the engine would run a statement, one line per step as EXPLAIN QUERY PLAN words it
// ("SCAN o USING COVERING INDEX operab_schd"); empty when the statement is refused.
QStringList queryPlan(db::Database& db, const QString& sql, const db::Args& args = {});

// The scripted answerer, installed for the test: an unexpected message fails the test, and
// so does an answer left unused at the end.
class ScriptedAnswers : public ui::ScriptedUi {
public:
    ScriptedAnswers();
    ~ScriptedAnswers() override;

    // Told of each message as it is shown, before it is answered: what another workstation
    // does while a question is open, or what holds while a message is on the screen.
    std::function<void(const QString& text)> onMessage;
    int messageBox(const QString& text, int flags, const QString& caption) override;

private:
    ui::Ui* previous_;
};

// The scripted answerer that also notes, at each message, whether the database holds a
// transaction open: a message on the screen must not keep the other workstations from writing.
class TransactionWatchingAnswers : public ScriptedAnswers {
public:
    explicit TransactionWatchingAnswers(db::Database& db) : db_(db) {}
    int messageBox(const QString& text, int flags, const QString& caption) override {
        heldAtMessage.push_back(db_.inTransaction());
        return ScriptedAnswers::messageBox(text, flags, caption);
    }
    std::vector<bool> heldAtMessage;

private:
    db::Database& db_;
};

// A pair of accounts in its year, unless the year has it already (the delivered data brings
// many): a pair is one row in its year. False when the row could not be written.
bool ensurePair(db::Database& db, int year, const QString& schd, const QString& schk);

// Reads a whole file; empty when it does not exist.
QByteArray readFile(const QString& path);
// Writes a whole file, making its folder; false when it cannot.
bool writeFile(const QString& path, const QByteArray& bytes);
// Compares a listing byte for byte with its golden file, named relative to tests/golden/.
// Empty when they agree; otherwise the lines that differ, and the actual listing is left at
// the same relative path under golden-actual/ in the build folder for review.
// VORN_UPDATE_GOLDEN=1 writes the golden file anew from the listing instead.
std::string goldenDiff(const QString& relativePath, const QByteArray& actual);
// Every file under a folder with its bytes, and every folder (as "<dir>"), by relative path:
// two folders are equal file for file when their trees are.
std::map<QString, QByteArray> folderTree(const QString& folder);

// What another program made of our file. A program that is missing, does not start or does
// not finish in time gives no verdict: the check did not happen, and must not count as passed.
struct OtherProgram {
    enum class Verdict { Accepted, Refused, NoVerdict };
    Verdict verdict = Verdict::NoVerdict;
    // What it printed; for NoVerdict, why there is none.
    QString text;
};
// Runs `program` (a name looked up on the path, or a path) with `arguments`, waiting at most
// `timeoutMs`; exit code 0 is acceptance.
OtherProgram runOtherProgram(const QString& program, const QStringList& arguments, int timeoutMs,
                             const QString& workingFolder = {});

// Another reader of workbooks (tests/support/check_xlsx.py) reads a saved workbook: what it
// finds wrong fails the test; when it gives no verdict the test is skipped, saying why (the
// checks around it still run, and their failures still count).
void expectOtherReaderAccepts(const QString& path);

// LibreOffice with its default settings (a profile of its own under `profile`, so that a
// user's running instance is not involved) converts `file` into `outDir` by `filter`
// ("xlsx", "pdf", "csv:Text - txt - csv (StarCalc):44,34,76"). The converted file has the
// input's base name and the filter's extension.
OtherProgram convertWithOffice(const QString& file, const QString& filter, const QString& outDir,
                               const QString& profile);

// A workbook as it comes out of a printer: LibreOffice lays it out on its pages (the page
// setup, the fonts and the row heights of the file) into a PDF beside it in `outDir`, and
// pdftotext (poppler-utils) reads the text of each page in its reading order. No verdict, and
// no pages, when either program is missing.
struct PrintedWord {
    QString text;
    QRectF box;  // in points from the page's top left
};
struct PrintedPages {
    OtherProgram run;
    QStringList pages;
    QString pdf;                                  // the file LibreOffice wrote
    std::vector<QSizeF> sizes;                    // of each page, in points
    std::vector<std::vector<PrintedWord>> words;  // of each page
    // What the printer would not show as the form means it: a word that runs past its
    // page's edge, or one drawn over another (a text cut at its cell's border still stands
    // in the file, clipped, where it runs into the next cell).
    QStringList misplacedWords() const;
};
PrintedPages printedPages(const QString& file, const QString& outDir, const QString& profile);
// A copy of a file a test made, under golden-actual/ of the build folder, for a person to look
// at (a print's PDF, say).
void keepForReview(const QString& file, const QString& relativePath);

// The rows of a CSV that LibreOffice wrote: fields split at commas outside quotes, a quoted
// field keeping its commas, doubled quotes and line breaks; an empty line is a row of one
// empty field.
std::vector<QStringList> officeCsvRows(const QString& text);

// Presses Enter, of the main keys and of the keypad, in each box of the window, named by its
// object name or given itself (the first text box inside it, else the widget itself: a list);
// returns the buttons of the window that were clicked ("cmdSave clicked") and the class names
// of the windows that opened meanwhile, which are closed.
QStringList pressEnterInBoxes(QWidget& window, const QStringList& boxes);
QStringList pressEnterInWidgets(QWidget& window, const std::vector<QWidget*>& boxes);

// A soft limit on the size of the files this process writes, as a full disk would stop it: a
// write past it fails instead of ending the process. Lifted by lift() or at the end of scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() { lift(); }
    void lift() {
        if (on_) {
            setrlimit(RLIMIT_FSIZE, &before_);
            std::signal(SIGXFSZ, SIG_DFL);
            on_ = false;
        }
    }

private:
    rlimit before_{};
    bool on_ = true;
};

}  // namespace vorn::test

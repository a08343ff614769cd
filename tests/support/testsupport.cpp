/*
 * Puts a temporary folder and a scripted answerer in place of the program's own for one test, and
 * checks what the program made against golden files or other programs. The fixtures change
 * process-wide settings in their constructors and undo them in their destructors, so their scope
 * decides what the tested code sees. Checks by other programs go through runOtherProgram, whose
 * verdict and text are handed up through convertWithOffice to printedPages, and misplacedWords
 * then works on the word boxes collected there. The golden comparison reads and writes through
 * readFile and writeFile.
 */
#include "support/testsupport.h"

#include "platform/paths.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace vorn::test {

ProgramFolder::ProgramFolder() {
    paths::setProgramFolder(dir_.path());
}

// Runs before dir_ is destroyed, so the setting is cleared while the folder still exists. It
// clears the setting and does not put back an earlier folder: keep one ProgramFolder alive at a
// time.
ProgramFolder::~ProgramFolder() {
    paths::setProgramFolder({});
}

// Stops at the first file that cannot be copied. A source folder that is missing gives false
// before the loop starts.
bool ProgramFolder::deliverPictures() const {
    const QString from = QDir(QStringLiteral(TEMPLATES_DIR "/../grafic")).absolutePath();
    bool copied = QFileInfo(from).isDir();
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (copied && it.hasNext()) {
        const QString source = it.next();
        const QString target =
            file(QStringLiteral("grafic/") + QDir(from).relativeFilePath(source));
        // QFile::copy refuses to overwrite, so a picture already in place counts as delivered and
        // a second call succeeds.
        copied = QDir().mkpath(QFileInfo(target).path()) &&
                 (QFileInfo::exists(target) || QFile::copy(source, target));
    }
    return copied;
}

// EXPECT_TRUE records the failure but does not leave the function, so a caller gets a null pointer
// when the database did not open.
std::unique_ptr<db::Database> freshDatabase(const QString& folder, int busyTimeoutMs) {
    db::OpenOptions o;
    o.busyTimeoutMs = busyTimeoutMs;
    db::DbError e;
    auto db = db::Database::open(folder, o, &e);
    EXPECT_TRUE(db) << e.message.toStdString();
    return db;
}

QStringList queryPlan(db::Database& db, const QString& sql, const db::Args& args) {
    QStringList steps;
    if (auto plan = db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, args)) {
        for (auto r : *plan) {
            steps << r["detail"].text();
        }
    }
    return steps;
}

ScriptedAnswers::ScriptedAnswers() {
    onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    // Kept for the destructor to put back. Answerers that live at the same time must therefore end
    // in the reverse order of their making.
    previous_ = ui::install(this);
}

ScriptedAnswers::~ScriptedAnswers() {
    ui::install(previous_);
    EXPECT_TRUE(finished()) << "unused answers: " << pending().join("; ").toStdString();
}

// The hook runs to its end before the base class answers, so what it changes is in place when the
// asking code goes on.
int ScriptedAnswers::messageBox(const QString& text, int flags, const QString& caption) {
    if (onMessage) {
        // A copy: the hook may put itself aside while it runs.
        const auto hook = onMessage;
        hook(text);
    }
    return ScriptedUi::messageBox(text, flags, caption);
}

// Test and insert are one statement. The values are bound twice, first for the new row and then
// for the NOT EXISTS; a pair that is already there inserts no row, which is still success.
bool ensurePair(db::Database& db, int year, const QString& schd, const QString& schk) {
    return db.exec(
        u"INSERT INTO korschb (fl_year, schd, schk) SELECT ?, ?, ? WHERE NOT EXISTS (SELECT 1 "
        u"FROM korschb WHERE fl_year = ? AND schd = ? AND schk = ?)",
        {year, schd, schk, year, schd, schk});
}

// A file that cannot be opened and one of zero length look the same to the caller.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The timeout counts for the start and again for the run, so a call can take about twice as long,
// plus up to 5 s after a kill.
OtherProgram runOtherProgram(const QString& program, const QStringList& arguments, int timeoutMs,
                             const QString& workingFolder) {
    using Verdict = OtherProgram::Verdict;
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        return {Verdict::NoVerdict, program + " is not installed"};
    }
    QProcess p;
    p.setWorkingDirectory(workingFolder);
    // The arguments go to the program as a list without a shell, so paths with spaces need no
    // quoting.
    p.start(found, arguments);
    if (!p.waitForStarted(timeoutMs)) {
        return {Verdict::NoVerdict, program + " did not start: " + p.errorString()};
    }
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        // Waits for the killed process to end, so that p is not destroyed while it still runs.
        p.waitForFinished(5000);
        return {Verdict::NoVerdict,
                program + QStringLiteral(" did not finish within %1 s").arg(timeoutMs / 1000.0)};
    }
    // Standard output comes first and the error output after it, whatever order they were printed
    // in.
    QString text = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    if (p.exitStatus() != QProcess::NormalExit) {
        // A reader that our file makes crash has found a fault of its own kind.
        return {Verdict::Refused, program + " crashed: " + text};
    }
    return {p.exitCode() == 0 ? Verdict::Accepted : Verdict::Refused, text};
}

void expectOtherReaderAccepts(const QString& path) {
    const OtherProgram r =
        runOtherProgram(QStringLiteral("python3"),
                        {QStringLiteral(GOLDEN_DIR "/../support/check_xlsx.py"), path}, 60000);
    if (r.verdict == OtherProgram::Verdict::NoVerdict) {
        // GTEST_SKIP returns from this function only; the calling test goes on.
        GTEST_SKIP() << "the other reader did not check " << path.toStdString() << ": "
                     << r.text.toStdString();
    }
    EXPECT_EQ(r.verdict, OtherProgram::Verdict::Accepted)
        << path.toStdString() << ": " << r.text.toStdString();
}

OtherProgram convertWithOffice(const QString& file, const QString& filter, const QString& outDir,
                               const QString& profile) {
    // When neither name is found, runOtherProgram gets "libreoffice" and reports it as not
    // installed, so no separate check is needed here.
    const QString office =
        QStandardPaths::findExecutable("soffice").isEmpty() ? "libreoffice" : "soffice";
    OtherProgram r = runOtherProgram(office,
                                     {"-env:UserInstallation=file://" + profile, "--headless",
                                      "--convert-to", filter, "--outdir", outDir, file},
                                     180000, outDir);
    if (r.verdict == OtherProgram::Verdict::NoVerdict) {
        r.text += QStringLiteral(" (Debian: libreoffice-calc-nogui)");
    }
    return r;
}

// Each stage overwrites run, so it tells of the last program that was started. If the listing of
// the words fails, pdf and pages are filled already while sizes and words stay empty; look at run
// before using them.
PrintedPages printedPages(const QString& file, const QString& outDir, const QString& profile) {
    PrintedPages r;
    r.run = convertWithOffice(file, QStringLiteral("pdf"), outDir, profile);
    if (r.run.verdict != OtherProgram::Verdict::Accepted) {
        return r;
    }
    // Only the last suffix is cut: "a.b.xlsx" is looked for as "a.b.pdf".
    const QString pdf = QDir(outDir).filePath(QFileInfo(file).completeBaseName() + ".pdf");
    const QString text = QDir(outDir).filePath(QFileInfo(file).completeBaseName() + ".txt");
    r.run = runOtherProgram(QStringLiteral("pdftotext"), {pdf, text}, 60000);
    if (r.run.verdict == OtherProgram::Verdict::NoVerdict) {
        r.run.text += QStringLiteral(" (Debian: poppler-utils)");
        return r;
    }
    if (r.run.verdict != OtherProgram::Verdict::Accepted) {
        return r;
    }
    r.pdf = pdf;
    // Every page ends with a form feed, the last one too.
    r.pages = QString::fromUtf8(readFile(text)).split(u'\f');
    // "A\fB\f" splits into "A", "B" and an empty rest, which is dropped. Just one entry goes, so a
    // blank last page, which has its own form feed, stays.
    if (!r.pages.isEmpty() && r.pages.back().trimmed().isEmpty()) {
        r.pages.removeLast();
    }
    // The words with their places, as an XHTML listing of pages and words.
    const QString boxes = QDir(outDir).filePath(QFileInfo(file).completeBaseName() + ".html");
    r.run = runOtherProgram(QStringLiteral("pdftotext"), {"-bbox", pdf, boxes}, 60000);
    if (r.run.verdict != OtherProgram::Verdict::Accepted) {
        return r;
    }
    // One expression for both tags keeps them in document order, so a word belongs to the page tag
    // met last. Groups 1 and 2 are the page's size, 3 to 6 the word's corners and 7 its text.
    static const QRegularExpression tag(QStringLiteral(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.-]+)\" "
        "yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>"));
    const QString listing = QString::fromUtf8(readFile(boxes));
    for (auto it = tag.globalMatch(listing); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            // sizes and words grow together, one entry per page; misplacedWords indexes both with
            // the same number.
            r.sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
            r.words.emplace_back();
        } else if (!r.words.empty()) {
            const double x0 = m.captured(3).toDouble(), y0 = m.captured(4).toDouble();
            QString word = m.captured(7);
            // The ampersand comes last: "&amp;lt;" stands for the text "&lt;", and replacing it
            // first would turn that into "<".
            word.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            r.words.back().push_back(
                {word, QRectF(QPointF(x0, y0),
                              QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))});
        }
    }
    return r;
}

void keepForReview(const QString& file, const QString& relativePath) {
    const QString copy = QStringLiteral(GOLDEN_ACTUAL_DIR "/") + relativePath;
    QDir().mkpath(QFileInfo(copy).absolutePath());
    // QFile::copy does not replace an existing file, so the copy of an earlier run has to go
    // first.
    QFile::remove(copy);
    QFile::copy(file, copy);
}

// Compares each pair of words on a page once, so the work grows with the square of the words on
// it.
QStringList PrintedPages::misplacedWords() const {
    QStringList out;
    for (std::size_t p = 0; p < words.size(); ++p) {
        const QRectF page(QPointF(0, 0), sizes[p]);
        const auto& ws = words[p];
        for (std::size_t i = 0; i < ws.size(); ++i) {
            if (!page.contains(ws[i].box)) {
                out << QStringLiteral("page %1: \"%2\" past the edge").arg(p + 1).arg(ws[i].text);
            }
            for (std::size_t j = i + 1; j < ws.size(); ++j) {
                // Boxes of neighbouring words touch; a word over another covers a good part
                // of it.
                const QRectF both = ws[i].box.intersected(ws[j].box);
                // Measured against the smaller box, so that a short word over a long one is found.
                // With boxes of 40 x 10 and 10 x 10 that share 4 x 10, the 40 shared exceeds 0.3 *
                // 100 = 30, though it is a tenth of the larger box.
                const double smaller = std::min(ws[i].box.width() * ws[i].box.height(),
                                                ws[j].box.width() * ws[j].box.height());
                if (!both.isEmpty() && both.width() * both.height() > 0.3 * smaller) {
                    // Both words go in with one arg call, so a word that itself contains "%3" is
                    // not taken for a place to fill.
                    out << QStringLiteral("page %1: \"%2\" over \"%3\"")
                               .arg(p + 1)
                               .arg(ws[i].text, ws[j].text);
                }
            }
        }
    }
    return out;
}

// A folder that cannot be made shows as a failed open, and a short write gives false too.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

std::string goldenDiff(const QString& relativePath, const QByteArray& actual) {
    const QString golden = QStringLiteral(GOLDEN_DIR "/") + relativePath;
    const QString review = QStringLiteral(GOLDEN_ACTUAL_DIR "/") + relativePath;
    // After an update the golden file is still read back and compared below, so the same path
    // reports the result.
    if (qEnvironmentVariableIntValue("VORN_UPDATE_GOLDEN") == 1 && !writeFile(golden, actual)) {
        return "cannot write " + golden.toStdString();
    }
    const QByteArray expected = readFile(golden);
    if (expected == actual) {
        QFile::remove(review);  // a listing left from an earlier failure would mislead
        return {};
    }
    // Only the lines that differ, so that a changed entry reads at once.
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    std::string diff;
    for (qsizetype i = 0; i < std::max(want.size(), got.size()) && diff.size() < 2000; ++i) {
        const QByteArray w = i < want.size() ? want[i] : "<end>";
        const QByteArray g = i < got.size() ? got[i] : "<end>";
        if (w != g) {
            diff += "line " + std::to_string(i + 1) + ": " + g.toStdString() +
                    "  (listed: " + w.toStdString() + ")\n";
        }
    }
    diff += writeFile(review, actual) ? "the actual listing is in " + review.toStdString()
                                      : "cannot write " + review.toStdString();
    return diff + "; VORN_UPDATE_GOLDEN=1 writes " + golden.toStdString() + " anew";
}

std::map<QString, QByteArray> folderTree(const QString& folder) {
    std::map<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        // The map sorts by relative path, so the order in which the file system lists entries does
        // not matter.
        out[QDir(folder).relativeFilePath(p)] =
            QFileInfo(p).isDir() ? QByteArray("<dir>") : readFile(p);
    }
    return out;
}

// Reads character by character with one state, inside or outside quotes. The line a,"b,""c"""
// gives the two fields a and b,"c".
std::vector<QStringList> officeCsvRows(const QString& text) {
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                // Steps over the second quote of a doubled pair, which would otherwise end the
                // field.
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n') {
            row << field;
            field.clear();
            rows.push_back(row);
            row.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    // The last line may lack its line break. After a final line break both are empty and no extra
    // row is added.
    if (!field.isEmpty() || !row.isEmpty()) {
        row << field;
        rows.push_back(row);
    }
    return rows;
}

QStringList pressEnterInBoxes(QWidget& window, const QStringList& boxes) {
    std::vector<QWidget*> found;
    for (const QString& name : boxes) {
        QWidget* box = window.findChild<QWidget*>(name);
        // A name that is not found fails the test, but the remaining boxes are still tried.
        if (!box) {
            ADD_FAILURE() << "no box " << name.toStdString();
            continue;
        }
        found.push_back(box);
    }
    return pressEnterInWidgets(window, found);
}

QStringList pressEnterInWidgets(QWidget& window, const std::vector<QWidget*>& boxes) {
    QStringList opened;
    QTimer watch;
    // A modal window opened by a key press keeps keyClick from returning. The timer still fires in
    // that window's own event loop, notes the window and closes it; windows stacked on each other
    // go one per tick.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w != &window) {
            opened << QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
    });
    watch.start(50);
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        // With watch as the context, the connections end when this function returns, so a later
        // click does not reach the dead list.
        QObject::connect(b, &QPushButton::clicked, &watch, [&opened, b] {
            opened << (b->objectName().isEmpty() ? b->text() : b->objectName()) +
                          QStringLiteral(" clicked");
        });
    }
    for (QWidget* box : boxes) {
        // A box that is a line edit is used as it is. Otherwise the first line edit inside it gets
        // the keys, as in an editable combo box, or the box itself if it has none.
        if (QLineEdit* inside =
                qobject_cast<QLineEdit*>(box) ? nullptr : box->findChild<QLineEdit*>()) {
            box = inside;
        }
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    }
    return opened;
}

}  // namespace vorn::test

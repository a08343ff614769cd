/*
 * Turns the XML descriptions in the add-ons folder into two lists in memory, and runs or deletes
 * the entry that currentModule or currentFunction points at. Init takes the menu lock and fills
 * the lists through readDescription; Destroy empties them and gives the lock back, with open_
 * keeping that to once per Init. A module is run from its own file, while a function's text is
 * read again from its description and written to a temporary file first; both end in
 * AddOnScript::runFile. The caller sets the current index before asking for a run.
 */
#include "admin/addons/form_add_ons.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui/ui.h"
#include "platform/xml/xml_reader.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>

namespace vorn::admin::addons {
namespace {

const QString kConfirm = QStringLiteral(" Подтверждение");

QString cut(const QString& s, int width) {
    return s.left(width);
}

}  // namespace

form_add_ons::form_add_ons(shell::Session& session, shell::Blokirovka& menuLock)
    : session_(session), menuLock_(menuLock) {}

// Covers an owner that goes away without calling Destroy; after an earlier Destroy, or without an
// Init, it does nothing.
form_add_ons::~form_add_ons() {
    Destroy();
}

QString form_add_ons::folder() const {
    return paths::local(QStringLiteral("add-ons"));
}

// Also empty after a run that could not write its file, since run_func drops the previous one
// first.
QString form_add_ons::programFile() const {
    return program_ ? program_->fileName() : QString();
}

void form_add_ons::error(int number, const QString& message) {
    showError(session_, ScriptError{number, message});
}

// Null means the description is to be passed over: both callers simply return, because the one
// case worth a message has been told here.
std::unique_ptr<xml::Document> form_add_ons::loadDescription(const QString& path) {
    // A file over the reader's limit is told; one that only fails to load is no description
    // and is passed over without a word.
    QString why;
    auto doc = xml::Document::load(path, &why, {kMaxDescriptionBytes});
    if (!doc && QFileInfo(path).size() > kMaxDescriptionBytes) {
        error(kErrorRefused, why);
    }
    return doc;
}

void form_add_ons::Init() {
    menuLock_.set(1);
    open_ = true;
    moduls_.clear();
    functions_.clear();
    // The counters live outside the loop so that the numbering runs on from one description to the
    // next.
    int modules = 0;
    int functions = 0;
    // A missing folder holds no add-ons. The listing is taken in name order, as the file
    // systems the program folder was made for return it, so that the numbers stay the same.
    const QDir dir(folder());
    if (dir.exists()) {
        for (const QString& name :
             dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase)) {
            if (name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)) {
                readDescription(name, &modules, &functions);
            }
        }
    }
    currentModule = moduls_.empty() ? -1 : 0;
    currentFunction = functions_.empty() ? -1 : 0;
}

// The name of the first child of Data decides how the whole file is read, so one file describes
// either modules or a single function. An error ends the reading of this file only: modules
// already added stay in the list, and Init goes on to the next file.
void form_add_ons::readDescription(const QString& fileName, int* modules, int* functions) {
    const QString path = QDir(folder()).filePath(fileName);
    const auto doc = loadDescription(path);
    if (!doc) {
        return;
    }
    const xml::Element root = doc->root();
    if (root.name() != QLatin1String("Data")) {
        return;
    }
    const std::vector<xml::Element> kids = root.children();
    if (kids.empty()) {
        error(kErrorNoNode,
              QStringLiteral("в файле \"%1\" у элемента \"Data\" нет ни одного элемента")
                  .arg(fileName));
        return;
    }
    // The third attribute of each of the first `count` child elements of `e`; false after the
    // message when one is missing.
    const auto values = [&](const xml::Element& e, int count, QStringList* out) {
        const std::vector<xml::Element> children = e.children();
        for (int k = 0; k < count; ++k) {
            if (std::size_t(k) >= children.size()) {
                error(kErrorNoNode, QStringLiteral("в файле \"%1\" у элемента \"%2\" нет %3-го "
                                                   "вложенного элемента")
                                        .arg(fileName, e.name())
                                        .arg(k + 1));
                return false;
            }
            // Attributes are counted from 0, so 2 is the third. Their names are not looked at,
            // which makes their order in the description binding.
            const auto a = children[std::size_t(k)].attributeAt(2);
            if (!a) {
                error(kErrorNoNode,
                      QStringLiteral("в файле \"%1\" у элемента \"%2\" нет третьего атрибута")
                          .arg(fileName, children[std::size_t(k)].name()));
                return false;
            }
            *out << *a;
        }
        return true;
    };
    if (kids.front().name() == QLatin1String("Module")) {
        for (const xml::Element& m : kids) {
            const auto file = m.attributeAt(0);
            if (!file) {
                error(kErrorNoNode, QStringLiteral("в файле \"%1\" у элемента \"%2\" нет атрибутов")
                                        .arg(fileName, m.name()));
                return;
            }
            // The number is taken before the row is known to be good, so a module that fails still
            // uses one up.
            const int number = ++*modules;
            QStringList v;
            if (!values(m, 4, &v)) {
                return;
            }
            // The leading blank counts towards the width: a name cut to 40 keeps at most 39
            // characters of the file's name. v is in the order of the description, with the folder
            // first, whereas the row has it last.
            moduls_.push_back({number, cut(u' ' + *file, 40), cut(v[1], 10), cut(u' ' + v[2], 10),
                               cut(u' ' + v[3], 254), cut(v[0], 40)});
        }
        return;
    }
    if (kids.front().name() == QLatin1String("Function")) {
        // A function that is not listed uses up its number as well: of three descriptions whose
        // second does not say "true", the rows are numbered 1 and 3.
        const int number = ++*functions;
        QStringList v;
        if (!values(kids.front(), 5, &v)) {
            return;
        }
        // Blanks after the word are forgiven; blanks before it or capitals are not.
        if (text::rightTrimmed(v[4]) == QLatin1String("true")) {
            // The row's name is that of the description file, in lower case, and not a name from
            // inside it. run_func and cmdDelete2 find the file again by it, ignoring case.
            functions_.push_back({number, cut(fileName.toLower(), 40), cut(v[1], 10),
                                  cut(u' ' + v[2], 10), cut(u' ' + v[3], 254), cut(v[0], 40)});
        }
    }
}

void form_add_ons::run_app() {
    if (currentModule < 0 || std::size_t(currentModule) >= moduls_.size()) {
        return;
    }
    const AddOnRow& row = moduls_[std::size_t(currentModule)];
    // The folder and the name are joined as they stand, so the folder has to bring its own closing
    // separator: "mod\" and " calc.js" give "mod\calc.js".
    const QString path = paths::local(row.path.trimmed() + row.name.trimmed());
    if (auto e = AddOnScript(session_).runFile(path)) {
        showError(session_, *e);
    }
}

void form_add_ons::run_func() {
    if (currentFunction < 0 || std::size_t(currentFunction) >= functions_.size()) {
        return;
    }
    const QString name = functions_[std::size_t(currentFunction)].name.trimmed();
    const QString path = paths::findIgnoringCase(folder(), name);
    if (name.isEmpty() || path.isEmpty()) {
        return;
    }
    // The description is loaded anew for each run, so a change made to its Code after Init takes
    // effect without reopening the window.
    const auto doc = loadDescription(path);
    if (!doc) {
        return;
    }
    const xml::Element root = doc->root();
    const std::vector<xml::Element> kids = root.children();
    if (root.name() != QLatin1String("Data") || kids.size() < 2 ||
        kids[1].name() != QLatin1String("Code")) {
        return;
    }
    const QByteArray text = kids[1].text().toUtf8();
    // A program file of this run, under a name no other workstation of the program folder
    // gives: each run of a function replaces this run's file and no other.
    program_.reset();
    const QString tmp = QDir(folder()).filePath(QStringLiteral("tmp"));
    QDir().mkpath(tmp);
    auto file = std::make_unique<QTemporaryFile>(
        QDir(tmp).filePath(QStringLiteral("tmp_function_XXXXXX.js")));
    // Writes are buffered, so a full disk may show only at the flush. On failure the local object
    // goes out of scope and takes its file with it.
    if (!file->open() || file->write(text) != text.size() || !file->flush()) {
        session_.ui().waitWindow(QStringLiteral("Cannot open or create output file"));
        error(kErrorProgramFile,
              QStringLiteral("программный файл функции \"%1\" не записан в "
                             "\"%2\": %3")
                  .arg(name, QDir::toNativeSeparators(tmp), file->errorString()));
        return;
    }
    // Closing leaves the file on the disk under its name; it is removed only with the object,
    // which is why program_ keeps it until the next run or Destroy.
    file->close();
    program_ = std::move(file);
    if (auto e = AddOnScript(session_).runFile(program_->fileName())) {
        showError(session_, *e);
    }
}

void form_add_ons::cmdDelete2() {
    if (currentFunction < 0 || std::size_t(currentFunction) >= functions_.size()) {
        return;
    }
    const QString name = functions_[std::size_t(currentFunction)].name.trimmed();
    if (name.isEmpty()) {
        return;
    }
    // The same flags serve both questions, and anything but Yes to either leaves file and row
    // alone.
    const int flags = ui::kYesNo | ui::kIconQuestion | ui::kDefault2;
    if (session_.ui().messageBox(
            QStringLiteral("Удалить функцию \"") + name + QStringLiteral("\" ?"), flags,
            kConfirm) != ui::kAnswerYes) {
        return;
    }
    if (session_.ui().messageBox(
            QStringLiteral("Данная функция будет удалена с жёсткого диска безвозвратно !!!\n\n"
                           "Подтвердите выполнение операции удаления."),
            flags, kConfirm) != ui::kAnswerYes) {
        return;
    }
    // A file that stays on disk would come back the next time: its row stays too.
    if (const QString path = paths::findIgnoringCase(folder(), name); !path.isEmpty()) {
        QFile file(path);
        if (!file.remove()) {
            session_.ui().messageBox(QStringLiteral("Файл \"%1\" не удалён: %2")
                                         .arg(QDir::toNativeSeparators(path), file.errorString()),
                                     ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
            return;
        }
    }
    std::erase_if(functions_, [&name](const AddOnRow& r) { return r.name.trimmed() == name; });
    // The index stays on the row that moved up, or steps back from the end: with the last of three
    // rows deleted, min(2, 1) gives 1. With the only row deleted, min(0, -1) gives -1, the mark of
    // an empty list.
    currentFunction = std::min(currentFunction, int(functions_.size()) - 1);
}

void form_add_ons::Destroy() {
    if (!open_) {
        return;
    }
    // Cleared first, so that a second call, such as the destructor's after the exit button,
    // returns at once.
    open_ = false;
    moduls_.clear();
    functions_.clear();
    program_.reset();
    menuLock_.set(0);
    session_.oadm.UseInTables();
}

}  // namespace vorn::admin::addons

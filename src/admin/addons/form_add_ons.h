#pragma once

// The add-ons of the program folder's add-ons\: the modules and functions that its XML
// descriptions name, listed and run. A module is a script file (the folder and the file its
// description gives, relative to the program folder unless absolute); a function is the script
// text of its description's Code, written to a program file of this run in add-ons\tmp\ and
// run from there (addon_script.h says what a script is given).
//
// A description is read by position: the root Data; for modules, each child of Data with the
// module's file name as its first attribute and, in the third attributes of its first four
// child elements, the folder, the date, the version and the description; for a function, the
// first child Function with the third attributes of five child elements (a path, the date, the
// version, the description, and "true" to list it) and the second child Code with the text.

#include "admin/addons/addon_script.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QTemporaryFile;

namespace vorn::xml {
class Document;
}

namespace vorn::shell {
class Blokirovka;
class Session;
}  // namespace vorn::shell

namespace vorn::admin::addons {

// A row of either list; the texts are cut to their widths, the leading blanks included.
struct AddOnRow {
    int counter = 0;
    QString name;      // 40
    QString date;      // 10
    QString version;   // 10
    QString descript;  // 254
    QString path;      // 40
    friend bool operator==(const AddOnRow&, const AddOnRow&) = default;
};

class form_add_ons {
public:
    static constexpr const char* kCaption = " Дополнительные модули";
    static constexpr qint64 kMaxDescriptionBytes = 4LL * 1024 * 1024;

    form_add_ons(shell::Session& session, shell::Blokirovka& menuLock);
    ~form_add_ons();
    form_add_ons(const form_add_ons&) = delete;
    form_add_ons& operator=(const form_add_ons&) = delete;

    // The names of the two lists.
    QString save_tablename = QStringLiteral("tmp_listmoduls");
    QString save_tablename_f = QStringLiteral("tmp_listfunctions");

    // Takes the menu lock and reads the descriptions.
    void Init();
    // Releases the lists and the menu lock; the window's closing. Once only.
    void Destroy();

    const std::vector<AddOnRow>& tmp_listmoduls() const { return moduls_; }
    const std::vector<AddOnRow>& tmp_listfunctions() const { return functions_; }
    // The current rows; -1 on an empty list.
    int currentModule = -1;
    int currentFunction = -1;

    void run_app();
    void run_func();
    void cmdDelete2();

    // The add-ons folder, in the platform's form.
    QString folder() const;
    // The program file of the latest function run; empty before one.
    QString programFile() const;

private:
    std::unique_ptr<xml::Document> loadDescription(const QString& path);
    void readDescription(const QString& fileName, int* modules, int* functions);
    void error(int number, const QString& message);

    shell::Session& session_;
    shell::Blokirovka& menuLock_;
    std::vector<AddOnRow> moduls_;
    std::vector<AddOnRow> functions_;
    std::unique_ptr<QTemporaryFile> program_;
    bool open_ = false;
};

}  // namespace vorn::admin::addons

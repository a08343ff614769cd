#pragma once

// The move of the fixed assets of every organisation from the old OKOF codes to those of OKOF
// 2017 (OK 013-2014): the button "Переход на коды ОКОФ 2017 г.". It runs once: the database
// parameter okof_2017 keeps that it was made. The directory is reloaded, each asset with an
// old code and no new one takes the new code of the mapping file, and the move is recorded,
// all in one transaction while no other workstation is in; the assets for which no single
// new code was found are listed in a workbook once the move is kept.

#include "admin/updates/update_file.h"

#include <QString>

#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::admin::updates {

extern const QString kOkofDone;  // "Переход на новые коды ОКОФ - уже выполнен." ...
extern const QString kOkofQuestion;    // "Действительно выполнить переход на новые коды ОКОФ ?"
extern const QString kNoMapping;       // "Не найден файл соответствия старых и новых кодов." ...
extern const QString kNoDirectory;     // "Не найден файл справочника кодов ОКОФ на 2017-й год." ...
extern const QString kMismatchFile;    // "ОКОФ - Ошибки соответствия.xlsx"
extern const QString kCopiesFolder;    // "Копии Баз ВОРН ГРУП", under the program folder

// A listed asset, in the columns of the workbook.
struct Mismatch {
    QString kodmat, numinv, immat, okofOld, imOld, imNew, imorg;
};

// The columns of add-ons\tmp\okof_replace_2017, in the order the rows hold them.
const std::vector<FileColumn>& okofMappingColumns();

struct OkofMoveFiles {
    QString mapping;    // add-ons\tmp\okof_replace_2017.dbf
    QString directory;  // update\u_spr_okof3.dbf
};

class OkofMove {
public:
    explicit OkofMove(shell::Session& session);

    // The whole button. The files are found where the program keeps them unless given.
    void run(const OkofMoveFiles& files);
    void run();
    // The move itself, after the refusals and the question: the files read and checked, then
    // the reload, the move and the parameter in one guarded transaction, then the workbook.
    // False when it was refused or undone (the user has been told).
    bool execute(const OkofMoveFiles& files);

    // What the last run listed, as the workbook orders it; and the workbook written, if any.
    const std::vector<Mismatch>& listed() const { return listed_; }
    QString workbook() const { return workbook_; }

private:
    // The assets moved and listed, inside the caller's transaction. False on a failed
    // statement.
    bool move(const std::vector<FileRow>& mapping);
    void writeWorkbook();

    shell::Session& session_;
    std::vector<Mismatch> listed_;
    QString workbook_;
};

}  // namespace vorn::admin::updates

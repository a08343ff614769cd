#pragma once

// The restore of a data folder from an archive, for any data folder: the start-up's restore of
// dat\ and the administration window's restore of the folder the program works in. The caller
// holds the folder alone (db::ExclusiveFolderUse) from before the first step to after the
// last; the hold follows the folder when it steps aside, so no other program opens either
// folder meanwhile.

#include "platform/run_folder.h"
#include "shell/maintenance/folder_swap.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vorn::shell {

// A container whose name differs from ours only in case ("KESTRO-2011.DB", as a Windows copy
// may leave it) is not ours to open under that name: the message that names it, or empty when
// the folder holds none such.
QString misnamedContainerText(const QString& folder);

class DataFolderRestore {
public:
    enum class Problem {
        None,
        Safety,       // the safety archive could not be written
        Mark,         // the swap's mark could not be written
        Archive,      // the archive is unreadable, or refused by its entries or sizes
        NoContainer,  // no folder of the archive holds the container
        Misnamed,     // the container's name differs from ours in case only
        Damaged,      // the container does not open, or is not one of this system's
        Newer,        // a newer program brought the container up to its own tables
        Swap,         // a rename of the swap failed (the former folder is back)
    };

    // folder: the data folder, absolute; stamp: what tells this restore's folders apart.
    DataFolderRestore(const QString& folder, const QString& stamp);

    // The folder as it is, into the archive `safety`, which takes its name only when whole (an
    // earlier file of that name is kept until then). The folder is not touched.
    bool keepSafety(const QString& safety);
    // The archive unpacked beside the folder and checked whole before anything is replaced:
    // its entries and sizes, a folder of it holding the container, the container opened and
    // holding this system's tables, brought up by no newer program. On refusal the folder is as it
    // was and nothing is left.
    bool unpack(const QString& archive);
    // The former folder steps aside whole and the restored one takes its place. On failure
    // the former one is back.
    bool swapIn();
    // The restored folder stands: the former one goes (it is in the safety archive).
    void finish();
    // The former folder back in its place, whatever part of the swap was done.
    bool undo();

    // Told of each step that leaves the folders in another state: "safety" (the safety
    // archive is whole), "aside" (the former folder stepped aside), "in" (the restored one
    // in its place); the tests that cut a restore short stop there.
    std::function<void(const char* step)> onStep;

    Problem problem() const { return problem_; }
    QString error() const { return error_; }
    QString folder() const { return folder_; }

private:
    bool fail(Problem p, const QString& error);
    void step(const char* name) {
        if (onStep) {
            onStep(name);
        }
    }

    QString folder_;
    DataFolderSwap swap_;
    QString found_;
    bool marked_ = false;
    Problem problem_ = Problem::None;
    QString error_;
};

// Where the administration's restore of a data folder keeps the data as it was before it.
QString restoreSafetyArchive();

// The undo of the last restore reads the safety archive itself, which the present data
// replaces before the archive is read: the restore reads it from a copy. The copy lies in a
// folder of the run beside the safety archive, with a note of the data folder it is for, so
// that a start after a kill can tell whether the restore took place: if it did, the copy goes;
// if not, the copy goes back under the safety archive's name, which then holds again the data
// that the user asked for.
class SafetyCopy {
public:
    static constexpr const char* kPrefix = ".restore-";

    // The copy of `safety` for the restore of `folder` (absolute).
    SafetyCopy(const QString& safety, const QString& folder);
    ~SafetyCopy();
    SafetyCopy(const SafetyCopy&) = delete;
    SafetyCopy& operator=(const SafetyCopy&) = delete;

    // The copy is whole and noted.
    bool isValid() const { return whole_; }
    QString archive() const { return copy_; }

    // The restore took place: the copy goes.
    void drop();
    // The restore did not take place: the safety archive is the copy again. A copy that is
    // neither dropped nor put back goes back when this ends.
    bool putBack();

    struct Recovered {
        QString folder;                 // the data folder of the restore that a kill cut short
        DataFolderSwap::Recovery swap;  // what the start did with its swap
        bool putBack = false;           // the safety archive holds the asked-for data again
    };
    // The copies that killed runs left beside `safety`: the swap of each one's folder put right
    // first (finished or undone), then the copy dropped or put back as that swap ended. A copy
    // whose folder another program still works on, or that cannot be put back, stays.
    static std::vector<Recovered> recoverLeftBehind(const QString& safety);

private:
    // Removes a copy's folder, the copy first, so that a folder cut short in its removal
    // holds no copy that could be put back.
    static void remove(const QString& folder);
    static bool putBack(const QString& copy, const QString& safety);

    QString safety_;
    QString copy_;
    bool whole_ = false;
    std::unique_ptr<RunFolder> run_;
};

}  // namespace vorn::shell

#pragma once

// The restore of a data folder from an archive, for any data folder: the start-up's restore of
// dat\ and the administration window's restore of the folder the program works in. The caller
// holds the folder alone (db::ExclusiveFolderUse) from before the first step to after the
// last; the hold follows the folder when it steps aside, so no other program opens either
// folder meanwhile.

#include "shell/maintenance/folder_swap.h"

#include <QString>

#include <functional>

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
        Swap,         // a rename of the swap failed (the former folder is back)
    };

    // folder: the data folder, absolute; stamp: what tells this restore's folders apart.
    DataFolderRestore(const QString& folder, const QString& stamp);

    // The folder as it is, into the archive `safety`, which takes its name only when whole (an
    // earlier file of that name is kept until then). The folder is not touched.
    bool keepSafety(const QString& safety);
    // The archive unpacked beside the folder and checked whole before anything is replaced:
    // its entries and sizes, a folder of it holding the container, the container opened and
    // holding this system's tables. On refusal the folder is as it was and nothing is left.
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

}  // namespace vorn::shell

#pragma once

// The data folder replaced by a restored one in two renames: the present folder steps aside
// whole, then the restored one takes its place. A mark beside the folder, written before the
// work begins and removed when it ends, lets the next start tell a swap that was cut short
// (the program killed, the machine switched off) and put it right before it opens the
// folder, so that it never finds the folder gone and starts an empty database there.

#include <QString>

namespace vorn::shell {

class DataFolderSwap {
public:
    // folder: the data folder, absolute; stamp: what tells this swap's folders apart (the
    // time of the restore, as in the name of its safety archive).
    DataFolderSwap(const QString& folder, const QString& stamp);

    QString staging() const;  // where the restored folder is prepared
    QString aside() const;    // where the present folder steps aside

    // Writes the mark. False when it cannot be written; nothing may be swapped then.
    bool begin();
    // The first rename: the present folder steps aside.
    bool stepAside();
    // The second rename: the restored folder (the staging folder or one inside it) takes the
    // folder's place.
    bool moveIn(const QString& restored);
    // The swap stands: the former folder, what is left of the staging folder and the mark go.
    void finish();
    // The former folder back in its place, whatever part of the swap was done; the rest goes
    // with the mark. False when it could not be put back: it then stays aside, and so does
    // the mark, for the next start.
    bool undo();

    // Whether a swap of the folder has begun and not ended.
    static bool pending(const QString& folder);

    enum class Recovery {
        None,      // no swap was cut short, or another program is at it
        Undone,    // cut between the renames: the former folder is back
        Finished,  // cut after the second rename: the restored folder stays
        Pending,   // the folder is gone and could not be put back: the mark stays
    };
    // What a start does with a swap cut short, before it opens the folder. A swap cut
    // between the renames is undone: nobody could work in either folder meanwhile, and the
    // former one is what the users last saw (the archive is still there to restore again).
    // One cut after the second rename stands: other programs may already have written to the
    // restored folder, and the former one is in the safety archive. Nothing is touched while
    // another program holds the folders.
    static Recovery recover(const QString& folder);

private:
    QString sibling(const char* kind) const;
    void removeLeftovers();

    QString folder_;
    QString stamp_;
};

}  // namespace vorn::shell

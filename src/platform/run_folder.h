#pragma once

// A scratch folder of one run of the program, marked as in use by a lock file inside it while
// the run holds it. A run that is killed leaves its folder behind; the kernel gives its lock
// back, so a later run tells the folders of dead runs from those of live ones and clears them.

#include <QString>

#include <memory>

class QLockFile;
class QTemporaryDir;

namespace vorn {

class RunFolder {
public:
    // The mark inside the folder: it holds the run's process id, program name and host, and
    // belongs to no data that the folder is made for.
    static constexpr const char* kMark = ".run";

    // What becomes of the folders of that prefix that dead runs left: cleared first, or kept for
    // a caller that must look into them before they go.
    enum class LeftBehind { Clear, Keep };

    // A folder "<prefix>XXXXXX" in `parent` (made when missing).
    RunFolder(const QString& parent, const QString& prefix,
              LeftBehind leftBehind = LeftBehind::Clear);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    bool isValid() const;
    QString path() const;
    QString filePath(const QString& name) const;

    // Whether the folder (one of a run) belongs to a run that is gone: its mark is free, or it
    // has none and is older than a run takes to mark it.
    static bool leftBehind(const QString& folder);
    // The folders "<prefix>*" of `parent` that dead runs left, removed with all they hold.
    static void clearLeftBehind(const QString& parent, const QString& prefix);

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace vorn

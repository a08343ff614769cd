#pragma once

// What the benchmarks share: two sides that do the same work, run in turn over several rounds,
// the result of every run compared with the first, the medians and their ratio printed.

#include "platform/ui/ui.h"
#include "shell/services/parameter_stores.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace vorn::bench {

// The answers of a user who says yes to every question and picks nothing; the messages the
// filter takes (every one without a filter) go to the error stream.
class YesUi : public ui::Ui {
public:
    explicit YesUi(std::function<bool(const QString&)> shown = {}) : shown_(std::move(shown)) {}
    int messageBox(const QString& text, int, const QString&) override {
        if (!shown_ || shown_(text)) {
            std::fprintf(stderr, "  [box] %s\n", qPrintable(text.left(160)));
        }
        return ui::kAnswerYes;
    }
    void waitWindow(const QString&) override {}
    QString getFile(const QString&, const QString&, const QString&) override { return {}; }
    QString putFile(const QString&, const QString&, const QString&) override { return {}; }
    QString getDir(const QString&, const QString&) override { return {}; }
    void printOnMainWindow(const QStringList&) override {}
    std::optional<ui::Rgb> getColor(const ui::Rgb&, const QString&) override {
        return std::nullopt;
    }

private:
    std::function<bool(const QString&)> shown_;
};

// A parameter store that holds nothing: every parameter is its default, as a database without
// the keys gives it.
class DefaultParameters : public shell::ParameterReader {
public:
    QString parameter(const QString&, const QString& byDefault, std::optional<int>,
                      std::optional<int>) override {
        return byDefault;
    }
    std::optional<QString> storedParameter(const QString&, std::optional<int>,
                                           std::optional<int>) override {
        return std::nullopt;
    }
    QString fieldMask(int, int) override { return {}; }
};

inline double median(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The seconds of every round of each side, and whether every run gave what the first gave.
template <class Result>
struct Runs {
    std::vector<double> ours;
    std::vector<double> theirs;
    Result result{};
    bool agree = true;
    double ratio() const {
        const double t = median(theirs);
        return t > 0 ? median(ours) / t : 0;
    }
};

// The time of one run of a side. A side that does more than the work it is measured on
// (reading back what it wrote, to compare) stops the watch where that work ends.
class Stopwatch {
public:
    void start() {
        timer_.start();
        stopped_ = -1;
    }
    void stop() {
        if (stopped_ < 0) {
            stopped_ = timer_.nsecsElapsed();
        }
    }
    double seconds() {
        stop();
        return double(stopped_) / 1e9;
    }

private:
    QElapsedTimer timer_;
    qint64 stopped_ = -1;
};

// Runs the two sides `rounds` times each, one after the other; each goes first in every other
// round, so that neither always finds the caches as the other left them. A side is called
// with no argument, or with the Stopwatch of its run.
template <class Result, class Ours, class Theirs>
Runs<Result> alternate(int rounds, Ours&& ours, Theirs&& theirs) {
    Runs<Result> r;
    bool first = true;
    auto call = [](auto& side, Stopwatch& watch) -> Result {
        if constexpr (std::is_invocable_v<decltype(side), Stopwatch&>) {
            return side(watch);
        } else {
            return side();
        }
    };
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool oursNow = (round + turn) % 2 == 0;
            Stopwatch watch;
            watch.start();
            Result got = oursNow ? call(ours, watch) : call(theirs, watch);
            (oursNow ? r.ours : r.theirs).push_back(watch.seconds());
            if (first) {
                r.result = std::move(got);
                first = false;
            } else if (!(got == r.result)) {
                r.agree = false;
            }
        }
    }
    return r;
}

// One pair as the benchmark prints it: the medians of both sides and the ratio of ours to
// theirs.
template <class Result>
void print(const char* what, const char* oursName, const char* theirsName, const Runs<Result>& r) {
    const int width = int(std::max(std::strlen(oursName), std::strlen(theirsName)));
    std::printf("%s, %zu rounds each\n", what, r.ours.size());
    std::printf("  %-*s : median %9.4f s\n", width, oursName, median(r.ours));
    std::printf("  %-*s : median %9.4f s\n", width, theirsName, median(r.theirs));
    std::printf("  ratio %.2f, results %s\n", r.ratio(), r.agree ? "agree" : "DIFFER");
}

// The value that follows `name` among the arguments, or `fallback`.
inline long long option(int argc, char** argv, const char* name, long long fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return std::atoll(argv[i + 1]);
        }
    }
    return fallback;
}

// The text that follows `name` among the arguments, or null.
inline const char* text(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return argv[i + 1];
        }
    }
    return nullptr;
}

inline bool flag(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace vorn::bench

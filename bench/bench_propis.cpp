// Amounts in words for one million amounts, spread over every order of magnitude that a
// printed document can hold, with and without the kopeck words.
//   scripts/bench   (or build/bin/bench_propis)

#include "shell/services/propis.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace vorn;

namespace {

constexpr int kAmounts = 1'000'000;

std::vector<Money> makeAmounts() {
    std::mt19937_64 rng(11);
    std::vector<Money> out;
    out.reserve(kAmounts);
    for (int i = 0; i < kAmounts; ++i) {
        // Up to 14 digits of kopecks, evenly over the number of digits.
        std::int64_t limit = 1;
        for (int d = int(rng() % 14) + 1; d > 0; --d) {
            limit *= 10;
        }
        out.push_back(Money::fromUnits(std::int64_t(rng() % std::uint64_t(limit))));
    }
    return out;
}

}  // namespace

int main() {
    auto amounts = makeAmounts();
    double best = 1e9;
    qsizetype characters = 0;
    for (int round = 0; round < 3; ++round) {
        characters = 0;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kAmounts; ++i) {
            characters += shell::propis(amounts[i], (i & 1) != 0).size();
        }
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    std::printf("amounts in words: %d amounts, best of three rounds\n", kAmounts);
    std::printf("  %10.0f amounts/s  (%.0f ns each; %lld characters)\n", kAmounts / best,
                best * 1e9 / kAmounts, static_cast<long long>(characters));
    return 0;
}

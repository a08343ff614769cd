// A row of one card, as a library of the program defines it.
#include <string>
#include <vector>

namespace vorn::sample {

struct CardRow {
    std::string heading;
    long long opening = 0;
    int formatLine = 0;
};

std::vector<CardRow> firstCard() {
    return {CardRow{"Счет: 206", 500, 1}};
}

}  // namespace vorn::sample

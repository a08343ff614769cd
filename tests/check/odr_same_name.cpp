// A row of another card under the same name in the same namespace, with a layout of its own:
// the check must refuse the two together.
#include <string>
#include <vector>

namespace vorn::sample {

struct CardRow {
    std::string date;
    std::string journal;
    long long debit = 0;
};

std::vector<CardRow> secondCard() {
    return {CardRow{"05.03.2024", "4", 300}};
}

}  // namespace vorn::sample

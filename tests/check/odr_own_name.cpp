// The same row under a name of its own: the check takes it beside the first.
#include <string>
#include <vector>

namespace vorn::sample {

struct AccountCardRow {
    std::string date;
    std::string journal;
    long long debit = 0;
};

std::vector<AccountCardRow> secondCard() {
    return {AccountCardRow{"05.03.2024", "4", 300}};
}

}  // namespace vorn::sample

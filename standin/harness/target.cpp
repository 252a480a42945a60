// The library objects the control interface can reach, by callback interface.
#include "standin/harness/target.h"

#include <mutex>
#include <vector>

namespace standin {

namespace {

struct Registry {
    std::mutex m;
    std::map<std::string, std::vector<Target*>> targets;
};

Registry& registry() {
    static Registry* r = new Registry;  // never destroyed: library threads may outlive static teardown
    return *r;
}

}  // namespace

void add_target(const std::string& family, Target* t) {
    std::lock_guard<std::mutex> lock(registry().m);
    registry().targets[family].push_back(t);
}

Target* find_target(const std::string& family, int index) {
    std::lock_guard<std::mutex> lock(registry().m);
    auto& list = registry().targets[family];
    if (list.empty()) return nullptr;
    if (index <= 0) return list.back();
    if (static_cast<std::size_t>(index) > list.size()) return nullptr;
    return list[static_cast<std::size_t>(index) - 1];
}

int target_count(const std::string& family) {
    std::lock_guard<std::mutex> lock(registry().m);
    return static_cast<int>(registry().targets[family].size());
}

}  // namespace standin

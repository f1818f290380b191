#include "morvane/BatteryLevel.h"

#include <fstream>

#include "morvane/CeDirectory.h"

namespace {

std::string firstLine(const std::string &path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

BatteryLevel::BatteryLevel(std::string powerSupplyFolder) : folder_(std::move(powerSupplyFolder)) {}

BatteryLevel::~BatteryLevel() = default;

int BatteryLevel::getLevel() {
    for (CeDirectory supplies(folder_); supplies.hasEntry(); supplies.next()) {
        if (firstLine(supplies.getPath() + "/type") != "Battery")
            continue;
        const std::string capacity = firstLine(supplies.getPath() + "/capacity");
        int level = 0;
        size_t used = 0;
        try {
            level = std::stoi(capacity, &used);
        } catch (const std::exception &) {
            continue;
        }
        if (used == 0)
            continue;
        return level < 0 ? 0 : level > 100 ? 100 : level;
    }
    return 100;
}

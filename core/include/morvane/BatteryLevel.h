// The computer's battery level, for receivers that report none of their own.
#pragma once

#include <string>

#include "vemo/vemo_export.h"

class VEMO_EXPORT BatteryLevel {
public:
    // `powerSupplyFolder` lists the power supplies, one folder each, as the kernel does.
    explicit BatteryLevel(std::string powerSupplyFolder = "/sys/class/power_supply");
    virtual ~BatteryLevel();

    // Percent, 0 to 100: the capacity of the first battery (in name order) that reports one;
    // 100 when there is none.
    int getLevel();

private:
    std::string folder_;
};

#include "morvane/Version.h"

#include <algorithm>

#include "vemo/vemo_version.h"

namespace {

const char *const product = "Zorbi_TV_for_DVBT_-_pid_K3TQPW";
const char *const buildStamp = "20120515T1127Z";

// "20120515T1127Z" becomes "2012-05-15 11:27".
std::string readableStamp(const std::string &stamp) {
    if (stamp.size() < 13)
        return stamp;
    return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " + stamp.substr(9, 2) +
           ":" + stamp.substr(11, 2);
}

} // namespace

std::string Version::getVersionString() {
    vemo_version_info info{};
    if (vemo_version_info_get(&info) != 0)
        return {};
    std::string name = product;
    std::replace(name.begin(), name.end(), '_', ' ');
    return "Release: " + name + " " + info.text + " Built on " + readableStamp(buildStamp);
}

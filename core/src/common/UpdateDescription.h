// Reading the update description, once its signature has been checked: the packages it lists
// and the one it offers. Kept apart from the update's transfers so that a fuzz target reaches it
// alone.
#pragma once

#include <string>
#include <vector>

#include "morvane/Updater.h"

namespace update {

// The packages of a description, in document order; none for a malformed one.
std::vector<VersionInfo> parseDescription(const std::string &xml);
// The first package with this id (any id when empty) and a positive version code.
VersionInfo firstPackage(const std::string &xml, const std::string &id);
// The package a description offers for download: the first with a positive version code, when
// it comes over https with its SHA-256 and a link that names a file; an empty one otherwise.
VersionInfo offeredPackage(const std::string &xml);
// The package's file name from the last segment of its address, made a single safe name:
// empty when there is none.
std::string packageName(const std::string &link);

} // namespace update

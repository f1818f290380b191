// State the resource loaders and the resource cache share: the store of resources, the cache
// folder and database, the budgets and the loader pools, all under one recursive lock.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "morvane/CeMutex.h"

class CeResourceLoader;
class Resource;
struct mibu_database;

namespace resource_cache {

struct Budgets {
    int64_t disk = -1;
    int64_t memory = -1;
    int64_t previews = 5120000;
    int64_t videos = 1024000000;
    int64_t currentPreviews = 0;
    int64_t currentVideos = 0;
};

struct State {
    std::map<std::string, Resource *> store; // owns every resource
    std::string dir;
    mibu_database *db = nullptr;
    bool dbInit = false;
    Budgets budgets;
    std::vector<CeResourceLoader *> diskLoaders;
    std::vector<CeResourceLoader *> memoryLoaders;
    std::vector<CeResourceLoader *> persistentLoaders;
    std::vector<CeResourceLoader *> priorityLoaders;
};

State &state();
CeMutex &mutex();

// Names of cache files: sixteen hexadecimal digits of a hash of the address, "_", then the
// legalised address.
constexpr size_t hashDigits = 16;
bool isCacheFileName(const std::string &name);
std::string joinPath(const std::string &dir, const std::string &name);
// Only files the cache made in its own folder may be removed by it.
bool ownsFile(const std::string &path, bool local);
int64_t fileSizeOf(const std::string &path);
bool fileExists(const std::string &path);
// Forgets the rows of an address in the cache database.
void deleteRowsOf(const std::string &url);

} // namespace resource_cache

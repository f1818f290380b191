// Where the engine calls into its online services: the resource loaders and the update
// checker live with the HTTP client and come in behind these calls.
#pragma once

#include <string>

class Updater;

// Ends every resource loader's work; no loader call runs once it returns.
void closeResourceLoaders();
// The update checker over the data folder; null while the engine has none.
Updater *createUpdater(const std::string &dataFolder);
void deleteUpdater(Updater *updater);

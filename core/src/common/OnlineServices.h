// Where the engine calls into its online services: the resource loaders and the update
// checker live with the HTTP client and come in behind these calls.
#pragma once

#include <string>

class Resource;
class Updater;

// Ends every resource loader's work (no loader call runs once it returns) and removes the
// downloads kept only for this run.
void closeResourceLoaders();
// The update checker over the data folder, with the server and signing key of the system
// properties "system.update_server" and "system.update_public_key" when they are set.
Updater *createUpdater(const std::string &dataFolder);
void deleteUpdater(Updater *updater);
// The resource cache's resource for an address (kind 0: a picture); null for no address.
Resource *loadResource(const std::string &uri, int kind);
// Whether a resource's file has been fully downloaded.
bool resourceLoaded(Resource *resource);
// Tells the resource cache that a file it may hold changed size.
void resourceFileSizeChanged(const std::string &path);

// Ranks of the engine's locks, of the broadcast plug-in's and of the user interface's media
// model, outermost first: a thread that holds one of them takes only locks listed after it (debug
// builds abort otherwise; see vemo/mibu_os.h). One list for all, since each calls the others with
// its locks held. Listener locks come before the data their listeners may read; the middleware's
// locks (vemo/mibu_lock_rank.h) come after all of these. docs/threads.md explains each place.
#pragma once

#include "vemo/mibu_lock_rank.h"

enum CeLockRank : int {
    CE_LOCK_ENGINE_START = 1,         // ContentEngine: start-up with the folders
    CE_LOCK_FAVOURITES,               // ContentEngine: favourite titles and their playlist
    CE_LOCK_RESOURCE_CACHE,           // resource loaders and their cache
    CE_LOCK_ENGINE,                   // ContentEngine: plug-in list (held through plug-in close)
    CE_LOCK_BROADCAST_START,          // broadcast plug-in: init, before client events
    CE_LOCK_OPTION_STORE,             // OptionHandler: groups, loading and storing
    CE_LOCK_OPTION_MEMBER_LISTENERS,  // Option: listeners of a member that reports through its group
    CE_LOCK_OPTION_LISTENERS,         // Option: listeners
    CE_LOCK_BROADCAST_DISCOVER,       // broadcast plug-in: scans
    CE_LOCK_RECOMMENDATION_CONTROL,   // CeRecommendationUpdater: Start and Stop
    CE_LOCK_BROADCAST_NOTIFIER_SEND,  // broadcast plug-in: programme start and end reports
    CE_LOCK_BROADCAST_QUEUE_SEND,     // broadcast plug-in: programme update reports
    CE_LOCK_PLUGIN_LISTENERS,         // Plugin: listeners and state
    CE_LOCK_BROADCAST_RECORDER_SEND,  // broadcast recorder: a report being delivered to its listeners
    CE_LOCK_RECORDER_LISTENERS,       // Recorder: listeners, held while they run
    CE_LOCK_BROADCAST_CURRENT_PLAYER, // broadcast plug-in: the last player made
    CE_LOCK_BROADCAST_PLAYER_TABLES,  // broadcast players: the tables of players
    CE_LOCK_BROADCAST_PLAYER,         // broadcast player: feed slots and flags
    CE_LOCK_BROADCAST_RECORDER,       // broadcast recorder: schedulings, recordings, playlists
    CE_LOCK_PLAYLIST_LISTENERS,       // Playlist: listeners
    CE_LOCK_UI_PLAYLIST_REFRESH,      // user interface: a playlist object's refresh
    CE_LOCK_UI_MEDIA_GROUP,           // user interface: a group of media lists
    CE_LOCK_UI_MEDIA_LIST,            // user interface: a media list's entries
    CE_LOCK_BROADCAST_SERVICES,       // broadcast plug-in: service lists and programme cache
    CE_LOCK_BROADCAST_PROGRAMMES,     // broadcast service: programme list
    CE_LOCK_BROADCAST_NOTIFIER,       // broadcast plug-in: watched programmes
    CE_LOCK_BROADCAST_QUEUE,          // broadcast plug-in: queued programme updates
    CE_LOCK_BROADCAST_PROVIDERS,      // broadcast plug-in: provider list
    CE_LOCK_REMINDERS,                // Reminder: entries
    CE_LOCK_POOLS,                    // ContentEngine: pool lists
    CE_LOCK_POOL,                     // Pool: entries
    CE_LOCK_PLAYLIST,                 // Playlist: clips
    CE_LOCK_RECORDER_TARGET,          // RecorderTarget: programmes of a recording
    CE_LOCK_BROADCAST_SERVICE,        // broadcast service: cached fields
    CE_LOCK_BROADCAST_PROGRAMME,      // broadcast programme: cached fields
    CE_LOCK_GUIDE_TEXT,               // broadcast plug-in: guide text reads
    CE_LOCK_RECOMMENDATIONS,          // CeRecommendationUpdater: jobs and flags
    CE_LOCK_CLIP_REFERENCES,          // Clip: reference count
    CE_LOCK_UPDATER,                  // Update: state, held while its listener runs
    CE_LOCK_TOKEN_STORE,              // OAuth token files
    CE_LOCK_OAUTH,                    // CeOauth: state
    CE_LOCK_OAUTH2,                   // CeOauth2: state
    CE_LOCK_TCP_SERVER,               // CeTcpServer: state, held while its listener runs
    CE_LOCK_HTTP_CLIENT,              // CeHttpClient: queue and listeners
    CE_LOCK_BROADCAST_DEVICES,        // broadcast plug-in: device list
    CE_LOCK_DEVICE_LISTENERS,         // Device: controls, held while their listeners run
    CE_LOCK_PROPERTY_LISTENERS,       // ContentEngine: property listeners, held while they run
    CE_LOCK_DATABASE,                 // ContentEngine: property database
    CE_LOCK_ENGINE_REMINDERS,         // ContentEngine: contents with reminders
    CE_LOCK_AUDIENCE,                 // AudienceMonitor: parameters and events
    CE_LOCK_OPTION_GROUP,             // OptionGroup: members
    CE_LOCK_OPTION_VALUE,             // Option: values
    CE_LOCK_BROADCAST_CLOSING,        // broadcast plug-in: closing flag
    CE_LOCK_TIMER,                    // CeTimer: time-outs and listeners
    CE_LOCK_THREAD_HANDLES,           // CeThread: handles of one thread object
    CE_LOCK_THREAD_LIST,              // CeThread: every thread object
    CE_LOCK_CURL,                     // HTTP library set-up
    CE_LOCK_PROFILER,                 // Profiler: counts and times
    CE_LOCK_BROADCAST_REGISTRY,       // broadcast plug-in: the listener registry
    CE_LOCK_BROADCAST_RECORDER_QUEUE, // broadcast recorder: reports waiting for delivery
    CE_LOCK_CONTENT_FIELDS,           // AvContent: texts, duration and tags of one content
    CE_LOCK_RANK_END
};

static_assert(int(CE_LOCK_RANK_END) <= int(MIBU_LOCK_RANK_MIDDLEWARE),
              "the engine's ranks come before the middleware's");

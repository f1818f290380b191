/*
 * Holds a plug-in's clips or its lists, depending on the pool type, and mirrors them in a database
 * file. init() opens the file and turns rows into records; addClip() and addPlaylist() take over
 * each record and have the plug-in create the matching object. The pool owns the records and
 * relations, but only points at the clips and lists. Saving rewrites the tables in one transaction
 * with whatever is marked persistent, and close() saves if asked and then deletes the pool. Clips
 * of a list are found through the plug-in, so they must be available before the lists are loaded.
 */
#include "morvane/Pool.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "DbStatement.h"
#include "OnlineServices.h"
#include "morvane/Clip.h"
#include "morvane/ContentEngine.h"
#include "morvane/Playlist.h"
#include "morvane/StreamingPlugin.h"
#include "morvane/Tag.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

namespace {

const char *const pool_clip_db_schema =
    "CREATE TABLE plugin_clip (stringid TEXT,urihttp TEXT,urirtsp TEXT,urifriend TEXT,title TEXT,description "
    "TEXT,uploader TEXT,viewcount UNSIGNED INTEGER,duration UNSIGNED INTEGER,id UNSIGNED INTEGER,fav INTEGER,loaded "
    "INTEGER,thumbnail TEXT,tags TEXT,attributes TEXT);";

const char *const pool_list_db_schema =
    "CREATE TABLE ce_playlist_clip (list_url TEXT,plugin_id UNSIGNED INTEGER,clip_id TEXT);CREATE TABLE ce_playlist "
    "(id UNSIGNED INTEGER,custom UNSIGNED INTEGER,uri TEXT,title TEXT,logourl TEXT,description TEXT,basequery "
    "TEXT,queryparams TEXT,tags TEXT,last_refreshed UNSIGNED INTEGER);CREATE TABLE ce_plugin (id UNSIGNED INTEGER "
    "AUTOINCREMENT,name TEXT);";

// Values are bound in the order of this column list, which differs from the table's: thumbnail
// comes before uploader, and id comes after loaded.
const char *const insertClip =
    "INSERT INTO plugin_clip (stringid, urihttp, urirtsp, urifriend, title, description, thumbnail, uploader, "
    "viewcount, duration, fav, loaded, id, tags, attributes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);";
const char *const insertList =
    "INSERT INTO ce_playlist ( custom, uri, title, logourl, description, basequery, queryparams, tags, "
    "last_refreshed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?);";
const char *const insertRelation = "INSERT INTO ce_playlist_clip (list_url, clip_id) VALUES (?, ?);";

// Written for every list; nothing reads it back.
constexpr int32_t listLastRefreshed = 0x1E240;
// A list keeps this many of its first clips on disk.
constexpr size_t keptClips = 10;

// At most `limit` bytes, never splitting a UTF-8 character.
std::string cut(std::string text, size_t limit) {
    if (text.size() <= limit)
        return text;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to where that
    // character starts. For "aé" (61 C3 A9) and limit 2, index 2 holds A9, so the end moves to 1
    // and "a" is left.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

// A missing column, a failed read and a NULL value all come out as an empty text, so callers need
// only one test.
std::string text(const mibu_db_result *row, const char *column) {
    const char *value = nullptr;
    if (mibu_db_result_get_text(row, column, &value) != MIBU_OK || !value)
        return {};
    return value;
}

int64_t number(const mibu_db_result *row, const char *column) {
    int64_t value = 0;
    if (mibu_db_result_get_int(row, column, &value) != MIBU_OK)
        return 0;
    return value;
}

// "%" and "," inside a piece of the tag text.
std::string encodePiece(const std::string &piece) {
    std::string encoded;
    for (char c : piece) {
        // The percent sign must be encoded too, or a literal "%2C" in a name would come back as a
        // comma. It is stored as "%252C" and decodes to "%2C" again.
        if (c == '%')
            encoded += "%25";
        else if (c == ',')
            encoded += "%2C";
        else
            encoded += c;
    }
    return encoded;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string decodePiece(const std::string &piece) {
    std::string decoded;
    for (size_t i = 0; i < piece.size(); ++i) {
        // An incomplete or invalid escape is copied as it stands, so "100%" stays "100%". The hex
        // digits are skipped after decoding, so the result of one escape is never decoded again.
        if (piece[i] == '%' && i + 2 < piece.size() && hexValue(piece[i + 1]) >= 0 && hexValue(piece[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(piece[i + 1]) * 16 + hexValue(piece[i + 2]));
            i += 2;
        } else {
            decoded += piece[i];
        }
    }
    return decoded;
}

// Percent-encodes everything but the unreserved characters of a URI.
std::string encodeValue(const std::string &value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, because a byte above 127 could be negative as a plain char and would then index
    // hex out of range. The two bytes of "é" become "%C3%A9".
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

// The records own their tags, which parseTags() allocates, and their destructors free them here.
void deleteTags(std::vector<Tag *> &tags) {
    for (Tag *tag : tags)
        delete tag;
    tags.clear();
}

} // namespace

Pool::ClipData::~ClipData() { deleteTags(tags); }

Pool::PlaylistData::~PlaylistData() { deleteTags(tags); }

// A plug-in of another type leaves plugin_ null, though its id still names the file. Such a pool
// cannot create objects, so addClip() and addPlaylist() reject entries they do not already know.
Pool::Pool(Plugin *plugin, poolType type)
    : type_(type),
      plugin_(plugin && plugin->getType() == Plugin::PLUGIN_TYPE_STREAMING ? static_cast<StreamingPlugin *>(plugin)
                                                                           : nullptr),
      pluginId_(plugin ? plugin->getId() : "") {}

Pool::~Pool() {
    clear();
    if (db_)
        mibu_db_close(db_);
}

// Frees what the pool owns, the records and relations. Clips and lists are merely forgotten, since
// the pool does not delete them.
void Pool::clear() {
    for (auto &[id, record] : clipRecords_)
        delete record;
    for (auto &[uri, record] : playlistRecords_)
        delete record;
    for (RelationData *relation : relations_)
        delete relation;
    clips_.clear();
    clipRecords_.clear();
    playlists_.clear();
    playlistRecords_.clear();
    relations_.clear();
}

bool Pool::init() {
    ContentEngine *engine = ContentEngine::getInstance();
    const std::string data = engine->getSystemProperty("system.data_directory");
    const std::string library = engine->getSystemProperty("system.library_directory");
    return init(data.c_str(), library.c_str());
}

// Returns true for both known types even if no database could be opened; the pool then works in
// memory only. The second folder is not used.
bool Pool::init(const char *dataFolder, const char *) {
    dataFolder_ = dataFolder ? dataFolder : "";
    if (type_ == POOL_TYPE_CLIP) {
        openPoolDb("clippool_" + pluginId_ + ".dat");
        loadClips();
        return true;
    }
    if (type_ == POOL_TYPE_LIST) {
        openPoolDb("listpool_" + pluginId_ + ".dat");
        loadLists();
        return true;
    }
    return false;
}

// Returns true only if an existing file was opened. A newly created database also gives false, so
// whether there is a database must be judged by db_.
bool Pool::openPoolDb(std::string fileName) {
    if (db_ || dataFolder_.empty())
        return false;
    // The plug-in id is outside input: it is made one name inside the data folder.
    std::vector<char> name(fileName.begin(), fileName.end());
    // The copied characters have no terminating zero, so one byte is added for it, and 512 more
    // leave room for a legalized name that is longer.
    name.resize(name.size() + 1 + 512, '\0');
    if (mibu_file_legalize_filename(name.data(), name.size(), MIBU_FILE_LEGALIZE_NAME) != MIBU_OK)
        return false;
    const std::string path = dataFolder_ + "/" + name.data();
    if (mibu_file_exists(path.c_str()) == MIBU_OK && mibu_db_open(path.c_str(), &db_, 0) == MIBU_OK)
        return true;
    // Reached when the file does not exist and also when it exists but cannot be opened. The
    // handle is reset in case the failed attempt left something in it.
    db_ = nullptr;
    if (mibu_db_open(path.c_str(), &db_, 1) == MIBU_OK) {
        createTables(db_);
        mibu_db_save(db_);
    } else {
        db_ = nullptr;
    }
    return false;
}

void Pool::createTables(mibu_database *db) {
    if (type_ == POOL_TYPE_CLIP)
        mibu_db_execute(db, pool_clip_db_schema, nullptr);
    else if (type_ == POOL_TYPE_LIST)
        mibu_db_execute(db, pool_list_db_schema, nullptr);
}

void Pool::loadClips() {
    DbResult rows;
    if (!db_ || dbRun(db_, "SELECT * FROM plugin_clip;", {}, &rows) != MIBU_OK)
        return;
    while (mibu_db_result_next_row(rows.get()) == 0) {
        const mibu_db_result *row = rows.get();
        // The id is the key of both maps, and addClip() would refuse a record without one.
        if (text(row, "stringid").empty())
            continue;
        auto *record = new ClipData;
        record->stringId = text(row, "stringid");
        record->httpUri = text(row, "urihttp");
        record->friendlyUri = text(row, "urifriend");
        record->rtspUri = text(row, "urirtsp");
        record->title = text(row, "title");
        record->description = text(row, "description");
        record->uploader = text(row, "uploader");
        record->thumbnailUri = text(row, "thumbnail");
        record->attributes = text(row, "attributes");
        record->viewCount = static_cast<uint32_t>(number(row, "viewcount"));
        record->duration = static_cast<uint32_t>(number(row, "duration"));
        record->numericId = static_cast<uint32_t>(number(row, "id"));
        record->favoritedTime = static_cast<int32_t>(number(row, "fav"));
        record->loaded = static_cast<int32_t>(number(row, "loaded"));
        record->tags = parseTags(text(row, "tags"));
        // Copied now because addClip() takes over the record and deletes it if no clip can be
        // made.
        const int32_t favorited = record->favoritedTime;
        const int32_t loaded = record->loaded;
        Clip *clip = addClip(record);
        if (!clip)
            continue;
        // addClip() has just cleared the persistence mark. Setting it again for favourites and
        // downloads is what lets them pass the test in saveClips() at the next save.
        if (favorited > 0) {
            clip->setFavorite(true, favorited);
            clip->setPersistence(true);
        }
        clip->setDownloadedTime(loaded);
        if (loaded > 0) {
            // The downloads list may not exist yet; the clip is still kept, only without an entry
            // there.
            if (Playlist *downloads = ContentEngine::getInstance()->getPlaylist("ce_playlist_downloads"))
                downloads->addClip(clip);
            clip->setPersistence(true);
        }
    }
}

void Pool::loadLists() {
    if (!db_)
        return;
    {
        DbResult rows;
        if (dbRun(db_, "SELECT * FROM ce_playlist;", {}, &rows) == MIBU_OK) {
            while (mibu_db_result_next_row(rows.get()) == 0) {
                const mibu_db_result *row = rows.get();
                if (text(row, "title").empty())
                    continue;
                auto *record = new PlaylistData;
                record->uri = text(row, "uri");
                record->title = text(row, "title");
                record->logoUrl = text(row, "logourl");
                record->description = text(row, "description");
                record->baseQuery = text(row, "basequery");
                record->queryParams = text(row, "queryparams");
                record->tags = parseTags(text(row, "tags"));
                record->lastRefreshed = static_cast<uint32_t>(number(row, "last_refreshed"));
                // saveLists() writes 1 for custom lists and -1 for others, so only exactly 1
                // counts.
                const bool custom = number(row, "custom") == 1;
                Playlist *playlist = addPlaylist(record);
                if (playlist && custom)
                    playlist->setCustom(true);
            }
        }
    }
    DbResult rows;
    if (dbRun(db_, "SELECT * FROM ce_playlist_clip;", {}, &rows) != MIBU_OK)
        return;
    while (mibu_db_result_next_row(rows.get()) == 0) {
        const std::string list = text(rows.get(), "list_url");
        if (list.empty())
            continue;
        const std::string clipId = text(rows.get(), "clip_id");
        // Recorded even if the list or the clip is unknown here, so that the link is not lost
        // merely because one side could not be resolved.
        addRelation(list, clipId);
        Playlist *playlist = getPoolPlaylist(list);
        Clip *clip = playlist && plugin_ ? plugin_->getClipFromPool(clipId) : nullptr;
        if (clip)
            playlist->addClip(clip);
    }
}

// Takes ownership of the record in every case: it is stored or deleted, so the caller must not use
// it after a null result. A known id keeps its Clip object and only exchanges the record.
Clip *Pool::addClip(ClipData *record) {
    if (!record || record->stringId.empty()) {
        delete record;
        return nullptr;
    }
    std::lock_guard guard(lock_);
    Clip *clip;
    const auto known = clips_.find(record->stringId);
    if (known != clips_.end()) {
        clip = known->second;
        ClipData *&stored = clipRecords_[record->stringId];
        // Adding the record that is already stored must not delete it. Otherwise the old record is
        // freed, and pointers obtained earlier from getPoolClipData() for this id become invalid.
        if (stored != record)
            delete stored;
        stored = record;
    } else {
        clip = plugin_ ? plugin_->createClip2(record) : nullptr;
        if (!clip) {
            delete record;
            return nullptr;
        }
        clips_[record->stringId] = clip;
        clipRecords_[record->stringId] = record;
    }
    // This also applies to a clip already in the pool, so a caller that wants it saved must set
    // the mark again afterwards.
    clip->setPersistence(false);
    return clip;
}

// Owns the record as addClip() does, but keys it by uri. When the uri is known, the existing list
// object stays and its record is replaced.
Playlist *Pool::addPlaylist(PlaylistData *record) {
    if (!record)
        return nullptr;
    std::lock_guard guard(lock_);
    Playlist *playlist;
    const auto known = playlists_.find(record->uri);
    if (known == playlists_.end()) {
        playlist = plugin_ ? plugin_->createPlaylist(record) : nullptr;
        if (!playlist) {
            delete record;
            return nullptr;
        }
        playlists_[record->uri] = playlist;
        playlistRecords_[record->uri] = record;
    } else {
        playlist = known->second;
        PlaylistData *&stored = playlistRecords_[record->uri];
        if (stored != record)
            delete stored;
        stored = record;
    }
    // Done for known lists as well, so tags from a newer record join those the list already has.
    playlist->addTags(record->tags);
    return playlist;
}

Clip *Pool::getPoolClip(std::string id) {
    std::lock_guard guard(lock_);
    const auto found = clips_.find(id);
    return found == clips_.end() ? nullptr : found->second;
}

Playlist *Pool::getPoolPlaylist(std::string uri) {
    std::lock_guard guard(lock_);
    const auto found = playlists_.find(uri);
    return found == playlists_.end() ? nullptr : found->second;
}

// The record stays the pool's property and is valid only until it is replaced or removed.
Pool::ClipData *Pool::getPoolClipData(std::string id) {
    std::lock_guard guard(lock_);
    const auto found = clipRecords_.find(id);
    return found == clipRecords_.end() ? nullptr : found->second;
}

// Forgets the clip and frees its record without deleting the Clip object. The database row stays
// until the next save.
void Pool::removePoolClip(std::string id) {
    std::lock_guard guard(lock_);
    clips_.erase(id);
    const auto record = clipRecords_.find(id);
    if (record != clipRecords_.end()) {
        delete record->second;
        clipRecords_.erase(record);
    }
}

void Pool::removePlaylist(std::string uri) {
    std::lock_guard guard(lock_);
    playlists_.erase(uri);
    const auto record = playlistRecords_.find(uri);
    if (record != playlistRecords_.end()) {
        delete record->second;
        playlistRecords_.erase(record);
    }
}

// Only list pools act on this, and only in memory. The result is true whether or not the uri was
// known.
bool Pool::flush(std::string uri) {
    if (type_ == POOL_TYPE_LIST)
        removePlaylist(uri);
    return true;
}

bool Pool::setName(Playlist *playlist, std::string name) {
    if (type_ != POOL_TYPE_LIST || !playlist)
        return false;
    std::lock_guard guard(lock_);
    // The pointer is compared with the pool's own lists before it is used, so an unknown one is
    // refused without being dereferenced.
    if (std::none_of(playlists_.begin(), playlists_.end(), [&](const auto &entry) { return entry.second == playlist; }))
        return false;
    const auto record = playlistRecords_.find(playlist->getUri());
    // Changes the text that saveLists() writes, not the Playlist object itself.
    if (record != playlistRecords_.end())
        record->second->title = std::move(name);
    return true;
}

bool Pool::setLogoUrl(Playlist *playlist, std::string url) {
    if (type_ != POOL_TYPE_LIST || !playlist)
        return false;
    // Same order as in setName(): membership is checked by pointer first, then the record to be
    // saved is changed.
    std::lock_guard guard(lock_);
    if (std::none_of(playlists_.begin(), playlists_.end(), [&](const auto &entry) { return entry.second == playlist; }))
        return false;
    const auto record = playlistRecords_.find(playlist->getUri());
    if (record != playlistRecords_.end())
        record->second->logoUrl = std::move(url);
    return true;
}

// There is one relation per key, and each clip id appears in it once, in the order of arrival.
void Pool::addRelation(std::string key, std::string clipId) {
    std::lock_guard guard(lock_);
    for (RelationData *relation : relations_) {
        if (relation->key != key)
            continue;
        if (std::find(relation->clipIds.begin(), relation->clipIds.end(), clipId) == relation->clipIds.end())
            relation->clipIds.push_back(std::move(clipId));
        return;
    }
    relations_.push_back(new RelationData{std::move(key), {std::move(clipId)}});
}

// Drops a list's links and also removes from the pool those clips that no other relation holds.
void Pool::removeRelation(std::string key) {
    std::lock_guard guard(lock_);
    const auto found = std::find_if(relations_.begin(), relations_.end(),
                                    [&](RelationData *relation) { return relation->key == key; });
    if (found == relations_.end())
        return;
    RelationData *relation = *found;
    for (const std::string &clipId : relation->clipIds) {
        // The count includes the relation being removed, so 1 means that nobody else has the clip.
        // If lists A and B share one, removing A finds 2 holders and keeps it; removing B later
        // finds 1 and removes it.
        const auto holders = std::count_if(relations_.begin(), relations_.end(), [&](RelationData *other) {
            return std::find(other->clipIds.begin(), other->clipIds.end(), clipId) != other->clipIds.end();
        });
        if (holders == 1 && plugin_)
            plugin_->removeClipFromPool(clipId);
    }
    // Searched again because found would be stale if the plug-in's calls above had changed
    // relations_.
    relations_.erase(std::find(relations_.begin(), relations_.end(), relation));
    delete relation;
}

// Reverses tagText(). The caller owns the returned tags.
std::vector<Tag *> Pool::parseTags(std::string text) {
    std::lock_guard guard(lock_);
    std::vector<std::string> pieces;
    size_t start = 0;
    // Split first and decode afterwards: a comma inside a name is still "%2C" at this point and so
    // does not separate anything.
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        pieces.push_back(decodePiece(text.substr(start, comma - start)));
    pieces.push_back(decodePiece(text.substr(start)));
    std::vector<Tag *> tags;
    // Three pieces make one tag: id, name and logo address. Leftovers are ignored, so "a,b,c,d"
    // gives one tag, and an empty text, which is a single empty piece, gives none.
    for (size_t i = 0; i + 3 <= pieces.size(); i += 3)
        tags.push_back(new Tag(pieces[i], pieces[i + 1], pieces[i + 2]));
    return tags;
}

std::string Pool::tagText(const std::vector<TagPtr> &tags) {
    std::string text;
    for (const TagPtr &tag : tags) {
        // This test is enough to find the first tag, because even a tag with three empty fields
        // adds ",," and leaves the text non-empty.
        if (!text.empty())
            text += ',';
        text += encodePiece(tag->getId()) + ',' + encodePiece(tag->getName()) + ',' + encodePiece(tag->getLogoUri());
    }
    return text;
}

// Gives a query-like text that starts with an ampersand, such as "&title=A%20B&description=...". A
// null clip gives an empty text.
std::string Pool::serializeClip(Clip *clip) {
    if (!clip)
        return {};
    std::string text;
    text = addItem(text, "title", encodeValue(clip->getTitle()));
    text = addItem(text, "description", encodeValue(clip->getDescription()));
    text = addItem(text, "url", encodeValue(clip->getUri(Clip::URI_MAIN)));
    text = addItem(text, "logoUrl", encodeValue(clip->getLogoUri()));
    return text;
}

// Joins the value as it is, so the caller must encode it first; a raw "&" would look like the
// start of another item.
std::string Pool::addItem(std::string base, std::string key, std::string value) {
    return base + "&" + key + "=" + value;
}

bool Pool::addService(ServiceData *) {
    std::lock_guard guard(lock_);
    return false;
}

bool Pool::addProgram(ProgramData *) {
    std::lock_guard guard(lock_);
    return false;
}

bool Pool::save(bool strip) {
    std::lock_guard guard(lock_);
    return saveLocked(strip);
}

// The caller must hold lock_. With strip, which close() requests, a list pool first decides which
// clips of its non-custom lists are worth keeping.
bool Pool::saveLocked(bool strip) {
    if (type_ != POOL_TYPE_CLIP && type_ != POOL_TYPE_LIST)
        return false;
    if (type_ == POOL_TYPE_LIST && strip && plugin_) {
        for (Playlist *playlist : plugin_->getPluginPlaylists()) {
            if (!playlist)
                continue;
            playlist->halt();
            if (playlist->isCustom())
                continue;
            const std::vector<Clip *> clips = playlist->getClips();
            // In a list of 12, the clips at indexes 0 to 9 are marked to be kept; those at 10 and
            // 11 lose a reference and are kept only if something else still holds one. saveClips()
            // reads these marks, so they count there only if the clip pool is saved after the list
            // pool.
            for (size_t i = 0; i < clips.size(); ++i) {
                if (i < keptClips) {
                    clips[i]->setPersistence(true);
                    continue;
                }
                clips[i]->referenceRemove({});
                clips[i]->setPersistence(clips[i]->getReferenceCount() > 0);
            }
        }
    }
    // A pool without a database has nothing to write, which counts as success.
    if (!db_)
        return true;
    // The old rows go only together with the new ones: a failure on the way keeps the file.
    if (mibu_db_begin(db_) != MIBU_OK)
        return false;
    const bool written = type_ == POOL_TYPE_CLIP ? saveClips() : saveLists(strip);
    if (!written || mibu_db_commit(db_) != MIBU_OK) {
        mibu_db_rollback(db_);
        return false;
    }
    mibu_db_save(db_);
    return true;
}

// Rewrites the whole table from memory. A clip is written only if it has both a record and an
// object and is marked persistent.
bool Pool::saveClips() {
    if (dbRun(db_, "DELETE FROM plugin_clip;", {}) != MIBU_OK)
        return false;
    for (const auto &[id, record] : clipRecords_) {
        const auto found = clips_.find(id);
        Clip *clip = found == clips_.end() ? nullptr : found->second;
        if (!clip || !clip->getPersistence())
            continue;
        int32_t loaded = 0;
        Resource *download = clip->getResource(2);
        // The time is stored only while the download is really loaded. A loaded one without a time
        // gets 1, because loadClips() takes values above 0 as downloaded and would otherwise
        // forget it.
        if (download && resourceLoaded(download))
            loaded = clip->getDownloadedTime() != 0 ? static_cast<int32_t>(clip->getDownloadedTime()) : 1;
        // These texts come from the record, except for the tags, which are taken from the live
        // clip like the counters and favourite state below, since they may have changed since
        // loading.
        const std::string values[] = {
            cut(record->stringId, 1023),    cut(record->httpUri, 511),  cut(record->rtspUri, 511),
            cut(record->friendlyUri, 511),  cut(record->title, 255),    cut(record->description, 1023),
            cut(record->thumbnailUri, 255), cut(record->uploader, 255), cut(tagText(clip->getTags()), 1023),
        };
        // A row that cannot be written is skipped; the others are.
        dbRun(db_, insertClip,
              {dbText(values[0]), dbText(values[1]), dbText(values[2]), dbText(values[3]), dbText(values[4]),
               dbText(values[5]), dbText(values[6]), dbText(values[7]), dbInteger(clip->getViewCount()),
               dbInteger(static_cast<uint32_t>(clip->getDuration())),
               dbInteger(clip->isFavorite() ? static_cast<int32_t>(clip->getFavoritedTime()) : 0), dbInteger(loaded),
               dbInteger(record->numericId), dbText(values[8]), dbText("attr1,attr2,attr3")});
    }
    return true;
}

// Rewrites all list tables; a failed deletion stops the save, and saveLocked() then rolls back.
// Lists are written first, then their links to clips.
bool Pool::saveLists(bool) {
    for (const char *statement :
         {"DELETE FROM ce_playlist_clip;", "DELETE FROM ce_playlist;", "DELETE FROM ce_plugin;"})
        if (dbRun(db_, statement, {}) != MIBU_OK)
            return false;
    for (const auto &[uri, record] : playlistRecords_) {
        const auto found = playlists_.find(uri);
        Playlist *playlist = found == playlists_.end() ? nullptr : found->second;
        if (!playlist || !playlist->getPersistence())
            continue;
        const std::string values[] = {
            cut(record->uri, 255),
            cut(record->title, 255),
            cut(record->logoUrl, 255),
            cut(record->description, 1023),
            cut(record->baseQuery, 255),
            cut(record->queryParams, 255),
            cut(tagText(playlist->getTags()), 256),
        };
        dbRun(db_, insertList,
              {dbInteger(playlist->isCustom() ? 1 : -1), dbText(values[0]), dbText(values[1]), dbText(values[2]),
               dbText(values[3]), dbText(values[4]), dbText(values[5]), dbText(values[6]),
               dbInteger(listLastRefreshed)});
    }
    for (RelationData *relation : relations_) {
        const auto list = playlists_.find(relation->key);
        // Links are skipped only for a list that the pool knows and that is not persistent. Links
        // whose list is not in the pool are carried over.
        if (playlistRecords_.count(relation->key) && list != playlists_.end() && !list->second->getPersistence())
            continue;
        for (const std::string &clipId : relation->clipIds) {
            Clip *clip = plugin_ ? plugin_->getClipFromPool(clipId) : nullptr;
            // A link is written only for a clip that is itself marked to be kept, so that it does
            // not point at a clip the next load cannot find.
            if (clip && clip->getPersistence())
                dbRun(db_, insertRelation, {dbText(relation->key), dbText(cut(clipId, 1023))});
        }
    }
    return true;
}

// Deletes the pool, so it must have been created with new, and the pointer is invalid afterwards.
// The result is false when no save was asked for, not just when one failed.
bool Pool::close(bool save) {
    bool saved = false;
    {
        // The block ends before the deletion because the guard must unlock lock_ while that member
        // still exists.
        std::lock_guard guard(lock_);
        if (plugin_)
            plugin_->halt();
        if (save)
            saved = saveLocked(true);
    }
    delete this;
    return saved;
}

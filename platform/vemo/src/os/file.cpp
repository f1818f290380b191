#include "vemo/mibu_file.h"

#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

struct mibu_file {
    FILE *f;
};

struct mibu_dir {
    DIR *d;
};

namespace {

constexpr size_t kMaxName = 255;

bool valid_mode(const char *mode) {
    if (!mode || mode[0] == '\0' || !std::strchr("rwa", mode[0]))
        return false;
    bool binary = false, update = false;
    for (const char *c = mode + 1; *c; ++c) {
        bool &seen = *c == 'b' ? binary : update;
        if ((*c != 'b' && *c != '+') || seen)
            return false;
        seen = true;
    }
    return true;
}

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

uint32_t fnv1a(std::string_view text) {
    uint32_t h = 2166136261u;
    for (const unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

// One legal name from the raw bytes of `raw` (no "/" inside in path mode; replaced in name mode).
std::string legal_name(std::string_view raw) {
    std::string name;
    const auto *s = reinterpret_cast<const unsigned char *>(raw.data());
    for (size_t i = 0; i < raw.size();) {
        const size_t len = mibu_utf8_char_length(raw.data() + i, raw.size() - i);
        const bool c1_control = len == 2 && s[i] == 0xC2 && s[i + 1] < 0xA0;
        if (len == 0 || c1_control || (len == 1 && (s[i] < 0x20 || s[i] == 0x7F || std::strchr("/\\:*?\"<>|", s[i])))) {
            name += '_';
            i += len ? len : 1;
        } else if (s[i] == '.' && !name.empty() && name.back() == '.') {
            name += '_'; // ".." never appears, not even inside a name
            i += 1;
        } else {
            name.append(raw.data() + i, len);
            i += len;
        }
    }
    if (name.empty() || name == ".")
        return "_";
    if (name.size() > kMaxName) {
        char tail[10];
        std::snprintf(tail, sizeof tail, "~%08x", static_cast<unsigned>(fnv1a(raw)));
        size_t cut = kMaxName - (sizeof tail - 1);
        while (continuation(static_cast<unsigned char>(name[cut])))
            --cut;
        name.resize(cut);
        name += tail;
    }
    return name;
}

// Copies `text` with its zero into `out` when it fits; otherwise leaves the empty text there.
int store(const std::string &text, char *out, size_t capacity) {
    if (text.size() + 1 > capacity) {
        out[0] = '\0';
        return MIBU_ERROR;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return MIBU_OK;
}

int missing_or_error(int err) {
    return (err == ENOENT || err == ENOTDIR) ? MIBU_NOT_FOUND : MIBU_ERROR;
}

// Renames `from` to `to` unless something has that name, in one step. A file system without the
// no-replace rename gets a hard link and the old name's removal, which never replaces either.
// 0, or -1 with errno (EEXIST when `to` is taken).
int move_no_replace(const std::string &from, const std::string &to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0)
        return -1;
    if (unlink(from.c_str()) != 0) {
        const int err = errno;
        unlink(to.c_str());
        errno = err;
        return -1;
    }
    return 0;
}

} // namespace

extern "C" {

int mibu_file_open(mibu_file_t **out_file, const char *path, const char *mode) {
    if (!out_file)
        return MIBU_BAD_ARGUMENT;
    *out_file = nullptr;
    if (!path || !valid_mode(mode))
        return MIBU_BAD_ARGUMENT;
    const std::string with_cloexec = std::string(mode) + "e";
    FILE *f = std::fopen(path, with_cloexec.c_str());
    if (!f)
        return MIBU_ERROR;
    auto *file = new (std::nothrow) mibu_file{f};
    if (!file) {
        std::fclose(f);
        return MIBU_NO_MEMORY;
    }
    *out_file = file;
    return MIBU_OK;
}

int mibu_file_read(mibu_file_t *file, void *buffer, size_t size, size_t *out_read) {
    if (out_read)
        *out_read = 0;
    if (!file || (!buffer && size))
        return MIBU_BAD_ARGUMENT;
    const size_t n = size ? std::fread(buffer, 1, size, file->f) : 0;
    if (out_read)
        *out_read = n;
    return n > 0 ? MIBU_OK : MIBU_ERROR;
}

int mibu_file_write(mibu_file_t *file, const void *data, size_t size) {
    if (!file || (!data && size))
        return MIBU_BAD_ARGUMENT;
    return std::fwrite(data, 1, size, file->f) == size ? MIBU_OK : MIBU_ERROR;
}

int mibu_file_seek(mibu_file_t *file, int64_t offset, int whence) {
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (!file || whence < 0 || whence > 2)
        return MIBU_BAD_ARGUMENT;
    return fseeko(file->f, static_cast<off_t>(offset), kWhence[whence]) == 0 ? MIBU_OK : MIBU_ERROR;
}

int mibu_file_tell(mibu_file_t *file, int64_t *out_position) {
    if (!file || !out_position)
        return MIBU_BAD_ARGUMENT;
    const off_t at = ftello(file->f);
    if (at < 0)
        return MIBU_ERROR;
    *out_position = at;
    return MIBU_OK;
}

int mibu_file_close(mibu_file_t *file) {
    if (!file)
        return MIBU_BAD_ARGUMENT;
    const int rc = std::fclose(file->f);
    delete file;
    return rc == 0 ? MIBU_OK : MIBU_ERROR;
}

int mibu_file_exists(const char *path) {
    if (!path)
        return MIBU_BAD_ARGUMENT;
    struct stat st;
    return stat(path, &st) == 0 ? MIBU_OK : missing_or_error(errno);
}

int mibu_file_remove(const char *path) {
    if (!path)
        return MIBU_BAD_ARGUMENT;
    return unlink(path) == 0 ? MIBU_OK : missing_or_error(errno);
}

int mibu_file_set_aside(const char *path, const char *const *companions, char *out_aside, size_t capacity) {
    if (!path || (out_aside && capacity == 0))
        return MIBU_BAD_ARGUMENT;
    struct stat st;
    if (lstat(path, &st) != 0)
        return missing_or_error(errno);
    const std::string file(path);
    std::vector<std::string> suffixes;
    for (const char *const *suffix = companions; suffix && *suffix; ++suffix)
        suffixes.emplace_back(*suffix);
    const auto taken = [&suffixes](const std::string &name) {
        struct stat other;
        if (lstat(name.c_str(), &other) == 0)
            return true;
        for (const std::string &suffix : suffixes)
            if (lstat((name + suffix).c_str(), &other) == 0)
                return true;
        return false;
    };
    // Where the file and each companion are now; a companion known to be absent has no name.
    std::string at = file;
    std::vector<std::string> where;
    for (const std::string &suffix : suffixes)
        where.push_back(file + suffix);
    // Puts back what was moved, keeping the errno of the failure.
    const auto fail = [&](int rc) {
        const int err = errno;
        if (at != file)
            move_no_replace(at, file);
        for (size_t i = 0; i < where.size(); ++i)
            if (!where[i].empty() && where[i] != file + suffixes[i])
                move_no_replace(where[i], file + suffixes[i]);
        errno = err;
        return rc;
    };
    // The look skips names already taken; the moves never replace, and a name that turns up in
    // between sends the file and its companions on to the next one together.
    for (unsigned n = 0;; ++n) {
        const std::string aside = file + ".damaged" + (n == 0 ? std::string() : "." + std::to_string(n));
        if (taken(aside))
            continue;
        // Later names are no shorter.
        if (out_aside && store(aside, out_aside, capacity) != MIBU_OK) {
            errno = ENAMETOOLONG;
            return fail(MIBU_ERROR);
        }
        if (move_no_replace(at, aside) != 0) {
            if (errno == EEXIST)
                continue;
            return fail(at == file ? missing_or_error(errno) : MIBU_ERROR);
        }
        at = aside;
        bool clash = false;
        for (size_t i = 0; i < where.size() && !clash; ++i) {
            if (where[i].empty())
                continue;
            if (move_no_replace(where[i], aside + suffixes[i]) == 0)
                where[i] = aside + suffixes[i];
            else if (errno == ENOENT)
                where[i].clear();
            else if (errno == EEXIST)
                clash = true;
            else
                return fail(MIBU_ERROR);
        }
        if (!clash)
            return MIBU_OK;
    }
}

int mibu_file_path_create(const char *path) {
    if (!path)
        return MIBU_BAD_ARGUMENT;
    const std::string p(path);
    for (size_t slash = p.find('/', 1); slash != std::string::npos; slash = p.find('/', slash + 1)) {
        if (p[slash - 1] == '/')
            continue;
        const std::string folder = p.substr(0, slash);
        if (mkdir(folder.c_str(), 0777) == 0)
            continue;
        struct stat st;
        if (errno != EEXIST || stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "cannot create folder %s", folder.c_str());
            return MIBU_ERROR;
        }
    }
    return MIBU_OK;
}

int mibu_file_path_join(char *out, size_t capacity, const char *folder, const char *name, int flags) {
    if (!out || capacity == 0 || !folder || !name || flags != 0)
        return MIBU_BAD_ARGUMENT;
    std::string joined(folder);
    while (*name == '/')
        ++name;
    if (!joined.empty() && joined.back() != '/' && *name)
        joined += '/';
    joined += name;
    return store(joined, out, capacity);
}

int mibu_file_legalize_filename(char *buffer, size_t capacity, int mode) {
    if (!buffer || (mode != MIBU_FILE_LEGALIZE_NAME && mode != MIBU_FILE_LEGALIZE_RELATIVE_PATH))
        return MIBU_BAD_ARGUMENT;
    const size_t length = strnlen(buffer, capacity);
    if (length == capacity)
        return MIBU_BAD_ARGUMENT;
    const std::string_view text(buffer, length);
    std::string result;
    if (mode == MIBU_FILE_LEGALIZE_NAME) {
        result = legal_name(text);
    } else {
        // An absolute path stays absolute: callers legalise one of their folders joined with
        // an outside name, and with no ".." left nothing climbs out of that folder.
        const size_t root = text.starts_with('/') ? 1 : 0;
        result.assign(root, '/');
        for (size_t start = 0; start <= text.size();) {
            const size_t end = std::min(text.find('/', start), text.size());
            if (end > start) {
                if (result.size() > root)
                    result += '/';
                result += legal_name(text.substr(start, end - start));
            }
            start = end + 1;
        }
        if (result.size() == root)
            result.push_back('_');
    }
    if (result.size() + 1 > capacity)
        return MIBU_ERROR;
    std::memcpy(buffer, result.c_str(), result.size() + 1);
    return MIBU_OK;
}

int mibu_file_directory_open(mibu_dir_t **out_dir, const char *path) {
    if (!out_dir)
        return MIBU_BAD_ARGUMENT;
    *out_dir = nullptr;
    if (!path)
        return MIBU_BAD_ARGUMENT;
    DIR *d = opendir(path);
    if (!d)
        return missing_or_error(errno);
    auto *dir = new (std::nothrow) mibu_dir{d};
    if (!dir) {
        closedir(d);
        return MIBU_NO_MEMORY;
    }
    *out_dir = dir;
    return MIBU_OK;
}

int mibu_file_directory_read(mibu_dir_t *dir, mibu_dir_entry_t *out_entry) {
    if (!dir || !out_entry)
        return MIBU_BAD_ARGUMENT;
    for (;;) {
        errno = 0;
        const dirent *e = readdir(dir->d);
        if (!e)
            return errno ? MIBU_ERROR : MIBU_NOT_FOUND;
        const size_t len = std::strlen(e->d_name);
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0 || len >= sizeof out_entry->name)
            continue;
        struct stat st;
        int kind = MIBU_FILE_KIND_OTHER;
        if (fstatat(dirfd(dir->d), e->d_name, &st, 0) == 0)
            kind = S_ISDIR(st.st_mode) ? MIBU_FILE_KIND_FOLDER : S_ISREG(st.st_mode) ? MIBU_FILE_KIND_FILE : kind;
        out_entry->kind = kind;
        std::memcpy(out_entry->name, e->d_name, len + 1);
        return MIBU_OK;
    }
}

int mibu_file_directory_close(mibu_dir_t *dir) {
    if (!dir)
        return MIBU_BAD_ARGUMENT;
    closedir(dir->d);
    delete dir;
    return MIBU_OK;
}

int mibu_file_directory_remove(const char *path) {
    if (!path)
        return MIBU_BAD_ARGUMENT;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p(path);
    const fs::path resolved = fs::weakly_canonical(fs::absolute(p, ec), ec);
    if (p.empty() || ec || resolved == resolved.root_path())
        return MIBU_BAD_ARGUMENT;
    const fs::file_status st = fs::symlink_status(p, ec);
    if (!fs::exists(st))
        return MIBU_NOT_FOUND;
    if (!fs::is_directory(st))
        return MIBU_ERROR;
    fs::remove_all(p, ec);
    if (ec) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "cannot remove folder %s: %s", path, ec.message().c_str());
        return MIBU_ERROR;
    }
    return MIBU_OK;
}

} // extern "C"

#include "vemo/mibu_sdp.h"

#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Line {
    char type;
    std::string value;
    int32_t media_index;
    int32_t media_kind;
};

// Splits at blanks.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
        const size_t end = text.find_first_of(" \t", at);
        if (at < text.size())
            out.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        at = end == std::string_view::npos ? text.size() : end;
    }
    return out;
}

// A decimal number (ten digits at most) that is not above `max`.
bool number(std::string_view text, int64_t max, int64_t &out) {
    if (text.empty() || text.size() > 10)
        return false;
    int64_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v > max)
        return false;
    out = v;
    return true;
}

std::string_view before_slash(std::string_view text) { return text.substr(0, text.find('/')); }

bool copy(std::string_view text, char *out, size_t capacity) {
    if (text.size() >= capacity)
        return false;
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return true;
}

int32_t kind_of(std::string_view media) {
    if (media == "video")
        return MIBU_SDP_VIDEO;
    if (media == "audio")
        return MIBU_SDP_AUDIO;
    return MIBU_SDP_OTHER;
}

// The address of a "c=" value "IN IP4 <address>[/ttl[/count]]".
std::string_view connection_address(std::string_view value) {
    const auto w = words(value);
    return w.size() >= 3 ? before_slash(w[2]) : std::string_view{};
}

} // namespace

struct mibu_sdp {
    std::vector<Line> lines;
    size_t next = 0;
};

extern "C" {

int mibu_sdp_load_text(mibu_sdp_t **out, const char *text, size_t length) {
    if (!out || (!text && length))
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    if (length > MIBU_SDP_MAX_TEXT || (length && std::memchr(text, '\0', length)))
        return MIBU_ERROR;
    auto *sdp = new (std::nothrow) mibu_sdp;
    if (!sdp)
        return MIBU_NO_MEMORY;
    const std::string_view all(text ? text : "", length);
    int32_t index = 0, kind = MIBU_SDP_SESSION;
    for (size_t at = 0; at < all.size();) {
        size_t end = all.find('\n', at);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view line = all.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() < 2 || line[1] != '=' || line[0] < 'a' || line[0] > 'z')
            continue;
        const std::string_view value = line.substr(2);
        if (line[0] == 'm') {
            ++index;
            const auto w = words(value);
            kind = kind_of(w.empty() ? std::string_view{} : w[0]);
        }
        sdp->lines.push_back({line[0], std::string(value), index, kind});
    }
    *out = sdp;
    return MIBU_OK;
}

int mibu_sdp_load_file(mibu_sdp_t **out, const char *path) {
    if (!out || !path)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    struct stat st {};
    if (stat(path, &st) != 0)
        return MIBU_NOT_FOUND;
    mibu_file_t *file = nullptr;
    if (!S_ISREG(st.st_mode) || mibu_file_open(&file, path, "rb") != MIBU_OK)
        return MIBU_ERROR;
    std::string text;
    char chunk[4096];
    size_t n = 0;
    while (text.size() <= MIBU_SDP_MAX_TEXT && mibu_file_read(file, chunk, sizeof chunk, &n) == MIBU_OK)
        text.append(chunk, n);
    mibu_file_close(file);
    return mibu_sdp_load_text(out, text.data(), text.size());
}

int mibu_sdp_release(mibu_sdp_t *sdp) {
    if (!sdp)
        return MIBU_BAD_ARGUMENT;
    delete sdp;
    return MIBU_OK;
}

int mibu_sdp_next(mibu_sdp_t *sdp, mibu_sdp_descriptor_t *out) {
    if (!sdp || !out)
        return MIBU_BAD_ARGUMENT;
    if (sdp->next >= sdp->lines.size())
        return MIBU_NOT_FOUND;
    const Line &l = sdp->lines[sdp->next++];
    *out = {l.type, l.value.c_str(), l.media_index, l.media_kind};
    return MIBU_OK;
}

int mibu_sdp_rewind(mibu_sdp_t *sdp) {
    if (!sdp)
        return MIBU_BAD_ARGUMENT;
    sdp->next = 0;
    return MIBU_OK;
}

int mibu_sdp_is_attribute(const mibu_sdp_descriptor_t *descriptor, const char *name) {
    if (!descriptor || !name || descriptor->type != 'a' || !descriptor->value)
        return 0;
    const size_t n = std::strlen(name);
    const char *v = descriptor->value;
    return std::strncmp(v, name, n) == 0 && (v[n] == '\0' || v[n] == ':') ? 1 : 0;
}

int mibu_sdp_attribute_value(const mibu_sdp_descriptor_t *descriptor, const char **out) {
    if (!descriptor || !out || descriptor->type != 'a' || !descriptor->value)
        return MIBU_BAD_ARGUMENT;
    const char *colon = std::strchr(descriptor->value, ':');
    if (!colon)
        return MIBU_NOT_FOUND;
    *out = colon + 1;
    return MIBU_OK;
}

int mibu_sdp_rtpmap(const mibu_sdp_descriptor_t *descriptor, mibu_sdp_rtpmap_t *out) {
    const char *value = nullptr;
    if (!out || !mibu_sdp_is_attribute(descriptor, "rtpmap"))
        return MIBU_BAD_ARGUMENT;
    if (mibu_sdp_attribute_value(descriptor, &value) != MIBU_OK)
        return MIBU_ERROR;
    const auto w = words(value);
    int64_t payload_type = 0, clock = 0, channels = 0;
    if (w.size() < 2 || !number(w[0], 127, payload_type))
        return MIBU_ERROR;
    const std::string_view encoding = before_slash(w[1]);
    std::string_view rest = w[1].substr(encoding.size());
    if (encoding.empty() || rest.empty())
        return MIBU_ERROR;
    rest.remove_prefix(1);
    const std::string_view clock_text = before_slash(rest);
    if (!number(clock_text, INT32_MAX, clock) || clock == 0)
        return MIBU_ERROR;
    rest.remove_prefix(clock_text.size());
    if (!rest.empty() && !number(rest.substr(1), INT32_MAX, channels))
        return MIBU_ERROR;
    if (!copy(encoding, out->encoding, sizeof out->encoding))
        return MIBU_ERROR;
    out->payload_type = static_cast<int32_t>(payload_type);
    out->clock_rate = static_cast<int32_t>(clock);
    out->channels = static_cast<int32_t>(channels);
    return MIBU_OK;
}

int mibu_sdp_media_connection(mibu_sdp_t *sdp, int32_t kind, mibu_sdp_connection_t *out) {
    if (!sdp || !out || (kind != MIBU_SDP_VIDEO && kind != MIBU_SDP_AUDIO))
        return MIBU_BAD_ARGUMENT;
    std::string_view session_address, address, media_line;
    int32_t index = 0;
    for (const Line &l : sdp->lines) {
        if (l.media_index == 0 && l.type == 'c' && session_address.empty())
            session_address = connection_address(l.value);
        if (l.media_kind != kind)
            continue;
        if (index == 0 && l.type == 'm') {
            index = l.media_index;
            media_line = l.value;
        } else if (l.media_index == index && l.type == 'c' && address.empty()) {
            address = connection_address(l.value);
        }
    }
    if (index == 0)
        return MIBU_NOT_FOUND;
    if (address.empty())
        address = session_address;
    const auto w = words(media_line);
    int64_t port = 0, format = -1;
    if (address.empty() || w.size() < 2 || !number(before_slash(w[1]), 65535, port) || port == 0)
        return MIBU_NOT_FOUND;
    if (w.size() < 4 || !number(w[3], 127, format))
        format = -1;
    if (!copy(address, out->address, sizeof out->address) || !copy(before_slash(w[1]), out->port, sizeof out->port))
        return MIBU_ERROR;
    out->first_format = static_cast<int32_t>(format);
    out->media_index = index;
    return MIBU_OK;
}

} // extern "C"

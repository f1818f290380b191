// The file reader: a source that reads a file in transport-stream-packet-sized pieces and hands
// them on as raw bytes, from the start again at its end, until it is stopped.
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <new>

#include "internal.h"
#include "paltic/mhplugins.h"
#include "vemo/mibu_file.h"

namespace {

constexpr uint32_t kPiece = 188;

struct FileReader {
    mediahandler_stage *stage = nullptr;
    mibu_file_t *file = nullptr;
    mibu_thread_t thread = 0;
    paltic::StopSignal signal;
};

void run(void *parameter) {
    auto *r = static_cast<FileReader *>(parameter);
    uint8_t piece[kPiece];
    // A pass over the file that hands nothing on (an empty file) ends the reader.
    bool handed = false;
    while (!r->signal.stop) {
        size_t n = 0;
        if (mibu_file_read(r->file, piece, sizeof piece, &n) != MIBU_OK || n == 0) {
            if (!handed || mibu_file_seek(r->file, 0, MIBU_FILE_SEEK_SET) != MIBU_OK)
                return;
            handed = false;
            continue;
        }
        mediahandler_buffer *b = mediahandler_buffer_new(MH_TYPE_RAW, static_cast<uint32_t>(n));
        if (!b)
            return;
        std::memcpy(b->data, piece, n);
        // Nobody takes raw bytes: reading on would only spin.
        if (paltic::hand_on(r->stage, b, r->signal) != paltic::Handed::taken)
            return;
        handed = true;
    }
}

int fr_start(void *instance, mediahandler_stage *) {
    auto *r = static_cast<FileReader *>(instance);
    if (r->thread)
        return MIBU_ERROR;
    r->thread = mibu_thread_create(run, r);
    return r->thread ? MIBU_OK : MIBU_ERROR;
}

int fr_stop(void *instance, mediahandler_stage *) {
    auto *r = static_cast<FileReader *>(instance);
    r->signal.request();
    if (r->thread)
        mibu_thread_join(r->thread, nullptr);
    r->thread = 0;
    return MIBU_OK;
}

int fr_close(void *instance, mediahandler_stage *stage) {
    fr_stop(instance, stage);
    auto *r = static_cast<FileReader *>(instance);
    mibu_file_close(r->file);
    delete r;
    return MIBU_OK;
}

const mediahandler_plugin_ops kOps = {
    .start = fr_start,
    .stop = fr_stop,
    .close = fr_close,
    .data_pushed = nullptr,
    .add_stream = nullptr,
};

// Opens the file at once, so that a file that cannot be read fails the open.
int fr_init(mediahandler_stage **out, const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    struct stat st {};
    if (!out || !params || stat(params->path, &st) != 0 || !S_ISREG(st.st_mode))
        return MIBU_ERROR;
    auto *r = new (std::nothrow) FileReader;
    if (!r)
        return MIBU_ERROR;
    if (mibu_file_open(&r->file, params->path, "rb") != MIBU_OK ||
        paltic::make_stage(mibu_mh_filereader_get_capabilities, &kOps, r, params, callbacks, &r->stage) != 0) {
        if (r->file)
            mibu_file_close(r->file);
        delete r;
        return MIBU_ERROR;
    }
    *out = r->stage;
    return MIBU_OK;
}

const int32_t kInputs[] = {MH_TYPE_FILE};
const int32_t kOutputs[] = {MH_TYPE_RAW};

} // namespace

extern "C" int mibu_mh_filereader_get_capabilities(mediahandler_capability *out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = {.category = MH_TYPE_RAW,
            .inputs = kInputs,
            .input_count = 0,
            .outputs = kOutputs,
            .output_count = 1,
            .single_instance = 0,
            .init = fr_init};
    return MIBU_OK;
}

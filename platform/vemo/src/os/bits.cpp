#include "vemo/mibu_bits.h"

#include "vemo/mibu_os.h"

extern "C" {

int mibu_bitreader_init(mibu_bitreader_t *reader, const void *data, size_t length) {
    if (!reader || (!data && length))
        return MIBU_BAD_ARGUMENT;
    reader->data = static_cast<const uint8_t *>(data);
    reader->length = length;
    reader->position = 0;
    reader->failed = 0;
    return MIBU_OK;
}

size_t mibu_bitreader_bits_left(const mibu_bitreader_t *reader) {
    if (!reader || reader->failed)
        return 0;
    return reader->length * 8 - reader->position;
}

uint32_t mibu_bitreader_get(mibu_bitreader_t *reader, unsigned count) {
    if (!reader)
        return 0;
    if (reader->failed || count > 32 || count > mibu_bitreader_bits_left(reader)) {
        reader->failed = 1;
        return 0;
    }
    uint32_t value = 0;
    while (count > 0) {
        const unsigned used = reader->position % 8;
        const unsigned take = count < 8 - used ? count : 8 - used;
        const unsigned byte = reader->data[reader->position / 8];
        value = (value << take) | ((byte >> (8 - used - take)) & ((1u << take) - 1));
        reader->position += take;
        count -= take;
    }
    return value;
}

int mibu_bitreader_skip(mibu_bitreader_t *reader, size_t count) {
    if (!reader)
        return MIBU_BAD_ARGUMENT;
    if (reader->failed || count > mibu_bitreader_bits_left(reader)) {
        reader->failed = 1;
        return MIBU_ERROR;
    }
    reader->position += count;
    return MIBU_OK;
}

int mibu_bitreader_align(mibu_bitreader_t *reader) {
    if (!reader)
        return MIBU_BAD_ARGUMENT;
    return mibu_bitreader_skip(reader, (8 - reader->position % 8) % 8);
}

int mibu_bitreader_ok(const mibu_bitreader_t *reader) { return reader && !reader->failed ? 1 : 0; }

size_t mibu_bitreader_bits_read(const mibu_bitreader_t *reader) { return reader ? reader->position : 0; }

} // extern "C"

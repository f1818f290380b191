/* MPEG-2 transport streams: the demultiplexer (section and PES filters), the stream delivery
 * that hands the packets of PES-filtered PIDs to push listeners, a small transport-stream
 * generator (PAT, PMT, packetiser) and CRC-32/MPEG-2.
 *
 * Results follow the core's convention (0 success, 1 error, 2 bad argument) unless a function
 * says otherwise. The demultiplexer and the delivery are single instances for the process.
 *
 * Locks: the demultiplexer's section lock is taken before the delivery lock. The section and PES
 * callbacks run on the thread that feeds mibu_mpeg2_ts_handle_buffer with the section lock held;
 * push callbacks run on that thread with the section lock and the delivery lock held. Therefore:
 *  - a callback must not block, and must not wait for another thread that calls into this
 *    module;
 *  - a push callback must not take any lock that a thread holds while it calls
 *    mibu_mpeg2_stream_listener_add/_remove (attach or detach). When listener_remove returns, no
 *    push callback of that listener is running and none will start. */
#ifndef MPEG2_MIBU_MPEG2_H
#define MPEG2_MIBU_MPEG2_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    MIBU_MPEG2_TS_PACKET_SIZE = 188,
    MIBU_MPEG2_NULL_PID = 0x1FFF,
    /* The highest PID that filters and the generator take. */
    MIBU_MPEG2_MAX_PID = MIBU_MPEG2_NULL_PID - 1,
    /* Section filter PID that switches bypass mode: every complete section of every PID goes to
     * the client of that filter, whatever the other filters say. */
    MIBU_MPEG2_BYPASS_PID = 0xFFFF,
    MIBU_MPEG2_PID_SLOTS = 128,
    MIBU_MPEG2_FILTERS_PER_PID = 64,
    MIBU_MPEG2_PES_SLOTS = 128,
    MIBU_MPEG2_FILTER_BYTES = 16,
    /* Sources whose streams are fed at the same time, each with its own sync. */
    MIBU_MPEG2_SOURCES = 8,
    /* The longest section ever assembled or delivered (header and CRC included); tables whose
     * section_length is limited to 1021 are dropped above 1024 bytes. */
    MIBU_MPEG2_SECTION_MAX = 4096,
    MIBU_MPEG2_FEEDS = 50,
    MIBU_MPEG2_LISTENERS = 50,
    /* mibu_mpeg2_ts_handle_buffer: a buffer of one source more than MIBU_MPEG2_SOURCES. */
    MIBU_MPEG2_TOO_MANY_SOURCES = 80,
};

/* ---- CRC-32/MPEG-2: polynomial 0x04C11DB7, initial value 0xFFFFFFFF, most significant bit
 * first, no reflection, no final inversion. A section with its CRC field included gives 0. */
uint32_t mibu_mpeg2_crc32(const uint8_t *data, size_t length);
/* The CRC-32/MPEG-2 table of single bytes: entry b is the CRC register after byte b from 0. */
extern const uint32_t *const crc_table;

/* ---- Demultiplexer -------------------------------------------------------------------------- */

/* A complete section (CRC checked where its table has one) that matched a filter. `section` is
 * valid only during the call. The callback may change the filters: the sections that follow in
 * the same packet go by the filters as they are after it (none, when its PID lost them all). */
typedef void (*mibu_mpeg2_section_callback)(uint32_t source, uint16_t pid, const uint8_t *section,
                                            uint32_t length, void *client);
/* One whole 188-byte packet of a PID with a PES filter; `value` is the value of the filter. */
typedef void (*mibu_mpeg2_pes_callback)(uint32_t source, uint16_t pid, const uint8_t *packet,
                                        uint32_t length, void *value);

/* Frees every slot, switches bypass off and stores the callbacks (either may be null). Call it
 * before data flows (the receiver does at attach). 0. */
int mibu_mpeg2_ts_init(mibu_mpeg2_section_callback section_callback,
                       mibu_mpeg2_pes_callback pes_callback);

/* Feeds raw transport stream of any length from `source`; packets may straddle buffers. Each
 * source has its own sync and its own part of a packet kept for the next buffer. A stream is in
 * sync after five packets in step (they are not processed) and again after a buffer that starts
 * out of step; in sync, a packet whose sync byte is broken is skipped alone. Meant for one
 * feeding thread per source.
 * 0; 1 for a null buffer; MIBU_MPEG2_TOO_MANY_SOURCES when MIBU_MPEG2_SOURCES other sources are
 * fed (until one of them is reset or the demultiplexer is initialised again). */
int mibu_mpeg2_ts_handle_buffer(uint32_t source, const uint8_t *buffer, uint32_t length);

/* The "users" of a PID are its section filter references plus 1 when a PES filter is set on it
 * (for the PES operations: plus 1 when the PID has section filters or bypass is on). A result
 * of 1 from an add means nothing used the PID before; a 0 left by a remove means nothing uses
 * it any more: the moments to ask the hardware to pass or stop the PID.
 *
 * Section filter: `value`, `mask` and `mode` are 16 bytes each, tested against table_id
 * followed by section bytes 3 to 17 (filter byte i >= 1 tests section byte i + 2; bytes past
 * the section's end read as 0). Byte i passes when ((header[i] ^ value[i]) & mask[i]) is 0 for
 * mode[i] 0, non-zero for mode[i] != 0. `count`: negative = every matching section, n > 0 = the
 * next n, 0 = none. Adding an equal filter (same source, value, mask, mode) again adds a
 * reference to it and replaces its count and client. The first matching filter of a PID takes
 * the section.
 * Result: the users after the add; 1 for MIBU_MPEG2_BYPASS_PID (bypass on with this client);
 * -1 when no PID slot or filter is free, the PID is above MIBU_MPEG2_MAX_PID, or an argument is
 * null. */
int mibu_mpeg2_ts_add_section_filter(uint32_t source, uint32_t pid, const uint8_t *value,
                                     const uint8_t *mask, const uint8_t *mode, int32_t count,
                                     void *client);
/* Drops one reference of the filter with exactly this value, mask and mode.
 * Result: the users left; 0 for MIBU_MPEG2_BYPASS_PID (bypass off); -1 when not found. */
int mibu_mpeg2_ts_remove_section_filter(uint32_t source, uint32_t pid, const uint8_t *value,
                                        const uint8_t *mask, const uint8_t *mode);
/* Sets a PES filter (one more reference; `value` replaces the previous one). Result: 1 when the
 * PID had no PES filter, 2 when it had, plus 1 when the PID has section filters or bypass is
 * on; -1 when no PES slot is free or the PID is above MIBU_MPEG2_MAX_PID. */
int mibu_mpeg2_ts_add_pes_filter(uint32_t source, uint32_t pid, void *value);
/* Drops one reference. `remaining` (may be null) gets the references left while some are left;
 * when the last one went, 1 when the PID still has section filters or bypass is on, else 0;
 * -1 when the PID had no PES filter. Result 1 in that last case, else 0. */
int mibu_mpeg2_ts_remove_pes_filter(uint32_t source, uint32_t pid, int32_t *remaining);
/* Removes every section and PES filter of every source and drops the packets still missing
 * bytes (each source stays in sync): the receiver calls it at each tune, after which another
 * stream follows. 0. */
int mibu_mpeg2_ts_remove_all(void);
/* For one source: removes its section filters, restarts the following of its PES PIDs and
 * forgets its stream (its next buffer starts a new one, out of sync). 0. */
int mibu_mpeg2_ts_reset(uint32_t source);

/* ---- Stream delivery ------------------------------------------------------------------------ */

/* Receives one 188-byte packet (valid only during the call) of a feed the listener attached. */
typedef void (*mibu_mpeg2_push_callback)(const uint8_t *packet, uint32_t length, void *context);

/* Empties the feed and listener tables. The delivery is usable without it. 0. */
int mibu_mpeg2_stream_init(void);
/* Empties both tables; the delivery lock lives as long as the process. 0. */
int mibu_mpeg2_stream_deinit(void);
/* Enters a feed (feed id, source, PID) or adds a reference to the equal one.
 * 0; 1 when all MIBU_MPEG2_FEEDS entries are used; 2 for feed id 0. */
int mibu_mpeg2_stream_feed_add(uint32_t source, uint32_t feed_id, uint16_t pid);
/* Drops one reference of the equal feed; the feed goes at 0. 0 (also when not found). */
int mibu_mpeg2_stream_feed_remove(uint32_t source, uint32_t feed_id, uint16_t pid);
/* Drops one reference of every feed (the receiver calls it at each tune, after
 * mibu_mpeg2_ts_remove_all). 0. */
int mibu_mpeg2_clear_feeds(void);
/* Hands one packet to every listener attached to a feed of (source, pid), once per such feed.
 * The demultiplexer's PES callback calls it. 0. */
int mibu_mpeg2_stream_dispatch_packet(uint32_t source, uint16_t pid, const uint8_t *packet,
                                      uint32_t length);
/* Attaches a push callback to a feed id. 0; 1 when all MIBU_MPEG2_LISTENERS entries are taken
 * (the listeners already attached stay); 2 for a null callback. */
int mibu_mpeg2_stream_listener_add(uint32_t feed_id, mibu_mpeg2_push_callback callback,
                                   void *context);
/* Detaches the listener whose three values are all equal. 0 when found, 1 otherwise. */
int mibu_mpeg2_stream_listener_remove(uint32_t feed_id, mibu_mpeg2_push_callback callback,
                                      void *context);
/* Detaches every listener. 0. */
int mibu_mpeg2_clear_listeners(void);

/* ---- Transport-stream generator ------------------------------------------------------------- */

enum {
    /* The most pairs whose section still fits the 1021-byte section_length of PAT and PMT. */
    MIBU_MPEG2_TSGEN_PAT_MAX_PROGRAMS = 253,
    MIBU_MPEG2_TSGEN_PMT_MAX_STREAMS = 201,
};

/* Cuts a section into 188-byte packets of `pid`: the first with payload_unit_start_indicator
 * and pointer field 0, payload only (adaptation_field_control 01), a continuity counter kept per
 * PID across calls, the rest of the last packet filled with 0xFF. `*out` gets a block from
 * mibu_mem_calloc (the caller frees it with mibu_mem_free), `*out_length` its length, a
 * multiple of 188 (0 and a null block for length 0). Calls must not overlap.
 * 0; 1 when memory runs out; 2 for a null address, null data with a length, a length whose
 * packets would exceed 0xFFFFFFFF bytes (above 4203584879), or a PID above MIBU_MPEG2_MAX_PID. */
int mibu_mpeg2_tsgen_capsulate(const uint8_t *data, uint32_t length, uint16_t pid, uint8_t **out,
                               uint32_t *out_length);
/* A PAT (transport_stream_id 1, version 1, current, section 0 of 0) with `count` pairs of
 * unsigned int arguments (program number, PMT PID), low 16 bits used. `*section` gets a block
 * from mibu_mem_calloc of 4 * count + 12 bytes, CRC included. 0; 1 when an address is null or
 * memory runs out; 2 for a count below 0 or above MIBU_MPEG2_TSGEN_PAT_MAX_PROGRAMS. */
int mibu_mpeg2_tsgen_pat(uint8_t **section, uint32_t *length, int count, ...);
/* A PMT of `program_number` (version 1, no descriptors) with `count` pairs of unsigned int
 * arguments (elementary PID, stream type). The PCR PID is that of the last stream of type 0x02
 * or 0x1B, else 0. 5 * count + 16 bytes. Results as mibu_mpeg2_tsgen_pat, with
 * MIBU_MPEG2_TSGEN_PMT_MAX_STREAMS. */
int mibu_mpeg2_tsgen_pmt(uint8_t **section, uint32_t *length, unsigned program_number, int count,
                         ...);

#ifdef __cplusplus
}
#endif

#endif

/* Control library for USB DVB-T sticks.
 *
 * One stick at a time. After SmsLiteMsLibInit the library reports through two callbacks, both
 * called on the library's own threads, never on the caller's:
 *   - the control callback (control thread): replies to requests, stick arrival and removal,
 *     lock and loss of signal, in the order they happened;
 *   - the data callback (data thread): transport-stream packets of the PIDs asked for with
 *     SmsLiteDvbtAddPidFilter_Req, in buffers of whole 188-byte packets.
 * Requests return 0 when queued; their answer comes as a control code. Results are 0 for
 * success and 1 for failure unless said otherwise.
 *
 * Backends: the simulated stick, selected by a folder (SmsLiteSim_SetFolder, else the
 * environment variable VEMO_SIM_STICK_DIR, else SmsLiteSim_SetDefaultFolder when no DVB
 * adapter with a frontend, a demux and a DVR is present at init); otherwise a real stick
 * through the Linux DVB API: the first adapter of /dev/dvb whose frontend can tune
 * DVB-T and that has a demux and a DVR, whatever its maker (the registered personalities are
 * not asked). Arrival and removal of adapters are reported while the library is up.
 * SmsLiteMsLibInit logs which backend it uses. */
#ifndef SMSCTRL_SMSCTRL_H
#define SMSCTRL_SMSCTRL_H

#include <stddef.h>
#include <stdint.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Control codes: (code, status, data, length) of the control callback. */
enum {
    SMSLITE_MSG_STATISTICS_RES = 1003, /* data: SmsLiteStatistics */
    SMSLITE_MSG_TUNE_RES = 2000,
    SMSLITE_MSG_ADD_PID_RES = 3000,
    SMSLITE_MSG_REMOVE_PID_RES = 3001, /* status 0: the PID no longer passes */
    SMSLITE_MSG_DEVICE_REMOVED = 14002,
    SMSLITE_MSG_DEVICE_ARRIVED = 14003,
    SMSLITE_MSG_SIGNAL_LOST = 14009,
    SMSLITE_MSG_SIGNAL_LOCKED = 14010,
};

typedef void (*SmsLiteCtrlCallback)(uint32_t code, uint32_t status, uint8_t *data, uint32_t length);
/* `reserved` is always 0; the buffer is only valid during the call. */
typedef void (*SmsLiteDataCallback)(uint32_t reserved, uint8_t *buffer, uint32_t length);

typedef struct SmsLiteInitParams {
    uint32_t size; /* sizeof(SmsLiteInitParams) */
    SmsLiteCtrlCallback ctrl_callback;
    SmsLiteDataCallback data_callback;
    uint32_t flags;      /* 0 */
    uint32_t crystal_hz; /* the chip's clock, 12000000 */
} SmsLiteInitParams;

/* Statistics record of a 1003 reply: 132 bytes, fields at fixed offsets. */
typedef struct SmsLiteStatistics {
    uint32_t status;        /* 0: non-zero while a stick is present and tuned */
    uint32_t locked;        /* 4: non-zero while locked */
    uint32_t reserved8[2];
    int32_t snr;            /* 16: signal to noise, dB */
    uint32_t errors;        /* 20: error word, 0 when reception is clean */
    uint32_t reserved24[4];
    int32_t in_band_power;  /* 40 */
    int32_t signal_level;   /* 44: negative; strength grows as it falls */
    uint32_t reserved48[8];
    uint32_t frequency;     /* 80: Hz */
    uint32_t bandwidth;     /* 84: MHz */
    uint32_t reserved88[11];
} SmsLiteStatistics;

/* Which sticks the library may open and where their firmware lies; the library calls these
 * on its own threads. */
typedef struct SmsAdrPersonalities {
    int (*is_device_supported)(uint16_t vendor_id, uint16_t product_id);
    /* 1 with the path in `buffer`, 0 when there is none or it does not fit. */
    int (*get_firmware_path)(uint16_t vendor_id, uint16_t product_id, int mode, char *buffer, int size);
    int (*get_num_personalities)(void);
    void (*enumerate_personalities)(int index, uint16_t *vendor_id, uint16_t *product_id);
} SmsAdrPersonalities;

/* Copies the record; a stick whose ids the registered functions refuse is ignored. */
VEMO_EXPORT int SmsAdr_RegisterUSBPersonalitiesAPI(const SmsAdrPersonalities *personalities);

VEMO_EXPORT int SmsLiteMsLibInit(const SmsLiteInitParams *params);
/* Stops both threads; no callback runs once it returned. 1 when called from a callback. */
VEMO_EXPORT int SmsLiteMsLibTerminate(void);

/* Bandwidth codes: 0 8 MHz, 1 7 MHz, 2 6 MHz, 3 5 MHz, 15 1.5 MHz. Answered with 2000, then
 * 14010 or 14009 once the stick locked or gave up. A tune drops every PID filter: nothing
 * passes until PIDs are asked for again. */
VEMO_EXPORT int SmsLiteDvbtTune_Req(uint32_t frequency_hz, uint32_t bandwidth_code);
VEMO_EXPORT int SmsLiteDvbtAddPidFilter_Req(uint32_t pid);
VEMO_EXPORT int SmsLiteDvbtRemovePidFilter_Req(uint32_t pid);
VEMO_EXPORT int SmsLiteMsGetStatistics_Req(void);

/* Events: auto-reset; a Set while nobody waits ends the next wait at once. Times are on the
 * middleware core's clock. */
typedef struct OSW_Event {
    void *impl;
} OSW_Event;

enum { OSW_WAIT_FOREVER = 0xFFFFFFFFu };

VEMO_EXPORT int OSW_EventCreate(OSW_Event *event);
VEMO_EXPORT int OSW_EventDelete(OSW_Event *event);
VEMO_EXPORT int OSW_EventSet(OSW_Event *event);
VEMO_EXPORT int OSW_EventClear(OSW_Event *event);
/* 0 when set, 1 when `ms` ran out (0 only looks), 2 for a bad event. */
VEMO_EXPORT int OSW_EventWait(OSW_Event *event, uint32_t ms);

VEMO_EXPORT void *OSW_MemAlloc(size_t size);
VEMO_EXPORT void OSW_MemFree(void *block);

/* ---- The simulated stick.
 *
 * Its folder holds one transport-stream file per frequency, named "<Hz>.ts" (474000000.ts),
 * and optionally "stick.conf", lines of "key = value" ('#' starts a comment):
 *   present        1 or 0: whether the stick is plugged in at init (1)
 *   vendor_id      USB ids the stick reports (0x187F)
 *   product_id     (0x0201)
 *   lock_delay_ms  core-clock time from a tune to its lock report (100)
 *   snr            dB, in the statistics (25)
 *   snr_<Hz>       dB while tuned to that frequency (snr_482000000 = 12), in place of snr
 *   errors         error word, in the statistics (0)
 *   signal_level   in the statistics (-40)
 *   in_band_power  in the statistics (0)
 *   bitrate        bits per second of delivery; 0 takes it from the stream's PCR (0)
 *   paced          1 delivers at the bit rate, 0 as fast as the reader takes it (1)
 * Lines that do not parse are skipped. A tune locks when the frequency's file exists; the file
 * loops. Settings are read at SmsLiteMsLibInit. */
#define SMSLITE_SIM_FOLDER_ENV "VEMO_SIM_STICK_DIR"

/* Folder for the next SmsLiteMsLibInit; "" selects the real stick whatever the environment
 * says, NULL goes back to the environment variable (then the default folder). Also forgets
 * earlier SmsLiteSim_Plug, SmsLiteSim_Unplug and SmsLiteSim_SetPaced. */
VEMO_EXPORT int SmsLiteSim_SetFolder(const char *folder);
/* The folder a program offers when neither SmsLiteSim_SetFolder nor the environment variable
 * chooses (a demo): used only when no DVB adapter is present at init, which init logs. NULL or
 * "" withdraws it. Leaves the plug and pacing calls as they are. For the next SmsLiteMsLibInit. */
VEMO_EXPORT int SmsLiteSim_SetDefaultFolder(const char *folder);
/* Plugs the stick in or pulls it out (reported as 14003 or 14002 while the library is up). */
VEMO_EXPORT int SmsLiteSim_Plug(void);
VEMO_EXPORT int SmsLiteSim_Unplug(void);
/* The stick stops answering: requests are taken but change nothing and get no reply, as with
 * a stick that hung, until the library is started again. 1 when the library is not up. */
VEMO_EXPORT int SmsLiteSim_Hang(void);
/* 1 paced, 0 unpaced, -1 as the settings say; for the next SmsLiteMsLibInit. */
VEMO_EXPORT int SmsLiteSim_SetPaced(int paced);

#ifdef __cplusplus
}
#endif

#endif

/* Ranks of the middleware's mutexes (mibu_mutex_init_ranked), outermost first: a thread that
 * holds one of them takes only mutexes listed after it. The ranks below
 * MIBU_LOCK_RANK_MIDDLEWARE belong to the engine and its plug-ins (morvane/CeLockRank.h), which
 * call into the middleware with their own locks held; the middleware never calls them with one
 * of these held. docs/threads.md gives the whole order and the reasons. */
#ifndef VEMO_MIBU_LOCK_RANK_H
#define VEMO_MIBU_LOCK_RANK_H

enum mibu_lock_rank {
    MIBU_LOCK_RANK_MIDDLEWARE = 1000,
    /* The player library's module mutex: opens and closes feeds through the push source. */
    MIBU_LOCK_RANK_PLAYER = MIBU_LOCK_RANK_MIDDLEWARE,
    /* The demultiplexer: held while sections and packets go to their callbacks. */
    MIBU_LOCK_RANK_DEMUX,
    /* The push source's feeds and listeners: held while packets go to the listeners. */
    MIBU_LOCK_RANK_STREAM_DELIVERY,
    /* A recording's delivery queue, filled by the push source's listener. */
    MIBU_LOCK_RANK_RECORDER_DELIVERY,
    /* The receiver module's replies, lock flag and statistics. */
    MIBU_LOCK_RANK_RECEIVER,
    /* The media handler's, which meet none of the above. A media clock: held while its
     * listeners run. */
    MIBU_LOCK_RANK_MH_CLOCK,
    /* A media-handler control: its streams and plug-in lists; held while a stream opens or
     * grows (plug-ins' init and start). */
    MIBU_LOCK_RANK_MH_CONTROL,
    /* A stream of a control: its stages. */
    MIBU_LOCK_RANK_MH_STREAM,
    /* A control's playback settings and listeners; held while a listener runs. */
    MIBU_LOCK_RANK_MH_SETTINGS,
    /* A stage: its output streams, the types nobody takes; held while an input stream is made
     * on it (the plug-in's add_stream). */
    MIBU_LOCK_RANK_MH_STAGE,
    /* The elementary-stream input's receivers: their threads are started and joined under it. */
    MIBU_LOCK_RANK_MH_RECEIVERS,
    /* An input stream's popper: held while a pop waits. */
    MIBU_LOCK_RANK_MH_POP,
    /* An input stream's queue. */
    MIBU_LOCK_RANK_MH_QUEUE,
    /* The RTP parser's sender and report state. */
    MIBU_LOCK_RANK_MH_RTP,
    /* The plug-in registry. */
    MIBU_LOCK_RANK_MH_REGISTRY,
    /* The key store of protected streams: the core's key-stream callbacks and the payload
     * plug-ins' look-ups. */
    MIBU_LOCK_RANK_MH_KEYS,
};

#endif

/* Marks what a library offers to others. Every library is built with hidden visibility, so
 * only declarations carrying VEMO_EXPORT leave it; the same mark serves callers. */
#ifndef VEMO_VEMO_EXPORT_H
#define VEMO_VEMO_EXPORT_H

#define VEMO_EXPORT __attribute__((visibility("default")))

#endif

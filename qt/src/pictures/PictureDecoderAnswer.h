// How the program takes a picture decoder's answer to a request: checked whole against what was
// asked, since the decoder has read outside data and nothing it sends is taken on trust. An answer
// that does not match its request ends that decoder (PictureDecoder.cpp); nothing of it is kept.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include "pictures/PictureDecoderWire.h"

namespace picture_decoder {

struct TakenAnswer {
    // False when the answer is none the request may have: `why` says how, for the log line.
    bool matches = false;
    QString why;
    QImage pixels; // Done for a picture or a drawn element
    QRectF bounds; // Done for a measured element
};

// The answer `reply` to `request`, with the descriptor `fd` passed beside it (-1 when none; the
// caller closes it). Pixels are taken only from the start of the decoder's answer file
// (picture_wire::answerFile), read at once, and the pages read are given back: no other file,
// however it behaves, is read or waited on.
TakenAnswer takeAnswer(const picture_wire::Request &request, const picture_wire::Reply &reply, int fd);

} // namespace picture_decoder

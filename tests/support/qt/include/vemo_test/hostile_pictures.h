// Pictures and SVG texts that cost a decoder or renderer seconds to minutes of processor time,
// or gigabytes, while small and, as far as a reading of the file can tell, harmless. Made
// afresh for the tests and the benchmark that show the picture decoder's limits hold.
#pragma once

#include <string>

#include <QByteArray>
#include <QSize>

namespace vemo_test {

// An SVG text of a canvas of `canvas` holding `body`.
std::string svgText(const std::string &body, QSize canvas = QSize(100, 100));

// A quadratic path of `segments` smooth segments (T): the control points Qt derives, each the
// last one mirrored, move further out along the chain, sideways; drawn stretched into a square
// (as a wheel's frames are), it costs seconds.
std::string smoothQuadraticChain(const std::string &id, int segments);
// A filled polygon of `points` points whose edges each cross every row of the canvas.
std::string crossingPolygon(const std::string &id, int points, QSize canvas = QSize(100, 100));
// `lines` long lines, a 16th of the canvas wide, from one side to the other, all crossing.
std::string crossingStrokes(const std::string &id, int lines, QSize canvas = QSize(100, 100));
// A curve whose control point is a number Qt reads in two: "0." and 253 zeros, then 20000000.
std::string longNumberCurve(const std::string &id);
// Elements that each use the one below `perLevel` times, `levels` levels of them over a red
// square; the top one has the id "top".
std::string useChain(int levels, int perLevel);

// A PNG whose header says `header`, and whose image data runs on far past what that size holds:
// a deflate stream of `bytes` zero bytes, written two bits to each 258 of them.
QByteArray lyingPng(QSize header, qint64 bytes);
// A truthful PNG of `size` transparent pixels of 8 or 16 bits a channel, whatever its size, in
// few bytes.
QByteArray emptyPng(QSize size, int bitDepth = 8);
// An icon file whose directory says 16 x 16 and which holds `png`.
QByteArray icoHolding(const QByteArray &png);
// A gzip stream of `bytes` in one stored (uncompressed) block, as a compressed SVG file holds it.
QByteArray gzipStored(const QByteArray &bytes);
// A progressive JPEG of `size` in one colour whose shortest scan comes `scans` times.
QByteArray manyScanJpeg(QSize size, int scans);

} // namespace vemo_test

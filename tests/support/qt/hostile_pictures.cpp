#include "vemo_test/hostile_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace vemo_test {

namespace {

// Bits of a deflate stream: fields from their lowest bit, Huffman codes from their highest.
class Bits {
public:
    void field(quint32 value, int count) {
        for (int i = 0; i < count; ++i)
            bit((value >> i) & 1);
    }
    void code(quint32 value, int length) {
        for (int i = length - 1; i >= 0; --i)
            bit((value >> i) & 1);
    }
    void zeros(qint64 count) {
        for (; count > 0 && count_ != 0; --count)
            bit(0);
        out_.append(QByteArray(count / 8, '\0'));
        for (count %= 8; count > 0; --count)
            bit(0);
    }
    QByteArray bytes() {
        if (count_ > 0)
            out_ += char(byte_);
        byte_ = count_ = 0;
        return out_;
    }

private:
    void bit(quint32 b) {
        byte_ |= b << count_;
        if (++count_ == 8) {
            out_ += char(byte_);
            byte_ = count_ = 0;
        }
    }
    QByteArray out_;
    quint32 byte_ = 0;
    int count_ = 0;
};

// A zlib stream of `length` zero bytes in one block of its own codes: the literal 0 and the
// block's end two bits each, the length 258 one bit, the distance 1 one bit. So each 258 bytes
// cost two bits.
QByteArray zeros(qint64 length) {
    Bits bits;
    bits.field(1, 1);  // the last block
    bits.field(2, 2);  // with codes of its own
    bits.field(29, 5); // 286 literal and length codes
    bits.field(0, 5);  // one distance code
    bits.field(14, 4); // 18 code length codes, in their order:
    // 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1: 18 one bit, 1 and 2 two bits each.
    const int lengths[18] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2};
    for (const int l : lengths)
        bits.field(quint32(l), 3);
    // Their codes: 18 is 0, 1 is 10, 2 is 11. The lengths of the codes: the literal 0 two bits,
    // 1 to 255 none, the end (256) two bits, 257 to 284 none, 285 (length 258) one bit; the
    // distance 1 one bit.
    bits.code(3, 2);
    bits.code(0, 1), bits.field(138 - 11, 7);
    bits.code(0, 1), bits.field(117 - 11, 7);
    bits.code(3, 2);
    bits.code(0, 1), bits.field(28 - 11, 7);
    bits.code(2, 2);
    bits.code(2, 2);
    // The data: the literal 0 is 10, the length 258 is 0, the distance 1 is 0, the end is 11.
    bits.code(2, 2);
    bits.zeros(2 * ((length - 1) / 258));
    for (qint64 i = 0; i < (length - 1) % 258; ++i)
        bits.code(2, 2);
    bits.code(3, 2);
    const quint32 adler = (quint32(length % 65521) << 16) | 1;
    QByteArray stream("\x78\x01", 2);
    stream += bits.bytes();
    for (int shift = 24; shift >= 0; shift -= 8)
        stream += char((adler >> shift) & 0xff);
    return stream;
}

void bigEndian(QByteArray &out, quint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xff);
}

void littleEndian(QByteArray &out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

quint32 crc32(const QByteArray &bytes) {
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void chunk(QByteArray &png, const char *type, const QByteArray &data) {
    bigEndian(png, quint32(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    png += typed;
    bigEndian(png, crc32(typed));
}

QByteArray png(QSize header, qint64 bytes, int bitDepth = 8) {
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    bigEndian(ihdr, quint32(header.width()));
    bigEndian(ihdr, quint32(header.height()));
    ihdr += char(bitDepth);
    ihdr += QByteArray("\x06\x00\x00\x00", 4); // RGBA, deflate, no filter method, not interlaced
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", zeros(bytes));
    chunk(out, "IEND", {});
    return out;
}

std::string number(double value) { return QByteArray::number(value).toStdString(); }

} // namespace

std::string svgText(const std::string &body, QSize canvas) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width=")" +
           number(canvas.width()) + R"(" height=")" + number(canvas.height()) + R"(">)" + body + "</svg>";
}

std::string smoothQuadraticChain(const std::string &id, int segments) {
    std::string d = "M50 50 Q 52 52 54 50";
    for (int i = 0; i < segments; ++i)
        d += i % 2 ? " T 54 50" : " T 46 50";
    return R"(<path id=")" + id + R"(" fill="none" stroke="#000" d=")" + d + R"("/>)";
}

std::string crossingPolygon(const std::string &id, int points, QSize canvas) {
    std::string list;
    for (int i = 0; i < points; ++i)
        list += number((i * 97) % canvas.width()) + "," + number(i % 2 ? 0 : canvas.height()) + " ";
    return R"(<polygon id=")" + id + R"(" fill="#f00" points=")" + list + R"("/>)";
}

std::string crossingStrokes(const std::string &id, int lines, QSize canvas) {
    const int w = canvas.width(), h = canvas.height();
    std::string text = R"(<g id=")" + id + R"(" stroke="#000" stroke-linecap="round" stroke-width=")" +
                       number(w / 16.0) + R"(">)";
    for (int i = 0; i < lines; ++i)
        text += R"(<line x1=")" + number(-w) + R"(" y1=")" + number(-h + (i * 37) % (3 * h)) + R"(" x2=")" +
                number(2 * w) + R"(" y2=")" + number(2 * h - (i * 53) % (3 * h)) + R"("/>)";
    return text + "</g>";
}

std::string longNumberCurve(const std::string &id) {
    const std::string far = "0." + std::string(253, '0') + "20000000";
    return R"(<path id=")" + id + R"(" fill="none" stroke="#000" stroke-width="6" d="M10 10 C )" + far +
           R"( 90 90 10 90"/>)";
}

std::string useChain(int levels, int perLevel) {
    std::string text = R"(<defs><rect id="l0" width="10" height="10" fill="#ff0000"/>)";
    for (int i = 1; i <= levels; ++i) {
        text += "<g id=\"l" + std::to_string(i) + "\">";
        for (int k = 0; k < perLevel; ++k)
            text += "<use xlink:href=\"#l" + std::to_string(i - 1) + "\"/>";
        text += "</g>";
    }
    return svgText(text + "</defs><use id=\"top\" xlink:href=\"#l" + std::to_string(levels) + "\"/>", QSize(10, 10));
}

QByteArray gzipStored(const QByteArray &bytes) {
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff\x01", 11);
    const auto length = quint32(bytes.size());
    littleEndian(out, length, 2);
    littleEndian(out, ~length & 0xffff, 2);
    out += bytes;
    littleEndian(out, crc32(bytes), 4);
    littleEndian(out, length, 4);
    return out;
}

QByteArray lyingPng(QSize header, qint64 bytes) { return png(header, bytes); }

QByteArray emptyPng(QSize size, int bitDepth) {
    return png(size, qint64(size.height()) * (1 + qint64(size.width()) * bitDepth / 2), bitDepth);
}

QByteArray icoHolding(const QByteArray &held) {
    QByteArray ico;
    littleEndian(ico, 0, 2);
    littleEndian(ico, 1, 2); // an icon
    littleEndian(ico, 1, 2); // of one picture
    ico += char(16);
    ico += char(16);
    ico += char(0);
    ico += char(0);
    littleEndian(ico, 1, 2);  // planes
    littleEndian(ico, 32, 2); // bits per pixel
    littleEndian(ico, quint32(held.size()), 4);
    littleEndian(ico, 22, 4);
    return ico + held;
}

QByteArray manyScanJpeg(QSize size, int scans) {
    // One colour: each scan of its fine detail is a few bytes, and each costs the decoder a pass
    // over every block all the same.
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(40, 120, 200));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    // The shortest scan: from its marker to the next marker that is neither a stuffed byte nor a
    // restart.
    qsizetype last = -1, end = -1;
    for (qsizetype i = 2; i + 3 < jpeg.size();) {
        const quint8 marker = quint8(jpeg[i + 1]);
        if (quint8(jpeg[i]) != 0xff || marker == 0xd9)
            break;
        const qsizetype segment = (qsizetype(quint8(jpeg[i + 2])) << 8) | quint8(jpeg[i + 3]);
        qsizetype next = i + 2 + segment;
        if (marker == 0xda) {
            while (next + 1 < jpeg.size() && !(quint8(jpeg[next]) == 0xff && quint8(jpeg[next + 1]) != 0 &&
                                               (quint8(jpeg[next + 1]) < 0xd0 || quint8(jpeg[next + 1]) > 0xd7)))
                ++next;
            if (last < 0 || next - i < end - last) {
                last = i;
                end = next;
            }
        }
        i = next;
    }
    if (last < 0)
        return jpeg;
    const QByteArray scan = jpeg.mid(last, end - last);
    QByteArray out = jpeg.left(end);
    out.reserve(jpeg.size() + scan.size() * (scans - 1));
    for (int i = 1; i < scans; ++i)
        out += scan;
    return out + jpeg.mid(end);
}

} // namespace vemo_test

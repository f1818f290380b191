// What an SVG text of a theme may hold and cost to draw. Counting what costs, one kind at a time,
// never ends: a curve with far control points, a zigzag with a huge miter limit, a stroke wider
// than a thousand canvases, thousands of glyphs and a picture of gigabytes each cost minutes or
// gigabytes while counting as one element. So a text is drawn only when it keeps to what the
// program's icons need: their elements and attributes alone, every point within a few canvas
// sizes of the canvas, no transform that enlarges, strokes and miters bounded, gradients of a few
// stops; then the counts of elements, draws and weight cap the whole.
#include "Utils/ThemeFiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QPointF>
#include <QRectF>
#include <QXmlStreamReader>

namespace theme_files {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Where the number that starts at `i` of `text` ends, read as Qt reads the numbers of SVG lists
// (path data, points, lengths, dash patterns): an optional sign, digits with an optional point,
// and an optional exponent; `i` when none starts there.
qsizetype numberEnd(QStringView text, qsizetype i) {
    qsizetype end = i;
    if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
        ++end;
    const qsizetype digits = end;
    while (end < text.size() && isAsciiDigit(text[end]))
        ++end;
    if (end < text.size() && text[end] == u'.')
        for (++end; end < text.size() && isAsciiDigit(text[end]);)
            ++end;
    if (end == digits || (end == digits + 1 && text[digits] == u'.'))
        return i;
    if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        qsizetype exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-'))
            ++exponent;
        if (exponent < text.size() && isAsciiDigit(text[exponent]))
            for (end = exponent; end < text.size() && isAsciiDigit(text[end]);)
                ++end;
    }
    return end;
}

double magnitude(QStringView number) {
    const double value = std::abs(number.toDouble());
    return std::isfinite(value) ? value : std::numeric_limits<double>::max();
}

// The numbers of an SVG list and the letters among them (a path's commands, a length's unit).
struct Tokens {
    qint64 numbers = 0, letters = 0;
    double size = 0;     // the sum of the numbers' magnitudes
    bool smooth = false; // path commands (S, T) whose control point follows from the one before
};

Tokens tokensOf(QStringView text) {
    Tokens tokens;
    for (qsizetype i = 0; i < text.size();) {
        if (const qsizetype end = numberEnd(text, i); end > i) {
            ++tokens.numbers;
            tokens.size += magnitude(text.mid(i, end - i));
            i = end;
        } else if (const QChar c = text[i++]; c.isLetter()) {
            ++tokens.letters;
            tokens.smooth = tokens.smooth || c == u'S' || c == u's' || c == u'T' || c == u't';
        }
    }
    return tokens;
}

// The dash patterns a text sets, wherever it sets them: any element may draw with any of them, by
// inheritance or a <use>. A dashed stroke is cut into pieces at each of its pattern's
// values, once per repetition of the pattern along it. Qt reads the first 32 values of a pattern,
// repeats an odd list to an even one, and draws no stroke with a pattern that repeats over nothing.
struct DashPatterns {
    double shortest = 0; // the shortest length over which a pattern repeats; 0: none
    int values = 0;      // the most values a pattern holds

    // The pattern at the start of `text`: numbers parted by blanks, commas and comments.
    void note(QStringView text) {
        constexpr int mostRead = 32;
        std::array<double, mostRead> read{};
        int count = 0;
        for (qsizetype i = 0; i < text.size() && count < mostRead;) {
            if (text[i].isSpace() || text[i] == u',') {
                ++i;
            } else if (text.mid(i).startsWith(QLatin1String("/*"))) {
                const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
                i = close < 0 ? text.size() : close + 2;
            } else if (const qsizetype end = numberEnd(text, i); end > i) {
                read[count++] = text[i] == u'-' ? 0 : magnitude(text.mid(i, end - i));
                i = end;
            } else {
                break;
            }
        }
        const int odd = count % 2;
        for (int k = 0; odd && k < count && count + k < mostRead; ++k)
            read[count + k] = read[k];
        count = std::min(count * (1 + odd), mostRead);
        double period = 0;
        for (int k = 0; k < count; ++k)
            period += read[k];
        if (period <= 0)
            return;
        shortest = shortest > 0 ? std::min(shortest, period) : period;
        values = std::max(values, count);
    }
};

// How much drawing an element costs beyond drawing one: the segments it draws (a path's commands
// and numbers, a polyline's or polygon's numbers, a few for a basic shape) and a bound on the
// length of its outline, along which a dash pattern repeats. The outline of a path whose control
// points follow from the ones before (S, T) is not bounded by its numbers.
struct Geometry {
    qint64 segments = 0;
    double outline = 0;
    bool unbounded = false;
};

Geometry geometryOf(QStringView name, const QXmlStreamAttributes &attributes) {
    // Each segment's length is within a few times the numbers that place it, arcs' included.
    constexpr double perNumber = 16;
    if (name == QLatin1String("path")) {
        const Tokens d = tokensOf(attributes.value(QLatin1String("d")));
        return {d.numbers + d.letters, perNumber * d.size, d.smooth};
    }
    if (name == QLatin1String("polyline") || name == QLatin1String("polygon")) {
        const Tokens points = tokensOf(attributes.value(QLatin1String("points")));
        return {points.numbers, perNumber * points.size, false};
    }
    if (name != QLatin1String("line") && name != QLatin1String("rect") && name != QLatin1String("circle") &&
        name != QLatin1String("ellipse"))
        return {};
    // A length with a unit is at most 90 times its number (inches).
    double size = 0;
    for (const char *length : {"x1", "y1", "x2", "y2", "width", "height", "r", "rx", "ry"}) {
        const Tokens tokens = tokensOf(attributes.value(QLatin1String(length)));
        size += tokens.size * (tokens.letters > 0 ? 90 : 1);
    }
    return {4, perNumber * size, false};
}

// Each element with an id, and the text itself under the empty id: how many elements it holds
// that no element with an id inside it holds (itself included) and what drawing those costs, the
// ids its <use> elements refer to, and the elements with an id directly inside it.
struct Holder {
    qint64 own = 0, segments = 0;
    double outline = 0;           // of its elements whose outline is bounded
    qint64 unboundedSegments = 0; // of the others
    std::vector<QString> uses;
    std::set<QString> holds;

    // What drawing its own elements once weighs: each element one, each segment one more, and
    // with a dash pattern anywhere in the text, each piece a stroke may be dashed into. Along an
    // outline of unknown length, a pattern repeats up to as often as Qt dashes one at all: 10,000
    // times over the stroke's extent, which a segment crosses at most diagonally.
    qint64 weight(const DashPatterns &dashes) const {
        constexpr double mostRepetitionsPerSegment = 15000;
        double pieces = 0;
        if (dashes.shortest > 0)
            pieces =
                dashes.values * (outline / dashes.shortest + mostRepetitionsPerSegment * double(unboundedSegments));
        return qint64(std::min(double(own + segments) + pieces, double(maxSvgWeight) + 1));
    }
};

// Why drawing the text the holders describe must not be done, as svgFault says it; empty when it
// may. From each id, memoised: the longest chain of <use> references, how many elements drawing it
// draws, and what they weigh, each use drawing what it refers to once more (each counted up to one
// past its limit). A chain deeper than the limit, or one that meets an id already on it, ends the
// walk: the text is too deep either way. The walk's own depth is bounded too: ids used twice could
// link elements side by side into one long line.
QString drawingFault(const std::map<QString, Holder> &holders, const DashPatterns &dashes,
                     std::map<QString, SvgCost> *costs) {
    struct Cost {
        int depth = 0;
        qint64 draws = 0, weight = 0;
    };
    const auto add = [](const Cost &a, const Cost &b, int depth) {
        return Cost{depth, std::min(a.draws + b.draws, qint64(maxSvgDraws) + 1),
                    std::min(a.weight + b.weight, maxSvgWeight + 1)};
    };
    std::map<QString, Cost> known;
    std::set<QString> onChain;
    bool tooDeep = false;
    std::function<Cost(const QString &, int, int)> walk = [&](const QString &id, int level, int steps) -> Cost {
        const auto holder = holders.find(id);
        if (holder == holders.end() || tooDeep)
            return {};
        if (const auto done = known.find(id); done != known.end())
            return done->second;
        if (level > maxUseDepth || steps > (maxUseDepth + 1) * maxSvgNesting || !onChain.insert(id).second) {
            tooDeep = true;
            return {};
        }
        Cost cost{0, holder->second.own, holder->second.weight(dashes)};
        for (const QString &target : holder->second.uses) {
            const Cost used = walk(target, level + 1, steps + 1);
            cost = add(cost, used, std::max(cost.depth, used.depth + 1));
        }
        for (const QString &inner : holder->second.holds) {
            const Cost held = walk(inner, level, steps + 1);
            cost = add(cost, held, std::max(cost.depth, held.depth));
        }
        onChain.erase(id);
        return known[id] = cost;
    };
    const Cost whole = walk(QString(), 0, 0);
    if (tooDeep || whole.depth > maxUseDepth)
        return QStringLiteral("nests <use> references deeper than %1 levels").arg(maxUseDepth);
    if (whole.draws > maxSvgDraws)
        return QStringLiteral("draws more than %1 elements").arg(maxSvgDraws);
    if (whole.weight > maxSvgWeight)
        return QStringLiteral("weighs more than %1 to draw (elements, path segments and dashes)").arg(maxSvgWeight);
    if (costs)
        for (const auto &[id, cost] : known)
            (*costs)[id] = SvgCost{cost.draws, cost.weight};
    return {};
}

// The elements icons are drawn with; <svg> only as the root.
bool isDrawnElement(QStringView name) {
    static const std::set<QString> elements{
        QStringLiteral("svg"),     QStringLiteral("g"),    QStringLiteral("defs"),
        QStringLiteral("use"),     QStringLiteral("rect"), QStringLiteral("circle"),
        QStringLiteral("ellipse"), QStringLiteral("line"), QStringLiteral("polyline"),
        QStringLiteral("polygon"), QStringLiteral("path"), QStringLiteral("linearGradient"),
        QStringLiteral("stop")};
    return elements.count(name.toString()) > 0;
}

// The properties a style attribute may set, as attributes or as its declarations.
bool isPresentation(QStringView name) {
    static const std::set<QString> properties{QStringLiteral("fill"),
                                              QStringLiteral("fill-opacity"),
                                              QStringLiteral("fill-rule"),
                                              QStringLiteral("stroke"),
                                              QStringLiteral("stroke-width"),
                                              QStringLiteral("stroke-opacity"),
                                              QStringLiteral("stroke-linecap"),
                                              QStringLiteral("stroke-linejoin"),
                                              QStringLiteral("stroke-miterlimit"),
                                              QStringLiteral("stroke-dasharray"),
                                              QStringLiteral("stroke-dashoffset"),
                                              QStringLiteral("opacity"),
                                              QStringLiteral("stop-color"),
                                              QStringLiteral("stop-opacity")};
    return properties.count(name.toString()) > 0;
}

// The attributes besides those that place a shape; a reference only on a <use>.
bool isAllowedAttribute(QStringView element, QStringView name) {
    static const std::set<QString> attributes{QStringLiteral("id"),        QStringLiteral("x"),
                                              QStringLiteral("y"),         QStringLiteral("width"),
                                              QStringLiteral("height"),    QStringLiteral("rx"),
                                              QStringLiteral("ry"),        QStringLiteral("cx"),
                                              QStringLiteral("cy"),        QStringLiteral("r"),
                                              QStringLiteral("x1"),        QStringLiteral("y1"),
                                              QStringLiteral("x2"),        QStringLiteral("y2"),
                                              QStringLiteral("d"),         QStringLiteral("points"),
                                              QStringLiteral("transform"), QStringLiteral("style"),
                                              QStringLiteral("viewBox"),   QStringLiteral("version"),
                                              QStringLiteral("offset"),    QStringLiteral("gradientUnits")};
    if (name == QLatin1String("href") || name == QLatin1String("xlink:href"))
        return element == QLatin1String("use");
    return attributes.count(name.toString()) > 0 || isPresentation(name);
}

bool isSeparator(QChar c) { return c.isSpace() || c == u','; }

// The numbers of a list parted by blanks and commas; nothing when anything else stands in it.
std::optional<std::vector<double>> numbersOf(QStringView text) {
    std::vector<double> numbers;
    for (qsizetype i = 0; i < text.size();) {
        if (isSeparator(text[i])) {
            ++i;
        } else if (const qsizetype end = numberEnd(text, i); end > i) {
            const double value = text.mid(i, end - i).toDouble();
            if (!std::isfinite(value))
                return std::nullopt;
            numbers.push_back(value);
            i = end;
        } else {
            return std::nullopt;
        }
    }
    return numbers;
}

// A length with no unit but pixels.
std::optional<double> plainNumber(QStringView text) {
    text = text.trimmed();
    if (text.endsWith(QLatin1String("px")))
        text.chop(2);
    const std::optional<std::vector<double>> numbers = numbersOf(text);
    if (!numbers || numbers->size() != 1)
        return std::nullopt;
    return numbers->front();
}

// The transform x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    QPointF map(QPointF p) const { return {a * p.x() + c * p.y() + e, b * p.x() + d * p.y() + f}; }
    // This after `inner`.
    Affine operator*(const Affine &inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,     a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
    }
    // How much longer it makes a line at most: its largest singular value.
    double stretch() const {
        const double squares = a * a + b * b + c * c + d * d, det = a * d - b * c;
        return std::sqrt((squares + std::sqrt(std::max(0.0, squares * squares - 4 * det * det))) / 2);
    }
};

// A transform list as Qt reads it; nothing for one it would read otherwise.
std::optional<Affine> transformOf(QStringView text) {
    constexpr double degrees = 3.14159265358979323846 / 180;
    Affine whole;
    qsizetype i = 0;
    while (true) {
        while (i < text.size() && isSeparator(text[i]))
            ++i;
        if (i == text.size())
            return whole;
        const qsizetype open = text.indexOf(u'(', i), close = text.indexOf(u')', i);
        if (open < 0 || close < open)
            return std::nullopt;
        const QStringView name = text.mid(i, open - i).trimmed();
        const std::optional<std::vector<double>> n = numbersOf(text.mid(open + 1, close - open - 1));
        i = close + 1;
        if (!n)
            return std::nullopt;
        const std::size_t count = n->size();
        const auto arg = [&n](std::size_t k) { return (*n)[k]; };
        Affine step;
        if (name == QLatin1String("matrix") && count == 6) {
            step = {arg(0), arg(1), arg(2), arg(3), arg(4), arg(5)};
        } else if (name == QLatin1String("translate") && (count == 1 || count == 2)) {
            step = {1, 0, 0, 1, arg(0), count == 2 ? arg(1) : 0};
        } else if (name == QLatin1String("scale") && (count == 1 || count == 2)) {
            step = {arg(0), 0, 0, count == 2 ? arg(1) : arg(0), 0, 0};
        } else if (name == QLatin1String("rotate") && (count == 1 || count == 3)) {
            const double cosine = std::cos(arg(0) * degrees), sine = std::sin(arg(0) * degrees);
            const Affine turn{cosine, sine, -sine, cosine, 0, 0};
            step = count == 1 ? turn : Affine{1, 0, 0, 1, arg(1), arg(2)} * turn * Affine{1, 0, 0, 1, -arg(1), -arg(2)};
        } else if (name == QLatin1String("skewX") && count == 1) {
            step = {1, 0, std::tan(arg(0) * degrees), 1, 0, 0};
        } else if (name == QLatin1String("skewY") && count == 1) {
            step = {1, std::tan(arg(0) * degrees), 0, 1, 0, 0};
        } else {
            return std::nullopt;
        }
        whole = whole * step;
    }
}

// Each point a path's data places, absolute: the ends of its segments and their control points,
// and each arc's radii; false when the data is not read as Qt reads it or `place` or `radius`
// refuses one.
bool walkPath(QStringView d, const std::function<bool(QPointF)> &place, const std::function<bool(double)> &radius) {
    QChar command;
    QPointF current, start;
    qsizetype i = 0;
    const auto next = [&](double &value, bool flag) {
        while (i < d.size() && isSeparator(d[i]))
            ++i;
        const qsizetype end = numberEnd(d, i);
        if (end == i)
            return false;
        const QStringView number = d.mid(i, end - i);
        // Qt reads an arc's flags one character each: "01" would be two flags to it.
        if (flag && number != QLatin1String("0") && number != QLatin1String("1"))
            return false;
        value = number.toDouble();
        i = end;
        return std::isfinite(value);
    };
    while (true) {
        while (i < d.size() && isSeparator(d[i]))
            ++i;
        if (i == d.size())
            return true;
        if (d[i].isLetter()) {
            command = d[i++];
            if (command == u'Z' || command == u'z') {
                current = start;
                continue;
            }
        } else if (command.isNull() || command == u'Z' || command == u'z') {
            return false;
        }
        const bool relative = command.isLower();
        const QPointF origin = relative ? current : QPointF();
        const char upper = char(command.toUpper().unicode());
        std::array<double, 7> n{};
        const int arity = upper == 'M' || upper == 'L' || upper == 'T' ? 2
                          : upper == 'H' || upper == 'V'               ? 1
                          : upper == 'C'                               ? 6
                          : upper == 'S' || upper == 'Q'               ? 4
                          : upper == 'A'                               ? 7
                                                                       : 0;
        if (arity == 0)
            return false;
        for (int k = 0; k < arity; ++k)
            if (!next(n[k], upper == 'A' && (k == 3 || k == 4)))
                return false;
        QPointF end;
        if (upper == 'H') {
            end = QPointF(origin.x() + n[0], current.y());
        } else if (upper == 'V') {
            end = QPointF(current.x(), origin.y() + n[0]);
        } else if (upper == 'A') {
            if (!radius(n[0]) || !radius(n[1]))
                return false;
            end = origin + QPointF(n[5], n[6]);
        } else {
            for (int k = 0; k + 2 < arity; k += 2)
                if (!place(origin + QPointF(n[k], n[k + 1])))
                    return false;
            end = origin + QPointF(n[arity - 2], n[arity - 1]);
        }
        if (!place(end))
            return false;
        current = end;
        if (upper == 'M') {
            start = end;
            command = relative ? u'l' : u'L';
        }
    }
}

// The canvas the root element sets and what it allows: points placed within a few canvas sizes of
// it, lengths and strokes bounded by its size.
struct Canvas {
    QRectF area;
    double size() const { return std::max(area.width(), area.height()); }
    QRectF reach() const {
        const double margin = maxSvgReach * size();
        return area.adjusted(-margin, -margin, margin, margin);
    }
};

// What the root element says of the canvas; a fault when it sets none or one that cannot be read.
QString canvasOf(const QXmlStreamAttributes &attributes, Canvas &canvas) {
    const QStringView viewBox = attributes.value(QLatin1String("viewBox"));
    if (!viewBox.isEmpty()) {
        const std::optional<std::vector<double>> box = numbersOf(viewBox);
        if (!box || box->size() != 4)
            return QStringLiteral("sets a viewBox that cannot be read");
        canvas.area = QRectF((*box)[0], (*box)[1], (*box)[2], (*box)[3]);
    }
    std::array<double, 2> own{};
    int given = 0;
    for (int k = 0; k < 2; ++k) {
        const QLatin1String name(k == 0 ? "width" : "height");
        const QStringView value = attributes.value(name);
        if (value.isEmpty())
            continue;
        const std::optional<double> length = plainNumber(value);
        if (!length || *length <= 0)
            return QStringLiteral("sets its %1 to \"%2\", which icons do not use").arg(name, value.left(40));
        own[k] = *length;
        ++given;
    }
    if (viewBox.isEmpty() && given == 2)
        canvas.area = QRectF(0, 0, own[0], own[1]);
    if (!(canvas.area.width() > 0 && canvas.area.height() > 0))
        return QStringLiteral("sets no canvas size (a viewBox, or a width and a height)");
    if (canvas.size() > maxSvgCanvas || std::max(own[0], own[1]) > maxSvgCanvas ||
        std::abs(canvas.area.x()) > maxSvgCanvas || std::abs(canvas.area.y()) > maxSvgCanvas)
        return QStringLiteral("sets a canvas larger than %1").arg(maxSvgCanvas);
    return {};
}

// Whether the element's attributes keep to what icons use, with every number bounded by the
// canvas; what it places is checked in the transform `toCanvas` of its parent.
class ElementCheck {
public:
    ElementCheck(const Canvas &canvas, QStringView element, const Affine &toCanvas)
        : canvas_(canvas),
          element_(element),
          toCanvas_(toCanvas) {}

    // A fault for a value that is not what icons use or not bounded; the dashes it sets noted.
    QString valueFault(QStringView name, QStringView value, DashPatterns &dashes) const {
        const auto beyond = [&] {
            return QStringLiteral("sets %1=\"%2\" beyond what its canvas allows").arg(name, value.left(40));
        };
        if (name == QLatin1String("stroke-width")) {
            const std::optional<double> width = plainNumber(value);
            if (!width || *width < 0 || *width > canvas_.size() / maxStrokeShare)
                return beyond();
        } else if (name == QLatin1String("stroke-miterlimit")) {
            const std::optional<double> limit = plainNumber(value);
            if (!limit || *limit > maxMiterLimit)
                return beyond();
        } else if (name == QLatin1String("stroke-dasharray")) {
            dashes.note(value);
        }
        return {};
    }

    // A fault for a transform that enlarges; the element's own transform joined to its parent's.
    QString transformFault(QStringView text) {
        const std::optional<Affine> own = transformOf(text);
        if (!own)
            return QStringLiteral("holds a transform that cannot be read");
        // Rounding lets a rotation's stretch come out a hair above one.
        if (own->stretch() > 1 + 1e-9)
            return QStringLiteral("enlarges what it draws in a transform");
        toCanvas_ = toCanvas_ * *own;
        return {};
    }

    // A fault for a point off the canvas, in the element's own coordinates or in the canvas'.
    bool place(QPointF point) {
        const QRectF reach = canvas_.reach();
        const auto within = [&reach](QPointF p) {
            return p.x() >= reach.left() && p.x() <= reach.right() && p.y() >= reach.top() && p.y() <= reach.bottom();
        };
        return within(point) && within(toCanvas_.map(point));
    }

    // A fault for a shape placing a point off its canvas, or an arc's radius longer than the
    // canvas' reach.
    QString shapeFault(const QXmlStreamAttributes &attributes) {
        const QString off = QStringLiteral("places a point more than %1 canvas sizes off its canvas").arg(maxSvgReach);
        const auto placed = [this, &off](std::initializer_list<QPointF> points) {
            for (const QPointF &point : points)
                if (!place(point))
                    return off;
            return QString();
        };
        if (element_ == QLatin1String("polyline") || element_ == QLatin1String("polygon")) {
            const std::optional<std::vector<double>> points = numbersOf(attributes.value(QLatin1String("points")));
            if (!points || points->size() % 2 != 0)
                return QStringLiteral("holds points that cannot be read");
            for (std::size_t k = 0; k < points->size(); k += 2)
                if (!place(QPointF((*points)[k], (*points)[k + 1])))
                    return off;
            return {};
        }
        if (element_ == QLatin1String("path")) {
            bool within = true;
            const bool read = walkPath(
                attributes.value(QLatin1String("d")), [&](QPointF p) { return within = place(p); },
                [&](double radius) { return within = std::abs(radius) <= canvas_.reach().width(); });
            if (!within)
                return off;
            return read ? QString() : QStringLiteral("holds path data that cannot be read");
        }
        // The lengths that place a basic shape; a missing one is 0.
        std::array<double, 4> n{};
        const auto read = [&attributes, &n](std::initializer_list<const char *> names) {
            int k = 0;
            for (const char *name : names) {
                const QStringView value = attributes.value(QLatin1String(name));
                const std::optional<double> number = value.isEmpty() ? 0.0 : plainNumber(value);
                if (!number)
                    return QStringLiteral("sets %1 to \"%2\", which icons do not use")
                        .arg(QLatin1String(name), value.left(40));
                n[k++] = *number;
            }
            return QString();
        };
        QString fault;
        if (element_ == QLatin1String("rect")) {
            if ((fault = read({"x", "y", "width", "height"})).isEmpty())
                fault = placed({QPointF(n[0], n[1]), QPointF(n[0] + n[2], n[1] + n[3])});
        } else if (element_ == QLatin1String("circle")) {
            if ((fault = read({"cx", "cy", "r"})).isEmpty())
                fault = placed({QPointF(n[0] - n[2], n[1] - n[2]), QPointF(n[0] + n[2], n[1] + n[2])});
        } else if (element_ == QLatin1String("ellipse")) {
            if ((fault = read({"cx", "cy", "rx", "ry"})).isEmpty())
                fault = placed({QPointF(n[0] - n[2], n[1] - n[3]), QPointF(n[0] + n[2], n[1] + n[3])});
        } else if (element_ == QLatin1String("line")) {
            if ((fault = read({"x1", "y1", "x2", "y2"})).isEmpty())
                fault = placed({QPointF(n[0], n[1]), QPointF(n[2], n[3])});
        } else if (element_ == QLatin1String("use")) {
            if ((fault = read({"x", "y"})).isEmpty())
                fault = placed({QPointF(n[0], n[1])});
        }
        return fault;
    }

    const Affine &toCanvas() const { return toCanvas_; }

private:
    const Canvas &canvas_;
    QStringView element_;
    Affine toCanvas_;
};

// The declarations of a style attribute, comments taken out, each as name and value; the names in
// lower case, as Qt matches them.
std::vector<std::pair<QString, QString>> declarationsOf(QStringView style) {
    QString text;
    for (qsizetype i = 0; i < style.size();) {
        if (style.mid(i).startsWith(QLatin1String("/*"))) {
            const qsizetype close = style.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? style.size() : close + 2;
            text += u' ';
        } else {
            text += style[i++];
        }
    }
    std::vector<std::pair<QString, QString>> declarations;
    for (const QStringView declaration : QStringView(text).split(u';')) {
        if (declaration.trimmed().isEmpty())
            continue;
        const qsizetype colon = declaration.indexOf(u':');
        declarations.emplace_back(declaration.left(colon).trimmed().toString().toLower(),
                                  colon < 0 ? QString() : declaration.mid(colon + 1).trimmed().toString());
    }
    return declarations;
}

// Why the element that starts at `reader`, with its `attributes`, must not be drawn, as svgFault
// says it; empty when it may. `parent` is the transform from its parent's coordinates to the
// canvas', which `toCanvas` receives for its own.
QString elementFault(const QXmlStreamReader &reader, const QXmlStreamAttributes &attributes, bool root, Canvas &canvas,
                     const Affine &parent, DashPatterns &dashes, Affine &toCanvas) {
    const QStringView element = reader.name();
    if (reader.qualifiedName() != element || !isDrawnElement(element) || (element == QLatin1String("svg")) != root)
        return QStringLiteral("holds a <%1> element, which icons do not use").arg(reader.qualifiedName().left(40));
    if (root)
        if (const QString fault = canvasOf(attributes, canvas); !fault.isEmpty())
            return fault;
    ElementCheck check(canvas, element, parent);
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QStringView name = attribute.qualifiedName();
        const auto unused = [&element](QStringView what) {
            return QStringLiteral("sets \"%1\" on a <%2> element, which icons do not use").arg(what.left(40), element);
        };
        if (!isAllowedAttribute(element, name))
            return unused(name);
        if (name == QLatin1String("transform")) {
            if (const QString fault = check.transformFault(attribute.value()); !fault.isEmpty())
                return fault;
        } else if (name == QLatin1String("style")) {
            if (attribute.value().contains(u'\\'))
                return QStringLiteral("holds an escape in a style, which Qt reads its own way");
            for (const auto &[property, value] : declarationsOf(attribute.value())) {
                if (!isPresentation(property))
                    return unused(property);
                if (const QString fault = check.valueFault(property, value, dashes); !fault.isEmpty())
                    return fault;
            }
        } else if (const QString fault = check.valueFault(name, attribute.value(), dashes); !fault.isEmpty()) {
            return fault;
        }
    }
    if (!root)
        if (const QString fault = check.shapeFault(attributes); !fault.isEmpty())
            return fault;
    toCanvas = check.toCanvas();
    return {};
}

} // namespace

QString svgFault(const QByteArray &svg, std::map<QString, SvgCost> *costs) {
    std::map<QString, Holder> holders;
    std::vector<QString> open;    // for each open element, the innermost id at or above it
    std::vector<Affine> toCanvas; // for each open element, from its coordinates to the canvas'
    int elements = 0, stops = 0;  // stops: of the gradient open
    Canvas canvas;
    DashPatterns dashes;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        reader.readNext();
        // Qt reads the style sheet such an instruction names from its file, unchecked.
        if (reader.isProcessingInstruction() && reader.processingInstructionTarget() == QLatin1String("xml-stylesheet"))
            return QStringLiteral("names a style sheet to read in an xml-stylesheet instruction");
        if (reader.isEndElement() && !open.empty()) {
            open.pop_back();
            toCanvas.pop_back();
            if (reader.name() == QLatin1String("linearGradient"))
                stops = 0;
            continue;
        }
        if (!reader.isStartElement())
            continue;
        if (++elements > maxSvgElements)
            return QStringLiteral("holds more than %1 elements").arg(maxSvgElements);
        if (open.size() >= static_cast<std::size_t>(maxSvgNesting))
            return QStringLiteral("nests elements deeper than %1 levels").arg(maxSvgNesting);
        const QXmlStreamAttributes attributes = reader.attributes();
        Affine own;
        if (const QString fault = elementFault(reader, attributes, open.empty(), canvas,
                                               toCanvas.empty() ? Affine() : toCanvas.back(), dashes, own);
            !fault.isEmpty())
            return fault;
        if (reader.name() == QLatin1String("stop") && ++stops > maxGradientStops)
            return QStringLiteral("holds a gradient of more than %1 stops").arg(maxGradientStops);
        const QString id = attributes.value(QLatin1String("id")).toString();
        const QString outer = open.empty() ? QString() : open.back();
        if (!id.isEmpty() && outer != id)
            holders[outer].holds.insert(id);
        const QString &holder = id.isEmpty() ? outer : id;
        Holder &held = holders[holder];
        const Geometry geometry = geometryOf(reader.name(), attributes);
        ++held.own;
        held.segments += geometry.segments;
        if (geometry.unbounded)
            held.unboundedSegments += geometry.segments;
        else
            held.outline += geometry.outline;
        open.push_back(holder);
        toCanvas.push_back(own);
        // Qt takes a reference's id as what follows its first character, whatever that is.
        for (const QXmlStreamAttribute &attribute : attributes)
            if (attribute.name() == QLatin1String("href") && !attribute.value().isEmpty())
                held.uses.push_back(attribute.value().mid(1).toString());
    }
    // Qt draws nothing of a text that is not well-formed, and a compressed one would be drawn
    // unchecked.
    if (reader.hasError())
        return QStringLiteral("is no well-formed SVG text");
    return drawingFault(holders, dashes, costs);
}

bool drawsWithin(const SvgCost &cost, QSizeF size) {
    if (size.isEmpty())
        return true;
    const double side = std::max(size.width(), size.height());
    return double(cost.draws) * size.width() * size.height() + double(cost.weight) * svgWeightPerPixel * side <=
           maxSvgDrawnCost;
}

} // namespace theme_files

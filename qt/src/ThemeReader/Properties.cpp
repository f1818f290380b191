#include "ThemeReader/Properties.h"

#define VEMO_LOG_SOURCE "src/ThemeReader/Properties"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/ThemeFiles.h"

namespace {

constexpr std::string_view kStatementSeparators = "\n{;}";
constexpr std::string_view kTrimmed = " \n\t\v\r";

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(kTrimmed);
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(kTrimmed);
    return s.substr(first, last - first + 1);
}

// Decimal like strtol: leading blanks, a sign, digits up to the first other character; no
// digits gives 0. Values beyond 32 bits saturate rather than wrap.
int toInt(const std::string &value) {
    const long long parsed = std::strtoll(value.c_str(), nullptr, 10);
    if (parsed > INT_MAX)
        return INT_MAX;
    if (parsed < INT_MIN)
        return INT_MIN;
    return static_cast<int>(parsed);
}

template <typename T>
const T *first(const std::multimap<std::string, T> &map, const std::string &key) {
    const auto it = map.find(key); // the first of equal keys, in insertion order
    return it == map.end() ? nullptr : &it->second;
}

template <typename T>
void replace(std::multimap<std::string, T> &map, const std::string &key, T value) {
    if (map.empty())
        return;
    map.erase(key);
    map.emplace(key, std::move(value));
}

} // namespace

Properties::Properties(const QString &path) : path_(path) {
    if (path.isEmpty())
        return;
    const std::optional<QByteArray> bytes = theme_files::readRegularFile(path, theme_files::maxTextBytes);
    if (!bytes)
        return;
    // The text ends at the first zero byte.
    parse(std::string_view(bytes->constData()));
}

void Properties::tokenize(std::string_view text, std::vector<std::string> &tokens,
                          std::string_view separators) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto start = text.find_first_not_of(separators, pos);
        if (start == std::string_view::npos)
            return;
        const auto end = text.find_first_of(separators, start);
        tokens.emplace_back(text.substr(start, end == std::string_view::npos ? text.size() - start : end - start));
        pos = end == std::string_view::npos ? text.size() : end;
    }
}

void Properties::parse(std::string_view text) {
    std::vector<std::string> statements;
    tokenize(text, statements, kStatementSeparators);
    for (const auto &statement : statements)
        parseStatement(trim(statement));
}

void Properties::parseStatement(std::string_view statement) {
    if (statement.empty() || statement.front() == '#' || statement.find(':') == std::string_view::npos)
        return;
    std::vector<std::string> pieces;
    tokenize(statement, pieces, ":");
    if (pieces.size() < 3)
        return;
    std::string value = pieces[2];
    for (std::size_t i = 3; i < pieces.size(); ++i)
        value += ':' + pieces[i];
    value.erase(0, std::min(value.find_first_not_of(" \t\r"), value.size()));
    const std::string &type = pieces[0];
    const std::string &key = pieces[1];
    if (type == "int")
        ints_.emplace(key, toInt(value));
    else if (type == "string")
        strings_.emplace(key, std::move(value));
    else if (type == "boolean")
        booleans_.emplace(key, value == "true");
}

int theme_range::checked(int value, int fallback, ThemeRange range, const QString &where, std::string_view key) {
    if (value < range.minimum || value > range.maximum) {
        VEMO_ERR("%s: %.*s is %d, outside %d to %d; %d is used", qUtf8Printable(where), int(key.size()), key.data(),
                 value, range.minimum, range.maximum, fallback);
        return fallback;
    }
    return range.shown ? static_cast<int>(ScreenGeometryUtils::boundedLength(value)) : value;
}

int Properties::getInt(std::string key, int defaultValue, ThemeRange range) const {
    const int *v = first(ints_, key);
    return v ? theme_range::checked(*v, defaultValue, range, path_, key) : defaultValue;
}

bool Properties::getBoolean(std::string key, bool defaultValue) const {
    const bool *v = first(booleans_, key);
    return v ? *v : defaultValue;
}

std::string Properties::getString(std::string key, std::string defaultValue) const {
    const std::string *v = first(strings_, key);
    return v ? *v : defaultValue;
}

QStringList Properties::getStringList(std::string key, std::string defaultValue) const {
    if (strings_.empty())
        return {QString::fromLatin1(defaultValue.data(), static_cast<qsizetype>(defaultValue.size()))};
    QStringList list;
    const auto [begin, end] = strings_.equal_range(key);
    for (auto it = begin; it != end; ++it)
        list << QString::fromLatin1(it->second.data(), static_cast<qsizetype>(it->second.size()));
    return list;
}

void Properties::setIntValue(std::string key, int value) { replace(ints_, key, value); }

void Properties::setBoolValue(std::string key, bool value) { replace(booleans_, key, value); }

void Properties::setStringValue(std::string key, std::string value) { replace(strings_, key, std::move(value)); }

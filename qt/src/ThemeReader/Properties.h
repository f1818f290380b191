// A theme property file: typed statements "type:key:value" read once when the object is made,
// answered from memory with a default supplied by the caller.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "vemo/vemo_export.h"

// The values a theme integer may take where it is used. Theme files are the user's: a value
// outside is refused with a log line and the caller's default stands, so that no use of it
// (doubled, turned into milliseconds) can overflow.
struct ThemeRange {
    int minimum;
    int maximum;
    // A size of something shown: one longer than the screen shows is brought down to that length
    // (ScreenGeometryUtils::boundedLength), so that no picture made at it outgrows the screen.
    bool shown = false;
};

namespace theme_range {
inline constexpr ThemeRange flag{0, 1};
// Pixels of the theme's screen, and positions on it.
inline constexpr ThemeRange length{0, 16384, true};
inline constexpr ThemeRange lengthOrNone{-1, 16384, true}; // -1: not given
inline constexpr ThemeRange coordinate{-16384, 16384};
inline constexpr ThemeRange seconds{0, 86400};
inline constexpr ThemeRange milliseconds{0, 3600000};
inline constexpr ThemeRange percent{0, 100};
// Small counts and kinds (days, digits, curve types).
inline constexpr ThemeRange count{0, 1000};

// A theme integer as every reader takes it: `value` when it lies in `range` (a size beyond the
// screen brought down to it), else `fallback` with a log line naming `where` and `key`.
VEMO_EXPORT int checked(int value, int fallback, ThemeRange range, const QString &where, std::string_view key);
} // namespace theme_range

class VEMO_EXPORT Properties : public QObject {
    Q_OBJECT
public:
    // Reads and parses the whole file. An empty path or a file that cannot be read gives an
    // object without entries.
    explicit Properties(const QString &path);

    // The value of the key, or `defaultValue` when there is none or it lies outside `range`.
    int getInt(std::string key, int defaultValue, ThemeRange range) const;
    bool getBoolean(std::string key, bool defaultValue) const;
    std::string getString(std::string key, std::string defaultValue) const;
    // Every string value of the key in file order. A file without any string entry gives the
    // default alone; one with string entries but none of this key gives an empty list.
    QStringList getStringList(std::string key, std::string defaultValue) const;

    // In memory only. A type the file had no entry of stays without entries.
    void setIntValue(std::string key, int value);
    void setBoolValue(std::string key, bool value);
    void setStringValue(std::string key, std::string value);

    // Appends every maximal run of `text` free of `separators` to `tokens`.
    static void tokenize(std::string_view text, std::vector<std::string> &tokens,
                         std::string_view separators);

private:
    void parse(std::string_view text);
    void parseStatement(std::string_view statement);

    QString path_;
    std::multimap<std::string, std::string> strings_;
    std::multimap<std::string, int> ints_;
    std::multimap<std::string, bool> booleans_;
};

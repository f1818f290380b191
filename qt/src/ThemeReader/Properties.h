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

class VEMO_EXPORT Properties : public QObject {
    Q_OBJECT
public:
    // Reads and parses the whole file. An empty path or a file that cannot be read gives an
    // object without entries.
    explicit Properties(const QString &path);

    int getInt(std::string key, int defaultValue) const;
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

    std::multimap<std::string, std::string> strings_;
    std::multimap<std::string, int> ints_;
    std::multimap<std::string, bool> booleans_;
};

// A screen's theme values: each read with the screen's fallback (also when the screen has no
// properties file) and, for sizes, scaled from the theme's screen to the real one.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "ThemeReader/Properties.h"

class ThemeValues {
public:
    explicit ThemeValues(const Properties *properties) : properties_(properties) {}

    int number(const char *key, int fallback, ThemeRange range) const;
    QString text(const char *key, const char *fallback) const;
    double width(const char *key, int fallback) const;
    double height(const char *key, int fallback) const;
    // An RRGGBB[AA] value; black where it does not parse.
    QColor color(const char *key, const char *fallback) const;
    // A font value, its pixel size scaled like the sizes.
    QFont font(const char *key, const char *fallback) const;

private:
    const Properties *properties_;
};

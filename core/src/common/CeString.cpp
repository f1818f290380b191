#include "morvane/CeString.h"

#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <vector>

std::string stringf(const char *format, ...) {
    // Texts are cut to 4095 characters.
    char buffer[4096];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0)
        return std::string();
    return std::string(buffer, std::min(static_cast<size_t>(length), sizeof buffer - 1));
}

void tokenize(std::string text, std::vector<std::string> *tokens, std::string delimiters) {
    if (!tokens)
        return;
    std::string::size_type start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const std::string::size_type end = text.find_first_of(delimiters, start);
        tokens->push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = text.find_first_not_of(delimiters, end);
    }
}

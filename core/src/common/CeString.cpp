#include "morvane/CeString.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kFirstSize = 128;
constexpr size_t kSizeLimit = 5120;

} // namespace

std::string stringf(const char *format, ...) {
    std::vector<char> buffer;
    for (size_t size = kFirstSize; size <= kSizeLimit; size *= 2) {
        buffer.assign(size, '\0');
        va_list args;
        va_start(args, format);
        const int length = std::vsnprintf(buffer.data(), size, format, args);
        va_end(args);
        if (length >= 0 && static_cast<size_t>(length) < size - 1)
            break;
    }
    // The last buffer tried holds the text, cut to its size when it was too long.
    return std::string(buffer.data(), strnlen(buffer.data(), buffer.size() - 1));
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

// Feeds arbitrary bytes to the reading of OAuth token answers, as form text and as JSON, and
// checks that a token taken as such could never change a request header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "OauthAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view body(reinterpret_cast<const char *>(data), size);
    for (const char *name : {"access_token", "oauth_token", "oauth_token_secret", "error"}) {
        std::string value;
        if (!oauth::answerValue(body, name, value) || !oauth::isToken(value))
            continue;
        for (const char c : value)
            if (c <= ' ' || c == '"' || c == ',' || c == ';' || c == ':' || c == '\\' || c > '~')
                std::abort();
    }
    oauth::formParameters(body);
    return 0;
}

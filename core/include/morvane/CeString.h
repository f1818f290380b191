// String helpers shared by the engine and its plug-ins.
#pragma once

#include <string>
#include <vector>

#include "vemo/vemo_export.h"

// printf-style formatting; texts longer than 4095 characters are cut to 4095.
VEMO_EXPORT std::string stringf(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Appends to *tokens every maximal run of characters containing none of `delimiters`;
// no empty tokens.
VEMO_EXPORT void tokenize(std::string text, std::vector<std::string> *tokens, std::string delimiters);

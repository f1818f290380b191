// The format parameters of an SDP "fmtp" value ("96 name=value; name=value"), as the payload
// plug-ins read them. Kept apart from the plug-ins so that tests and fuzzing reach it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace paltic::fmtp {

// Of a text longer than this, only its start is read.
constexpr size_t kTextMax = 2047;

// The values of the parameters named `names`, by their place in `names`; a name is compared
// without regard to case, and the first one in the text counts. A name ends at a blank, "=" or
// ";", its value at a blank or ";" (a value may hold "=", as Base64 does). None for a name
// that is not there.
std::vector<std::optional<std::string_view>> read(std::string_view text, std::initializer_list<std::string_view> names);

// A decimal value from 0 to `max`; none for anything else.
std::optional<uint32_t> number(std::string_view value, uint32_t max);

// Bytes of a hexadecimal text, two digits each; an odd last digit is left out. None when a
// character is no hexadecimal digit.
std::optional<std::vector<uint8_t>> hex(std::string_view text);

} // namespace paltic::fmtp

// Reading what OAuth servers answer: form-encoded text and JSON token answers, and the check
// that a token is safe to place in a request header. Kept apart from the clients so that the
// fuzz targets reach it alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oauth {

// A token answer is a few hundred bytes; anything much longer is no token answer.
constexpr int64_t maxTokenAnswer = 64 << 10;

// A request parameter, decoded.
using Parameter = std::pair<std::string, std::string>;

// "%XX" becomes its byte (a malformed escape stays as it is); with `plusIsSpace`, as in form
// data, "+" becomes a blank.
std::string percentDecode(std::string_view text, bool plusIsSpace);
// The pieces of a query or form text ("a=1&b=2"), decoded as form data.
std::vector<Parameter> formParameters(std::string_view text);
// `name` in a token answer: a JSON object (RFC 6749 section 5.1) when the body starts with
// "{", form-encoded pieces otherwise. A JSON member counts only when its value is a string.
// False when the name is absent or the body is neither.
bool answerValue(std::string_view body, std::string_view name, std::string &value);
// True for a token of RFC 6750's syntax (letters, digits, "-._~+/" and trailing "="): the only
// tokens that may travel in a header, where a line end or a quote would change the request.
bool isToken(std::string_view token);

} // namespace oauth

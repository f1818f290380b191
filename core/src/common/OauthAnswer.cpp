#include "OauthAnswer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace oauth {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool jsonValue(std::string_view body, std::string_view name, std::string &value) {
    const nlohmann::json answer = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (!answer.is_object())
        return false;
    const auto member = answer.find(name);
    if (member == answer.end() || !member->is_string())
        return false;
    value = member->get<std::string>();
    return true;
}

} // namespace

std::string percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<Parameter> formParameters(std::string_view text) {
    std::vector<Parameter> parameters;
    while (!text.empty()) {
        const size_t end = std::min(text.find('&'), text.size());
        const std::string_view piece = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (piece.empty())
            continue;
        const size_t equals = std::min(piece.find('='), piece.size());
        parameters.emplace_back(percentDecode(piece.substr(0, equals), true),
                                percentDecode(piece.substr(std::min(equals + 1, piece.size())), true));
    }
    return parameters;
}

bool answerValue(std::string_view body, std::string_view name, std::string &value) {
    const size_t start = body.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos && body[start] == '{')
        return jsonValue(body, name, value);
    for (const auto &[key, text] : formParameters(body)) {
        if (key == name) {
            value = text;
            return true;
        }
    }
    return false;
}

bool isToken(std::string_view token) {
    const size_t padding = token.find_last_not_of('=');
    if (padding == std::string_view::npos)
        return false; // empty, or nothing but padding
    return std::all_of(token.begin(), token.begin() + padding + 1, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~' || c == '+' || c == '/';
    });
}

} // namespace oauth

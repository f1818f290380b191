#include "db/dialect.h"

#include <strings.h>

#include <cctype>
#include <cstring>
#include <string_view>

namespace vemo::db {
namespace {

enum class Kind { Space, Comment, Word, Quoted, Punct };

struct Token {
    Kind kind;
    size_t begin;
    size_t end;
};

bool is_word_byte(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

// Position after a quoted run that began at `i` and ends with `close`; a doubled closing
// character stays inside. An unterminated run reaches the end of the text.
size_t skip_quoted(std::string_view s, size_t i, char close) {
    for (size_t j = i + 1; j < s.size(); ++j) {
        if (s[j] != close)
            continue;
        if (close != ']' && j + 1 < s.size() && s[j + 1] == close) {
            ++j;
            continue;
        }
        return j + 1;
    }
    return s.size();
}

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t j = i + 1;
        Kind kind = Kind::Punct;
        if (std::isspace(c)) {
            kind = Kind::Space;
            while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j])))
                ++j;
        } else if (c == '-' && j < s.size() && s[j] == '-') {
            kind = Kind::Comment;
            const size_t nl = s.find('\n', j);
            j = nl == std::string_view::npos ? s.size() : nl;
        } else if (c == '/' && j < s.size() && s[j] == '*') {
            kind = Kind::Comment;
            const size_t close = s.find("*/", j + 1);
            j = close == std::string_view::npos ? s.size() : close + 2;
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            kind = Kind::Quoted;
            j = skip_quoted(s, i, c == '[' ? ']' : static_cast<char>(c));
        } else if (is_word_byte(c)) {
            kind = Kind::Word;
            while (j < s.size() && is_word_byte(static_cast<unsigned char>(s[j])))
                ++j;
        }
        out.push_back({kind, i, j});
        i = j;
    }
    return out;
}

// `name` as an SQL identifier between double quotes.
std::string quote_identifier(const std::string &name) {
    std::string out(1, '"');
    for (char c : name) {
        out += c;
        if (c == '"')
            out += '"';
    }
    out += '"';
    return out;
}

} // namespace

Rewritten rewrite_dialect(const std::string &sql,
                          const std::function<std::vector<std::string>()> &tables) {
    const std::vector<Token> tokens = tokenize(sql);
    std::vector<size_t> sig; // indices of the tokens that are neither blanks nor comments
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind != Kind::Space && tokens[i].kind != Kind::Comment)
            sig.push_back(i);

    auto text = [&](size_t k) {
        const Token &t = tokens[sig[k]];
        return std::string_view(sql).substr(t.begin, t.end - t.begin);
    };
    auto is_word = [&](size_t k, const char *word) {
        return tokens[sig[k]].kind == Kind::Word && text(k).size() == strlen(word) &&
               strncasecmp(text(k).data(), word, text(k).size()) == 0;
    };
    auto is_punct = [&](size_t k, char c) {
        return k < sig.size() && tokens[sig[k]].kind == Kind::Punct && sql[tokens[sig[k]].begin] == c;
    };

    // Replacement text per token index; tokens in `dropped` vanish from the output.
    std::vector<std::pair<size_t, std::string>> replace;
    std::vector<std::pair<size_t, size_t>> dropped; // token index ranges [first, last)
    Rewritten out;
    size_t statements = 0;
    bool at_start = true;
    for (size_t k = 0; k < sig.size(); ++k) {
        if (is_punct(k, ';')) {
            at_start = true;
            continue;
        }
        const bool starts = at_start;
        at_start = false;
        if (starts)
            ++statements;

        if (starts && is_word(k, "DELETE") && k + 2 < sig.size() && is_word(k + 1, "FROM") &&
            is_punct(k + 2, '*') && (k + 3 == sig.size() || is_punct(k + 3, ';'))) {
            std::string all;
            const std::vector<std::string> names = tables();
            for (const std::string &name : names) {
                if (!all.empty())
                    all += ';';
                all.append("DELETE FROM ").append(quote_identifier(name));
            }
            if (names.size() > 1)
                out.several = true;
            replace.emplace_back(sig[k], all);
            dropped.emplace_back(sig[k] + 1, sig[k + 2] + 1);
            k += 2;
            continue;
        }

        if (is_word(k, "AUTOINCREMENT") && k >= 1 && is_word(k - 1, "INTEGER")) {
            // SQLite takes AUTOINCREMENT only on the row id itself, "INTEGER PRIMARY KEY".
            if (k >= 2 && is_word(k - 2, "UNSIGNED"))
                dropped.emplace_back(sig[k - 2], sig[k - 1]);
            replace.emplace_back(sig[k], "PRIMARY KEY AUTOINCREMENT");
        }
    }
    if (statements > 1)
        out.several = true;
    if (replace.empty()) {
        out.sql = sql;
        return out;
    }

    std::vector<const std::string *> with(tokens.size(), nullptr);
    std::vector<bool> gone(tokens.size(), false);
    for (const auto &[index, value] : replace)
        with[index] = &value;
    for (const auto &[first, last] : dropped)
        for (size_t i = first; i < last; ++i)
            gone[i] = true;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (gone[i])
            continue;
        if (with[i])
            out.sql += *with[i];
        else
            out.sql.append(sql, tokens[i].begin, tokens[i].end - tokens[i].begin);
    }
    return out;
}

} // namespace vemo::db

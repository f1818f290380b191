#include "vemo/mibu_xml.h"

#include "vemo/mibu_string.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <new>
#include <string>

#include <sys/stat.h>

#include <tinyxml.h>

struct mibu_xml_document {
    TiXmlDocument doc;
};

namespace {

// The parser recurses once per level of nesting and once more to free each level: a file
// nested deeper than any document we read is refused before it gets there.
constexpr std::size_t kMaxFileBytes = 1u << 20;
constexpr int kMaxDepth = 64;

TiXmlElement *element_of(mibu_xml_element *element) { return reinterpret_cast<TiXmlElement *>(element); }
const TiXmlElement *element_of(const mibu_xml_element *element) {
    return reinterpret_cast<const TiXmlElement *>(element);
}
mibu_xml_element *handle_of(TiXmlElement *element) { return reinterpret_cast<mibu_xml_element *>(element); }

TiXmlElement *find_in(TiXmlElement *element, const char *name) {
    for (; element != nullptr; element = element->NextSiblingElement()) {
        if (element->ValueStr() == name)
            return element;
        if (TiXmlElement *inner = find_in(element->FirstChildElement(), name))
            return inner;
    }
    return nullptr;
}

bool name_start(unsigned char c) { return c >= 0x7F || c == '_' || (c < 0x80 && std::isalpha(c)); }

// Whether the elements of `text` nest deeper than kMaxDepth, reading markup as the parser does:
// comments, character data and other "<!" or "<?" markup hide what they hold, and quoted
// attribute values may hold '>'. Where the two readings could differ the scan counts more.
bool too_deep(const std::string &text) {
    int depth = 0;
    const auto skip_to = [&](std::size_t from, const char *end) {
        const std::size_t at = text.find(end, from);
        return at == std::string::npos ? text.size() : at + std::char_traits<char>::length(end);
    };
    for (std::size_t i = text.find('<'); i < text.size(); i = text.find('<', i)) {
        if (text.compare(i, 4, "<!--") == 0) {
            i = skip_to(i + 4, "-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = skip_to(i + 9, "]]>");
        } else if (text.compare(i, 2, "</") == 0) {
            depth = depth > 0 ? depth - 1 : 0;
            i = skip_to(i + 2, ">");
        } else if (i + 1 < text.size() && name_start(static_cast<unsigned char>(text[i + 1]))) {
            // A start tag: it opens a level unless it ends in "/>".
            bool closed = false;
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != '>') {
                if (text[j] == '=') {
                    std::size_t v = j + 1;
                    while (v < text.size() && std::isspace(static_cast<unsigned char>(text[v])))
                        ++v;
                    if (v < text.size() && (text[v] == '"' || text[v] == '\'')) {
                        const std::size_t quote = text.find(text[v], v + 1);
                        j = quote == std::string::npos ? text.size() : quote + 1;
                        continue;
                    }
                }
                if (text[j] == '/' && j + 1 < text.size() && text[j + 1] == '>')
                    closed = true;
                ++j;
            }
            if (!closed && ++depth > kMaxDepth)
                return true;
            i = j;
        } else {
            // "<?", "<!" and anything else end at the first '>'.
            i = skip_to(i + 1, ">");
        }
    }
    return false;
}

// The file's text with its line ends made line feeds, as XML reads them; false when it cannot
// be read or is larger than kMaxFileBytes.
bool read_text(const char *path, std::string &out) {
    std::FILE *file = std::fopen(path, "rbe");
    if (file == nullptr)
        return false;
    struct stat st {};
    if (::fstat(fileno(file), &st) != 0 || st.st_size < 0 || static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
        std::fclose(file);
        return false;
    }
    // One byte more than it said it holds tells a file that grew meanwhile.
    std::string raw(static_cast<std::size_t>(st.st_size) + 1, '\0');
    const std::size_t n = std::fread(raw.data(), 1, raw.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || n > kMaxFileBytes || n == raw.size())
        return false;
    out.clear();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (raw[i] != '\r')
            out += raw[i];
        else if (i + 1 >= n || raw[i + 1] != '\n')
            out += '\n';
    }
    return true;
}

} // namespace

int mibu_xml_load_file(const char *path, mibu_xml_document **out) {
    if (path == nullptr || out == nullptr)
        return 2;
    *out = nullptr;
    // Texts are kept as written, blanks and line ends included. Set once, before any parse.
    static std::once_flag keep_blanks;
    std::call_once(keep_blanks, [] { TiXmlBase::SetCondenseWhiteSpace(false); });
    // Valid UTF-8 without zero bytes: the parser steps over a character by the length its first
    // byte announces, so a cut one would take it past the text's end; and every '<' and quote
    // it meets is then the character itself, never swallowed as a part of another, so the
    // nesting scan sees what the parser sees.
    std::string text;
    if (!read_text(path, text) || !mibu_utf8_valid(text.data(), text.size()) || too_deep(text))
        return 1;
    auto *document = new (std::nothrow) mibu_xml_document;
    if (document == nullptr)
        return 1;
    document->doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document->doc.Error() || document->doc.RootElement() == nullptr) {
        delete document;
        return 1;
    }
    *out = document;
    return 0;
}

void mibu_xml_free(mibu_xml_document *document) { delete document; }

mibu_xml_element *mibu_xml_root(mibu_xml_document *document) {
    return document != nullptr ? handle_of(document->doc.RootElement()) : nullptr;
}

mibu_xml_element *mibu_xml_find(mibu_xml_document *document, const char *name) {
    if (document == nullptr || name == nullptr)
        return nullptr;
    return handle_of(find_in(document->doc.RootElement(), name));
}

mibu_xml_element *mibu_xml_first_child(mibu_xml_element *element, const char *name) {
    if (element == nullptr)
        return nullptr;
    TiXmlElement *e = element_of(element);
    return handle_of(name != nullptr ? e->FirstChildElement(name) : e->FirstChildElement());
}

mibu_xml_element *mibu_xml_next_sibling(mibu_xml_element *element, const char *name) {
    if (element == nullptr)
        return nullptr;
    TiXmlElement *e = element_of(element);
    return handle_of(name != nullptr ? e->NextSiblingElement(name) : e->NextSiblingElement());
}

const char *mibu_xml_name(const mibu_xml_element *element) {
    return element != nullptr ? element_of(element)->Value() : "";
}

const char *mibu_xml_text(const mibu_xml_element *element) {
    const char *text = element != nullptr ? element_of(element)->GetText() : nullptr;
    return text != nullptr ? text : "";
}

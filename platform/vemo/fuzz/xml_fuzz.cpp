// Reads arbitrary bytes as an XML file through the core's reader, as the recorder reads the
// metadata files of the recordings folder, and walks every element it hands out: what it
// accepts is a whole tree whose names and texts are zero-terminated, and what it refuses is
// never parsed.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "vemo/mibu_xml.h"
#include "vemo_test/fuzz_file.h"

namespace {

// The reader refuses a file whose start tags leave more than this many levels open. A
// self-closed element inside the innermost one opens no level, yet is one level deeper in the
// tree: the deepest element a file it accepts holds lies one below, holding neither text nor
// element.
constexpr int kMaxOpenLevels = 64;

// Reads every name and text once: an element the reader handed out that was freed, or a text
// without its end, shows as a read past memory here.
std::size_t walk(mibu_xml_element *element, int depth) {
    std::size_t bytes = 0;
    for (; element != nullptr; element = mibu_xml_next_sibling(element, nullptr)) {
        if (depth > kMaxOpenLevels + 1 || (depth > kMaxOpenLevels && *mibu_xml_text(element) != '\0'))
            std::abort(); // the reader refuses deeper files
        bytes += std::strlen(mibu_xml_name(element)) + std::strlen(mibu_xml_text(element));
        bytes += walk(mibu_xml_first_child(element, nullptr), depth + 1);
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const vemo_test::FuzzInputFile file("vemo_xml_fuzz", "fuzz.xml");
    mibu_xml_document *document = nullptr;
    if (mibu_xml_load_file(file.write(data, size).c_str(), &document) != 0) {
        if (document != nullptr)
            std::abort();
        return 0;
    }
    mibu_xml_element *root = mibu_xml_root(document);
    if (root == nullptr)
        std::abort();
    walk(root, 1);
    for (const char *name : {"recording", "name", "feed"})
        if (mibu_xml_element *found = mibu_xml_find(document, name))
            walk(mibu_xml_first_child(found, name), 1);
    mibu_xml_free(document);
    return 0;
}

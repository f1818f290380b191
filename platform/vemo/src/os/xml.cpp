#include "vemo/mibu_xml.h"

#include <new>

#include <tinyxml.h>

struct mibu_xml_document {
    TiXmlDocument doc;
};

namespace {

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

} // namespace

int mibu_xml_load_file(const char *path, mibu_xml_document **out) {
    if (path == nullptr || out == nullptr)
        return 2;
    *out = nullptr;
    auto *document = new (std::nothrow) mibu_xml_document;
    if (document == nullptr)
        return 1;
    if (!document->doc.LoadFile(path, TIXML_ENCODING_UTF8)) {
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

/* Reading XML documents: a whole file is loaded into a tree of elements, which is walked by
 * name. Entities are replaced in texts. The document owns every element and text it hands out;
 * they stay valid until mibu_xml_free. */
#ifndef VEMO_MIBU_XML_H
#define VEMO_MIBU_XML_H

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct mibu_xml_document mibu_xml_document;
typedef struct mibu_xml_element mibu_xml_element;

/* Loads `path`. 0; 1 when the file cannot be read or is not well-formed XML (*out is null);
 * 2 for null arguments. Texts keep their blanks, tabs and line ends; a line end in the file
 * reads as a line feed (a carriage return is kept only as "&#13;"). A file larger than 1 MiB,
 * one that is not UTF-8 or holds a zero byte, and one whose elements nest deeper than 64
 * levels is refused (1) before it is parsed. */
VEMO_EXPORT int mibu_xml_load_file(const char *path, mibu_xml_document **out);
VEMO_EXPORT void mibu_xml_free(mibu_xml_document *document);

/* The root element; null when there is none. */
VEMO_EXPORT mibu_xml_element *mibu_xml_root(mibu_xml_document *document);
/* The first element named `name` in the document, depth first from the root (the root
 * included); null when there is none. */
VEMO_EXPORT mibu_xml_element *mibu_xml_find(mibu_xml_document *document, const char *name);
/* The element's first child element, and the next element after it, named `name` (any name
 * when null); null when there is none. */
VEMO_EXPORT mibu_xml_element *mibu_xml_first_child(mibu_xml_element *element, const char *name);
VEMO_EXPORT mibu_xml_element *mibu_xml_next_sibling(mibu_xml_element *element, const char *name);
VEMO_EXPORT const char *mibu_xml_name(const mibu_xml_element *element);
/* The element's text; the empty text when it has none. */
VEMO_EXPORT const char *mibu_xml_text(const mibu_xml_element *element);

#ifdef __cplusplus
}
#endif

#endif

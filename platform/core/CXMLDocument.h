#pragma once
#include "platform/core/CXMLNode.h"

#include <QDomDocument>
#include <QString>

// A small XML document: a file parsed with Qt XML's DOM, or a tree of CXMLNode built in memory and
// written as a new file. The document owns its root node, whose Name is the document element's
// name when the tree is written (it is never read from a parsed file).
class CXMLDocument
{
public:
    CXMLDocument();
    ~CXMLDocument();
    CXMLDocument(const CXMLDocument&) = delete;
    CXMLDocument& operator=(const CXMLDocument&) = delete;

    // Limits of the XML files the program reads (language files, report templates): deeper or
    // larger files are refused before a DOM is built, as the DOM's time and its teardown's stack
    // grow with the nesting.
    static constexpr int MaxDepth = 64;
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
    // Parses well-formed XML of at most MaxDepth nested elements into document; false with the
    // cause (the line where it was found) and the document untouched otherwise.
    static bool Parse(const QByteArray& xml, QDomDocument& document, QString& cause);
    // The same for a file: only a regular file of at most MaxFileBytes (CRegularFile).
    static bool ParseFile(const QString& path, QDomDocument& document, QString& cause);

    // Parses the file and keeps it; false, with the document left as it was and the cause, when
    // the file is missing, unreadable, too large, too deep or not well-formed. The root node is not
    // touched.
    bool LoadFromFile(const QString& path, QString* cause = nullptr);
    // Never null. An unbound root is bound to the parsed document element on first use.
    CXMLNode* GetRootNode();
    // Writes the tree under the root node (UTF-8, declared as version 1.0 with its encoding, indented)
    // as the file at path, replacing it only once the whole file is written. Raises Exception when
    // a name is not a valid XML name or the file cannot be written; the old file is then kept.
    void CreateNewFile(const QString& path);

private:
    QDomDocument m_document;
    CXMLNode m_root;
};

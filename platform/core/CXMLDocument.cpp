#include "platform/core/CXMLDocument.h"

#include "platform/core/CFileCommit.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CXmlSafeText.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CXMLDocument::CXMLDocument() = default;
CXMLDocument::~CXMLDocument() = default;

bool CXMLDocument::Parse(const QByteArray& xml, QDomDocument& document, QString& cause)
{
    // A streaming pass finds the depth without building anything.
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > MaxDepth) {
            cause = QStringLiteral("第%1行：元素嵌套超过%2层").arg(reader.lineNumber()).arg(MaxDepth);
            return false;
        }
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    QDomDocument parsed;
    QString message;
    int line = 0;
    if (!parsed.setContent(xml, &message, &line)) {
        cause = QStringLiteral("第%1行：%2").arg(line).arg(message);
        return false;
    }
    document = parsed;
    return true;
}

bool CXMLDocument::ParseFile(const QString& path, QDomDocument& document, QString& cause)
{
    QByteArray xml;
    return CRegularFile::Read(path, MaxFileBytes, xml, cause) && Parse(xml, document, cause);
}

bool CXMLDocument::LoadFromFile(const QString& path, QString* cause)
{
    QDomDocument parsed;
    QString why;
    if (!ParseFile(path, parsed, why)) {
        if (cause)
            *cause = why;
        return false;
    }
    m_document = parsed;
    return true;
}

CXMLNode* CXMLDocument::GetRootNode()
{
    if (!m_root.IsBound() && !m_document.isNull())
        m_root.Bind(m_document.documentElement());
    return &m_root;
}

void CXMLDocument::CreateNewFile(const QString& path)
{
    if (!CXmlSafeText::IsValidName(m_root.Name))
        throw Exception(QStringLiteral("XML元素名无效：“%1”").arg(m_root.Name));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(CFileWriteError::Message(path, file));
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument(QStringLiteral("1.0"));
    writer.writeStartElement(m_root.Name);
    m_root.WriteTo(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    if (writer.hasError())
        throw Exception(CFileWriteError::Message(path, file));
    if (QString reason; !CFileCommit::Commit(file, reason))
        throw Exception(CFileWriteError::Message(path, reason));
}

#pragma once
#include <QByteArray>
#include <QString>

// The code a file's texts stand in, as CFileTextDecoder found it, so that a writer that changes
// the file keeps it: GBK, UTF-8 or UTF-16 of either byte order, each with its byte-order mark or
// without.
class CTextCode
{
public:
    enum class Kind
    {
        Gbk,
        Utf8,
        Utf16LE,
        Utf16BE
    };

    constexpr CTextCode(Kind kind = Kind::Gbk, bool marked = false)
        : m_kind(kind), m_marked(marked && kind != Kind::Gbk)
    {
    }

    Kind GetKind() const { return m_kind; }
    // Whether the file (or, in a file of many texts, each text) starts with the code's
    // byte-order mark.
    bool Marked() const { return m_marked; }
    bool IsUtf16() const { return m_kind == Kind::Utf16LE || m_kind == Kind::Utf16BE; }
    // "GBK", "UTF-8" or "UTF-16", as the user is told.
    QString Name() const;
    // The code's byte-order mark; empty for GBK.
    QByteArray Mark() const;

    // The text's bytes in this code, behind the mark when the code is marked.
    QByteArray Encode(const QString& text) const;
    // The bytes read in this code, a mark of it in front left out; what the code cannot read is
    // shown as U+FFFD (GBK as its codec does).
    QString Decode(const QByteArray& bytes) const;

    bool operator==(const CTextCode& other) const = default;

private:
    Kind m_kind;
    bool m_marked;
};

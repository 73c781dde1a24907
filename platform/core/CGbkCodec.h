#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Text at file edges whose format is fixed as GBK (exchange files, .run files, plug-in strings),
// and the reading rule of shipped configuration files: UTF-8, else GBK.
class CGbkCodec
{
public:
    static QByteArray ToGbk(const QString& text);
    static QString FromGbk(const QByteArray& bytes);
    // The signs of the text that GBK does not hold, or holds only in its user-defined areas (which
    // StrictGbk does not read back), each once, in the order met ("²😀").
    static QString SignsNotHeld(const QString& text);
    // The text when the bytes are GBK characters through and through: none for a lead byte
    // without its second byte, a byte pair GBK does not assign, or a character of its
    // user-defined areas (which FromGbk would drop or turn into U+FFFD or private-use signs).
    static std::optional<QString> StrictGbk(const QByteArray& bytes);
    // The text when the bytes are valid UTF-8, none otherwise.
    static std::optional<QString> StrictUtf8(const QByteArray& bytes);
    // UTF-8 when the bytes are valid UTF-8 (a leading BOM is dropped), GBK otherwise.
    static QString DecodeUtf8OrGbk(const QByteArray& bytes);
    // Text and configuration files are small; a larger one is no such file.
    static constexpr qint64 MaxTextFileBytes = 16 * 1024 * 1024;
    // Reads a whole text file with DecodeUtf8OrGbk; false when it cannot be read, with the cause
    // (CRegularFile: only a regular file of at most maxBytes is read).
    static bool ReadTextFile(const QString& path, QString& text, QString* cause = nullptr,
                             qint64 maxBytes = MaxTextFileBytes);
    // The lines as GBK text, each ending in CR LF, written beside the file and moved into place,
    // so that a failure leaves no half-written file; raises Exception naming the file.
    static void WriteLines(const QString& path, const QStringList& lines);
};

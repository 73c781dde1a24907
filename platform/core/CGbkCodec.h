#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Text at file edges whose format is fixed as GBK (exchange files, .run files, plug-in strings).
// Text another program may have written in another code is read by CFileTextDecoder.
class CGbkCodec
{
public:
    static QByteArray ToGbk(const QString& text);
    // What GBK cannot read is shown as U+FFFD, a lead byte without its second one at the end too.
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
    // The lines as GBK text, each ending in CR LF (in UTF-8 behind its mark where
    // CFileTextDecoder would not read the GBK back as written), written beside the file and moved
    // into place, so that a failure leaves no half-written file; raises Exception naming the file.
    static void WriteLines(const QString& path, const QStringList& lines);
};

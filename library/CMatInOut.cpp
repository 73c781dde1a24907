#include "library/CMatInOut.h"

#include "library/CMissingCoefficient.h"
#include "library/LibrarySchema.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CFileCommit.h"
#include "platform/core/CFileTextDecoder.h"
#include "platform/core/CFileTextEncoder.h"
#include "platform/core/CGbkCodec.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CTool.h"

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QtEndian>

namespace {
const QString kBadFormat = QStringLiteral("文件格式不正确");
const QString kUnknownFormat = QStringLiteral("无法处理库文件格式");
constexpr int kMaskedHeader = 8; // length and key
// Whole system libraries stay far below.
constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

void AppendInt(QByteArray& out, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// A cursor over the file's bytes that never reads past the end: a read that does not fit marks
// the whole file as damaged.
class CFileCursor
{
public:
    explicit CFileCursor(const QByteArray& bytes) : m_bytes(bytes) {}

    qint64 Left() const { return m_bytes.size() - m_pos; }
    bool Ok() const { return m_ok; }

    qint32 Int()
    {
        if (!m_ok || Left() < 4)
            return Fail(), 0;
        const qint32 value = qFromLittleEndian<qint32>(m_bytes.constData() + m_pos);
        m_pos += 4;
        return value;
    }
    // The bytes of a masked text, unmasked; their encoding is judged for the whole file.
    QByteArray Text()
    {
        const qint32 length = Int();
        const qint32 key = Int();
        if (!m_ok || length <= 0)
            return {};
        if (length > Left())
            return Fail(), QByteArray();
        QByteArray bytes = m_bytes.mid(m_pos, length);
        m_pos += length;
        const char mask = static_cast<char>(key & 0xff);
        for (char& b : bytes)
            b ^= mask;
        return bytes;
    }
    void Fail() { m_ok = false; }

private:
    const QByteArray& m_bytes;
    qint64 m_pos = 0;
    bool m_ok = true;
};

// The first of a long list of findings, one a line, and how many there are in all.
QString Listed(const QStringList& items)
{
    constexpr int shown = 20;
    const QString more = items.size() > shown ? QStringLiteral("\n……共%1处").arg(items.size()) : QString();
    return items.mid(0, shown).join(QLatin1Char('\n')) + more;
}

} // namespace

CMatInOut::CMatInOut()
{
    KeySource = [] { return static_cast<int>(QRandomGenerator::global()->bounded(1000)); };
}

void CMatInOut::Init(const QString& sourceName, int libraryIndex, int recordCount)
{
    m_sourceName = sourceName;
    m_libraryIndex = libraryIndex;
    m_recordCount = recordCount;
}

void CMatInOut::AppendText(QByteArray& out, const QString& text)
{
    QByteArray bytes = CGbkCodec::ToGbk(text);
    int key = KeySource();
    if (key < 1)
        key = 1;
    AppendInt(out, static_cast<qint32>(bytes.size()));
    AppendInt(out, key);
    const char mask = static_cast<char>(key & 0xff);
    for (char& b : bytes)
        b ^= mask;
    out.append(bytes);
}

int CMatInOut::WriteFile(const QString& path, CDbQuery& dataSet, const QByteArray& flags,
                         const QString& tableName, QString& error)
{
    const int rows = dataSet.RecordCount();
    CProgressScope progress(rows + 2, QStringLiteral("请稍候......"));
    progress.Step();

    QByteArray out;
    // The texts the reader judges the file's code by: all but the magic.
    QStringList texts;
    const auto append = [&](const QString& text) {
        texts << text;
        AppendText(out, text);
    };
    AppendText(out, LibFileMagic());
    AppendInt(out, LibFileVersion());
    AppendInt(out, m_libraryIndex);
    append(m_sourceName);
    append(QString());
    append(QString::number(LibFileVersion()));
    append(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    append(tableName);
    progress.Step();

    QList<int> fields;
    for (int f = 0; f < dataSet.FieldCount(); ++f)
        if (LibColumnCaption(m_libraryIndex, dataSet.FieldNames().at(f)).Position >= 0)
            fields.push_back(f);
    AppendInt(out, static_cast<qint32>(fields.size()));
    for (int f : fields)
        append(LibColumnCaption(m_libraryIndex, dataSet.FieldNames().at(f)).Text);

    // The count written is the number of records that follow, whatever Init was told, so a
    // reader never runs short.
    int written = 0;
    for (int i = 0; i < rows; ++i)
        written += i < flags.size() && flags.at(i) ? 1 : 0;
    AppendInt(out, written);
    // A text GBK cannot hold would be written as '?': two names would become one, silently.
    const QString nameKey =
        m_libraryIndex == LibIndexWeather ? QStringLiteral("City") : QStringLiteral("Name");
    QStringList unwritable;
    const bool hasK = dataSet.FieldNames().contains(QStringLiteral("K_S"));
    QStringList withoutCoefficient;
    for (int i = 0; i < rows; ++i) {
        progress.Step();
        if (i >= flags.size() || !flags.at(i))
            continue;
        dataSet.MoveTo(i + 1);
        const QString name = dataSet.AsString(nameKey);
        for (int f : fields) {
            const QVariant value = dataSet.Field(f);
            const QString text = value.isNull() ? QString() : value.toString();
            if (!CFileTextDecoder::ReadsBack(text, false)) {
                const QString field = dataSet.FieldNames().at(f);
                // Signs GBK holds whose bytes read as another code, or control characters.
                const QString why =
                    CGbkCodec::SignsNotHeld(text).isEmpty() ? QStringLiteral("（保存后无法原样读回）") : QString();
                unwritable << (field.compare(nameKey, Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("“%1”%2").arg(name, why)
                                   : QStringLiteral("“%1”的%2“%3”%4")
                                         .arg(name, LibColumnCaption(m_libraryIndex, field).Text, text, why));
            }
            append(text);
        }
        if (hasK && CMissingCoefficient::Lacks(dataSet.AsString(QStringLiteral("K_S")),
                                               dataSet.AsString(QStringLiteral("K_W"))))
            withoutCoefficient << dataSet.AsString(QStringLiteral("Name"));
    }
    if (unwritable.isEmpty())
        for (const QString& text : CFileTextEncoder::NotReadBackFromGbk(texts, false))
            unwritable << QStringLiteral("“%1”（保存后无法原样读回）").arg(text);
    if (!unwritable.isEmpty()) {
        error = QStringLiteral("库文件以GBK编码保存，下列文字中有它不能保存的字符，文件没有导出，请先改名：\n") +
                Listed(unwritable);
        return -1;
    }

    if (QString reason; !CFileCommit::Write(path, out, reason)) {
        error = QStringLiteral("无法写入文件%1：%2").arg(QDir::toNativeSeparators(path), reason);
        return -1;
    }
    if (!withoutCoefficient.isEmpty())
        CTool::Current().ShowMessage(CMissingCoefficient::Text(QStringLiteral("导出的记录中，"), withoutCoefficient));
    return written;
}

bool CMatInOut::LoadFile(const QString& path)
{
    Clear();
    QByteArray bytes;
    if (QString cause; !CRegularFile::Read(path, kMaxFileBytes, bytes, cause))
        return Refuse(QStringLiteral("无法读取库文件%1：%2").arg(QDir::toNativeSeparators(path), cause));
    return ReadFile(bytes);
}

bool CMatInOut::Refuse(const QString& message)
{
    Clear();
    m_headerTexts.clear();
    m_libraryIndex = -1;
    CTool::Current().ShowMessageBox(QStringLiteral("错误"), message, 0, 1);
    return false;
}

bool CMatInOut::ReadFile(const QByteArray& bytes)
{
    Clear();
    m_headerTexts.clear();
    CFileCursor in(bytes);
    // The magic in whatever code another program wrote the file's texts in.
    if (CFileTextDecoder::DecodeWhole(in.Text()).Text != LibFileMagic() || !in.Ok())
        return Refuse(kBadFormat);
    const qint32 version = in.Int();
    if (!in.Ok())
        return Refuse(kBadFormat);
    if (version > LibFileVersion())
        return Refuse(kUnknownFormat);
    const qint32 index = in.Int();
    if (!in.Ok())
        return Refuse(kBadFormat);
    // A library without a column set cannot be imported: its records could not be placed.
    if (LibColumnCount(index) == 0)
        return Refuse(kUnknownFormat);
    m_libraryIndex = index;
    SRawTexts raw;
    for (int h = 0; h < 5; ++h)
        raw.Headers.push_back(in.Text());

    const qint32 columns = in.Int();
    if (!in.Ok() || columns < 0 || columns > in.Left() / kMaskedHeader)
        return Refuse(kBadFormat);
    for (int p = 0; p < columns; ++p)
        raw.Captions.push_back(in.Text());
    const qint32 records = in.Int();
    if (!in.Ok() || records < 0)
        return Refuse(kBadFormat);
    // Each value takes at least its length and key, so the count must fit into what is left; a
    // file without columns carries no values, and nothing can be done with its records.
    if (columns == 0 ? records > 0 : records > in.Left() / (qint64(kMaskedHeader) * columns))
        return Refuse(kBadFormat);
    raw.Values.reserve(records);
    for (int r = 0; r < records && in.Ok(); ++r) {
        QList<QByteArray> values;
        for (int p = 0; p < columns; ++p)
            values.push_back(in.Text());
        raw.Values.push_back(std::move(values));
    }
    if (!in.Ok() || in.Left() != 0)
        return Refuse(kBadFormat);
    return TakeTexts(raw);
}

bool CMatInOut::TakeTexts(const SRawTexts& raw)
{
    // GBK as the format has it, or UTF-8 when the texts show it: the texts that do not fit the
    // file are named below. Blanks around a text carry nothing: 'twin' and 'twin ' are one name.
    CFileTextDecoder texts;
    for (const QByteArray& header : raw.Headers)
        texts.Add(header);
    for (const QByteArray& caption : raw.Captions)
        texts.Add(caption);
    for (const QList<QByteArray>& values : raw.Values)
        for (const QByteArray& value : values)
            texts.Add(value);
    texts.Decode();
    // Shown before the import, whose records go into the library as read: every text read in
    // another code or by a guess is named.
    m_readingNote = texts.ReadingNote(QStringLiteral("库文件"), true);

    QStringList problems;
    int index = 0;
    for (int h = 0; h < raw.Headers.size(); ++h, ++index) {
        m_headerTexts.push_back(texts.Text(index));
        if (!texts.Problem(index).isEmpty())
            problems << QStringLiteral("文件头的第%1项文字").arg(h + 1) + texts.Problem(index);
    }
    for (int p = 0; p < raw.Captions.size(); ++p, ++index) {
        const QString caption = texts.Text(index).trimmed();
        m_captions.push_back(caption);
        m_captionMap.insert(caption, p);
        if (!texts.Problem(index).isEmpty())
            problems << QStringLiteral("第%1列的列名“%2”").arg(p + 1).arg(texts.Text(index)) + texts.Problem(index);
    }
    std::vector<std::pair<int, QString>> valueProblems; // position in the record, why
    m_records.reserve(raw.Values.size());
    for (const QList<QByteArray>& values : raw.Values) {
        CLibRecord record;
        valueProblems.clear();
        for (int p = 0; p < values.size(); ++p, ++index) {
            if (!texts.Problem(index).isEmpty())
                valueProblems.emplace_back(p, texts.Problem(index));
            record.Values.push_back(texts.Text(index).trimmed());
        }
        m_records.push_back(std::move(record));
        // Named once the record is whole: its name may be the text at fault.
        const int position = GetRecordCount() - 1;
        for (const auto& [column, why] : valueProblems)
            problems << QStringLiteral("第%1条记录“%2”的%3")
                            .arg(position + 1)
                            .arg(GetRecordName(position), m_captions.value(column)) +
                            why;
    }
    if (problems.isEmpty())
        return true;
    return Refuse(
        QStringLiteral(
            "库文件的文字应为GBK编码（或整个文件为UTF-8或UTF-16编码），下列文字不是，文件没有导入：\n") +
        Listed(problems));
}

void CMatInOut::Clear()
{
    m_readingNote.clear();
    m_captions.clear();
    m_records.clear();
    m_captionMap.clear();
}

QString CMatInOut::Value(int position, const QString& caption) const
{
    const auto found = m_captionMap.constFind(caption);
    if (found == m_captionMap.constEnd() || position < 0 || position >= GetRecordCount())
        return {};
    return m_records[position].Values.value(found.value());
}

QString CMatInOut::GetRecordName(int position) const
{
    const QString key = m_libraryIndex == LibIndexWeather ? QStringLiteral("City") : QStringLiteral("Name");
    const SLibColumn column = LibColumnCaption(m_libraryIndex, key);
    return column.Position < 0 ? QString() : Value(position, column.Text);
}

int CMatInOut::GetLibraryKind() const
{
    return LibKindOfIndex(m_libraryIndex);
}

#include "cad/model/CADInfoFile.h"

#include "cad/model/CCADFileWriter.h"
#include "cad/model/CCADInfo.h"
#include "platform/core/CFileCommit.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CRegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstring>
#include <memory>

namespace {
constexpr char kMagic[10] = {'Q', 'O', 'R', '-', 'C', 'A', 'D', 0, 0, 0};

// Far above the traced storeys of any building; a larger file is no model.
constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

// The shortest storey record: id, empty file name, north, unit, origin, no outline, no rooms.
constexpr qint64 kMinStoreyBytes = 4 + 4 + 4 + 4 + 8 + 8 + 4 + 4;

QString Protected(const QString& reason)
{
    return reason + QStringLiteral("\n为保护该文件，保存工程时不会改写它。");
}

int Refuse(CCADInfo& model, const QString& path, const QString& reason)
{
    model.Clear();
    model.SetLoadFailed(path, Protected(reason));
    return 0;
}

QString Normalised(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The model in GBK as the format has it, unless a text would not read back from GBK: then in UTF-8.
CCADFileWriter Written(const CCADInfo& model)
{
    CCADFileWriter writer;
    for (int pass = 0; pass < CFileTextEncoder::PassCount; ++pass) {
        writer = CCADFileWriter(CFileTextEncoder::ForPass(pass, &model.Guessed()));
        writer.WriteBytes(kMagic, sizeof kMagic);
        writer.WriteInt(CadInfoFileVersion);
        writer.WriteInt(model.Count());
        for (int i = 0; i < model.Count(); ++i)
            model.Get(i)->Write(writer);
        if (writer.Texts().ReadsBack())
            break;
    }
    return writer;
}
} // namespace

QByteArray CadInfoFileBytes(const CCADInfo& model)
{
    return Written(model).Data();
}

QString CadInfoFilePath(const QString& projectFilePath)
{
    const QFileInfo info(projectFilePath);
    const QString suffix = info.suffix();
    QString base = projectFilePath;
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    return base + QStringLiteral(".qcd");
}

int LoadCadInfoFile(CCADInfo& model, const QString& path, const CADNodeIdResolver& resolver)
{
    model.Clear();
    if (!QFileInfo::exists(path))
        return 1;

    QFile file;
    if (QString cause; !CRegularFile::Open(file, path, kMaxFileBytes, cause))
        return Refuse(model, path, QStringLiteral("无法打开CAD模型文件%1：%2。").arg(path, cause));

    CCADFileReader reader(file, resolver);
    const QByteArray magic = reader.ReadAvailable(sizeof kMagic);
    // Compared as text up to the first NUL, as the file has always been read.
    if (magic.size() < qsizetype(sizeof kMagic) ||
        QByteArray(magic.constData(), qsizetype(qstrnlen(magic.constData(), sizeof kMagic))) != "QOR-CAD")
        return Refuse(model, path, QStringLiteral("文件%1不是CAD模型文件。").arg(path));

    try {
        const int version = reader.ReadInt();
        if (version > CadInfoFileVersion)
            return Refuse(
                model, path,
                QStringLiteral("CAD模型文件%1是更高版本的程序生成的（文件版本%2），本程序无法读取。")
                    .arg(path)
                    .arg(version));
        const int count = reader.ReadCount(kMinStoreyBytes);
        model.Clear();
        for (int i = 0; i < count; ++i) {
            auto storey = std::make_unique<CADStoreyInfo>();
            storey->Read(reader, version);
            model.Add(storey.release());
        }
        if (const QStringList unread = reader.DecodeTexts(); !unread.isEmpty())
            return Refuse(
                model, path,
                QStringLiteral(
                    "CAD模型文件%1的文字应为GBK编码（或整个文件为UTF-8或UTF-16编码），下列文字不能读取：\n%2")
                    .arg(path, unread.join(QLatin1Char('\n'))));
        model.Guessed().Take(reader.Texts(), path, reader.ReadingNote(QStringLiteral("CAD模型文件") + path));
    } catch (const CCADFileError& error) {
        return Refuse(
            model, path,
            QStringLiteral("CAD模型文件%1已损坏或不完整（%2），无法读取。").arg(path, error.Message()));
    }
    return 1;
}

int SaveCadInfoFile(const CCADInfo& model, const QString& path, QString* message, QString* notice)
{
    if (model.LoadFailed() && QFileInfo::exists(path) &&
        Normalised(path) == Normalised(model.LoadFailedFile())) {
        if (message)
            *message = QStringLiteral("CAD模型文件%1未能读取，为保护该文件，CAD模型没有保存。"
                                      "如需重新建立CAD模型，请先移走该文件，再保存工程。")
                           .arg(path);
        return 0;
    }

    const CCADFileWriter writer = Written(model);
    if (const QStringList unreadable = writer.Texts().Unreadable(); !unreadable.isEmpty()) {
        if (message)
            *message = QStringLiteral("CAD模型中的名称“%1”含有控制字符，保存后无法读回，CAD模型文件%2没有保存，请先改名。")
                           .arg(unreadable.join(QStringLiteral("”“")), path);
        return 0;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (message)
            *message = QStringLiteral("无法创建CAD模型文件%1：%2").arg(path, CFileWriteError::Reason(file));
        return 0;
    }
    const QByteArray& data = writer.Data();
    QString reason;
    const bool written = file.write(data) == data.size();
    if (!written) {
        reason = CFileWriteError::Reason(file);
        file.cancelWriting();
    }
    if (!written || !CFileCommit::Commit(file, reason))
        throw Exception(
            QStringLiteral("CAD模型文件%1写入失败：%2").arg(QDir::toNativeSeparators(path), reason));
    if (notice && !model.ReadingNote().isEmpty() && !writer.Texts().KeptGuesses() &&
        Normalised(path) == Normalised(model.ReadingNoteFile()))
        *notice = CFileTextEncoder::SavedNote(QStringLiteral("CAD模型文件") + path, writer.Texts().Code());
    return 1;
}

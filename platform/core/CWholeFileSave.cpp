#include "platform/core/CWholeFileSave.h"

#include "platform/core/CRegularFile.h"
#include "platform/core/CTool.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<QByteArray> CWholeFileSave::Digest(const QString& path)
{
    QFile file(path);
    if (!QFileInfo::exists(path) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

void CWholeFileSave::Known(const QString& path, const QByteArray& held)
{
    m_known = true;
    m_path = path;
    m_held = held;
    m_digest = Digest(path);
}

void CWholeFileSave::Forget()
{
    m_known = false;
    m_path.clear();
    m_held.clear();
    m_digest.reset();
}

CWholeFileSave::EDecision CWholeFileSave::Decide(const QString& path, const QByteArray& held) const
{
    if (!m_known || !CRegularFile::SameFile(m_path, path))
        return EDecision::Write;
    // A file that held other bytes than the program makes of it (written in another code or by an
    // older program) takes the program's at the first save, as the program read it.
    if (held == m_held && (!m_digest || *m_digest == QCryptographicHash::hash(m_held, QCryptographicHash::Sha256)))
        return EDecision::Unchanged;
    if (Digest(path) == m_digest || !CTool::Exists())
        return EDecision::Write;
    const QString question =
        QStringLiteral("%1“%2”在这里读入之后，已被其它程序（如另一个运行中的本程序）改写。\n"
                       "写入这里修改后的内容将替换它，另一处写入的内容随之丢失。\n\n"
                       "写入：用这里的内容替换文件；保留：保留文件中的内容，放弃这里的修改。")
            .arg(m_what, QDir::toNativeSeparators(path));
    return CTool::Current().AskBeforeLoss(QStringLiteral("文件已在别处修改"), question, 0, QStringLiteral("写入"),
                                          QStringLiteral("保留")) == 6
               ? EDecision::Write
               : EDecision::Kept;
}

bool CWholeFileSave::WrittenElsewhere(const QString& path, const QByteArray& held) const
{
    return m_known && CRegularFile::SameFile(m_path, path) && held == m_held && Digest(path) != m_digest;
}

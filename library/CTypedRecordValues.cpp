#include "library/CTypedRecordValues.h"

#include "platform/core/CTool.h"
#include "platform/core/CWaitingWritesFirst.h"

namespace {
QString ValueText(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("（空）") : text;
}
} // namespace

CTypedRecordValues::CTypedRecordValues(const CHvacData& shown, const CHvacData& onShow, const CHvacData& stored)
    : m_shown(shown), m_onShow(onShow), m_stored(stored)
{
    for (auto it = onShow.Values.cbegin(); it != onShow.Values.cend(); ++it) {
        const QString& key = it.key();
        // A key the record was not shown with counts as typed: nothing tells it was left alone.
        if (!shown.Values.contains(key) || shown.Values.value(key) != it.value())
            m_typed << key;
        if (shown.Values.contains(key) && stored.Values.contains(key) &&
            shown.Values.value(key) != stored.Values.value(key))
            m_changedInFile << key;
    }
    m_pictureTyped = onShow.Blob != shown.Blob;
}

QStringList CTypedRecordValues::WritingOver() const
{
    QStringList over;
    for (const QString& key : m_typed)
        if (m_changedInFile.contains(key) && m_stored.Values.value(key) != m_onShow.Values.value(key))
            over << key;
    return over;
}

bool CTypedRecordValues::PictureWritingOver() const
{
    return m_pictureTyped && PictureChangedInFile() && m_stored.Blob != m_onShow.Blob;
}

CHvacData CTypedRecordValues::ToWrite() const
{
    CHvacData bag;
    for (const QString& key : m_typed)
        if (!m_kept.contains(key))
            bag.Values.insert(key, m_onShow.Values.value(key));
    bag.Blob = m_pictureTyped && !m_keepPicture ? m_onShow.Blob : m_stored.Blob;
    return bag;
}

CHvacData CTypedRecordValues::Written() const
{
    CHvacData row = m_stored;
    const CHvacData written = ToWrite();
    for (auto it = written.Values.cbegin(); it != written.Values.cend(); ++it)
        row.Values.insert(it.key(), it.value());
    row.Blob = written.Blob;
    return row;
}

bool CTypedRecordValues::OthersLanded(const QString& file, const QString& record)
{
    try {
        CWaitingWritesFirst::LandElsewhere(file, QStringLiteral("写入%1中输入的值").arg(record));
        return true;
    } catch (const CWritesWaitFirst& waiting) {
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), waiting.Message(), 6, 1);
        return false;
    }
}

void CTypedRecordValues::Settle(const QString& record, const std::function<QString(const QString&)>& caption)
{
    m_kept = WritingOver();
    m_keepPicture = PictureWritingOver();
    QStringList elsewhere;
    for (const QString& key : m_changedInFile)
        if (!m_typed.contains(key))
            elsewhere << key;
    const bool pictureElsewhere = PictureChangedInFile() && !m_pictureTyped;
    QStringList changes = FileChanges(elsewhere, caption);
    if (pictureElsewhere)
        changes << QStringLiteral("图片已修改");
    const QString changed =
        QStringLiteral("%1在此窗口显示之后，文件中的值已被修改（另一个运行中的本程序或其他程序写入）").arg(record);
    if (!m_kept.isEmpty() || m_keepPicture) {
        QStringList over;
        for (const QString& key : std::as_const(m_kept))
            over << QStringLiteral("%1：显示时为%2，文件中现为%3，此处输入%4")
                        .arg(caption(key), ValueText(m_shown.Values.value(key)), ValueText(m_stored.Values.value(key)),
                             ValueText(m_onShow.Values.value(key)));
        if (m_keepPicture)
            over << QStringLiteral("图片：文件中已换过，此处也换过");
        QString question = changed + QStringLiteral("，此处也输入了其中的值：\n") + over.join(QLatin1Char('\n'));
        if (!changes.isEmpty())
            question += QStringLiteral("\n文件中另有修改，保留不变：\n") + changes.join(QLatin1Char('\n'));
        question += QStringLiteral("\n\n覆盖：写入此处输入的值，文件中的这些值被覆盖；保留文件中的值：这些值不写入，此处输入的其它值照常写入。");
        if (CTool::Current().AskBeforeLoss(QStringLiteral("记录已被修改"), question, 3, QStringLiteral("覆盖"),
                                           QStringLiteral("保留文件中的值")) == 6) {
            m_kept.clear();
            m_keepPicture = false;
        }
        return;
    }
    if (changes.isEmpty())
        return;
    QStringList written;
    for (const QString& key : m_typed)
        written << caption(key);
    if (m_pictureTyped)
        written << QStringLiteral("图片");
    CTool::Current().ShowMessage(changed + QStringLiteral("，保留文件中的值：\n") + changes.join(QLatin1Char('\n')) +
                                 QStringLiteral("\n此处只写入输入的值：") + written.join(QStringLiteral("、")));
}

QStringList CTypedRecordValues::FileChanges(const QStringList& keys,
                                            const std::function<QString(const QString&)>& caption) const
{
    QStringList lines;
    for (const QString& key : keys)
        lines << QStringLiteral("%1 %2 → %3")
                     .arg(caption(key), ValueText(m_shown.Values.value(key)), ValueText(m_stored.Values.value(key)));
    return lines;
}

#pragma once
#include "library/CHvacData.h"

#include <QStringList>

#include <functional>

// What an editor writes of the library record it shows: only the values typed in it, those its
// boxes hold that differ from what they were shown with, so that a value another copy of the
// program wrote into the row since it was shown stays, unless the user, told, writes over it. Only
// the keys the boxes hold take part; the picture counts as one more value.
class CTypedRecordValues
{
public:
    // shown: the values the record was shown with; onShow: what the boxes hold now; stored: the row
    // as the file holds it now.
    CTypedRecordValues(const CHvacData& shown, const CHvacData& onShow, const CHvacData& stored);

    bool AnyTyped() const { return !m_typed.isEmpty() || m_pictureTyped; }
    const QStringList& Typed() const { return m_typed; }
    bool PictureTyped() const { return m_pictureTyped; }
    // The keys whose value in the file differs from the one shown: written there meanwhile.
    const QStringList& ChangedInFile() const { return m_changedInFile; }
    bool PictureChangedInFile() const { return m_shown.Blob != m_stored.Blob; }
    // The keys typed here to another value than the file's, which changed meanwhile: writing them
    // writes over what was written there.
    QStringList WritingOver() const;
    bool PictureWritingOver() const;

    // Before values typed in the record are written: what another running copy of the program keeps
    // waiting on the file, which may be this record, lands first (CWaitingWritesFirst); false, the
    // user told, where the user gave that up. The caller reads the row again afterwards.
    static bool OthersLanded(const QString& file, const QString& record);
    // Where typed values would write over values the file changed, asks whether to write them
    // (CTool::AskBeforeLoss, Enter keeping the file's); where the file changed other values, tells
    // that they stay. record: as the user knows it ("外墙“A”"); caption: a key's caption.
    void Settle(const QString& record, const std::function<QString(const QString&)>& caption);
    // The values to write: those typed, but those kept as the file holds them (Settle), and the
    // picture as the file holds it where it was not typed or was kept.
    CHvacData ToWrite() const;
    // The row as it will stand once they are written.
    CHvacData Written() const;

    // "<caption> <shown> → <in the file>" of each key given.
    QStringList FileChanges(const QStringList& keys, const std::function<QString(const QString&)>& caption) const;
    const CHvacData& Shown() const { return m_shown; }
    const CHvacData& OnShow() const { return m_onShow; }
    const CHvacData& Stored() const { return m_stored; }

private:
    CHvacData m_shown;
    CHvacData m_onShow;
    CHvacData m_stored;
    QStringList m_typed;
    QStringList m_changedInFile;
    bool m_pictureTyped = false;
    QStringList m_kept;
    bool m_keepPicture = false;
};

#include "pages/TAdjacentCoolingNote.h"

#include "calc/CAdjacentRoomStates.h"
#include "model/CElementBase.h"
#include "widgets/TControlEdit.h"
#include "widgets/TRadioGroup.h"

#include <QRadioButton>

TAdjacentCoolingNote::TAdjacentCoolingNote(TRadioGroup* options, TControlEdit* summer, TControlEdit* winter,
                                           QWidget* parent)
    : QLabel(parent), m_options(options), m_summer(summer), m_winter(winter)
{
    setObjectName(QStringLiteral("Label_AdjacentCooling"));
    setWordWrap(true);
    hide();
    for (int i = 0; i < m_options->Count(); ++i)
        connect(m_options->Button(i), &QAbstractButton::toggled, this, [this](bool on) {
            if (on)
                Refresh();
        });
    for (TControlEdit* box : {m_summer, m_winter})
        connect(box, &QLineEdit::textChanged, this, [this] { Refresh(); });
}

void TAdjacentCoolingNote::Load(const CElementBase& element, int roomId)
{
    m_roomId = roomId;
    m_ownRoomId = element.Node ? element.Node->ParentElementId() : -1;
    Refresh();
}

void TAdjacentCoolingNote::Refresh()
{
    // Read afresh: the rooms' states may have changed since the page was last shown.
    const QString note = m_roomId >= 0 ? CAdjacentRoomStates().CoolingNote(m_options->ItemIndex(), m_roomId,
                                                                            m_ownRoomId, m_summer->text().toDouble(),
                                                                            m_winter->text().toDouble())
                                       : QString();
    setText(note);
    setVisible(!note.isEmpty());
}

#pragma once
#include "tests/pages/PageFixture.h"

#include "model/CProjectData.h"
#include "pages/CPageCycle.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class TEnvelopeForm;

// A building with the storeys 楼层1 (房间1, 办公室1) and 楼层2 (办公室2); every construction library of
// the envelope pages holds the project records 9001 "构造A" and 9002 "构造B". Pages are shown and
// committed through the page cycle of a host widget, as the main window does.
class EnvelopeFixture : public PageFixture
{
protected:
    EnvelopeFixture();
    void SetUp() override;
    void TearDown() override;

    // A new element of the type under 房间1, a window or door in a new wall of it, a skylight in a
    // new roof (or under the parent given).
    CNodeData* Add(int type, CNodeData* parent = nullptr);
    // The node's page, shown through the cycle (the tree view is filled anew first).
    TEnvelopeForm* Show(CNodeData* node);
    bool Commit() { return m_cycle.CommitCurrentEditor(); }
    // Gives the element back and shows its page again, read from its row.
    TEnvelopeForm* Reload(CNodeData* node);
    // Chooses the project record of the ID in the picker form that "..." opens, and confirms.
    static void Pick(TEnvelopeForm& page, int id);
    // What the page's visible controls show: lists, choices, checks and boxes, by object name.
    static QStringList Controls(const QWidget& page);
    // One row's columns joined by "|".
    QString Row(const QString& table, const QString& columns, int id);
    // A new element of the type with the construction 9001 in its row is shown on its page; the
    // picker changes the construction to 9002, the size is typed as 4 by 2.5, edit changes the
    // page's own fields, and the page cycle commits. Expected: the row holds all of it (the page's
    // columns as stored) and the page shows the same again when the element is read anew.
    void ExpectStoredAndShownAgain(int type, const std::function<void(TEnvelopeForm&)>& edit,
                                   const QString& columns, const QString& stored);

    CProjectData m_data;
    CNodeData* m_storey = nullptr;
    CNodeData* m_room = nullptr;
    CNodeData* m_office1 = nullptr;
    CNodeData* m_office2 = nullptr;
    QWidget m_area;
    CPageCycle m_cycle;
};

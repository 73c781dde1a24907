#pragma once
#include "library/forms/TMaterialSelectForm.h"

#include <QWidget>
#include <functional>

class QFrame;
class QLabel;
class QToolButton;

// The library item an element uses (a construction, a room use, a storey use): its name on a white
// panel, or "请选择" on a yellow one when the open project holds no such item. A click on the panel,
// its label or its button opens the shared drop-down of the kind; a choice comes back through
// SetValue. An item that is not found shows nothing chosen: name and category empty, the ID asked
// for kept, so a page reused for the next element never reports the previous element's item and
// writes back what its own element held.
class TEleMaterialEdit : public QWidget, public CMaterialSelectTargetBase
{
    Q_OBJECT
public:
    explicit TEleMaterialEdit(QWidget* owner = nullptr);

    int KindCode = 0; // library kind 0..20
    QString MaterialName;
    QString Category; // empty for the use libraries
    int MaterialId = 0;
    std::function<void(int id, const QString& category, const QString& name)> OnMaterialChange;

    // The kind of the exact (case-sensitive) kind name; an unknown name is told as
    // "不可识别的材料类型:<name>" and changes nothing.
    void SetKind(const QString& kindName);
    // Looks the item up in the open project's table of the kind and shows it; answers the name
    // ("" when not found). Never fires OnMaterialChange. A failing query raises.
    QString SetMaterialId(int id);
    // Shows a chosen item without a lookup and fires OnMaterialChange.
    void SetValue(int id, const QString& category, const QString& name) override;
    // Opens the shared drop-down under the frame.
    void Panel1Click();
    // The "..." button of an envelope page: the library manager when lib/config.ini says mode=new,
    // else the kind's editor form as a picker on the current item. A cancelled pick keeps the item.
    void PickConstruction();

    bool ShowsFound() const { return m_found; }

    QFrame* Panel1;
    QLabel* Label1;
    QFrame* Panel2;
    QToolButton* SpeedButton1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetFound(bool found);
    bool m_found = true;
};

/*
 * Builds a set of check boxes from one table and turns their state into the text of a filter
 * condition. The row number in the table is the box index throughout, so creation, tags and
 * enabling agree; TickedCodes gathers the codes in the form DirectionCondition takes.
 */
#include "bulk/COrientationBoxes.h"

#include <QCheckBox>

namespace {
struct SOrientationBox
{
    const char* Caption;
    int Tag;
};

// "水平" has to stay the last row: Enable picks it out by its position, Count - 1, not by its code
// 0.
constexpr std::array<SOrientationBox, COrientationBoxes::Count> kBoxes{{
    {"东", 7},
    {"南", 1},
    {"西", 3},
    {"北", 5},
    {"东南", 8},
    {"东北", 6},
    {"西南", 2},
    {"西北", 4},
    {"水平", 0},
}};
} // namespace

COrientationBoxes::COrientationBoxes(QWidget* parent)
{
    for (int i = 0; i < Count; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(kBoxes[static_cast<size_t>(i)].Caption), parent);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        box->setChecked(true);
        m_boxes[static_cast<size_t>(i)] = box;
    }
}

int COrientationBoxes::Tag(int index)
{
    return kBoxes[static_cast<size_t>(index)].Tag;
}

void COrientationBoxes::Enable(bool compass, bool horizontal)
{
    for (int i = 0; i < Count; ++i)
        m_boxes[static_cast<size_t>(i)]->setEnabled(i == Count - 1 ? horizontal : compass);
}

bool COrientationBoxes::AnyEnabled() const
{
    for (QCheckBox* box : m_boxes)
        if (box->isEnabled())
            return true;
    return false;
}

QList<int> COrientationBoxes::TickedCodes() const
{
    QList<int> codes;
    for (int i = 0; i < Count; ++i)
        if (m_boxes[static_cast<size_t>(i)]->isEnabled() && m_boxes[static_cast<size_t>(i)]->isChecked())
            codes << Tag(i);
    return codes;
}

QString COrientationBoxes::DirectionCondition(const QList<int>& codes)
{
    QString condition = QStringLiteral("Direction in (-1");
    // Codes 7 and 1 give "Direction in (-1,7,1)"; as -1 always leads, each code can bring its own
    // comma.
    for (int code : codes)
        condition += QStringLiteral(",%1").arg(code);
    return condition + QLatin1Char(')');
}

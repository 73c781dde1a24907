/*
 * Builds the dialog that makes storeys or rooms in series, and runs the making when OK is pressed.
 * The mode fixed in the constructor decides the titles, whether the storey group is shown and
 * which CStoreyRoomSeries call runs. The common elements come from one table: BuildCommonElements
 * makes a check box for each entry and files it, with its count edit if it has one, by element
 * type. On OK, BMPButton3Click reads the counts, has Series collect them with the ticked types,
 * asks its questions and then creates under m_node.
 */
#include "bulk/TStorey_Room_Form.h"

#include "bulk/CBatchElementAdd.h"
#include "bulk/CStoreyRoomSeries.h"
#include "model/CElementManage.h"
#include "model/CNodeData.h"
#include "model/CNodeDeletion.h"
#include "model/CTreeView2DB.h"
#include "model/NameTables.h"
#include "platform/core/CTool.h"
#include "platform/ui/CCancelUndo.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/ModalResult.h"
#include "widgets/OkCancelRow.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int kStoreyMode = 2;
constexpr int kRoomMode = 3;

// The common elements in the order they are laid out: box number, caption, element type, name of
// the count edit ("" for types made once), ticked at start.
struct SCommonBox
{
    int Box;
    const char* Caption;
    int Type;
    const char* CountEdit;
    bool Ticked;
};
// Type is the index into m_boxes and m_counts, so it must be unique in this table and stay below
// TypeCount; 29 is the highest used. Box goes only into the object name.
constexpr SCommonBox kCommonBoxes[] = {
    {1, "人员", 4, "", true},      {5, "照明", 5, "", true},        {17, "电热设备", 6, "", false},
    {14, "电子设备", 7, "", false}, {15, "电动设备", 8, "", false},   {2, "外墙", 9, "Edit4", false},
    {20, "玻璃幕墙", 12, "Edit3", false}, {3, "内墙", 13, "Edit5", false}, {8, "楼板", 16, "", false},
    {9, "屋顶", 17, "", false},     {10, "闷顶", 19, "", false},      {19, "玻璃屋顶", 20, "", false},
    {7, "地板", 21, "", false},     {11, "地面", 22, "", false},      {13, "悬空地板", 23, "", false},
    {6, "缝墙", 24, "Edit1", false}, {4, "食物", 25, "", false},      {16, "水面蒸发", 26, "", false},
    {18, "空气渗透", 27, "", false}, {12, "地下室外墙", 29, "Edit2", false},
};
constexpr int kColumns = 4;

// A count box is the program's typed whole-number box: a click into it selects the count shown, so
// that the one typed replaces it.
QLineEdit* CountLineEdit(QWidget* parent, const QString& name, const QString& text)
{
    // Whatever the box lets through, its text is read by ReadCount, which turns an empty edit into
    // 0.
    auto* edit = new TControlEdit(parent);
    edit->setObjectName(name);
    edit->SetControlMode(MINTEGER);
    edit->SetMinValue(QStringLiteral("0"));
    edit->setText(text);
    return edit;
}
} // namespace

TStorey_Room_Form::TStorey_Room_Form(QWidget* owner, CNodeData* node, const QString& kind)
    : TProgramDialog(owner, CancelUndoes), m_mode(kind == QLatin1String("Storey") ? kStoreyMode : kRoomMode), m_node(node)
{
    setObjectName(QStringLiteral("Storey_Room_Form"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(556, 379);

    GroupBox1 = new QGroupBox(QStringLiteral("楼层设置"), this);
    Storey_Prefix = new QComboBox(GroupBox1);
    Storey_Prefix->setEditable(true);
    Storey_Prefix->addItem(QStringLiteral("楼层"));
    Storey_Count = CountLineEdit(GroupBox1, QStringLiteral("Storey_Count"), QStringLiteral("0"));
    Low_Count = CountLineEdit(GroupBox1, QStringLiteral("Low_Count"), QStringLiteral("0"));
    auto* storeys = new QHBoxLayout(GroupBox1);
    storeys->addWidget(new QLabel(QStringLiteral("前缀名称"), GroupBox1));
    storeys->addWidget(Storey_Prefix, 1);
    storeys->addSpacing(12);
    storeys->addWidget(new QLabel(QStringLiteral("地上层数"), GroupBox1));
    storeys->addWidget(Storey_Count, 1);
    storeys->addSpacing(12);
    storeys->addWidget(new QLabel(QStringLiteral("地下层数"), GroupBox1));
    storeys->addWidget(Low_Count, 1);

    GroupBox2 = new QGroupBox(QStringLiteral("房间设置"), this);
    Room_Prefix = new QComboBox(GroupBox2);
    Room_Prefix->setEditable(true);
    Room_Prefix->addItem(QStringLiteral("房间"));
    Label11 = new QLabel(QStringLiteral("每层房间数量"), GroupBox2);
    Room_Count = CountLineEdit(GroupBox2, QStringLiteral("Room_Count"), QStringLiteral("0"));
    auto* rooms = new QHBoxLayout(GroupBox2);
    rooms->addWidget(new QLabel(QStringLiteral("前缀名称"), GroupBox2));
    rooms->addWidget(Room_Prefix, 1);
    rooms->addSpacing(12);
    rooms->addWidget(Label11);
    rooms->addWidget(Room_Count, 1);

    GroupBox3 = new QGroupBox(QStringLiteral("每个房间的公共元素设置"), this);
    BuildCommonElements();

    isClearCheckBox = new QCheckBox(this);
    isClearCheckBox->setObjectName(QStringLiteral("isClearCheckBox"));
    const SOkCancelRow buttons = MakeOkCancelRow(this, {.CancelResult = mrCancel});
    BMPButton3 = buttons.Ok;
    BMPButton2 = buttons.Cancel;
    connect(BMPButton3, &TBMPButton::OnClick, this, &TStorey_Room_Form::BMPButton3Click);

    buttons.Row->insertWidget(0, isClearCheckBox);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox3, 1);
    layout->addLayout(buttons.Row);

    if (m_mode == kStoreyMode) {
        setWindowTitle(QStringLiteral("批量设置楼层"));
        isClearCheckBox->setText(QStringLiteral("覆盖现有楼层"));
    } else {
        setWindowTitle(QStringLiteral("批量设置房间"));
        isClearCheckBox->setText(QStringLiteral("覆盖现有房间"));
        GroupBox1->hide();
        Label11->setText(QStringLiteral("该层房间数量"));
    }
    // The starting ticks were set before toggled was connected, so the count edits are brought in
    // line here: Edit4, for example, starts disabled because 外墙 is unticked.
    CheckBox1Click();
}

void TStorey_Room_Form::BuildCommonElements()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    int position = 0;
    for (const SCommonBox& entry : kCommonBoxes) {
        auto* box = new QCheckBox(QString::fromUtf8(entry.Caption), GroupBox3);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(entry.Box));
        box->setChecked(entry.Ticked);
        m_boxes[static_cast<size_t>(entry.Type)] = box;
        connect(box, &QCheckBox::toggled, this, &TStorey_Room_Form::CheckBox1Click);
        auto* cell = new QHBoxLayout;
        cell->addWidget(box);
        if (*entry.CountEdit) {
            QLineEdit* count = CountLineEdit(GroupBox3, QString::fromLatin1(entry.CountEdit), QStringLiteral("1"));
            count->setMaximumWidth(48);
            m_counts[static_cast<size_t>(entry.Type)] = count;
            cell->addWidget(count);
            cell->addWidget(new QLabel(QStringLiteral("个"), GroupBox3));
        }
        cell->addStretch();
        // Cells fill row by row: the sixth entry has position 5 and goes to row 1, column 1.
        grid->addLayout(cell, position / kColumns, position % kColumns);
        ++position;
    }
    eCheckBox21 = new QCheckBox(QStringLiteral("全选/全不选"), GroupBox3);
    eCheckBox21->setObjectName(QStringLiteral("eCheckBox21"));
    // The clicked signal is not raised by setChecked, so a tick set from code would not spread to
    // the other boxes.
    connect(eCheckBox21, &QCheckBox::clicked, this, &TStorey_Room_Form::eCheckBox21Click);
    auto* layout = new QVBoxLayout(GroupBox3);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(eCheckBox21);
}

QCheckBox* TStorey_Room_Form::CommonBox(int type) const
{
    return type >= 0 && type < TypeCount ? m_boxes[static_cast<size_t>(type)] : nullptr;
}

QLineEdit* TStorey_Room_Form::CountEdit(int type) const
{
    return type >= 0 && type < TypeCount ? m_counts[static_cast<size_t>(type)] : nullptr;
}

int TStorey_Room_Form::ReadCount(const QString& typed)
{
    // Nine digits at most: the count stays within the integer range whatever is typed.
    const QString text = typed.trimmed();
    qsizetype digits = 0;
    // isDigit also accepts the digits of other scripts, hence the test for codes below 128. The
    // scan stops at the first character that fails: "12a" gives 12, "-3" gives 0, and "1234567890"
    // is cut to 123456789, which still fits an int.
    while (digits < text.size() && digits < 9 && text.at(digits).isDigit() && text.at(digits).unicode() < 128)
        ++digits;
    return digits == 0 ? 0 : text.left(digits).toInt();
}

void TStorey_Room_Form::showEvent(QShowEvent* event)
{
    // This also runs when the window comes back from being minimised. It only derives the enabled
    // states from the ticks, so typed counts and ticks stay as they are.
    FormShow();
    QDialog::showEvent(event);
}

void TStorey_Room_Form::FormShow()
{
    CheckBox1Click();
}

void TStorey_Room_Form::CheckBox1Click()
{
    // A count edit is made only together with its box, so CommonBox cannot be null for a type that
    // has one.
    for (int type = 0; type < TypeCount; ++type)
        if (QLineEdit* count = CountEdit(type))
            count->setEnabled(CommonBox(type)->isChecked());
}

void TStorey_Room_Form::eCheckBox21Click()
{
    // m_boxes has null gaps for the types without a box. Each box whose state really changes emits
    // toggled, which runs CheckBox1Click and so enables or disables the count edits.
    for (QCheckBox* box : m_boxes)
        if (box)
            box->setChecked(eCheckBox21->isChecked());
}

void TStorey_Room_Form::BMPButton1Click()
{
    done(mrCancel);
}

// The order matters: the questions come first, then Create, then Keep, and only after that the
// messages about the result. A refused question returns before anything is made, and a failed Keep
// returns without closing the dialog.
void TStorey_Room_Form::BMPButton3Click()
{
    const bool storeys = m_mode == kStoreyMode;
    // In room mode the storey edits are hidden and not read; the series is given no storey below
    // and one above.
    const int below = storeys ? ReadCount(Low_Count->text()) : 0;
    const int above = storeys ? ReadCount(Storey_Count->text()) : 1;
    // In storey mode 0 above and 0 below is refused, while 2 above with 0 rooms goes on. In room
    // mode 0 rooms is refused. With m_newNode set neither refusal applies, and even zero counts go
    // on to Create.
    const int rooms = ReadCount(Room_Count->text());
    // Storeys may come without rooms, to be filled by paste, 楼层组 or 建模; rooms come one at least.
    if (storeys && above == 0 && below == 0 && !m_newNode) {
        CTool::Current().ShowMessage(QStringLiteral("地上/下楼层数量为零，请调整设置"));
    } else if (storeys || rooms != 0 || m_newNode) {
        CStoreyRoomSeries series = Series(below, above, rooms);
        // The common elements belong to the new rooms, so with zero rooms there is no area to ask
        // about.
        if (rooms > 0 && !AcceptZeroArea(series))
            return;
        // With the box unticked the list is empty, so the node is not handed over for replacing;
        // the object still passes through the same steps below.
        CNodeDeletion replaced = CNodeDeletion::Replacing(
            isClearCheckBox->isChecked() ? QList<CNodeData*>{m_node} : QList<CNodeData*>{});
        // The deletion is told what is about to be made before AskToReplace puts its question.
        if (m_node)
            replaced.Incoming(*m_node, series.Places(m_mode == kStoreyMode));
        if (m_node && !replaced.AskToReplace(
                          QStringLiteral("是否覆盖%1“%2”现有的%3?")
                              .arg(ElementTypeName(m_node->Type()), m_node->NodePath(),
                                   m_mode == kStoreyMode ? QStringLiteral("楼层") : QStringLiteral("房间"))))
            return;
        // The series is given only a pointer, so the deletion must outlive Create; as a local of
        // this block it does.
        series.Replaced = &replaced;
        if (Create(series)) {
            // What went is told once the file holds it: the dialog's 确定 keeps it first. Lost
            // (told), the dialog stays open to be confirmed again.
            if (!CCancelUndo::Keep(this))
                return;
            replaced.TellReplaced();
            TellNotCalculated();
            // As for a room placed in the tree: the message panel names the loads the uses added.
            CSysOutputManage::Instance().AddOutputLines(SysOutputOther, series.UseLoads().Lines());
            done(mrOk);
        } else
            CTool::Current().ShowMessage(QStringLiteral("数据创建失败，工程未作任何修改。"));
    } else {
        CTool::Current().ShowMessage(QStringLiteral("房间数量为零，请调整设置"));
    }
}

void TStorey_Room_Form::TellNotCalculated()
{
    QStringList lines;
    // Exists is tested before Current, so Current is not reached when there is no instance, and no
    // type is listed then.
    for (int type = 0; type < TypeCount; ++type)
        if (const QCheckBox* box = CommonBox(type); box && box->isChecked() && CTreeView2DB::Exists() &&
                                                    !CTreeView2DB::Current().IsElementTypeUsed(type))
            lines << QStringLiteral("%1：%2").arg(ElementTypeName(type), CElementManage::NotCalculatedText());
    if (!lines.isEmpty())
        CTool::Current().ShowMessage(lines.join(QLatin1Char('\n')));
}

CStoreyRoomSeries TStorey_Room_Form::Series(int below, int above, int rooms) const
{
    CStoreyRoomSeries series;
    series.StoreyPrefix = Storey_Prefix->currentText();
    series.BelowCount = below;
    series.AboveCount = above;
    series.RoomPrefix = Room_Prefix->currentText();
    series.RoomCount = rooms;
    for (int type = 0; type < TypeCount; ++type) {
        const QCheckBox* box = CommonBox(type);
        if (!box || !box->isChecked())
            continue;
        const QLineEdit* count = CountEdit(type);
        // A type without a count edit is made once. With 外墙 ticked and 3 typed this adds {9, 3};
        // an empty edit adds {9, 0}, so the type stays in the list with a count of zero.
        series.Elements.push_back({type, count ? ReadCount(count->text()) : 1});
    }
    return series;
}

bool TStorey_Room_Form::AcceptZeroArea(const CStoreyRoomSeries& series)
{
    const QStringList zero = series.ZeroAreaElements();
    if (zero.isEmpty())
        return true;
    // All the names go into a single question, and its answer is the result.
    return CBatchElementAdd::AskAddingZeroArea(
        QStringLiteral("每个新建房间中的%1面积将为0 m²：新建的房间和元素都还没有尺寸和面积，添加后请在其页面输入。")
            .arg(zero.join(QStringLiteral("、"))));
}

bool TStorey_Room_Form::Create(CStoreyRoomSeries& series)
{
    // Without a node there is nothing to create under; false leads BMPButton3Click to its failure
    // message.
    if (!m_node)
        return false;
    return m_mode == kStoreyMode ? series.CreateStoreys(*m_node) : series.CreateRooms(*m_node);
}

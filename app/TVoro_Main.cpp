#include "app/TVoro_Main.h"

#include "app/CDesktopPrograms.h"
#include "app/CMainCoordinateBar.h"
#include "app/CToolBarFit.h"
#include "app/TOpenProject.h"
#include "app/TProjectTreeDelegate.h"
#include "bulk/TDetail_StructureRework.h"
#include "bulk/TInitData_Edit.h"
#include "bulk/TStructure_ReworkForm.h"
#include "calc/CCalculateHostBase.h"
#include "calc/CDizedozevLibrary.h"
#include "climate/CLIB_WeatherParameter.h"
#include "climate/CProjectWeatherEdits.h"
#include "library/forms/TBaseMaterialForm.h"
#include "model/CElementManage.h"
#include "model/CMissingUseLoads.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "model/TInitalizationManage.h"
#include "model/CUseLoadChanges.h"
#include "pages/CPageCycle.h"
#include "pages/CreateEditForm.h"
#include "pages/TElementParamEdit.h"
#include "pages/TStoreyForm.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CDbTransactions.h"
#include "platform/core/CNotAvailable.h"
#include "platform/core/CProgramFiles.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingWritesRecord.h"
#include "platform/core/Exception.h"
#include "platform/ui/TApplication.h"
#include "plugin/CPlugManage.h"
#include "project/CProjectDBRepair.h"
#include "project/CProjectOpenLock.h"
#include "project/CSystemGlobalData.h"
#include "upgrade/ProjectDatabaseUpgrade.h"
#include "widgets/CAfterFirstPaint.h"
#include "widgets/CElementImages.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TAbout.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"
#include "widgets/TSysOutputPanel.h"
#include "widgets/TWaitingWritesIndicator.h"

#include <QListView>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <cmath>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Schema version up to which a project still carries the weather data of before GB50736-2012.
constexpr int kLastOldWeatherVersion = 45;

const char* const kDesignTypeCaptions[9] = {"空调负荷简单估算", "空调负荷分项估算", "空调负荷智能估算",
                                            "空调负荷详细计算", "空调负荷逐月计算", "空调负荷逐日计算",
                                            "采暖负荷详细计算", "采暖负荷逐月计算", "\t采暖负荷逐日计算"};

struct SLibraryAction
{
    const char* name;
    const char* caption;
    char accelerator;
    int tag;
};
// In the order of the library menu.
const SLibraryAction kLibraryActions[] = {
    {"Action_OutsidWall", "外墙", 'V', 0},
    {"Action_InsideWall", "内墙", 'W', 1},
    {"Action_Ceiling", "楼板", 'X', 2},
    {"Action_Roof", "屋顶", 'Y', 4},
    {"Action_Blindstory", "闷顶", 'Z', 5},
    {"Action_OutsideWindow", "外窗", 'L', 6},
    {"Action_OutsideDoor", "外门", 'M', 7},
    {"Action_GlassCurtainWall", "玻璃幕墙", 'N', 8},
    {"Action_GlassRoof", "玻璃屋顶", 'O', 9},
    {"Action_InsideWindow", "内窗", 'P', 10},
    {"Action_InsideDoor", "内门", 'Q', 11},
    {"Action_SkyWindow", "天窗", 'R', 12},
    {"Action_Ground", "地面", 'S', 13},
    {"Action_Floor", "地板", 'E', 3},
    {"Action_ProjectionFloor", "悬空地板", 'T', 14},
    {"Action_GapWall", "缝墙", 'J', 15},
    {"Action_BasementWall", "地下室外墙", 'F', 19},
};

const char* const BarTextProperty = "barText";

QString MenuText(const QString& caption, char accelerator)
{
    return QStringLiteral("%1(&%2)").arg(caption, QChar::fromLatin1(accelerator));
}
} // namespace

TVoro_Main::TVoro_Main(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Voro_Main"));
    m_caption = ProductCaption();
    setWindowTitle(m_caption);
    m_treeView.SetObserver(this);
    BuildLayout();
    BuildMenus();
    BuildToolBars();
    BuildStatusBar();
    ConnectCommands();
    resize(1280, 720);
    m_desktopPrograms = std::make_unique<CDesktopPrograms>();
    FormCreate();
    CreateCalculateHost();
    CreateCustomHint();
    CreatePlugInHost();
    // An edit on a page or in the tree that joins writes waiting for another program is named by
    // the node it was made on: the page's own (a page commits as the tree moves to another node).
    CDbTransactions::SetPlaceOfEdits([this] {
        CNodeData* node = m_pages ? m_pages->CurrentNode() : nullptr;
        const CTreeItem* item = node && node->TreeItem() ? node->TreeItem() : m_treeView.Selected();
        return item ? CSystemGlobalData::GetTreePath(item) : QString();
    });
}

TVoro_Main::~TVoro_Main()
{
    CDbTransactions::SetPlaceOfEdits({});
    if (CSystemGlobalData::Exists() && CSystemGlobalData::Current().Host() == this)
        CSystemGlobalData::Current().SetHost(nullptr);
    if (CTreeView2DB::Exists() && CTreeView2DB::Current().Host() == this)
        CTreeView2DB::Current().SetHost(nullptr);
    m_treeView.SetObserver(nullptr);
    m_treeView.Clear();
}

QString TVoro_Main::ProductCaption()
{
    return QString::fromUtf8(CSystemGlobalData::ProductCaption);
}

QString TVoro_Main::JoinCommandLine(const QStringList& parameters)
{
    return parameters.join(QLatin1Char(' '));
}

bool TVoro_Main::NeedsNewWeatherWarning(int storedVersion)
{
    return storedVersion != -1 && storedVersion <= kLastOldWeatherVersion;
}

void TVoro_Main::WarnAboutOldWeather(int storedVersion)
{
    if (!NeedsNewWeatherWarning(storedVersion))
        return;
    CTool::Current().ShowMessageBox(
        QStringLiteral("警告"),
        QStringLiteral(
            "《民用建筑供暖通风与空气调节设计规范》(GB50736-2012)已于2012年10月1日起正式执行，"
            "新的气象资料已经随规范发行\n\n建议您在工程中使用新的气象数据，以确保负荷计算的正确性。"),
        6, 0);
    Action_WeatherParamInputExecute();
}

void TVoro_Main::OfferUseLoads()
{
    if (!CSystemGlobalData::Current().IsProjectOpen() || !CTreeView2DB::Exists())
        return;
    const QVariantList key{QString::fromLatin1(UseLoadsOfferKey)};
    TDM_Project& project = TDM_Project::Current();
    if (project.QueryString(CSQLStatement("select f_value from tbl_registry where f_key = ?", key)).isEmpty())
        return;
    CMissingUseLoads missing(CTreeView2DB::Current().Root());
    const auto answered = [&] { project.ExecSQL(CSQLStatement("delete from tbl_registry where f_key = ?", key)); };
    CUseLoadChanges added;
    const QString lead = QStringLiteral("本工程由早先的版本建立，当时建立的房间不随用途添加负荷。以下%1个房间缺少其用途所给的"
                                        "负荷，计算中不计这些负荷：")
                             .arg(missing.Count());
    switch (missing.Offer(lead, added)) {
    case CMissingUseLoads::EOutcome::Kept:
        answered();
        return;
    case CMissingUseLoads::EOutcome::NotWritten:
        // Still due: offered again at the next opening.
        CTool::Current().ShowMessage(QStringLiteral("房间数据未能写入，没有添加任何负荷，工程未作修改。"));
        return;
    case CMissingUseLoads::EOutcome::Added:
        answered();
        break;
    }
    CSysOutputManage::Instance().AddOutputLines(SysOutputOther, added.Lines());
    CTool::Current().ShowMessage(QStringLiteral("已为%1个房间按用途添加了%2。").arg(missing.Count()).arg(added.AddedCounts()) +
                                 CUseLoadChanges::ListedNote(added.Lines()));
}

// --- construction

QAction* TVoro_Main::AddAction(const QString& name, const QString& caption, const QString& hint, int tag)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setData(tag);
    action->setIconText(PlainCaption(caption));
    if (!hint.isEmpty()) {
        const int bar = hint.indexOf(QLatin1Char('|'));
        action->setToolTip(bar < 0 ? hint : hint.left(bar));
        action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    }
    m_actions.insert(name, action);
    return action;
}

QAction* TVoro_Main::SetMenuText(QAction* action, const QString& menuText, const QString& barText)
{
    // A menu shows the entry's text, a tool bar the icon text: the caption stays the bar's.
    action->setProperty(BarTextProperty, barText.isEmpty() ? action->text() : barText);
    action->setText(menuText);
    action->setIconText(BarText(action));
    return action;
}

QString TVoro_Main::BarText(const QAction* action) const
{
    const QVariant own = action->property(BarTextProperty);
    return PlainCaption(own.isValid() ? LgText(own.toString()) : action->text());
}

QString TVoro_Main::PlainCaption(const QString& caption)
{
    QString plain = caption;
    plain.remove(QRegularExpression(QStringLiteral("\\(&.\\)|\\t.*$|\\.\\.\\.$")));
    return plain.remove(QLatin1Char('&')).trimmed();
}

QAction* TVoro_Main::Action(const QString& name) const
{
    return m_actions.value(name);
}

void TVoro_Main::BuildLayout()
{
    // Left: node commands | tree over the calculation buttons | element tool bar.
    auto* panel1 = new QWidget;
    panel1->setObjectName(QStringLiteral("Panel1"));
    // No narrower than its layout: the splitter would otherwise cut the links under the tree.
    auto* leftLayout = new QHBoxLayout(panel1);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);

    auto* nodeBar = new QToolBar(QStringLiteral("节点编辑"));
    nodeBar->setObjectName(QStringLiteral("ActionToolBar2"));
    nodeBar->setOrientation(Qt::Vertical);
    nodeBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    nodeBar->setIconSize(QSize(16, 16));
    leftLayout->addWidget(nodeBar);

    auto* panel7 = new QWidget;
    panel7->setObjectName(QStringLiteral("Panel7"));
    auto* treeLayout = new QVBoxLayout(panel7);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->setSpacing(0);
    m_treeWidget = new QTreeWidget;
    m_treeWidget->setObjectName(QStringLiteral("TreeView1"));
    m_treeWidget->setToolTip(QStringLiteral("建筑元素树状图"));
    m_treeWidget->setHeaderHidden(true);
    m_treeWidget->setIndentation(19);
    m_treeWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_treeWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_treeWidget->setMouseTracking(true);
    m_treeWidget->setContextMenuPolicy(Qt::NoContextMenu);
    m_treeWidget->setItemDelegate(new TProjectTreeDelegate(m_treeWidget));
    m_treeWidget->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_treeWidget->header()->setStretchLastSection(false);
    m_treeWidget->viewport()->installEventFilter(this);
    m_treeWidget->installEventFilter(this);
    treeLayout->addWidget(m_treeWidget, 1);
    m_searchScroll = new QScrollArea;
    m_searchScroll->setObjectName(QStringLiteral("ScrollBox2"));
    m_searchScroll->setFrameShape(QFrame::NoFrame);
    // The panel takes the column's width and the open search form's height, without scroll bars.
    m_searchScroll->setWidgetResizable(true);
    m_searchScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_searchScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_searchPanel = new QWidget;
    m_searchPanel->setObjectName(QStringLiteral("SearchPanel"));
    (new QVBoxLayout(m_searchPanel))->setContentsMargins(1, 1, 0, 0);
    m_searchScroll->setWidget(m_searchPanel);
    CloseSearch();
    treeLayout->addWidget(m_searchScroll);

    auto* calcBar = new QToolBar(QStringLiteral("负荷输出"));
    calcBar->setObjectName(QStringLiteral("ToolBar1"));
    calcBar->setToolTip(QStringLiteral("负荷输出按钮栏"));
    calcBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Links while they work; a disabled button keeps the style's greyed look.
    calcBar->setStyleSheet(QStringLiteral("QToolButton:enabled { color: blue; text-decoration: underline; }"));
    treeLayout->addWidget(calcBar);
    leftLayout->addWidget(panel7, 1);

    m_elementBar = new QToolBar(QStringLiteral("元素栏"));
    m_elementBar->setObjectName(QStringLiteral("ElementHurdle"));
    m_elementBar->setToolTip(QStringLiteral("元素栏"));
    m_elementBar->setOrientation(Qt::Vertical);
    m_elementBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_elementBar->setIconSize(QSize(16, 16));
    // The chosen tool is filled, so that it cannot be taken for the button under the pointer,
    // which the style only frames.
    m_elementBar->setStyleSheet(
        QStringLiteral("QToolButton:checked { background-color: palette(highlight); color: palette(highlighted-text);"
                       " border: 1px solid palette(shadow); }"));
    auto* elementScroll = new QScrollArea;
    elementScroll->setObjectName(QStringLiteral("ElementPageScroller"));
    elementScroll->setWidget(m_elementBar);
    elementScroll->setWidgetResizable(true);
    elementScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    elementScroll->setFixedWidth(110);
    leftLayout->addWidget(elementScroll);

    // Right: the parameter area with the coordinate panel at its bottom.
    auto* panel2 = new QWidget;
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setMinimumWidth(100);
    auto* rightLayout = new QVBoxLayout(panel2);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_pageGroup = new QGroupBox;
    m_pageGroup->setObjectName(QStringLiteral("GroupBox1"));
    m_pageGroup->setToolTip(QStringLiteral("建筑元素参数输入栏"));
    auto* groupLayout = new QVBoxLayout(m_pageGroup);
    groupLayout->setContentsMargins(2, 2, 2, 2);
    m_pageScroll = new QScrollArea;
    m_pageScroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_pageScroll->setWidgetResizable(true);
    // The pages' host: each page made for it joins its column, where only the shown one takes room.
    auto* pageHost = new QWidget;
    pageHost->setObjectName(QStringLiteral("PageHost"));
    auto* pageColumn = new QVBoxLayout(pageHost);
    pageColumn->setContentsMargins(1, 1, 1, 1);
    pageColumn->addStretch(1);
    m_pageScroll->setWidget(pageHost);
    m_pages = std::make_unique<CPageCycle>(pageHost, [pageColumn](int type, QWidget* host) {
        TElementParamEdit* page = CreateEditForm(type, host);
        if (page)
            pageColumn->insertWidget(pageColumn->count() - 1, page);
        return page;
    });
    groupLayout->addWidget(m_pageScroll, 1);

    m_coordinateGroupBox = new QGroupBox(QStringLiteral("坐标"));
    m_coordinateGroupBox->setObjectName(QStringLiteral("GroupBox2"));
    m_coordinateGroupBox->setToolTip(QStringLiteral("坐标栏"));
    auto* coordinateLayout = new QHBoxLayout(m_coordinateGroupBox);
    static const char* const labels[6] = {"X=", "Y=", "Z=", "X0=", "Y0=", "Z0="};
    static const char* const names[6] = {"m_X", "m_Y", "m_Z", "m_X0", "m_Y0", "m_Z0"};
    // Panel3 holds the X Y Z half, which the project and folder pages hide.
    auto* panel3 = new QWidget;
    panel3->setObjectName(QStringLiteral("Panel3"));
    auto* relativeLayout = new QHBoxLayout(panel3);
    relativeLayout->setContentsMargins(0, 0, 0, 0);
    coordinateLayout->addWidget(panel3);
    for (int i = 0; i < 6; ++i) {
        QHBoxLayout* layout = i < 3 ? relativeLayout : coordinateLayout;
        layout->addWidget(new QLabel(QString::fromLatin1(labels[i])));
        auto* edit = new TControlEdit;
        edit->SetControlMode(MFLOAT);
        edit->setObjectName(QString::fromLatin1(names[i]));
        edit->setMaximumWidth(90);
        connect(edit, &QLineEdit::textChanged, this, [this] { m_X0Change(); });
        layout->addWidget(edit);
        m_coordinateEdits[i] = edit;
    }
    coordinateLayout->addStretch(1);
    m_coordinateBar = std::make_unique<CMainCoordinateBar>(m_coordinateEdits, panel3);
    m_coordinateGroupBox->hide();
    rightLayout->addWidget(m_pageGroup, 1);
    rightLayout->addWidget(m_coordinateGroupBox);

    m_mainSplitter = new QSplitter(Qt::Horizontal);
    m_mainSplitter->setObjectName(QStringLiteral("Splitter1"));
    m_mainSplitter->addWidget(panel1);
    m_mainSplitter->addWidget(panel2);
    m_mainSplitter->setStretchFactor(0, 0);
    m_mainSplitter->setStretchFactor(1, 1);
    m_mainSplitter->setSizes({440, 840});
    m_mainSplitter->setChildrenCollapsible(false);

    m_messagePanel = new TSysOutputPanel(CSysOutputManage::Instance());
    m_messagePanel->setObjectName(QStringLiteral("Panel5"));
    m_messagePanel->setMinimumHeight(1);

    m_rightSplitter = new QSplitter(Qt::Vertical);
    m_rightSplitter->setObjectName(QStringLiteral("Splitter2"));
    m_rightSplitter->addWidget(m_mainSplitter);
    m_rightSplitter->addWidget(m_messagePanel);
    m_rightSplitter->setStretchFactor(0, 1);
    m_rightSplitter->setStretchFactor(1, 0);
    m_rightSplitter->setHandleWidth(6);
    m_rightSplitter->setSizes({540, 120});
    setCentralWidget(m_rightSplitter);

    connect(m_treeWidget, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { OnWidgetCurrentChanged(current); });
    connect(m_treeWidget, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { OnWidgetItemChanged(item); });
    connect(m_treeWidget, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { OnWidgetItemExpanded(item, true); });
    connect(m_treeWidget, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { OnWidgetItemExpanded(item, false); });
    connect(m_treeWidget->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        // The editor closed without a change (Esc, or the same text): the rename is over.
        if (m_renaming) {
            m_renaming = false;
            m_treeWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
        }
    });
}

void TVoro_Main::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("ActionMainMenuBar1"));

    // Project.
    QMenu* project = bar->addMenu(QStringLiteral("工程项目(&X)"));
    project->setObjectName(QStringLiteral("ProjectMenu"));
    auto add = [this](QMenu* menu, const QString& name, const QString& caption,
                      const QString& hint = QString(), int tag = 0) {
        QAction* action = AddAction(name, caption, hint, tag);
        menu->addAction(action);
        return action;
    };
    add(project, QStringLiteral("Action_NewProject"), QStringLiteral("新建工程(&S)"),
        QStringLiteral("新建工程"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    add(project, QStringLiteral("Action_OpenProject"), QStringLiteral("打开工程(&T)"),
        QStringLiteral("打开工程"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    add(project, QStringLiteral("Action_Save"), QStringLiteral("保存(&U)"), QStringLiteral("保存"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    add(project, QStringLiteral("Action_SaveAs"), QStringLiteral("另存为(&V)..."),
        QStringLiteral("工程另存为"));
    add(project, QStringLiteral("Action_ProjectSummary"), QStringLiteral("工程概况(&W)"),
        QStringLiteral("工程概况"));
    add(project, QStringLiteral("Action_MakeCurrentProjectToModule"), QStringLiteral("生成模板(&X)"));
    add(project, QStringLiteral("Action_XML"), QStringLiteral("另存为(*.vlzx)(&M)"));
    add(project, QStringLiteral("Action_CloseProject"), QStringLiteral("关闭工程(&Y)"),
        QStringLiteral("关闭工程"));
    project->addSeparator();
    add(project, QStringLiteral("Action_Exit"), QStringLiteral("退出(&Z)"), QStringLiteral("退出系统"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    for (const char* name :
         {"Action_NewProject", "Action_OpenProject", "Action_Save", "Action_SaveAs", "Action_CloseProject",
          "Action_XML", "Action_MakeCurrentProjectToModule", "Action_ProjectSummary"})
        Action(QString::fromLatin1(name))->setEnabled(false);

    // Node editing: the hint of each command is its caption and its long hint.
    QMenu* edit = bar->addMenu(QStringLiteral("节点编辑(&W)"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    struct SNodeAction
    {
        const char* name;
        const char* caption;
        const char* longHint;
        const char* shortcut;
    };
    static const SNodeAction nodeActions[] = {
        {"Action_Copy", "拷贝", "拷贝该建筑元素", "Ctrl+C"},
        {"Action_Cut", "剪切", "剪切该建筑元素", "Ctrl+X"},
        {"Action_Paste", "粘贴", "粘贴剪贴板中建筑元素到该元素", "Ctrl+V"},
        {"Action_Delete", "删除", "删除该建筑元素", "Del"},
        {"Action_Find", "查找", "查找指定建筑元素", "Ctrl+F"},
        {"Action_Enabled", "激活", "激活该元素并参与计算", ""},
        {"Action_DisEnabled", "闲置", "使该元素及其子元素不参与计算", ""},
        {"Action_Top", "置于顶层", "把该建筑元素移到顶层", ""},
        {"Action_Front", "置前", "把建筑元素向前调整", ""},
        {"Action_Heir", "置后", "把建筑元素向后调整", ""},
        {"Action_Parent", "显示父层", "焦点移到父元素", ""},
        {"Action_ReView", "重显", "显示上次访问的元素", ""},
        {"Action_Expand", "展开", "展开所有子元素", "Ctrl+E"},
        {"Action_Furl", "收拢", "收拢所有子元素", ""},
    };
    for (const SNodeAction& node : nodeActions) {
        const QString caption = QString::fromUtf8(node.caption);
        QAction* action = add(edit, QString::fromLatin1(node.name), caption,
                              caption + QLatin1Char('|') + QString::fromUtf8(node.longHint));
        // The keys reach the tree's commands through the key preview, only while the tree has the
        // focus, so that the label editor and the property pages keep theirs.
        if (*node.shortcut) {
            action->setText(caption + QLatin1Char('\t') + QString::fromLatin1(node.shortcut));
            action->setIconText(caption);
        }
        action->setEnabled(false);
        if (QLatin1String(node.name) == QLatin1String("Action_Find") ||
            QLatin1String(node.name) == QLatin1String("Action_DisEnabled") ||
            QLatin1String(node.name) == QLatin1String("Action_Furl"))
            edit->addSeparator();
    }
    QAction* rename = add(edit, QStringLiteral("act_edit"), QStringLiteral("更名"));
    rename->setEnabled(false);
    rename->setText(QStringLiteral("更名\tF2"));
    rename->setIconText(QStringLiteral("更名"));

    // Design parameters.
    QMenu* design = bar->addMenu(QStringLiteral("设计参数(&Y)"));
    design->setObjectName(QStringLiteral("DesignMenu"));
    AddAction(QStringLiteral("Action1"), QStringLiteral("设计类型"));
    QMenu* designTypes = design->addMenu(QStringLiteral("设计类型(&X)"));
    designTypes->menuAction()->setObjectName(QStringLiteral("Action1Menu"));
    m_designTypeGroup = new QActionGroup(this);
    for (int type = 0; type < 9; ++type) {
        const QString caption = QString::fromUtf8(kDesignTypeCaptions[type]);
        const QString longHint = QStringLiteral("设计类型：") + caption;
        QAction* action = AddAction(CActionState::DesignTypeActionName(type), caption,
                                    type < 3 ? caption + QLatin1Char('|') + longHint : longHint, type);
        action->setText(caption.trimmed() + QStringLiteral("(&%1)").arg(QChar(u'R' + type)));
        action->setCheckable(true);
        action->setChecked(type == 3);
        action->setEnabled(false);
        m_designTypeGroup->addAction(action);
        designTypes->addAction(action);
    }
    // The seasons bound the loads of the monthly and daily types, so they are set beside them.
    designTypes->addSeparator();
    SetMenuText(add(designTypes, QStringLiteral("Action_Season"), QStringLiteral("供冷供热季节"),
                    QStringLiteral("供冷供热季节|逐月、逐日计算的制冷季节和制热季节")),
                QStringLiteral("供冷供热季节(&J)..."))
        ->setEnabled(false);
    AddAction(QStringLiteral("Action2"), QStringLiteral("坐标设定"));
    QMenu* coordinates = design->addMenu(QStringLiteral("坐标设定(&Y)"));
    coordinates->setObjectName(QStringLiteral("CoordinateMenu"));
    m_coordinateGroup = new QActionGroup(this);
    m_coordinateGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (auto [name, caption, tag] : {std::tuple{"Action_AbsoluteCoordinate", "绝对坐标", 0},
                                      std::tuple{"Action_RelativeCoordinate", "相对坐标", 1}}) {
        QAction* action = AddAction(QString::fromLatin1(name), QString::fromUtf8(caption), QString(), tag);
        action->setCheckable(true);
        action->setChecked(tag == 1);
        action->setEnabled(false);
        m_coordinateGroup->addAction(action);
        coordinates->addAction(action);
    }
    add(design, QStringLiteral("Action_WeatherParamInput"), QStringLiteral("气象参数(&P)"),
        QStringLiteral("气象参数|气象参数设置"))
        ->setEnabled(false);
    SetMenuText(add(design, QStringLiteral("Action_GroupFloor"), QStringLiteral("楼层组管理")),
                QStringLiteral("楼层组管理(&Z)"))
        ->setEnabled(false);
    design->addSeparator();
    add(design, QStringLiteral("act_structure_rework"), QStringLiteral("批量设置"),
        QStringLiteral("围护结构材料批量修改|围护结构材料批量设置"))
        ->setEnabled(false);
    add(design, QStringLiteral("act_structure_rework1"), QStringLiteral("批量修改"),
        QStringLiteral("围护结构详细批量修改|围护结构详细批量修改"))
        ->setEnabled(false);

    // Condition analysis.
    QMenu* condition = bar->addMenu(QStringLiteral("工况分析(&U)"));
    condition->setObjectName(QStringLiteral("ConditionMenu"));
    SetMenuText(add(condition, QStringLiteral("Action_FrieshAirSystem"), QStringLiteral("新风系统"),
                    QStringLiteral("新风空调系统划分|划分新风空调系统划分"), 1),
                QStringLiteral("新风空调系统划分(&Y)"))
        ->setEnabled(false);
    SetMenuText(add(condition, QStringLiteral("Action_AirSystem"), QStringLiteral("回风系统"),
                    QStringLiteral("回风空调系统划分|划分回风空调系统"), 0),
                QStringLiteral("回风空调系统划分(&X)"))
        ->setEnabled(false);
    add(condition, QStringLiteral("act_LoadCalculation"), QStringLiteral("运行方案"))->setEnabled(false);
    add(condition, QStringLiteral("Action_RetailDesign_AirCase"), QStringLiteral("工况分析"),
        QStringLiteral("工况分析|系统工况分析"))
        ->setEnabled(false);

    // Energy saving.
    QMenu* energy = bar->addMenu(QStringLiteral("节能计算(&O)"));
    energy->setObjectName(QStringLiteral("EnergyMenu"));
    static const char* const standards[7] = {
        "国标GB50189-2005，严寒地区A区",     "国标GB50189-2005，严寒地区B区",
        "国标GB50189-2005，寒冷地区",        "国标GB50189-2005，夏热冬冷地区",
        "国标GB50189-2005，夏热冬暖地区",    "北京市地标DBJ01-621-2005，甲类建筑",
        "北京市地标DBJ01-621-2005，乙类建筑"};
    QMenu* standardMenu = energy->addMenu(QStringLiteral("适用节能标准(&Z)"));
    standardMenu->setObjectName(QStringLiteral("StandardMenu"));
    m_standardGroup = new QActionGroup(this);
    for (int i = 0; i < 7; ++i) {
        QAction* action = AddAction(QStringLiteral("act_STDType%1").arg(i + 1),
                                    QString::fromUtf8(standards[i]), QString(), i);
        action->setCheckable(true);
        action->setChecked(i == 0);
        action->setEnabled(false);
        m_standardGroup->addAction(action);
        standardMenu->addAction(action);
    }
    QMenu* buildingMenu = energy->addMenu(QStringLiteral("当前计算建筑(&Y)"));
    buildingMenu->setObjectName(QStringLiteral("BuildingMenu"));
    // A building placed, renamed or deleted since the project opened is offered as it is now.
    connect(buildingMenu, &QMenu::aboutToShow, this, [this] {
        if (CSystemGlobalData::Exists() && CSystemGlobalData::Current().IsProjectOpen())
            FillCurrentBuildingActions();
    });
    QAction* refresh = AddAction(QStringLiteral("act_RefreshBuilerList"), QStringLiteral("刷新(&Z)"),
                                 QStringLiteral("刷新建筑列表"));
    refresh->setEnabled(false);
    buildingMenu->addAction(refresh);
    buildingMenu->addSeparator();
    m_buildingGroup = new QActionGroup(this);
    for (int i = 1; i <= 10; ++i) {
        QAction* action =
            AddAction(QStringLiteral("act_SetCurBuilder%1").arg(i), QStringLiteral("建筑%1").arg(i));
        action->setCheckable(true);
        action->setVisible(false);
        m_buildingGroup->addAction(action);
        buildingMenu->addAction(action);
    }
    add(energy, QStringLiteral("act_FigureParam"), QStringLiteral("体形系数"))->setEnabled(false);
    add(energy, QStringLiteral("act_WindowWallCoff"), QStringLiteral("窗墙比"))->setEnabled(false);
    add(energy, QStringLiteral("act_outsidewindowcoff"), QStringLiteral("外窗传热系数"))->setEnabled(false);
    add(energy, QStringLiteral("act_outsidewallcoff"), QStringLiteral("外墙传热系数"))->setEnabled(false);
    energy->addSeparator();
    add(energy, QStringLiteral("act_outputtable"), QStringLiteral("指标判断表格输出"))->setEnabled(false);
    add(energy, QStringLiteral("act_savingmode"), QStringLiteral("节能模式"))->setEnabled(false);
    add(energy, QStringLiteral("act_balanceoutput"), QStringLiteral("权衡判断表格输出"))->setEnabled(false);

    // Output.
    QMenu* output = bar->addMenu(QStringLiteral("输出(&S)"));
    output->setObjectName(QStringLiteral("OutputMenu"));
    add(output, QStringLiteral("Action_OutputAndSet"), QStringLiteral("输出选项和输出"),
        QStringLiteral("输出选项和输出|输出选项设置以及输出"))
        ->setEnabled(false);
    add(output, QStringLiteral("act_HeatReport"), QStringLiteral("采暖负荷计算报表"));

    // Libraries.
    // Its caption names the system's or the project's libraries: a text of run time.
    m_libraryCaption = QStringLiteral("参数库(&R)");
    m_libraryMenu = bar->addMenu(m_libraryCaption);
    add(m_libraryMenu, QStringLiteral("Action_ParamInit"), QStringLiteral("参数初始化(&U)"),
        QStringLiteral("参数初始化|参数初始化设置"));
    m_libraryMenu->addSeparator();
    for (const SLibraryAction& library : kLibraryActions) {
        const QString caption = QString::fromUtf8(library.caption);
        QAction* action =
            add(m_libraryMenu, QString::fromLatin1(library.name), caption,
                caption + QLatin1Char('|') + caption + QStringLiteral("结构参数设置"), library.tag);
        action->setText(MenuText(caption, library.accelerator));
    }
    m_libraryMenu->addSeparator();
    add(m_libraryMenu, QStringLiteral("Action_WorkSchedule"), QStringLiteral("工作时间表(&K)"),
        QStringLiteral("工作时间表"), 17);
    add(m_libraryMenu, QStringLiteral("Action_Weather"), QStringLiteral("气象参数(&I)"));
    add(m_libraryMenu, QStringLiteral("Action_RoomUsage"), QStringLiteral("房间用途(&H)"),
        QStringLiteral("房间用途"), 16);
    add(m_libraryMenu, QStringLiteral("Action_StoryUsage"), QStringLiteral("楼层用途(&G)"),
        QStringLiteral("楼层用途"), 18);
    add(m_libraryMenu, QStringLiteral("act_base_material"), QStringLiteral("基础材料(&D)"),
        QStringLiteral("基础材料库"));

    // Tools.
    QMenu* tools = bar->addMenu(QStringLiteral("辅助功能(&Q)"));
    tools->setObjectName(QStringLiteral("ToolsMenu"));
    add(tools, QStringLiteral("Action_CAD"), QStringLiteral("CAD建模"))->setEnabled(false);
    add(tools, QStringLiteral("Action_MergePrj"), QStringLiteral("合并工程"))->setEnabled(false);
    SetMenuText(add(tools, QStringLiteral("Action_PlugManage"), QStringLiteral("扩展功能")),
                QStringLiteral("扩展功能模块管理(&W)"), QStringLiteral("其它功能设置(&Y)"));
    tools->addSeparator();
    add(tools, QStringLiteral("Action_NotePad"), QStringLiteral("记事本"));
    add(tools, QStringLiteral("Action_Caculate"), QStringLiteral("计算器"));
    add(tools, QStringLiteral("Action_EasyCaculate"), QStringLiteral("面积计算器"));
    tools->addSeparator();
    m_languageMenu = tools->addMenu(QStringLiteral("界面语言(&L)"));
    m_languageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    connect(m_languageMenu, &QMenu::aboutToShow, this, [this] { FillLanguageMenu(); });
    FillLanguageMenu();

    // Remote calculation.
    QMenu* cloud = bar->addMenu(QStringLiteral("云计算(&Z)"));
    cloud->setObjectName(QStringLiteral("CloudMenu"));
    add(cloud, QStringLiteral("Action_CloudRegister"), QStringLiteral("会员注册(&Y)"))->setEnabled(false);
    add(cloud, QStringLiteral("Action_CloudCal"), QStringLiteral("云计算(&Z)"))->setEnabled(false);

    // Help.
    QMenu* help = bar->addMenu(QStringLiteral("帮助(&P)"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    add(help, QStringLiteral("Action_About"), QStringLiteral("关于(&Z)"));
    AddAction(QStringLiteral("Action_Help"), QStringLiteral("帮助"));
    AddAction(QStringLiteral("Action_ReCal"), QStringLiteral("重新计算"));

    // Batch operations.
    AddAction(QStringLiteral("atc_BatchAlter"), QStringLiteral("批量修改"),
              QStringLiteral("修改房间及内部元素"));
    AddAction(QStringLiteral("atc_BatchDelete"), QStringLiteral("批量删除"), QStringLiteral("批量删除房间"));
    AddAction(QStringLiteral("atc_BatchCopy"), QStringLiteral("批量复制"), QStringLiteral("复制房间"));
    AddAction(QStringLiteral("atc_BatchAdd"), QStringLiteral("批量添加"), QStringLiteral("添加房间下面元素"));
    AddAction(QStringLiteral("atc_BatchOp"), QStringLiteral("批量操作"));
    AddAction(QStringLiteral("Action_ADD"), QStringLiteral("批量添加"),
              QStringLiteral("建筑元素批量添加|建筑元素批量添加"))
        ->setEnabled(false);
    AddAction(QStringLiteral("Action_WorkScheduleButton"), QStringLiteral("时间表"),
              QStringLiteral("工作时间表"));

    // The tree's pop-up menu.
    m_treePopup = new QMenu(this);
    m_treePopup->setObjectName(QStringLiteral("PopupMenu1"));
    for (const char* name : {"Action_Copy", "Action_Cut", "Action_Paste"})
        m_treePopup->addAction(Action(QString::fromLatin1(name)));
    m_treePopup->addSeparator();
    m_treePopup->addAction(Action(QStringLiteral("act_edit")));
    m_treePopup->addSeparator();
    for (const char* name : {"Action_Delete", "Action_Find"})
        m_treePopup->addAction(Action(QString::fromLatin1(name)));
    m_treePopup->addSeparator();
    for (const char* name : {"Action_Enabled", "Action_DisEnabled"})
        m_treePopup->addAction(Action(QString::fromLatin1(name)));
}

void TVoro_Main::BuildToolBars()
{
    for (QAction* action : std::as_const(m_actions))
        action->setIcon(CElementImages::CommandIcon(action->objectName()));
    auto* bar4 = addToolBar(QStringLiteral("工程"));
    bar4->setObjectName(QStringLiteral("ActionToolBar4"));
    bar4->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar4->setIconSize(QSize(16, 16));
    for (const char* name :
         {"Action_NewProject", "Action_OpenProject", "Action_Save", "Action_ProjectSummary"})
        bar4->addAction(Action(QString::fromLatin1(name)));
    bar4->addSeparator();
    bar4->addAction(Action(QStringLiteral("Action_WeatherParamInput")));
    bar4->addSeparator();
    for (const char* name :
         {"Action_FrieshAirSystem", "Action_AirSystem", "act_LoadCalculation", "Action_RetailDesign_AirCase"})
        bar4->addAction(Action(QString::fromLatin1(name)));
    bar4->addSeparator();
    bar4->addAction(Action(QStringLiteral("Action_OutputAndSet")));
    bar4->addSeparator();
    bar4->addAction(Action(QStringLiteral("Action_CloudRegister")));
    bar4->addAction(Action(QStringLiteral("Action_CloudCal")));

    addToolBarBreak();
    auto* bar1 = addToolBar(QStringLiteral("批量"));
    bar1->setObjectName(QStringLiteral("ActionToolBar1"));
    bar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar1->setIconSize(QSize(16, 16));
    auto* batchMenu = new QMenu(this);
    for (const char* name : {"Action_ADD", "act_structure_rework", "act_structure_rework1"})
        batchMenu->addAction(Action(QString::fromLatin1(name)));
    QAction* batchOp = Action(QStringLiteral("atc_BatchOp"));
    batchOp->setMenu(batchMenu);
    bar1->addAction(batchOp);
    if (auto* button = qobject_cast<QToolButton*>(bar1->widgetForAction(batchOp)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    for (const char* name : {"atc_BatchDelete", "atc_BatchCopy", "atc_BatchAlter", "atc_BatchAdd",
                             "Action_CAD", "Action_WorkScheduleButton", "Action_PlugManage",
                             "Action_ParamInit", "act_base_material", "Action_Exit"})
        bar1->addAction(Action(QString::fromLatin1(name)));
    new CToolBarFit(*this, {bar4, bar1});

    // Beside the tree: the node commands; under it: the calculation commands.
    auto* bar2 = findChild<QToolBar*>(QStringLiteral("ActionToolBar2"));
    for (const char* name :
         {"Action_Copy", "Action_Cut", "Action_Paste", "Action_Delete", "Action_Find", "Action_Enabled",
          "Action_DisEnabled", "Action_Top", "Action_Front", "Action_Heir", "Action_Parent", "Action_ReView",
          "Action_Expand", "Action_Furl"}) {
        QAction* action = Action(QString::fromLatin1(name));
        QAction* button = bar2->addAction(action->icon(), action->iconText());
        button->setToolTip(action->toolTip());
        // The button follows its action's state and texts and runs it.
        connect(action, &QAction::changed, button, [action, button] {
            button->setEnabled(action->isEnabled());
            button->setText(action->iconText());
            button->setToolTip(action->toolTip());
        });
        connect(button, &QAction::triggered, action, &QAction::trigger);
        button->setEnabled(action->isEnabled());
    }
    auto* calcBar = findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    calcBar->addAction(AddAction(QStringLiteral("ToolButton1"), QStringLiteral("最大负荷")));
    calcBar->addAction(AddAction(QStringLiteral("ToolButton2"), QStringLiteral("负荷曲线")));
    calcBar->addAction(AddAction(QStringLiteral("ToolButton3"), QStringLiteral("传热阻校核")));
    QAction* testOutput = AddAction(QStringLiteral("testoutput"), QStringLiteral("内部数据查看"));
    calcBar->addAction(testOutput);
    testOutput->setVisible(false);
    for (const char* name : {"ToolButton1", "ToolButton2", "ToolButton3"})
        Action(QString::fromLatin1(name))->setEnabled(false);
    AddAction(QStringLiteral("btnseason_chart"), QStringLiteral("其它"))->setEnabled(false);
}

void TVoro_Main::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    static const char* const texts[6] = {"信息提示：",    "", "设计类型:(无)", "所处城市:(无)",
                                         "设计单位:(无)", ""};
    static const int widths[6] = {130, 200, 200, 160, 300, 50};
    for (int i = 0; i < 6; ++i) {
        m_statusTexts[i] = QString::fromUtf8(texts[i]);
        m_statusPanels[i] = new QLabel(m_statusTexts[i]);
        m_statusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_statusPanels[i]->setMinimumWidth(i == 4 ? 120 : qMin(widths[i], 100));
        m_statusPanels[i]->setAlignment(
            i == 0 ? Qt::AlignRight | Qt::AlignVCenter
                   : (i == 1 || i == 5 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter));
        bar->addPermanentWidget(m_statusPanels[i], i == 1 ? 1 : 0);
    }
    // Panel 1 shows the long hint of the control under the pointer and is emptied when the
    // pointer leaves it: an element button's "建筑元素: 外窗" left standing reads as a chosen tool.
    connect(bar, &QStatusBar::messageChanged, this,
            [this](const QString& text) { m_statusPanels[1]->setText(text); });
}

void TVoro_Main::ConnectCommands()
{
    auto on = [this](const char* name, void (TVoro_Main::*handler)()) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, handler] { (this->*handler)(); });
    };
    auto onSender = [this](const QString& name, void (TVoro_Main::*handler)(QAction*)) {
        QAction* action = Action(name);
        connect(action, &QAction::triggered, this, [this, handler, action] { (this->*handler)(action); });
    };
    on("Action_NewProject", &TVoro_Main::Action_NewProjectExecute);
    on("Action_OpenProject", &TVoro_Main::Action_OpenProjectExecute);
    on("Action_Save", &TVoro_Main::Action_SaveExecute);
    on("Action_CloseProject", &TVoro_Main::Action_CloseProjectExecute);
    on("Action_SaveAs", &TVoro_Main::Action_SaveAsExecute);
    on("Action_XML", &TVoro_Main::Action_XMLExecute);
    on("Action_Exit", &TVoro_Main::Action_ExitExecute);
    on("Action_Help", &TVoro_Main::Action_HelpExecute);
    on("Action_About", &TVoro_Main::Action_AboutExecute);
    on("Action_MakeCurrentProjectToModule", &TVoro_Main::Action_MakeCurrentProjectToModuleExecute);
    for (const char* name : {"act_savingmode", "act_balanceoutput"}) {
        QAction* action = Action(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, action] { NotAvailable(action->iconText()); });
    }

    on("Action_Copy", &TVoro_Main::Action_CopyExecute);
    on("Action_Cut", &TVoro_Main::Action_CutExecute);
    on("Action_Paste", &TVoro_Main::Action_PasteExecute);
    on("Action_Delete", &TVoro_Main::Action_DeleteExecute);
    on("Action_Find", &TVoro_Main::Action_FindExecute);
    on("Action_Enabled", &TVoro_Main::Action_EnabledExecute);
    on("Action_DisEnabled", &TVoro_Main::Action_DisEnabledExecute);
    on("Action_Top", &TVoro_Main::Action_TopExecute);
    on("Action_Front", &TVoro_Main::Action_FrontExecute);
    on("Action_Heir", &TVoro_Main::Action_HeirExecute);
    on("Action_Parent", &TVoro_Main::Action_ParentExecute);
    on("Action_ReView", &TVoro_Main::Action_ReViewExecute);
    on("Action_Expand", &TVoro_Main::Action_ExpandExecute);
    on("Action_Furl", &TVoro_Main::Action_FurlExecute);
    on("act_edit", &TVoro_Main::act_editExecute);
    on("Action_ADD", &TVoro_Main::Action_ADDExecute);
    on("atc_BatchAlter", &TVoro_Main::atc_BatchAlterExecute);
    on("atc_BatchDelete", &TVoro_Main::atc_BatchDeleteExecute);
    on("atc_BatchCopy", &TVoro_Main::atc_BatchCopyExecute);
    on("atc_BatchAdd", &TVoro_Main::atc_BatchAddExecute);
    on("atc_BatchOp", &TVoro_Main::atc_BatchOpExecute);

    on("Action1", &TVoro_Main::Action1Execute);
    on("Action2", &TVoro_Main::Action2Execute);
    onSender(QStringLiteral("Action_AbsoluteCoordinate"), &TVoro_Main::Action_RelativeCoordinateExecute);
    onSender(QStringLiteral("Action_RelativeCoordinate"), &TVoro_Main::Action_RelativeCoordinateExecute);

    for (int type = 0; type < 9; ++type)
        onSender(CActionState::DesignTypeActionName(type), &TVoro_Main::Aa);
    on("ToolButton1", &TVoro_Main::ToolButton1Click);
    on("ToolButton2", &TVoro_Main::ToolButton2Click);
    on("ToolButton3", &TVoro_Main::ToolButton3Click);
    on("testoutput", &TVoro_Main::testoutputClick);
    on("act_LoadCalculation", &TVoro_Main::act_LoadCalculationExecuteExecute);
    on("act_HeatReport", &TVoro_Main::act_HeatReportExecute);
    on("Action_OutputAndSet", &TVoro_Main::Action_OutputAndSetExecute);
    on("Action_RetailDesign_AirCase", &TVoro_Main::Action_RetailDesign_AirCaseExecute);

    on("Action_ParamInit", &TVoro_Main::Action_ParamInitExecute);
    for (const SLibraryAction& library : kLibraryActions)
        onSender(QString::fromLatin1(library.name), &TVoro_Main::Action_OutsidWallExecute);
    onSender(QStringLiteral("Action_RoomUsage"), &TVoro_Main::Action_OutsidWallExecute);
    onSender(QStringLiteral("Action_StoryUsage"), &TVoro_Main::Action_OutsidWallExecute);
    on("Action_Weather", &TVoro_Main::Action_WeatherExecute);
    on("Action_WeatherParamInput", &TVoro_Main::Action_WeatherParamInputExecute);
    on("Action_Season", &TVoro_Main::Action_SeasonExecute);
    on("Action_WorkSchedule", &TVoro_Main::Action_WorkScheduleExecute);
    on("Action_WorkScheduleButton", &TVoro_Main::Action_WorkScheduleExecute);
    on("act_base_material", &TVoro_Main::act_base_materialExecute);
    on("Action_ProjectSummary", &TVoro_Main::Action_ProjectSummaryExecute);
    on("Action_GroupFloor", &TVoro_Main::Action_GroupFloorExecute);
    onSender(QStringLiteral("Action_AirSystem"), &TVoro_Main::Action_AirSystemExecute);
    onSender(QStringLiteral("Action_FrieshAirSystem"), &TVoro_Main::Action_AirSystemExecute);
    on("act_structure_rework", &TVoro_Main::act_structure_reworkExecute);
    on("act_structure_rework1", &TVoro_Main::act_structure_rework1Execute);
    on("Action_CAD", &TVoro_Main::Action_CADExecute);
    on("Action_NotePad", &TVoro_Main::Action_NotePadExecute);
    on("Action_Caculate", &TVoro_Main::Action_CaculateExecute);
    on("Action_EasyCaculate", &TVoro_Main::Action_EasyCaculateExecute);
    on("Action_ReCal", &TVoro_Main::Action_ReCalExecute);
    for (int i = 1; i <= 7; ++i)
        onSender(QStringLiteral("act_STDType%1").arg(i), &TVoro_Main::act_STDType1Execute);
    for (int i = 1; i <= 10; ++i)
        onSender(QStringLiteral("act_SetCurBuilder%1").arg(i), &TVoro_Main::act_SetCurBuilderExecute);
    on("act_RefreshBuilerList", &TVoro_Main::act_RefreshBuilerListExecute);
    on("act_FigureParam", &TVoro_Main::act_FigureParamExecute);
    on("act_WindowWallCoff", &TVoro_Main::act_WindowWallCoffExecute);
    on("act_outsidewindowcoff", &TVoro_Main::act_outsidewindowcoffExecute);
    on("act_outsidewallcoff", &TVoro_Main::act_outsidewallcoffExecute);
    on("act_outputtable", &TVoro_Main::act_outputtableExecute);
}

// --- start-up and shut-down

void TVoro_Main::FormCreate()
{
    // The status bar's tool button with its pop-up menu.
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu2"));
    QMenu* clear = m_messagePanel->CreateClearMenu(popup);
    clear->setTitle(QStringLiteral("清除信息"));
    popup->addMenu(clear);
    QMenu* customTools = popup->addMenu(QStringLiteral("自定义工具"));
    customTools->menuAction()->setObjectName(QStringLiteral("Z1"));
    customTools->setEnabled(false);
    QAction* redirect =
        AddAction(QStringLiteral("RedirectToProjectPath"), QStringLiteral("转到当前工程目录"));
    redirect->setEnabled(false);
    popup->addAction(redirect);
    QAction* check = AddAction(QStringLiteral("N31"), QStringLiteral("工程有效性检测"));
    check->setEnabled(false);
    popup->addAction(check);
    QAction* contact = AddAction(QStringLiteral("N25"), QStringLiteral("联系我们"));
    popup->addAction(contact);
    connect(redirect, &QAction::triggered, this, [this] { RedirectToProjectPathClick(); });
    connect(check, &QAction::triggered, this, [this] { testbuttonClick(); });
    connect(contact, &QAction::triggered, this, [this] { N25Click(); });

    QStatusBar* bar = statusBar();
    auto* tool = new TBMPButton(QStringLiteral("工具"), bar);
    tool->setObjectName(QStringLiteral("ToolButtonStatus"));
    // The bar is not laid out yet: its size hint is the height it will have.
    tool->setFixedSize(bar->fontMetrics().horizontalAdvance(tool->Caption()) + 14,
                       bar->sizeHint().height() - 2);
    connect(tool, &TBMPButton::OnClick, this,
            [tool, popup] { popup->popup(tool->mapToGlobal(QPoint(0, tool->height()))); });
    // Permanent, so that a status tip does not hide it.
    bar->insertPermanentWidget(0, tool);
    // Beside it, and only while confirmed writes wait for another program.
    bar->insertPermanentWidget(1, new TWaitingWritesIndicator(bar));

    // Two hidden developer buttons: the weather workbook and a check of the calculation library.
    auto* exportButton = new QPushButton(QStringLiteral("数据库导出"), this);
    exportButton->setObjectName(QStringLiteral("Button1"));
    exportButton->hide();
    connect(exportButton, &QPushButton::clicked, this, &TVoro_Main::Button1Click);
    auto* checkButton = new QPushButton(QStringLiteral("Button2"), this);
    checkButton->setObjectName(QStringLiteral("Button2"));
    checkButton->hide();
    connect(checkButton, &QPushButton::clicked, this, &TVoro_Main::Button2Click);
}

void TVoro_Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TVoro_Main::FormShow()
{
    if (!CSystemGlobalData::Exists())
        return;
    CSystemGlobalData& global = CSystemGlobalData::Current();
    // Skipped plug-in and tool files are named once the project of the command line has opened
    // (opening clears the panel).
    const auto noteSkippedFiles = qScopeGuard([this] {
        for (const QString& note : m_plugManage->Notes())
            AddWarning(note);
        if (!m_customToolProblem.isEmpty())
            AddWarning(m_customToolProblem);
    });
    global.SetHost(this);
    if (CTreeView2DB::Exists())
        CTreeView2DB::Current().SetHost(this);
    global.OpenProject(QString());
    // Named once, after the project of the command line (whose opening clears the panel).
    const QString missingFiles = CProgramFiles::MissingNote();
    const auto noteMissingFiles = qScopeGuard([this, &missingFiles] {
        if (!missingFiles.isEmpty())
            CSysOutputManage::Instance().AddOutputLine(SysOutputWarning, missingFiles);
        // The panel opens on the tab of the notice, which is told once its lines were on the screen:
        // a program stopped before that, or a user who turned to another tab first, leaves it to be
        // told when the tab is shown, or by the next start.
        const QStringList notice = CProgramFolder::DataNotice();
        CSysOutputManage& output = CSysOutputManage::Instance();
        TellWritesLostByTheLastRun();
        for (const QString& line : notice)
            output.AddOutputLine(SysOutputOther, line);
        if (!notice.isEmpty() && m_messagePanel) {
            m_messagePanel->ShowCategory(SysOutputOther);
            CAfterFirstPaint::Call(
                m_messagePanel->SysOutputInfoListBox->viewport(), [] { CProgramFolder::DataNoticeTold(); },
                [&output, first = notice.first()] {
                    return output.ShownCategory() == SysOutputOther && output.Lines(SysOutputOther).contains(first);
                });
        }
    });
    BuildCustomToolMenu();
    BuildPlugInPopupMenu();
    BuildOutputMenu();

    if (m_commandLine.isEmpty())
        return;
    const QString fileName = JoinCommandLine(m_commandLine);
    // Only a missing file passes in silence. Anything else that cannot be opened (a folder, a file
    // in a folder the user may not enter, a file that is no project) is named once the window is
    // on screen: a box run inside the show event comes before the window.
    bool missing = false;
    CRegularFile::PathProblem(fileName, &missing);
    if (missing)
        return;
    int version = -1;
    try {
        global.OpenProject(fileName, version);
    } catch (const COpeningDeclined&) {
        return;
    } catch (const Exception& e) {
        QMetaObject::invokeMethod(
            this, [message = e.Message()] { TApplication::ShowException(message); }, Qt::QueuedConnection);
        return;
    }
    // Offered by "打开工程" from now on, as a project opened there is.
    if (global.IsProjectOpen())
        TOpenProject::RememberRecent(global.ProjectFilePath());
    WarnAboutOldWeather(version);
    OfferUseLoads();
}

void TVoro_Main::TellWritesLostByTheLastRun()
{
    const QString notice = CWaitingWritesRecord::LostNotice(
        CWaitingWritesRecord::TakeLost(CWaitingWritesRecord::FolderIn(CProgramFolder::Path())));
    if (notice.isEmpty())
        return;
    CSysOutputManage::Instance().AddOutputLine(SysOutputWarning, notice);
    // Once the window is on the screen, before anything else is done in it.
    QMetaObject::invokeMethod(
        this, [notice] { CTool::Current().ShowMessageBox(QStringLiteral("修改没有写入"), notice, 6, 1); },
        Qt::QueuedConnection);
}

void TVoro_Main::Action_ExitExecute()
{
    // Closing the project saves it once, without a question; a page the user goes back to mend
    // keeps the project, and the program, open.
    if (CSystemGlobalData::Exists()) {
        CSystemGlobalData::Current().OpenProject(QString());
        if (CSystemGlobalData::Current().IsProjectOpen())
            return;
    }
    close();
}

void TVoro_Main::FormClose()
{
    if (CSystemGlobalData::Exists() && CSystemGlobalData::Current().IsProjectOpen())
        CSystemGlobalData::Current().OpenProject(QString());
}

void TVoro_Main::closeEvent(QCloseEvent* event)
{
    // A failed save is shown, and the project is closed all the same; only a page the user goes
    // back to mend keeps the window open.
    try {
        FormClose();
    } catch (const Exception& e) {
        TApplication::ShowException(e.Message());
    }
    if (CSystemGlobalData::Exists() && CSystemGlobalData::Current().IsProjectOpen())
        event->ignore();
    else
        event->accept();
}

void TVoro_Main::Action_HelpExecute() {}

void TVoro_Main::Action_AboutExecute()
{
    TAbout about(this);
    about.exec();
}

// --- commands into other subsystems

void TVoro_Main::NotAvailable(const QString& command)
{
    CNotAvailable::Tell(command);
}

void TVoro_Main::Action_ParamInitExecute()
{
    // The defaults of the open project, or of the system data without one.
    TInitData_Edit form(this);
    form.ProjectMode = CSystemGlobalData::Exists() && CSystemGlobalData::Current().IsProjectOpen();
    if (TDM_SysParam::Exists())
        form.ADOQuery1.SetConnection(TDM_SysParam::Current().ADOConnection2);
    if (form.ProjectMode)
        form.ADOQuery2.SetConnection(TDM_Project::Current().ProjectCon);
    form.exec();
    if (TInitalizationManage::Exists())
        TInitalizationManage::Current().Save();
    RefreshMainWindow();
}

void TVoro_Main::act_base_materialExecute()
{
    if (!CommitCurrentEditor())
        return;
    TBaseMaterialForm form(this);
    form.exec();
}

void TVoro_Main::act_structure_reworkExecute()
{
    if (!CommitCurrentEditor())
        return;
    {
        TStructure_ReworkForm form(this);
        form.exec();
    }
    // The changed elements were read again: the page shows their new construction.
    ShowElementEditor(m_treeView.Selected());
}

void TVoro_Main::act_structure_rework1Execute()
{
    if (!CommitCurrentEditor())
        return;
    {
        TDetail_StructureRework form(this);
        form.exec();
    }
    ShowElementEditor(m_treeView.Selected());
}

void TVoro_Main::Action_CADExecute()
{
    if (auto* page = qobject_cast<TStoreyForm*>(OpenPage()))
        page->BMPButton2Click();
}

void TVoro_Main::Action_ReCalExecute() {}

void TVoro_Main::Button2Click()
{
    // A summer day in Beijing on a 10 m² horizontal skylight, clear-sky radiation.
    float globalHorizontal[24] = {};
    float dailyMean[24] = {};
    for (int hour = 6; hour <= 18; ++hour) {
        globalHorizontal[hour] = 850.0f * std::sin(3.14159265f * float(hour - 6) / 12.0f);
        dailyMean[hour] = 0.4f * globalHorizontal[hour];
    }
    float out[24] = {};
    CDizedozevLibrary::Instance().GetCL_SkyWindow_Solar_Daily_Angle(39.8f, 116.47f, 26.0f, 1, 0, 2.8f, 0.7f, 10.0f,
                                                                    0, 0, 1.0f, 7, 21, 0, 8.0f, out,
                                                                    globalHorizontal, dailyMean, 0.0);
    QString text;
    for (float value : out)
        text += QStringLiteral(",%1").arg(double(value), 0, 'f', 6);
    CTool::Current().ShowMessage(text);
}

void TVoro_Main::RedirectToProjectPathClick()
{
    if (!CSystemGlobalData::Exists() || !CSystemGlobalData::Current().IsProjectOpen())
        return;
    OpenWithShell(CSystemGlobalData::Current().ProjectFolder());
}

void TVoro_Main::testbuttonClick()
{
    if (!CSystemGlobalData::Exists() || !CSystemGlobalData::Current().IsProjectOpen())
        return;
    if (!CommitCurrentEditor())
        return;
    CheckAndRepairProjectDB();
    // Repairs rewrite rows the open page may show.
    RefreshSelectedPage();
}

void TVoro_Main::N25Click()
{
    QDesktopServices::openUrl(QUrl(TAbout::MailLink()));
}

void TVoro_Main::HideStartPage()
{
    // The start page is not part of this version: the parameter area is always shown.
}

// --- what the project lifecycle needs of the window

void TVoro_Main::ClearMessages()
{
    CSysOutputManage::Instance().ClearOutput(SysOutputAll);
}

void TVoro_Main::ClearRunResults()
{
    CSysOutputManage& output = CSysOutputManage::Instance();
    // The warnings, errors and notes of the runs went with their loads; those of opening the
    // project and of editing stay.
    output.ClearRunOutput();
    output.ClearOutput(SysOutputLoad);
    output.ClearOutput(SysOutputThermalCheck);
    m_loadSummaryNodeId = -1;
}

void TVoro_Main::AddWarning(const QString& text)
{
    CSysOutputManage::Instance().AddNoteLine(SysOutputWarning, text);
}

void TVoro_Main::AddReadingNote(const QString& text, const std::function<void()>& shown)
{
    AddWarning(text);
    if (!m_messagePanel || !shown)
        return;
    // Shown once the warnings were on the screen with the note among them.
    CAfterFirstPaint::Call(m_messagePanel->SysOutputInfoListBox->viewport(), shown, [text] {
        const CSysOutputManage& output = CSysOutputManage::Instance();
        return output.ShownCategory() == SysOutputWarning && output.Lines(SysOutputWarning).contains(text);
    });
}

void TVoro_Main::SetCaption(const QString& caption)
{
    m_caption = caption.trimmed();
    ShowRunTimeTexts();
}

void TVoro_Main::SetLibraryMenuCaption(const QString& caption)
{
    m_libraryCaption = caption;
    m_libraryMenu->setTitle(LgText(caption));
}

void TVoro_Main::SetPathCaption(const QString& caption)
{
    m_pageGroup->setTitle(caption);
}

QString TVoro_Main::PathCaption() const
{
    return m_pageGroup->title();
}

void TVoro_Main::SetWeatherActionVisible(bool visible)
{
    Action(QStringLiteral("Action_Weather"))->setVisible(visible);
}

void TVoro_Main::HideCurrentBuildingActions()
{
    for (int i = 1; i <= 10; ++i)
        Action(QStringLiteral("act_SetCurBuilder%1").arg(i))->setVisible(false);
}

SActionInputs TVoro_Main::ActionInputs() const
{
    SActionInputs in;
    if (!CSystemGlobalData::Exists())
        return in;
    const CSystemGlobalData& global = CSystemGlobalData::Current();
    in.ProjectOpen = global.IsProjectOpen();
    in.DesignType = in.ProjectOpen ? global.DesignType : -1;
    in.SelectedNodeType = m_treeView.Selected() ? m_treeView.Selected()->Type() : -1;
    in.EnergyStandardIndex = in.ProjectOpen ? m_stdTypeIndex : -1;
    if (TInitalizationManage::Exists())
        in.DesignerName = TInitalizationManage::Current().GetInitValue(QStringLiteral("DesignerName"));
    if (CLIB_WeatherParameter::Exists()) {
        const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
        in.City = weather.City;
        // A project that calculates with other values than its station's must not pass for it.
        CProjectWeatherEdits edits;
        if (in.ProjectOpen && !in.City.isEmpty() && edits.Compare(weather) && edits.IsEdited())
            in.City += QStringLiteral("（已修改）");
    }
    return in;
}

void TVoro_Main::ApplyActionState()
{
    for (auto it = m_actionState.EnabledStates().cbegin(); it != m_actionState.EnabledStates().cend(); ++it)
        if (QAction* action = Action(it.key()))
            action->setEnabled(it.value());
    // A project without a standard of its zone unchecks every standard, which an exclusive group
    // would refuse; the user's choice in the menu is exclusive again.
    m_standardGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (auto it = m_actionState.CheckedStates().cbegin(); it != m_actionState.CheckedStates().cend(); ++it)
        if (QAction* action = Action(it.key()))
            action->setChecked(it.value());
    m_standardGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    // The project-wide states above do not know the selected node; its commands follow it.
    ApplyNodeCommands(m_treeView.Selected());
}

QString TVoro_Main::StatusText(int panel) const
{
    return panel >= 0 && panel < 6 ? m_statusPanels[panel]->text() : QString();
}

void TVoro_Main::EnableProjectActions(bool enabled)
{
    m_actionState.EnableProjectActions(enabled, ActionInputs());
    ApplyActionState();
    Action(QStringLiteral("N31"))->setEnabled(enabled);
    Action(QStringLiteral("act_edit"))->setEnabled(enabled);
    HideStartPage();
}

void TVoro_Main::RefreshMainWindow()
{
    m_actionState.RefreshMainWindow(ActionInputs());
    if (m_plugManage)
        BuildOutputMenu();
    ApplyActionState();
    // Design type, city and design unit; empty without a project.
    for (int panel = 2; panel <= 4; ++panel)
        m_statusTexts[panel] = m_actionState.StatusPanel(panel);
    ShowRunTimeTexts();
}

void TVoro_Main::ClearElementToolbar()
{
    m_actionState.ClearElementToolbar();
    DropElementBarButtons();
    m_elementBar->setMinimumHeight(0);
}

void TVoro_Main::DropElementBarButtons()
{
    // Taken off the bar alone, the buttons would stay its children under their names, and the
    // translator would take their texts for those of the new buttons of the same names.
    const QList<QAction*> buttons = m_elementBar->actions();
    m_elementBar->clear();
    qDeleteAll(buttons);
    qDeleteAll(m_elementBar->findChildren<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly));
}

void TVoro_Main::BuildElementToolbar(int designType)
{
    m_actionState.BuildElementToolbar(designType, CElementManage::Current());
    DropElementBarButtons();
    auto* group = new QActionGroup(m_elementBar);
    for (const SElementToolButton& button : m_actionState.ToolButtons()) {
        const QString caption = button.Tag < 0 ? QStringLiteral("指针") : button.Caption;
        QAction* action = m_elementBar->addAction(CElementImages::Image(button.ImageIndex), caption);
        action->setObjectName(QStringLiteral("ElementTool%1").arg(button.Tag));
        action->setData(button.Tag);
        const int bar = button.Hint.indexOf(QLatin1Char('|'));
        action->setToolTip(bar < 0 ? button.Hint : button.Hint.left(bar));
        action->setStatusTip(bar < 0 ? button.Hint : button.Hint.mid(bar + 1));
        action->setCheckable(true);
        action->setChecked(button.Tag == m_actionState.CurrentElementTool());
        group->addAction(action);
        const int tag = button.Tag;
        connect(action, &QAction::triggered, this, [this, tag] { ElementToolClick(tag); });
    }
    TranslateBuiltTexts();
    // All buttons stay on the bar; its scroll area scrolls when the window is low.
    m_elementBar->setMinimumHeight(m_elementBar->sizeHint().height());
    FitElementBar();
}

void TVoro_Main::FitElementBar()
{
    // Room for the scroll bar is kept whether it shows or not: a low window must not cut the
    // captions, and the column does not jump when the window is resized.
    auto* scroll = findChild<QScrollArea*>(QStringLiteral("ElementPageScroller"));
    if (!scroll)
        return;
    constexpr int kNarrowest = 110;
    const int wanted = m_elementBar->sizeHint().width() + 2 * scroll->frameWidth() +
                       scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    scroll->setFixedWidth(std::max(kNarrowest, wanted));
}

void TVoro_Main::CheckDesignTypeAction(int designType)
{
    if (QAction* action = Action(CActionState::DesignTypeActionName(designType)))
        action->setChecked(true);
}

void TVoro_Main::ShowCoordinateMode(bool relative)
{
    Action(QStringLiteral("Action_RelativeCoordinate"))->setChecked(relative);
    Action(QStringLiteral("Action_AbsoluteCoordinate"))->setChecked(!relative);
}

bool TVoro_Main::HasAnnualWeather()
{
    return CLIB_WeatherParameter::Exists() && !CLIB_WeatherParameter::Current().HourlyBlob.isEmpty();
}

void TVoro_Main::OpenWithShell(const QString& path)
{
    if (m_desktopPrograms->Open(path))
        return;
    const QString place = QDir::toNativeSeparators(QDir::cleanPath(path));
    CTool::Current().ShowMessageBox(
        QStringLiteral("信息"),
        QFileInfo(path).isDir() ? QStringLiteral("工程目录是%1，但本机没有可以打开它的程序").arg(place)
                                : QStringLiteral("文件已保存到%1，但本机没有可以打开它的程序").arg(place),
        6, 2);
}

bool TVoro_Main::IsElementTypeUsed(int type)
{
    return CSystemGlobalData::Current().IsElementTypeUsed(type);
}

// What the calculation book prints against what the project holds and the calculation used: the
// areas of every envelope kind under every size input, the names of the constructions read, the
// columns a design type fills, and a book that cannot find its templates.
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CCalculate_Room.h"
#include "calc/CNodeDataBuffer.h"
#include "calc/CRoomLoadEngineBase.h"
#include "model/CBuilding.h"
#include "model/CAdjacentRoomSlab.h"
#include "model/CFloor.h"
#include "model/CCeiling.h"
#include "model/CEleAttrs.h"
#include "model/CElectronicEquipment.h"
#include "model/CEnvelopeElement.h"
#include "model/CGround.h"
#include "model/CInsideWall.h"
#include "model/COutsideWall.h"
#include "model/COutsideWindow.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/NameTables.h"
#include "report/CCalculationBook.h"
#include "report/CHLDReport.h"
#include "report/COutputParam.h"
#include "report/engine/CQORReport.h"
#include "report/engine/CReportPaginator.h"
#include "report/engine/CReportPreviewBase.h"
#include "report/engine/CReportTemplate.h"
#include "tests/report/BookFixture.h"
#include "tests/report/ReportTestSupport.h"
#include "tests/support/CTestProgramFolder.h"
#include "tests/support/ReadWorkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <vector>

namespace {

// One envelope kind of the detailed input tables: its element type, the kind that carries it (0:
// the room), its second size column, its table and the options of its table and area column.
struct SKind
{
    int Type;
    int Carrier;
    const char* Second;
    const char* Table;
    int TableOption;
    int AreaOption;
    int AreaColumn;
};
const SKind kKinds[] = {
    {9, 0, "Height", "OutsideWall.grf", 138, 141, 4},
    {10, 9, "Height", "OutsideWindow.grf", 603, 144, 4},
    {11, 9, "Height", "OutsideDoor.grf", 602, 148, 4},
    {13, 0, "Height", "InsideWall.grf", 150, 152, 3},
    {14, 13, "Width", "InsideWindow.grf", 605, 155, 4},
    {15, 13, "Width", "InsideDoor.grf", 604, 158, 4},
    {17, 0, "Width", "Roof.grf", 159, 163, 5},
    {18, 17, "Width", "SkyWindow.grf", 606, 166, 4},
    {20, 0, "Width", "GlassRoof.grf", 167, 171, 5},
    {19, 0, "Width", "BlindStorey.grf", 172, 174, 3},
    {16, 0, "Width", "Ceiling.grf", 177, 179, 3},
    {21, 0, "Width", "Floor.grf", 180, 182, 3},
    {23, 0, "Width", "ProjectionFloor.grf", 183, 185, 3},
    {22, 0, "Width", "Ground.grf", 186, 188, 3},
    {29, 0, "Width", "BasementWall.grf", 591, 593, 3},
};

// Rooms calculated to all-zero results of the design type.
class ZeroRoomEngine : public CRoomLoadEngineBase
{
public:
    bool CalculateRoomLoads(CCalculate_Manager&, CCalculate_Room& room,
                            const CElementDetailCallback&) override
    {
        CCalResultBuffer::Current().AcquireResult(room.Result);
        return true;
    }
    void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}
};

// Rooms whose July (step 6) holds one value at one hour in each listed array of the monthly
// cooling or heating record; every other value is 0.
class JulyPeakEngine : public CRoomLoadEngineBase
{
public:
    struct SPeak
    {
        int Array;
        int Hour;
        float Value;
    };
    bool CalculateRoomLoads(CCalculate_Manager&, CCalculate_Room& room,
                            const CElementDetailCallback&) override
    {
        CCalResultBuffer::Current().AcquireResult(room.Result);
        for (const SPeak& peak : Peaks) {
            if (CurrentDesignType() == 4)
                static_cast<CCalculate_Result_IsACLoadStepCalculation*>(room.Result)[6].Hourly[peak.Array][peak.Hour] =
                    peak.Value;
            else
                static_cast<CCalculate_Result_IsHeatingLoadStepCalculation*>(room.Result)[6]
                    .Hourly[peak.Array][peak.Hour] = peak.Value;
        }
        return true;
    }
    void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}
    std::vector<SPeak> Peaks;
};

class BookContentTest : public BookFixture
{
protected:
    CNodeData* Storey()
    {
        CNodeData* building = Make(&Root(), 1, QStringLiteral("A"));
        Element<CBuilding>(building).Name = QStringLiteral("A");
        Element<CBuilding>(building).UpdateRecord();
        CNodeData* storey = Make(building, 2, QStringLiteral("F1"));
        Element<CStorey>(storey).StoreyHeight = 3;
        Element<CStorey>(storey).UpdateRecord();
        return storey;
    }
    // The book of the hourly part alone under the design type, the items ticked, the room loads
    // of July those given.
    void AssembleHourly(int type, const std::vector<int>& items,
                        const std::vector<JulyPeakEngine::SPeak>& peaks = {})
    {
        SetDesignType(type);
        OnlySections({310});
        SetFlags(items, 1);
        JulyPeakEngine engine;
        engine.Peaks = peaks;
        Assemble(&engine);
    }
    // A room of 5 x 4 m entered by its size: its floor area is 20 m² whatever its Area column says.
    CNodeData* Room(CNodeData* storey, const QString& name)
    {
        CNodeData* node = Make(storey, 3, name);
        auto& room = Element<CRoom>(node);
        room.IsLWInputArea = 0;
        room.Length = 5;
        room.Width = 4;
        room.Area = 0;
        room.Height = 3;
        room.IsOutputLoadCalculationParameter = 1;
        room.HLRoomQuantity = 1;
        room.bOutputHL = 1;
        room.UpdateRecord();
        return node;
    }
    CNodeData* Envelope(CNodeData* parent, const SKind& kind, const QString& name, int mode)
    {
        CNodeData* node = Make(parent, kind.Type, name);
        auto& element = Element<CEnvelopeElement>(node);
        element.IsLWInputArea = mode;
        element.Length = 2.5;
        EleAttrsWriteColumn(element, QString::fromLatin1(kind.Second), 1.8);
        // The stored area only counts where it was entered.
        element.Area = mode == 1 ? 7.25 : 0;
        EXPECT_EQ(element.UpdateRecord(), 1);
        return node;
    }
    CQORReport* DetailTable(const char* templateName) const
    {
        for (int i = 0; i < m_book->DetailReportList.Count(); ++i)
            if (m_book->DetailReportList.Get(i)->TemplateFile().endsWith(QLatin1String(templateName)))
                return m_book->DetailReportList.Get(i);
        return nullptr;
    }
    // The cell of the row whose element caption (column 1) is given, trimmed; "?" without one.
    static QString CellOf(const CQORReport& table, const QString& caption, int column)
    {
        for (int r = 0; r < table.RecordCount(); ++r)
            if (table.Cell(r, 1) == caption)
                return table.Cell(r, column).trimmed();
        return QStringLiteral("?");
    }
    ZeroRoomEngine m_engine;
};

class NoPreview : public CReportPreviewBase
{
public:
    void ShowPreview(CQORReport&) override {}
};

} // namespace

TEST_F(BookContentTest, DetailedTablesPrintTheAreaOfEverySizeInputThatTheCalculationUsed)
{
    // Each kind in each size input: 2.5 x 1.8 m entered by size, 7.25 m² entered, or the room's
    // 5 x 4 m floor; the stored area of the first and the last is 0.
    const char* const expected[] = {"4.50", "7.25", "20.00"};
    CNodeData* storey = Storey();
    std::map<std::pair<int, int>, QString> captions; // by type and mode
    for (int mode = 0; mode < 3; ++mode) {
        CNodeData* room = Room(storey, QStringLiteral("R%1").arg(mode));
        std::map<int, CNodeData*> carriers;
        for (const SKind& kind : kKinds) {
            CNodeData* parent = kind.Carrier ? carriers.at(kind.Carrier) : room;
            carriers[kind.Type] =
                Envelope(parent, kind, QStringLiteral("E%1-%2-").arg(kind.Type).arg(mode), mode);
            captions[{kind.Type, mode}] = carriers[kind.Type]->Caption();
        }
    }
    // One construction of every kind, the one new elements take.
    for (const char* table : {"OutsideWall_Lib", "InsideWall_Lib", "Roof_Lib", "BlindStorey_Lib",
                              "Ceiling_Lib", "Floor_Lib", "ProjectionFloor_Lib", "BasementWall_Lib"})
        AddRecord(QLatin1String(table), QStringLiteral("ID,Name,K_S,K_W,D"),
                  {1, QStringLiteral("构造"), 1.0, 1.0, 3.0});
    for (const char* table : {"OutsideWindow_Lib", "OutsideDoor_Lib", "InsideWindow_Lib", "InsideDoor_Lib",
                              "SkyWindow_Lib", "GlassRoof_Lib"})
        AddRecord(QLatin1String(table), QStringLiteral("ID,Name,K_S,K_W"),
                  {1, QStringLiteral("构造"), 2.5, 2.5});
    AddRecord(QStringLiteral("Ground_Lib"), QStringLiteral("ID,Name,K_S,K_W,GroundType"),
              {1, QStringLiteral("构造"), 0.5, 0.5, 1});
    SetDesignType(6);
    OnlySections({80});
    std::vector<int> options = {137};
    for (const SKind& kind : kKinds)
        options.insert(options.end(), {kind.TableOption, kind.AreaOption});
    SetFlags(options, 1);
    Assemble();

    std::map<QString, QString> printed;
    for (const SKind& kind : kKinds) {
        const CQORReport* table = DetailTable(kind.Table);
        ASSERT_NE(table, nullptr) << kind.Table;
        for (int mode = 0; mode < 3; ++mode) {
            const QString caption = captions.at({kind.Type, mode});
            printed[caption] = CellOf(*table, caption, kind.AreaColumn);
            EXPECT_EQ(printed[caption], QLatin1String(expected[mode])) << kind.Table << " mode " << mode;
        }
    }

    // The heating-load book prints the area each element's loss was computed on: for every
    // element that is no carrier of openings it is the area of the detailed tables.
    NoPreview preview;
    CNodeDataBuffer nodes;
    CCalResultBuffer pool(6);
    // Every kind takes the same sizes, so a wall's window and door together are larger than the
    // wall: no building's, and the run would refuse them. The areas printed are what is compared.
    m_manager->SetCheckInputs(false);
    CHLDReport heating;
    CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr, [&] { heating.BuildReport(*m_manager); });
    int compared = 0;
    for (int r = 0; r < heating.RowCount(); ++r) {
        const QString source = heating.Row(r).Texts[3].section(QLatin1Char('\n'), 0, 0);
        const auto it = printed.find(source);
        // Walls and roofs print their area less their openings there.
        if (it == printed.end() || source.startsWith(QLatin1String("E9-")) ||
            source.startsWith(QLatin1String("E13-")) || source.startsWith(QLatin1String("E17-")))
            continue;
        EXPECT_EQ(heating.Row(r).Texts[6], it->second) << source.toStdString();
        ++compared;
    }
    EXPECT_EQ(compared, 3 * 12) << "openings, slabs, ground and basement walls of the heating calculation";
}

TEST_F(BookContentTest, EquipmentPowerPrintsWithTheUnitItWasEnteredIn)
{
    // A 25.2 m² ward: 15 W per m² of floor is 378 W installed, and either may be entered.
    const struct
    {
        int type;
        const char* table;
        int tableOption;
        int powerOption;
    } kinds[] = {{6, "HeatingEquipment.grf", 470, 92},
                 {7, "ElectronicEquipment.grf", 471, 100},
                 {8, "ElectricEquipment.grf", 472, 106}};
    const struct
    {
        int typeP;
        double power;
        const char* printed;
    } powers[] = {{1, 15, "15.00 W/m²"}, {0, 378, "378.00 W"}, {1, 12.125, "12.125 W/m²"}};
    CNodeData* storey = Storey();
    CNodeData* room = Room(storey, QStringLiteral("病房"));
    std::vector<int> options;
    std::map<std::pair<int, double>, QString> captions;
    for (const auto& kind : kinds) {
        options.insert(options.end(), {kind.tableOption, kind.powerOption});
        for (const auto& p : powers) {
            CNodeData* node = Make(room, kind.type);
            captions[{kind.type, p.power}] = node->Caption();
            CElementBase& element = *node->LoadElement();
            EleAttrsWriteColumn(element, QStringLiteral("TypeP"), p.typeP);
            EleAttrsWriteColumn(element, QStringLiteral("Power"), p.power);
            ASSERT_EQ(element.UpdateRecord(), 1);
        }
    }
    SetDesignType(3);
    OnlySections({80});
    SetFlags(options, 1);
    Assemble();
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.table);
        const CQORReport* table = DetailTable(kind.table);
        ASSERT_NE(table, nullptr);
        for (const auto& p : powers)
            EXPECT_EQ(CellOf(*table, captions.at({kind.type, p.power}), 2),
                      QString::fromUtf8(p.printed));
        // The column mixes units: its head names none, each value carries its own.
        const CReportTemplate::SColumn* column =
            const_cast<CReportTemplate&>(table->ReportObject()).FindColumn(QStringLiteral("Power"));
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->title, QStringLiteral("功率"));
    }
}

// A room with one element of every kind that carries a load: each kind has its table in the book
// and its sheet in the workbook, under the options the project starts with, and every envelope
// kind its option under "围护结构". A curtain wall prints where it faces, its size and its shade.
TEST_F(BookContentTest, EveryElementKindThatCarriesALoadHasItsTableItsOptionAndItsSheet)
{
    const struct
    {
        int Type;
        int Carrier; // 0: the room
        const char* Table;
    } kinds[] = {{4, 0, "People.grf"},          {5, 0, "Lighting.grf"},         {6, 0, "HeatingEquipment.grf"},
                 {7, 0, "ElectronicEquipment.grf"}, {8, 0, "ElectricEquipment.grf"}, {25, 0, "Food.grf"},
                 {26, 0, "Surface.grf"},        {27, 0, "Infiltration.grf"},    {28, 0, "Others.grf"},
                 {9, 0, "OutsideWall.grf"},     {10, 9, "OutsideWindow.grf"},   {11, 9, "OutsideDoor.grf"},
                 {12, 0, "GlassCurtainWall.grf"}, {13, 0, "InsideWall.grf"},  {14, 13, "InsideWindow.grf"},
                 {15, 13, "InsideDoor.grf"},    {16, 0, "Ceiling.grf"},         {17, 0, "Roof.grf"},
                 {18, 17, "SkyWindow.grf"},     {19, 0, "BlindStorey.grf"},     {20, 0, "GlassRoof.grf"},
                 {21, 0, "Floor.grf"},          {22, 0, "Ground.grf"},          {23, 0, "ProjectionFloor.grf"},
                 {24, 0, "GapWall.grf"},        {29, 0, "BasementWall.grf"}};
    CNodeData* room = Room(Storey(), QStringLiteral("大堂"));
    std::map<int, CNodeData*> nodes;
    for (const auto& kind : kinds)
        nodes[kind.Type] = Make(kind.Carrier ? nodes.at(kind.Carrier) : room, kind.Type);
    // A lobby's south-east curtain wall 15 m long and 4.5 m high behind white cotton blinds.
    auto& curtain = Element<CEnvelopeElement>(nodes.at(12));
    EleAttrsWriteColumn(curtain, QStringLiteral("Direction"), 8);
    curtain.IsLWInputArea = 0;
    curtain.Length = 15;
    EleAttrsWriteColumn(curtain, QStringLiteral("Height"), 4.5);
    EleAttrsWriteColumn(curtain, QStringLiteral("ShieldType"), 1);
    EleAttrsWriteColumn(curtain, QStringLiteral("InsideShieldMaterials"), 0);
    ASSERT_EQ(curtain.UpdateRecord(), 1);
    SetDesignType(3);
    OnlySections({80});
    Assemble(&m_engine);

    for (const auto& kind : kinds) {
        const CQORReport* table = DetailTable(kind.Table);
        ASSERT_NE(table, nullptr) << kind.Table;
        EXPECT_EQ(table->RecordCount(), 1) << kind.Table;
    }
    const CQORReport& curtains = *DetailTable("GlassCurtainWall.grf");
    const QString caption = nodes.at(12)->Caption();
    EXPECT_EQ(CellOf(curtains, caption, 2), QStringLiteral("东南"));
    EXPECT_EQ(CellOf(curtains, caption, 4), QStringLiteral("67.50"));
    EXPECT_EQ(CellOf(curtains, caption, 5), QStringLiteral("内遮阳：涤棉平纹布-白色"));

    const COutputParam* envelope = m_options.FindOutputParam(137);
    ASSERT_NE(envelope, nullptr);
    QStringList offered;
    for (const COutputParam* child : envelope->Children)
        if (child->Flag(3) >= 0)
            offered << child->OutputOptionName;
    for (int index = 0; index < EnvelopeKindCount; ++index)
        EXPECT_TRUE(offered.contains(EnvelopeKindName(index))) << EnvelopeKindName(index).toStdString();

    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(m_bookReport->ExportReport(file, static_cast<int>(ReportExportType::Xls), nullptr));
    const QStringList sheets = ReadWorkbook(file).sheets;
    for (const auto& kind : kinds) {
        const QString title = DetailTable(kind.Table)->ReportObject().Title();
        EXPECT_TRUE(sheets.contains(title)) << title.toStdString() << " in " << sheets.join(QLatin1Char(' ')).toStdString();
    }
}

// A refused room's outside wall whose facing was not given (NULL) printed "水平", the facing its
// field reads the NULL as. A value the element could not read prints as none, in every table with
// a facing.
TEST_F(BookContentTest, AFacingNotGivenPrintsAsNoneNotAsHorizontal)
{
    const struct
    {
        int Type;
        const char* Table;
        const char* ElementTable;
    } kinds[] = {{9, "OutsideWall.grf", "OutsideWall"},
                 {12, "GlassCurtainWall.grf", "GlassCurtainWall"},
                 {17, "Roof.grf", "Roof"},
                 {20, "GlassRoof.grf", "GlassRoof"}};
    CNodeData* room = Room(Storey(), QStringLiteral("大堂"));
    std::map<int, CNodeData*> nodes;
    for (const auto& kind : kinds) {
        nodes[kind.Type] = Make(room, kind.Type);
        m_project.ExecSQL(CSQLStatement(QStringLiteral("update %1 set Direction = NULL where ID = ?").arg(QLatin1String(kind.ElementTable)),
                                        {nodes.at(kind.Type)->GetElementId()}));
        nodes.at(kind.Type)->ReleaseElements(false, true);
    }
    SetDesignType(3);
    OnlySections({80});
    Assemble(&m_engine);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.Table);
        const CQORReport* table = DetailTable(kind.Table);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(CellOf(*table, nodes.at(kind.Type)->Caption(), 2), QStringLiteral("—"));
    }
}

// Electronic equipment prints what its method takes: the power or the heat release entered, or
// the power density, with the unit, the coefficients that scale it and the efficiency of the motors
// it is taken as; the workbook holds the number. In the demonstration book the lobby's office equipment shows its 15 W/m².
TEST_F(BookContentTest, ElectronicEquipmentPrintsThePowerAndCoefficientsOfItsMethod)
{
    const struct
    {
        int Method;
        const char* Power;
        const char* Coefficients[3];
        const char* Efficiency; // of the motors the method takes the equipment as
    } methods[] = {{0, "300.00 W", {"0.90", "0.70", "0.60"}, ""},
                   {1, "300.00 W", {"0.80", "0.50", "—"}, "0.84"},
                   {2, "12.00 W/m²", {"—", "—", "—"}, ""},
                   {3, "15.00 W/m²", {"1.00", "1.00", "1.00"}, ""}};
    CNodeData* room = Room(Storey(), QStringLiteral("会议室102"));
    std::map<int, QString> captions;
    for (const auto& m : methods) {
        CNodeData* node = Make(room, 7);
        captions[m.Method] = node->Caption();
        CElementBase& element = *node->LoadElement();
        for (const auto& [column, value] : std::vector<std::pair<const char*, double>>{
                 {"EleCatMethod", m.Method}, {"TypeP", 0}, {"Power", 300}, {"NormalSimUseCoefficient", 0.9},
                 {"NormalUsageCoefficient", 0.7}, {"NormalLoadCoefficient", 0.6}, {"SimultaneousUseCoefficient", 0.8},
                 {"UsageCoefficient", 0.5}, {"LoadCoefficient", 0.4}, {"HeatRelease", 12}, {"HeatReleaseUnit", 1},
                 {"PowerDensity", 15}})
            EleAttrsWriteColumn(element, QLatin1String(column), value);
        ASSERT_EQ(element.UpdateRecord(), 1);
    }
    SetDesignType(3);
    OnlySections({80});
    SetFlags({471, 100, 101, 102, 103}, 1);
    Assemble();
    const CQORReport* table = DetailTable("ElectronicEquipment.grf");
    ASSERT_NE(table, nullptr);
    for (const auto& m : methods) {
        SCOPED_TRACE(m.Method);
        const QString caption = captions.at(m.Method);
        EXPECT_EQ(CellOf(*table, caption, 2), QString::fromUtf8(m.Power));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(CellOf(*table, caption, 3 + i), QString::fromUtf8(m.Coefficients[i]));
        EXPECT_EQ(CellOf(*table, caption, 8), CElectronicEquipment::MethodName(m.Method));
        EXPECT_EQ(CellOf(*table, caption, 9), QString::fromUtf8(m.Efficiency));
    }
    ASSERT_EQ(table->Notes().size(), 1);
    EXPECT_TRUE(table->Notes().first().contains(QStringLiteral("功率 × 同时使用系数 × 利用系数 × (1 - η)/η")));
}

// Electric equipment prints every factor its load takes, whatever columns are ticked, and the note
// says how they multiply: 2 kW × 0.9 × 0.5 × 0.8 × 0.25 with only its motor (η 0.8) in the room.
TEST_F(BookContentTest, ElectricEquipmentPrintsEveryFactorItsLoadTakes)
{
    CNodeData* node = Make(Room(Storey(), QStringLiteral("机房")), 8);
    CElementBase& element = *node->LoadElement();
    for (const auto& [column, value] : std::vector<std::pair<const char*, double>>{
             {"TypeP", 0}, {"Power", 2000}, {"SimultaneousUseCoefficient", 0.9}, {"LoadMultiple_Move", 0.5},
             {"InputPowerMultiple_Move", 0.8}, {"InputPowerCoefficient", 0.25}, {"ElectromotorEfficient", 0.8},
             {"EquipmentLocation", 1}})
        EleAttrsWriteColumn(element, QLatin1String(column), value);
    ASSERT_EQ(element.UpdateRecord(), 1);
    SetDesignType(3);
    OnlySections({80});
    SetFlags({472, 106, 107, 108}, 1);
    Assemble();
    const CQORReport* table = DetailTable("ElectricEquipment.grf");
    ASSERT_NE(table, nullptr);
    const QString caption = node->Caption();
    const std::pair<int, const char*> cells[] = {{2, "2000.00 W"}, {3, "0.90"}, {4, "0.80"}, {8, "0.50"},
                                                 {9, "0.80"},      {10, "0.25"}, {11, "只有电动机在室内"}};
    for (const auto& [column, text] : cells)
        EXPECT_EQ(CellOf(*table, caption, column), QString::fromUtf8(text)) << column;
    ASSERT_EQ(table->Notes().size(), 1);
    EXPECT_TRUE(table->Notes().first().contains(
        QStringLiteral("功率 × 同时使用系数 × 负荷系数 × 利用系数 × 输入功率系数 × f")));
}

// The tables of partitions (inner walls, floor slabs, floors) print the room beyond and the
// temperature difference each was calculated with: an office at 20 ℃ (24 ℃ in summer, 20 ℃ in
// winter air conditioning) beside a stair hall at 18 ℃ heated since the element was linked to it
// unheated takes the hall as heated room, −2 K; in cooling the differences typed to the hall, not
// cooled (26 ℃ and 16 ℃ its design values), 3 K in summer and −5 K in winter, or summer alone
// where the winter side is not counted; a hall of little heat beyond takes the summer daily mean
// 29.6 ℃ plus 2 K less 24 ℃, 7.6 K, and in winter 0.4 of the −9.9 ℃ design air less 20 ℃,
// −11.96 K (GB 50736 rule as the library holds it), and so does a difference typed as just the two
// rooms' design difference, 2 K and −4 K, which follows the hall.
TEST_F(BookContentTest, PartitionTablesPrintTheRoomBeyondAndTheDifferenceTheRunTook)
{
    m_weather->SummerAirConditioningDailyAverageDesignDrybulbTemperature = 29.6;
    m_weather->WinterAirConditioningDesignDrybulbTemperature = -9.9;
    CNodeData* storey = Storey();
    CNodeData* office = Room(storey, QStringLiteral("办公室"));
    CNodeData* stair = Room(storey, QStringLiteral("楼梯间"));
    // The slab lies against the stair hall of the storey above, the floor against that of the storey
    // below, held alike.
    CNodeData* upper = Make(storey->Parent(), 2, QStringLiteral("F2"));
    CNodeData* lower = Make(storey->Parent(), 2, QStringLiteral("F0"));
    ASSERT_TRUE(lower->MoveBy(-2));
    for (CNodeData* each : {upper, lower}) {
        Element<CStorey>(each).StoreyHeight = 3;
        ASSERT_EQ(Element<CStorey>(each).UpdateRecord(), 1);
    }
    CNodeData* stairAbove = Room(upper, QStringLiteral("楼梯间"));
    CNodeData* stairBelow = Room(lower, QStringLiteral("楼梯间"));
    ASSERT_EQ(stairAbove->Caption(), stair->Caption());
    ASSERT_EQ(stairBelow->Caption(), stair->Caption());
    for (CNodeData* each : {stair, stairAbove, stairBelow}) {
        auto& hall = Element<CRoom>(each);
        hall.WinterHeatingTemperature = 18;
        hall.SummerACTemperature = 26;
        hall.WinterACTemperature = 16;
        hall.ACRoomQuantity = 0;
        hall.ACHRoomQuantity = 0;
        ASSERT_EQ(hall.UpdateRecord(), 1);
    }
    auto& own = Element<CRoom>(office);
    own.WinterHeatingTemperature = 20;
    own.SummerACTemperature = 24;
    own.WinterACTemperature = 20;
    ASSERT_EQ(own.UpdateRecord(), 1);
    CNodeData* wallNode = Make(office, CInsideWall::TypeCode);
    CNodeData* slabNode = Make(office, CCeiling::TypeCode);
    CNodeData* floorNode = Make(office, CFloor::TypeCode);
    auto& wall = Element<CInsideWall>(wallNode);
    wall.AdjacentRoomID = stair->GetElementId();
    wall.AdjacentRoomStatus_Heating = 2;
    for (CNodeData* node : {slabNode, floorNode}) {
        auto& slab = Element<CAdjacentRoomSlab>(node);
        slab.AdjacentRoomID = (node == slabNode ? stairAbove : stairBelow)->GetElementId();
        slab.AdjacentRoomStatus_Heating = node == slabNode ? 1 : 5; // 无外门窗的非采暖房间, linked so
    }
    const QString beyond = QStringLiteral("邻室“%1”：").arg(stair->Caption());
    const QString typed = QStringLiteral("直接输入邻室温差(邻室室温-本室室温)");
    const QString little = beyond + QStringLiteral("散热量很少（如办公室等）");
    struct SCase
    {
        int designType;
        int coolingStatus;
        double summer, winter; // typed
        bool winterCounted;
        QString status;
        QString delta;
    };
    const SCase cases[] = {
        {6, 4, 3, -5, true, beyond + QStringLiteral("采暖房间"), QStringLiteral("-2.00")},
        {3, 4, 3, -5, true, beyond + typed, QStringLiteral("夏季 3.00；冬季 -5.00")},
        {3, 4, 3, -5, false, beyond + QStringLiteral("夏季：%1；冬季：不计").arg(typed), QStringLiteral("夏季 3.00")},
        {3, 1, 3, -5, true, little, QStringLiteral("夏季 7.60；冬季 -11.96")},
        {3, 4, 2, -4, true, little, QStringLiteral("夏季 7.60；冬季 -11.96")},
    };
    const struct
    {
        CNodeData* node;
        const char* table;
    } partitions[] = {{wallNode, "InsideWall.grf"}, {slabNode, "Ceiling.grf"}, {floorNode, "Floor.grf"}};
    for (const SCase& c : cases) {
        wall.AdjacentRoomStatus = c.coolingStatus;
        wall.Winter_Heat_Transfer = c.winterCounted;
        wall.Summer_NearRoomDeltaT = c.summer;
        wall.Winter_NearRoomDeltaT = c.winter;
        ASSERT_EQ(wall.UpdateRecord(), 1);
        for (CNodeData* node : {slabNode, floorNode}) {
            auto& slab = Element<CAdjacentRoomSlab>(node);
            slab.AdjacentRoomStatus = c.coolingStatus;
            slab.bWinter_Heat_Transfer = c.winterCounted ? 1 : 0;
            slab.NearRoomDeltaT_Sum = c.summer;
            slab.NearRoomDeltaT_Win = c.winter;
            ASSERT_EQ(slab.UpdateRecord(), 1);
        }
        SetDesignType(c.designType);
        OnlySections({80});
        SetFlags({137, 150, 151, 152, 177, 178, 179, 180, 181, 182}, 1);
        Assemble(&m_engine);
        for (const auto& p : partitions) {
            SCOPED_TRACE(testing::Message() << c.designType << " " << c.coolingStatus << " " << c.summer
                                            << (c.winterCounted ? " winter " : " ") << p.table);
            const CQORReport* table = DetailTable(p.table);
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(CellOf(*table, p.node->Caption(), 4), c.status);
            EXPECT_EQ(CellOf(*table, p.node->Caption(), 5), c.delta);
        }
    }

    // The hall's own wall to the office: the cooling run leaves the hall, neither cooled nor heated
    // by air conditioning, out; heating takes the office, 2 K warmer, while the office names the
    // hall back, and no heat from it once it does not (the office would lose none of it).
    CNodeData* hallWall = Make(stair, CInsideWall::TypeCode);
    ASSERT_TRUE(hallWall->RenameNode(QStringLiteral("楼梯间隔墙")));
    auto& hallSide = Element<CInsideWall>(hallWall);
    hallSide.AdjacentRoomID = office->GetElementId();
    hallSide.AdjacentRoomStatus_Heating = 3;
    ASSERT_EQ(hallSide.UpdateRecord(), 1);
    const QString towardsOffice = QStringLiteral("邻室“%1”：").arg(office->Caption());
    const struct
    {
        int designType;
        bool namedBack;
        QString status;
        QString delta;
    } hallCases[] = {
        {3, true, towardsOffice + QStringLiteral("不计"), QStringLiteral("—")},
        {6, true, towardsOffice + QStringLiteral("采暖房间"), QStringLiteral("2.00")},
        {6, false, towardsOffice + QStringLiteral("采暖房间（该房间未以本房间为邻室，不计传热）"), QStringLiteral("0.00")},
    };
    for (const auto& c : hallCases) {
        SCOPED_TRACE(testing::Message() << c.designType << (c.namedBack ? " named back" : ""));
        wall.AdjacentRoomID = c.namedBack ? stair->GetElementId() : -1;
        wall.AdjacentRoomStatus_Heating = c.namedBack ? 2 : 1;
        ASSERT_EQ(wall.UpdateRecord(), 1);
        SetDesignType(c.designType);
        Assemble(&m_engine);
        const CQORReport* table = DetailTable("InsideWall.grf");
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(CellOf(*table, hallWall->Caption(), 4), c.status);
        EXPECT_EQ(CellOf(*table, hallWall->Caption(), 5), c.delta);
    }
}

TEST_F(BookContentTest, TheBookAndTheChecksNameTheConstructionsTheCalculationRead)
{
    const int wallA = AddRecord(QStringLiteral("OutsideWall_Lib"), QStringLiteral("Name,Deta,K_S,K_W,D"),
                                {QStringLiteral("240砖墙"), 240, 1.5, 1.5, 3.2});
    const int wallB = AddRecord(QStringLiteral("OutsideWall_Lib"), QStringLiteral("Name,Deta,K_S,K_W,D"),
                                {QStringLiteral("200蒸压加气混凝土砌块墙(B06)"), 200, 0.6, 0.6, 3.6});
    const int window = AddRecord(QStringLiteral("OutsideWindow_Lib"), QStringLiteral("Name,K_S,K_W"),
                                 {QStringLiteral("断桥铝合金中空玻璃窗"), 2.8, 2.8});
    const int ground = AddRecord(QStringLiteral("Ground_Lib"), QStringLiteral("Name,Deta,K_S,K_W,GroundType"),
                                 {QStringLiteral("地面一区"), 0, 0.47, 0.47, 1});
    CNodeData* room = Room(Storey(), QStringLiteral("R"));
    auto make = [&](CNodeData* parent, int type, int record) {
        CNodeData* node = Make(parent, type);
        auto& element = Element<CEnvelopeElement>(node);
        element.material_id = record;
        element.IsLWInputArea = 1;
        element.Area = 10;
        element.UpdateRecord();
        return node;
    };
    CNodeData* wall = make(room, COutsideWall::TypeCode, wallA);
    make(wall, COutsideWindow::TypeCode, window);
    make(room, COutsideWall::TypeCode, wallB);
    make(room, CGround::TypeCode, ground);
    // The name columns hold names of constructions the elements no longer have, as rows changed
    // behind the objects leave them.
    for (const char* sql : {"update OutsideWall set OutsideWallName = '旧外墙'",
                            "update OutsideWindow set "
                            "OutsideWindowName = '旧窗'",
                            "update Ground set GroundName = '旧地面'"})
        m_project.ExecSQL(CSQLStatement(QString::fromUtf8(sql)));
    Root().ReleaseElements(true, false);
    Element<CBuilding>(Root().Child(0)).HIsOutputLoadStatisticsData = 1;
    Element<CBuilding>(Root().Child(0)).UpdateRecord();

    SetDesignType(6);
    m_parameters.StatisticsType = 1;
    // A lowest daily mean, which the blank project's weather lacks: every wall is judged.
    m_weather->WinterLowestDesignDrybulbTemperature = -11.8;
    OnlySections({67, 80, 192});
    SetFlags({68, 69, 137, 138, 140, 603, 142, 186, 187}, 1);
    CCalResultBuffer pool(6);
    Assemble();

    const QStringList stale = {QStringLiteral("旧外墙"), QStringLiteral("旧窗"), QStringLiteral("旧地面")};
    auto names = [](const CQORReport& table, int column) {
        QStringList cells;
        for (int r = 0; r < table.RecordCount(); ++r)
            cells << table.Cell(r, column);
        return cells;
    };
    ASSERT_NE(DetailTable("OutsideWall.grf"), nullptr);
    EXPECT_EQ(names(*DetailTable("OutsideWall.grf"), 3),
              (QStringList{QStringLiteral("240砖墙"), QStringLiteral("200蒸压加气混凝土砌块墙(B06)")}));
    ASSERT_NE(DetailTable("OutsideWindow.grf"), nullptr);
    EXPECT_EQ(names(*DetailTable("OutsideWindow.grf"), 2),
              QStringList{QStringLiteral("断桥铝合金中空玻璃窗")});
    ASSERT_NE(DetailTable("Ground.grf"), nullptr);
    EXPECT_EQ(names(*DetailTable("Ground.grf"), 2), QStringList{QStringLiteral("地面一区")});
    const QString envelope = Rows(*Section(QStringLiteral("围护结构参数")));
    EXPECT_TRUE(envelope.contains(QStringLiteral("地面(冬季),地面一区"))) << envelope.toStdString();
    EXPECT_TRUE(envelope.contains(QStringLiteral("外墙(冬季),200蒸压加气混凝土砌块墙(B06)")))
        << envelope.toStdString();

    // The minimum thermal-resistance lines of the calculation name the record it checked.
    const QStringList checks = m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("^4:")));
    EXPECT_EQ(checks.filter(QStringLiteral("200蒸压加气混凝土砌块墙(B06)(外墙)的传热阻")).size(), 1)
        << checks.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(checks.filter(QStringLiteral("地面一区(地面)的传热阻")).size(), 1);
    for (const QString& name : stale)
        EXPECT_TRUE(checks.filter(name).isEmpty() && !envelope.contains(name)) << name.toStdString();
}

TEST_F(BookContentTest, HourlyTablesShowThePeakColumnsOnlyWhereTheDesignTypeFillsThem)
{
    CNodeData* storey = Storey();
    CNodeData* room = Room(storey, QStringLiteral("R"));
    Element<CRoom>(room).IsOutputLoadHourlyData = 1;
    Element<CRoom>(room).UpdateRecord();
    const struct
    {
        int type;
        bool peaks;
    } cases[] = {{2, false}, {4, true}};
    m_parameters.MonthCheck[6] = 1;
    for (const auto& c : cases) {
        SetDesignType(c.type);
        OnlySections({310});
        Assemble(&m_engine);
        ASSERT_EQ(Titles().size(), 3) << c.type;
        const CQORReport& hourly = *m_bookReport->SubReport(2);
        ASSERT_GT(hourly.RecordCount(), 0) << c.type;
        for (const char* column : {"MaxValue", "MaxTime"}) {
            const CReportTemplate::SColumn* shown =
                const_cast<CReportTemplate&>(hourly.ReportObject()).FindColumn(QLatin1String(column));
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->visible, c.peaks) << c.type << " " << column;
        }
    }
}

TEST_F(BookContentTest, EveryHourlyRowOfAMonthShowsItsOwnPeak)
{
    CNodeData* room = Room(Storey(), QStringLiteral("R"));
    Element<CRoom>(room).IsOutputLoadHourlyData = 1;
    Element<CRoom>(room).HIsOutputLoadHourlyData = 1;
    Element<CRoom>(room).UpdateRecord();
    m_parameters.MonthCheck.fill(0);
    m_parameters.MonthCheck[6] = 1;
    struct SRow
    {
        int option;
        const char* value;
        const char* time;
    };
    const struct
    {
        int type;
        std::vector<JulyPeakEngine::SPeak> peaks;
        std::vector<SRow> rows;
    } cases[] = {
        // Total cooling at 14:00, total heating (the larger) at 3:00, outdoor air none at all.
        {4, {{0, 14, 100}, {2, 3, -300}}, {{311, "100.00", "14:00"}, {319, "-300.00", "3:00"}, {317, "0.00", "-"}}},
        // Total heating at 3:00, outside walls at 14:00, infiltration none.
        {7, {{0, 3, -300}, {1, 14, -50}}, {{555, "-300.00", "3:00"}, {556, "-50.00", "14:00"}, {557, "0.00", "-"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<int> options;
        for (const SRow& row : c.rows)
            options.push_back(row.option);
        AssembleHourly(c.type, options, c.peaks);
        const CQORReport& hourly = *m_bookReport->SubReport(m_bookReport->SubReportCount() - 1);
        for (const SRow& row : c.rows) {
            SCOPED_TRACE(row.option);
            const QString caption = m_options.FindOutputParam(row.option)->OutputOptionName;
            int found = -1;
            for (int r = 0; r < hourly.RecordCount(); ++r)
                if (hourly.Cell(r, 0).endsWith(room->Caption()) && hourly.Cell(r, 1).trimmed() == caption)
                    found = r;
            ASSERT_GE(found, 0) << caption.toStdString();
            EXPECT_EQ(hourly.Cell(found, 26), QLatin1String(row.value));
            EXPECT_EQ(hourly.Cell(found, 27), QLatin1String(row.time));
        }
    }
}

TEST_F(BookContentTest, HourlyRowsNameEveryUnitThatIsNotTheLoadsTheItemColumnNames)
{
    CNodeData* room = Room(Storey(), QStringLiteral("R"));
    Element<CRoom>(room).IsOutputLoadHourlyData = 1;
    Element<CRoom>(room).UpdateRecord();
    m_parameters.MonthCheck.fill(0);
    m_parameters.MonthCheck[6] = 1;
    // Every row of the detailed tables printed, zeros too.
    m_project.ExecSQL(CSQLStatement(
        QStringLiteral("insert into tbl_registry (f_key, f_value) values ('ShowZeroRow', '1')")));
    const struct
    {
        int type;
        int unit;
        const char* column;
        std::vector<std::pair<int, const char*>> rows;
    } cases[] = {
        {2,
         0,
         "负荷项(单位:W)",
         {{311, "总冷负荷(全热)"},
          {316, "夏季新风量(m^3/h)"},
          {318, "总冷指标(W/m^2)"},
          {329, "夏季人员湿负荷(g/h)"}}},
        {3,
         0,
         "负荷项(单位:W)",
         {{326, "总热指标(W/m^2)"}, {346, "夏季食物湿负荷(g/h)"}, {633, "夏季化学反应湿负荷(g/h)"}}},
        {3, 1, "负荷项(单位:kcal/h)", {{318, "总冷指标(kcal/(h·m²))"}, {313, "室内冷负荷(全热)"}}},
        {4,
         0,
         "负荷项(单位:W)",
         {{520, "室内湿负荷(g/h)"}, {524, "人员湿负荷(g/h)"}, {312, "总冷负荷(显热)"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.unit);
        m_parameters.Unit = c.unit;
        std::vector<int> options;
        for (const auto& row : c.rows)
            options.push_back(row.first);
        AssembleHourly(c.type, options);
        const CQORReport* section = m_bookReport->SubReport(m_bookReport->SubReportCount() - 1);
        // The detailed type gives the room a table of its own, the item in its first column.
        const CQORReport& table = c.type == 3 ? *section->SubReport(0) : *section;
        const int itemColumn = c.type == 3 ? 0 : 1;
        QStringList items;
        for (int r = 0; r < table.RecordCount(); ++r)
            items << table.Cell(r, itemColumn).trimmed();
        for (const auto& row : c.rows)
            EXPECT_TRUE(items.contains(QString::fromUtf8(row.second)))
                << row.second << "\n"
                << items.join(QLatin1Char('|')).toStdString();
        const CReportTemplate::SColumn* column =
            const_cast<CReportTemplate&>(table.ReportObject()).FindColumn(QStringLiteral("Field2"));
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->title, QString::fromUtf8(c.column));
    }
    // The statistics name their indexes' unit too: kilocalories per hour and square metre.
    m_parameters.Unit = 1;
    SetDesignType(3);
    OnlySections({192});
    Assemble(&m_engine);
    const CQORReport* statistics = Section(QStringLiteral("负荷统计数据 单位:kcal/h"));
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->Parameter(QStringLiteral("IndexUnit")), QStringLiteral("(kcal/(h·m²))"));
    m_parameters.Unit = 0;
}

TEST_F(BookContentTest, ABookWithoutItsTemplatesIsNotMadeAndTheMissingFileIsNamedOnce)
{
    Room(Storey(), QStringLiteral("R"));
    OnlySections({10, 19, 80});
    SetFlags({81, 87, 137, 138}, 1);
    // One table's template, then the whole folder.
    const struct
    {
        const char* removed;
        const char* named;
    } cases[] = {{"lib/Report/People.grf", "People.grf"}, {"lib/Report", "main.grf"}};
    for (const auto& c : cases) {
        const QFileInfo removed(m_folder.File(QLatin1String(c.removed)));
        ASSERT_TRUE(removed.isDir() ? QDir(removed.filePath()).removeRecursively()
                                    : QFile::remove(removed.filePath()));
        Dialogs().MessageBoxes.clear();
        Dialogs().Messages.clear();
        m_calcHost.OutputLines.clear();
        Assemble();
        EXPECT_EQ(m_bookReport, nullptr) << c.removed;
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1) << c.removed;
        EXPECT_TRUE(Dialogs().MessageBoxes[0].message.contains(QLatin1String(c.named)))
            << Dialogs().MessageBoxes[0].message.toStdString();
        EXPECT_TRUE(Dialogs().Messages.isEmpty());
        EXPECT_TRUE(m_calcHost.OutputLines.isEmpty());
    }
}

// The shipped layout holds the room label's second line, "[<room use>]", and the whole legend
// that says which sign a loss has: the texts the book prints fit their boxes, the boxes their bands.
TEST(HeatingBookLayout, TheRoomLabelAndTheSignLegendFitTheirBands)
{
    EnsureGuiApplication();
    CReportTemplate layout;
    QString error;
    ASSERT_TRUE(layout.LoadFromFile(QDir(GeneratedProgramFolder()).filePath(QStringLiteral("lib/Report/HLOutput.grf")),
                                    error))
        << error.toStdString();
    ASSERT_NE(layout.GroupHeader(), nullptr);
    ASSERT_FALSE(layout.ReportHeaders().empty());
    const struct
    {
        const CReportTemplate::SBand* band;
        const char* control;
        QString text;
    } cases[] = {
        {layout.GroupHeader(), "GroupTitle",
         QStringLiteral("高档办公室、设计室与会议室合用的多功能厅201\n[高档办公室、设计室]")},
        {layout.ReportHeaders().front().get(), "Remark", QString()},
    };
    for (const auto& c : cases) {
        const CReportTemplate::SControl* box = layout.FindControl(QLatin1String(c.control));
        ASSERT_NE(box, nullptr) << c.control;
        const QString text = c.text.isEmpty() ? box->text : c.text;
        const int lines = CReportPaginator::BreakLines(text, box->font, box->width).size();
        EXPECT_LE(lines * CReportPaginator::LineHeight(box->font), box->height) << c.control << " " << lines;
        EXPECT_LE(box->top + box->height, c.band->height) << c.control;
    }
    EXPECT_TRUE(layout.FindControl(QStringLiteral("Remark"))->text.contains(QStringLiteral("负值为房间失热")));
}

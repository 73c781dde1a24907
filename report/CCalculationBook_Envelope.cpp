// The envelope parameters and the calculation method and formulas of the calculation book.
#include "report/CCalculationBook.h"

#include "calc/CCalculate_Building.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Room.h"
#include "calc/CCalculate_Storey.h"
#include "calc/CSeasonLoadSummary.h"
#include "calc/CWinterGainNote.h"
#include "calc/LoadFigureNotes.h"
#include "calc/ResultByType.h"
#include "library/CLibraryRecords.h"
#include "model/CEnvelopeElement.h"
#include "model/CRoom.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CFileTextDecoder.h"
#include "platform/core/CProgramFolder.h"
#include "report/COutputParams.h"
#include "report/engine/CQORReport.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <iterator>

namespace {

// The winter gain coefficient of the monthly and daily cooling types, which no figure shows: the
// project's, and each room's own that differs from it.
QStringList WinterGainLines(CCalculate_Manager& manager, int designType)
{
    // Values are compared as the two-decimal text that gets printed, not as raw doubles. With a
    // project value of 0.30, a room holding 0.304 also reads "0.30" and is not listed as
    // different.
    const auto text = [](double value) { return QString::number(value, 'f', 2); };
    const double project = TInitalizationManage::Current().GetInitNumber(QStringLiteral("WinterHeatGainCoefficient"));
    QList<QPair<QString, double>> own;
    // Counts the entries that really hold a CRoom. It is compared with the size of the list below
    // to tell RoomLines whether each of these rooms has its own value; with no rooms both numbers
    // are zero and the flag is true.
    int rooms = 0;
    for (const auto& building : manager.Buildings())
        for (const auto& storey : building->Storeys)
            for (const auto& room : storey->Rooms)
                if (const auto* element = dynamic_cast<CRoom*>(room->Entry.GetElement())) {
                    // The count goes up before the test for an own value, so a room that keeps the
                    // project's coefficient makes the two numbers differ. An entry whose element
                    // is not a CRoom counts on neither side.
                    ++rooms;
                    if (element->Is_WinterHeatGainCoefficient != 0 &&
                        text(element->WinterHeatGainCoefficient) != text(project))
                        own.append({CCalculate_Manager::NodePath(room->Entry, false), element->WinterHeatGainCoefficient});
                }
    // The project line comes first and the room lines follow it; the loop below then closes each
    // with a Chinese full stop, so the texts have to arrive without one.
    QStringList lines{CWinterGainNote::ProjectText(designType, project)};
    lines += CWinterGainNote::RoomLines(designType, own, own.size() == rooms);
    for (QString& line : lines)
        line += QStringLiteral("。");
    return lines;
}
constexpr const char* kRealFormat = "%.2f";
// The position of a name here is its column number in the table: EnvelopeCell looks the name up by
// column, and the row writers use the same numbers, for example 3 for K and 10 for the resistance.
// Reordering the names means changing those numbers too.
const char* const kEnvelopeFields[] = {"EncloseName", "Name", "Deta",  "K", "Beta",      "v",
                                       "Kesi",        "vn",   "Kesin", "D", "ChuanReZhu"};
// One list for each SeenList number, 0 to 16, used by the kinds below. A new kind needs a number
// of its own and a higher count here, otherwise it indexes past the array or shares a list.
constexpr int kSeenListCount = 17;

// The shape decides which record class the section casts to and which method writes the rows. A
// record of another class gives no rows.
enum class RowShape
{
    Layered,
    Glazing,
    Ground,
    BasementWall
};

// One envelope kind of the table: its library, its list of constructions already printed, the text
// that opens its rows and the shape of its rows.
struct SEnvelopeKind
{
    // The library number passed to FindMaterial, and the number TakesResponse tests. It is
    // independent of SeenList: the outside door has library 7 but list 12.
    int LibraryKind;
    // The lists hold only material ids, and records are looked up by library as well as id.
    // Separate lists keep a wall with id 3 from hiding a door with id 3.
    int SeenList;
    const char* Text;
    RowShape Shape;
};
constexpr SEnvelopeKind kOutsideWall{0, 0, "外墙", RowShape::Layered};
constexpr SEnvelopeKind kOutsideDoor{7, 12, "外门", RowShape::Glazing};
constexpr SEnvelopeKind kOutsideWindow{6, 13, "外窗", RowShape::Glazing};
constexpr SEnvelopeKind kInsideWall{1, 1, "内墙", RowShape::Layered};
constexpr SEnvelopeKind kInsideDoor{11, 14, "内门", RowShape::Glazing};
constexpr SEnvelopeKind kInsideWindow{10, 15, "内窗", RowShape::Glazing};
constexpr SEnvelopeKind kRoof{4, 2, "屋顶", RowShape::Layered};
constexpr SEnvelopeKind kSkyWindow{12, 16, "天窗", RowShape::Glazing};
// The kinds whose cooling loads follow the outside temperature through a decrement factor and lag:
// outside walls, roofs, attics, floors over outdoor air and gap walls.
bool TakesResponse(int libraryKind)
{
    // Any other kind, such as inside walls (1) or the floor slabs (2), prints the β and ξ of its
    // own record even when the design type uses responses.
    return libraryKind == 0 || libraryKind == 4 || libraryKind == 5 || libraryKind == 14 || libraryKind == 15;
}

QString Number2(double value)
{
    return QString::number(value, 'f', 2);
}

// The room's further envelope lists, by element type, in the order of the table.
constexpr std::pair<int, SEnvelopeKind> kRoomLists[] = {{16, {2, 3, "楼板", RowShape::Layered}},
                                                        {21, {3, 4, "地板", RowShape::Layered}},
                                                        {23, {14, 5, "悬空地板", RowShape::Layered}},
                                                        {24, {15, 6, "缝墙", RowShape::Layered}},
                                                        {19, {5, 7, "闷顶", RowShape::Layered}},
                                                        {22, {13, 8, "地面", RowShape::Ground}},
                                                        {29, {19, 9, "地下室外墙", RowShape::BasementWall}},
                                                        {12, {8, 10, "玻璃幕墙", RowShape::Glazing}},
                                                        {20, {9, 11, "玻璃屋顶", RowShape::Glazing}}};

QString Season(bool summer)
{
    return summer ? QStringLiteral("(夏季)") : QStringLiteral("(冬季)");
}

// A construction without heat transfer has no finite resistance; the book prints 0 for it.
double Resistance(double k)
{
    // The test is for exactly zero, which is what would divide by zero. A K of 0.5 gives 2, and
    // any nonzero K is inverted as it stands.
    return k == 0 ? 0 : 1 / k;
}

// The summer and winter K of a glazing or door record; false for any other record.
bool GlazingK(const CMaterialBase* record, double& summerK, double& winterK)
{
    // The generic lambda serves record classes that each have K_S and K_W of their own. A failed
    // cast arrives as null and yields false, so the chain below tries the next class; the outputs
    // are written only on a match.
    auto take = [&](const auto* r) {
        if (!r)
            return false;
        summerK = r->K_S;
        winterK = r->K_W;
        return true;
    };
    return take(dynamic_cast<const CLIB_OutsideWindow*>(record)) ||
           take(dynamic_cast<const CLIB_OutsideDoor*>(record)) ||
           take(dynamic_cast<const CLIB_GlassCurtainWall*>(record)) ||
           take(dynamic_cast<const CLIB_GlassRoof*>(record)) ||
           take(dynamic_cast<const CLIB_InsideOpening*>(record)) ||
           take(dynamic_cast<const CLIB_SkyWindow*>(record));
}

// Reads the formula text: one printed row per line, empty lines kept.
bool ReadFormulaLines(const QString& path, QStringList& lines)
{
    QString text;
    // On failure the caller's list is left untouched, and BuildFormulaSection puts an error row in
    // its place.
    if (!CFileTextDecoder::ReadTextFile(path, text))
        return false;
    // Line ends are unified before the split, otherwise each row of a file with CRLF ends would
    // keep a trailing carriage return.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines = text.split(QLatin1Char('\n'));
    // A closing line break makes split return one extra empty string. Just that one is dropped:
    // "a\n\n" splits into "a", "", "" and keeps "a" and one empty row. An empty file ends as an
    // empty list and still counts as read.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}
} // namespace

// Prefers the current name of the library record over the stored one. The stored name is returned
// when the entry holds no envelope element or its material id finds no record.
QString CCalculationBook::ConstructionName(const CBaseData& entry, const QString& stored)
{
    const auto* element = dynamic_cast<const CEnvelopeElement*>(entry.GetElement());
    if (!element)
        return stored;
    const CMaterialBase* record = m_manager.MaterialManager().FindMaterial(element->LibraryKind(), element->material_id);
    return record ? record->Name : stored;
}

std::array<bool, CCalculationBook::kEnvelopeColumns> CCalculationBook::EnvelopeColumns()
{
    // The column options follow one another from 68, so column c is ruled by option 68 + c: K,
    // column 3, by option 71. Option 67 switches the whole section.
    constexpr int firstOption = 68;
    std::array<bool, kEnvelopeColumns> ticked{};
    for (int c = 0; c < kEnvelopeColumns; ++c)
        ticked[static_cast<size_t>(c)] = m_options.IsOutput(firstOption + c);
    return ticked;
}

// Writes one cell and, when declare is true, records that its column carries real content.
// UsedFieldNames gathers each name once and later decides both the used fields of the report and
// whether the note on β and ξ appears. Callers pass false for dashes.
void CCalculationBook::EnvelopeCell(CQORReport& report, int row, int column, const QString& text,
                                    bool declare)
{
    report.SetReportCell(row, column, text);
    const QString field = QString::fromLatin1(kEnvelopeFields[column]);
    if (declare && !UsedFieldNames.contains(field))
        UsedFieldNames << field;
}

void CCalculationBook::EnvelopeValue(CQORReport& report, int row, int column, double value, bool declare)
{
    EnvelopeCell(report, row, column, QString::asprintf(kRealFormat, value), declare);
}

// Writes the rows of a layered construction: summer then winter for a cooling design type, winter
// alone otherwise. When a response is given, its β and lag replace those of the record; the other
// figures still come from the record.
void CCalculationBook::AddEnvelopeRows(const QString& kindText, const CLIB_LayeredConstruction& record,
                                       CQORReport& report, const CConductionResponses::SResponse* used)
{
    const bool cooling = CoolingDesignType();
    const std::array<bool, kEnvelopeColumns> ticked = EnvelopeColumns();
    // Season 0 is summer and 1 is winter. With the counter at 4, a cooling type fills rows 4 and
    // 5, while a heating type starts at season 1 and fills row 4 only.
    for (int season = cooling ? 0 : 1, row = EncloseRowCounter; season < 2; ++season, ++row) {
        const bool summer = season == 0;
        const double k = summer ? record.K_S : record.K_W;
        // The order must match columns 2 to 10 of kEnvelopeFields, because the loop below reads
        // column c from values[c - 2]. β has one value for both seasons, whereas the lag is taken
        // by season index.
        const double values[] = {record.Deta,
                                 k,
                                 used ? used->Beta : record.Beta,
                                 summer ? record.v_S : record.v_W,
                                 used     ? used->Lag[season]
                                 : summer ? record.Kesi_S
                                          : record.Kesi_W,
                                 summer ? record.vn_S : record.vn_W,
                                 summer ? record.Kesin_S : record.Kesin_W,
                                 record.D,
                                 Resistance(k)};
        if (ticked[0])
            EnvelopeCell(report, row, 0, kindText + Season(summer), true);
        if (ticked[1])
            EnvelopeCell(report, row, 1, record.Name, true);
        for (int c = 2; c < 11; ++c)
            if (ticked[static_cast<size_t>(c)])
                EnvelopeValue(report, row, c, values[c - 2], true);
    }
    // The step has to equal the number of rows the loop wrote; a smaller one would let the next
    // construction overwrite them, a larger one would leave a gap.
    EncloseRowCounter += cooling ? 2 : 1;
}

void CCalculationBook::AddGlazingRows(const QString& kindText, const QString& name, float summerK,
                                      float winterK, CQORReport& report)
{
    const bool cooling = CoolingDesignType();
    const std::array<bool, kEnvelopeColumns> ticked = EnvelopeColumns();
    // These are the columns for which glazing has no figure; K (3) and the resistance (10) are
    // left out because they get values below. One ticked column is enough to put dashes in the
    // whole group.
    const bool dashes =
        ticked[2] || ticked[4] || ticked[5] || ticked[6] || ticked[7] || ticked[8] || ticked[9];
    for (int season = cooling ? 0 : 1, row = EncloseRowCounter; season < 2; ++season, ++row) {
        const bool summer = season == 0;
        const double k = summer ? summerK : winterK;
        if (ticked[0])
            EnvelopeCell(report, row, 0, kindText + Season(summer), true);
        if (ticked[1])
            EnvelopeCell(report, row, 1, name, true);
        if (dashes) {
            // Dashes are not declared. A column that holds nothing but dashes therefore stays out
            // of UsedFieldNames, and glazing alone cannot bring up the note on β and ξ.
            EnvelopeCell(report, row, 2, QStringLiteral("-"), false);
            for (int c = 4; c <= 9; ++c)
                EnvelopeCell(report, row, c, QStringLiteral("-"), false);
        }
        if (ticked[3])
            EnvelopeValue(report, row, 3, k, true);
        if (ticked[10])
            EnvelopeValue(report, row, 10, Resistance(k), true);
    }
    EncloseRowCounter += cooling ? 2 : 1;
}

// Serves both ground slabs and basement walls. The pointer d tells them apart: null means there is
// no D, and column 9 is then dashed like its neighbours. It is only read during the call.
void CCalculationBook::AddGroundRows(const QString& kindText, const QString& name, double deta,
                                     double summerK, double winterK, const double* d, CQORReport& report)
{
    const bool cooling = CoolingDesignType();
    const std::array<bool, kEnvelopeColumns> ticked = EnvelopeColumns();
    // Ground slabs have no values in columns 4 to 9, basement walls none in 4 to 8 but their D.
    const int lastDash = d ? 8 : 9;
    bool dashes = false;
    // Only columns that would hold a dash are tested. If D is the one ticked column from 4 to 9, a
    // basement wall writes its D and no dashes, while a ground slab writes dashes in 4 to 9.
    for (int c = 4; c <= lastDash; ++c)
        dashes = dashes || ticked[static_cast<size_t>(c)];
    for (int season = cooling ? 0 : 1, row = EncloseRowCounter; season < 2; ++season, ++row) {
        const bool summer = season == 0;
        const double k = summer ? summerK : winterK;
        if (ticked[0])
            EnvelopeCell(report, row, 0, kindText + Season(summer), true);
        if (ticked[1])
            EnvelopeCell(report, row, 1, name, true);
        if (ticked[2])
            EnvelopeValue(report, row, 2, deta, true);
        if (ticked[3])
            EnvelopeValue(report, row, 3, k, true);
        if (dashes)
            for (int c = 4; c <= lastDash; ++c)
                EnvelopeCell(report, row, c, QStringLiteral("-"), false);
        if (d && ticked[9])
            EnvelopeValue(report, row, 9, *d, true);
        if (ticked[10])
            EnvelopeValue(report, row, 10, Resistance(k), true);
    }
    EncloseRowCounter += cooling ? 2 : 1;
}

CQORReport* CCalculationBook::BuildEnvelopeSection()
{
    // Reset before the option test, so the counter is zero even when the section is left out. The
    // row writers all start from it and move it on.
    EncloseRowCounter = 0;
    if (!m_options.IsOutput(67))
        return nullptr;
    Progress(QStringLiteral("正在处理围护结构参数"));
    // The list is a member that the cell writer only adds to. Without clearing, names from an
    // earlier build would count as used columns here.
    UsedFieldNames.clear();
    CQORReport* report = NewSectionReport("lib/Report/EncloseParam.grf", "EncloseParam");
    // The table is too wide for a portrait page, whatever the setting says.
    report->m_Landscape = true;
    report->m_PageBreakFlag = false;
    report->SetReportParameter(QStringLiteral("subtitle"), NumberedTitle(QStringLiteral("围护结构参数")));
    // All the fields are added in table order, ticked or not, so that the fixed column numbers of
    // the row writers stay valid. The used ones are named at the end.
    for (const char* field : kEnvelopeFields)
        report->AddReportField(QString::fromLatin1(field));

    // Each construction gives its rows once in the book: constructions are told apart by their
    // record, so two records that share a name both appear.
    std::array<QSet<int>, kSeenListCount> seen;
    // The detailed, monthly and daily cooling loads take the periodic response of a construction's
    // layers in place of its GB 50176 β and ξ: the table shows what the loads used, the note the
    // GB values that differ.
    const int designType = CurrentDesignType();
    // Types 3 to 5 are the ones that replace β and ξ. The flag selects the figures in the rows and
    // also which of the two notes is added.
    const bool responseTypes = designType >= 3 && designType <= 5;
    // Collects one text for each construction whose record differs from the response used; the
    // texts are joined into the note after the rows are done.
    QStringList gbValues;
    auto print = [&](const CBaseData& entry, const SEnvelopeKind& kind) {
        // Stands above the returns below, so it also runs for entries whose construction is
        // already printed or which yield no rows.
        m_manager.ComputeElementArea(entry);
        const auto* element = dynamic_cast<const CEnvelopeElement*>(entry.GetElement());
        if (!element)
            return;
        QSet<int>& printed = seen[static_cast<size_t>(kind.SeenList)];
        // A construction's place in the table is set by the first entry that uses it, in the order
        // of the walk through the building.
        if (printed.contains(element->material_id))
            return;
        // Marked before the lookup, so an id without a record is searched for once per list and
        // not again for each entry that uses it.
        printed.insert(element->material_id);
        const CMaterialBase* record = m_manager.MaterialManager().FindMaterial(kind.LibraryKind, element->material_id);
        if (!record)
            return;
        const QString text = QString::fromUtf8(kind.Text);
        double summerK = 0;
        double winterK = 0;
        switch (kind.Shape) {
        case RowShape::Layered:
            if (const auto* layered = dynamic_cast<const CLIB_LayeredConstruction*>(record)) {
                // Constructions that take no response are written from their record alone and
                // never reach the comparison that feeds the note.
                if (!responseTypes || !TakesResponse(kind.LibraryKind)) {
                    AddEnvelopeRows(text, *layered, *report);
                    break;
                }
                const CConductionResponses::SResponse used =
                    m_manager.ConductionResponses().Of(element->material_id, *layered);
                AddEnvelopeRows(text, *layered, *report, &used);
                // A double rarely equals its own value rounded to float (0.1 does not), so the
                // record's figures are narrowed before this exact comparison. The name and figures
                // then go into the text in a single arg call, so a "%2" inside a construction's
                // name is not taken for a place marker. ξ is shown once if both seasons agree,
                // otherwise as a summer and winter pair.
                if (static_cast<float>(layered->Beta) != used.Beta ||
                    static_cast<float>(layered->Kesi_S) != used.Lag[0] ||
                    static_cast<float>(layered->Kesi_W) != used.Lag[1])
                    gbValues << QStringLiteral("%1（%2）β %3、ξ %4 h")
                                    .arg(record->Name, text, Number2(layered->Beta),
                                         layered->Kesi_S == layered->Kesi_W
                                             ? Number2(layered->Kesi_S)
                                             : QStringLiteral("%1（夏季）/%2（冬季）")
                                                   .arg(Number2(layered->Kesi_S), Number2(layered->Kesi_W)));
            }
            break;
        case RowShape::Glazing:
            // The K values are used only if the record is one of the known glazing or door
            // classes; otherwise no row is written and the counter stays put.
            if (GlazingK(record, summerK, winterK))
                AddGlazingRows(text, record->Name, static_cast<float>(summerK), static_cast<float>(winterK),
                               *report);
            break;
        case RowShape::Ground:
            if (const auto* ground = dynamic_cast<const CLIB_Ground*>(record))
                AddGroundRows(text, record->Name, ground->Deta, ground->K_S, ground->K_W, nullptr, *report);
            break;
        case RowShape::BasementWall:
            if (const auto* wall = dynamic_cast<const CLIB_BasementWall*>(record))
                AddGroundRows(text, record->Name, wall->Deta, wall->K_S, wall->K_W, &wall->D, *report);
            break;
        }
    };

    // A wall's doors and then its windows follow the wall.
    auto printWalls = [&](const auto& walls, const SEnvelopeKind& wallKind, const SEnvelopeKind& doorKind,
                          const SEnvelopeKind& windowKind) {
        for (const auto& wall : walls) {
            // The inner entries of this wall are handled before the next wall, but openings whose
            // construction was already printed add nothing, so a wall can stand without them in
            // the table.
            print(*wall->Wall, wallKind);
            for (const auto& door : wall->Doors)
                print(*door, doorKind);
            for (const auto& window : wall->Windows)
                print(*window, windowKind);
        }
    };

    for (const auto& building : m_manager.Buildings()) {
        // The area call is made for the building, then the storey, then the room, each before the
        // entries inside it.
        m_manager.ComputeElementArea(building->Entry);
        for (const auto& storey : building->Storeys) {
            m_manager.ComputeElementArea(storey->Entry);
            for (const auto& room : storey->Rooms) {
                m_manager.ComputeElementArea(room->Entry);
                printWalls(room->OutsideWalls, kOutsideWall, kOutsideDoor, kOutsideWindow);
                printWalls(room->InsideWalls, kInsideWall, kInsideDoor, kInsideWindow);
                for (const auto& roof : room->Roofs) {
                    print(*roof->Roof, kRoof);
                    for (const auto& window : roof->SkyWindows)
                        print(*window, kSkyWindow);
                }
                // Within a room these lists come after walls and roofs, in the order of
                // kRoomLists. The table as a whole follows the rooms: a new outside wall in the
                // second room comes after the roof of the first.
                for (const auto& [type, kind] : kRoomLists)
                    for (const auto& entry : room->Elements(type))
                        print(*entry, kind);
            }
        }
    }
    // The columns the notes explain. D, K and the thickness are not among them, so a table showing
    // only those gets no note.
    static const char* const dynamicFields[] = {"Beta", "v", "Kesi", "vn", "Kesin"};
    // Must run after the rows are written, as it relies on the names they declared. A ticked
    // column is not enough: some construction must have put a figure in it.
    const bool dynamicShown =
        std::any_of(std::begin(dynamicFields), std::end(dynamicFields),
                    [&](const char* f) { return UsedFieldNames.contains(QString::fromLatin1(f)); });
    if (dynamicShown && responseTypes)
        report->AddReportNote(
            QStringLiteral(
                "外墙、屋顶、闷顶、悬空地板和缝墙的衰减系数β与延迟时间ξ为冷负荷计算所用值：由构造层算得"
                "热工参数的构造取其各层的周期传热响应（ISO 13786），其余取构造的GB 50176计算值；ν、νn、ξn"
                "均为GB 50176计算值。") +
            (gbValues.isEmpty() ? QString()
                                : QStringLiteral("与所用值不同的GB 50176计算值：%1。")
                                      .arg(gbValues.join(QStringLiteral("；")))));
    else if (dynamicShown)
        report->AddReportNote(
            QStringLiteral("β、ν、ξ、νn、ξn为构造的GB "
                           "50176计算值；本设计类型的负荷不按围护结构的衰减和延迟计算，不用这些值。"));
    // Comes last because UsedFieldNames is complete only once the walk over the rooms has ended.
    report->SetUsedFields(UsedFieldNames, static_cast<int>(UsedFieldNames.size()));
    return report;
}

CQORReport* CCalculationBook::BuildFormulaSection()
{
    if (!m_options.IsOutput(79))
        return nullptr;
    Progress(QStringLiteral("正在处理计算方法及公式"));
    CQORReport* report = NewSectionReport("lib/Report/Loadformula.grf", "Loadformula");
    report->SetReportParameter(QStringLiteral("subtitle"),
                               NumberedTitle(QStringLiteral("负荷计算方法及公式")));
    report->AddReportField(QStringLiteral("Field1"));
    // The two estimates multiply indexes by areas: the hourly method is not theirs to print.
    const int designType = CurrentDesignType();
    // The estimates, types 0 and 1, are tested first, so they get the index text whatever
    // CoolingDesignType answers for them. The remaining types split into cooling and heating.
    const char* file = designType == 0 || designType == 1 ? "lib/Loadformula_Index.txt"
                       : CoolingDesignType()               ? "lib/Loadformula.txt"
                                                           : "lib/Loadformula_Heat.txt";
    const QString path = CProgramFolder::Resolve(QString::fromLatin1(file));
    QStringList lines;
    // A missing text costs this section its text, not the rest of the book.
    if (!ReadFormulaLines(path, lines))
        lines = QStringList{QStringLiteral("无法读取计算方法及公式文件%1").arg(path)};
    // An empty row separates the winter steps from the formula text. They are also added when the
    // file could not be read, below the error row.
    if (designType == 4 || designType == 5 || designType == 7 || designType == 8)
        lines << QString() << CSeasonLoadSummary::WinterStepsText(designType, m_manager.Seasons());
    // Follows the winter steps, and only for types 4 and 5; types 7 and 8 get the steps without
    // the gain coefficients.
    if (designType == 4 || designType == 5)
        lines << WinterGainLines(m_manager, designType);
    // The cells are written once all the lines are gathered, so the row number is simply the index
    // in the list. Column 0 is Field1, the only field of this report.
    for (int i = 0; i < lines.size(); ++i)
        report->SetReportCell(i, 0, lines.at(i));
    // The text gives the hourly fresh-air formula; a steady calculation holds another value.
    if (LoadFigureNotes::SteadyFreshAirArray(designType, 6)) {
        // Decides how far the note reaches. If true, it names both the cooling and the heating
        // load of the fresh air as steady; if false, it names the summer load only and adds that
        // the winter load and air volume vary by the hour.
        const bool both = LoadFigureNotes::SteadyFreshAirArray(designType, 15);
        report->AddReportNote(
            QStringLiteral("本工程新风负荷按设计工况稳态计算：室外空气全天取夏季空调室外计算干、湿球温度（冬季取冬季"
                           "空调室外计算温度和相对湿度）；%1在有新风的各时刻均按计算新风量L = L_0·X_max（L_0——设计新风量，"
                           "X_max——房间时间表设计日的最大系数）计算，Q = ρ_w·L_0·X_max·(h_w - h_n)/3.6，不随时刻变化，"
                           "负荷表中的新风量即L%2。")
                .arg(both ? QStringLiteral("新风冷、热负荷") : QStringLiteral("夏季新风冷负荷"),
                     both ? QString() : QStringLiteral("；冬季新风热负荷和新风量L(τ) = L_0·X(τ)随时刻变化")));
    }
    return report;
}

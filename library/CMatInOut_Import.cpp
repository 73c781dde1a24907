#include "library/CMatInOut.h"

#include "library/CMissingCoefficient.h"
#include "library/CSameNameRecord.h"
#include "library/CStoredRecord.h"
#include "library/CWallParameters.h"
#include "library/LibrarySchema.h"
#include "model/CFieldRanges.h"
#include "model/CValueRules.h"
#include "platform/core/CConfirmedRows.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingValues.h"
#include "platform/core/Exception.h"
#include "upgrade/CSQLMaker.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
const QString kStandardCategory = QStringLiteral("标准材料");

// "<record>：<column> <in the file> → <edited>" of a row the dialogs around edited without confirming;
// empty for a row they left alone.
QString UnconfirmedValues(const QString& connection, const QString& table, int id, const CConfirmedRows& confirmed)
{
    const CRowImages::SKey key{table, id};
    const auto inFile = confirmed.Rows().Values(key);
    if (!inFile)
        return QString();
    CRowImages now(connection);
    if (!now.Read({key}) || !now.Values(key))
        return QString();
    const QStringList columns = now.Columns(table);
    const QStringList changes = CWaitingValues::Changes(table, columns, *inFile, *now.Values(key));
    return changes.isEmpty() ? QString()
                             : CWaitingValues::Record(connection, table, id, columns, now.Values(key)) + QStringLiteral("：") +
                                   changes.join(QStringLiteral("，"));
}

// The first row's ID of the select, 0 when none.
int FirstId(CDbQuery& query, const CSQLStatement& statement)
{
    OpenQueryGuarded(query, statement);
    return query.RecordCount() > 0 ? query.AsInt(QStringLiteral("ID")) : 0;
}

// A file gives no layer types; they follow from the values as the layer editor builds the layers.
// A layer without thickness at the inner or outer face of a construction that has a body is that
// face's surface air layer, which has only its heat-exchange coefficient; a layer with a thickness
// but without density or specific heat is an air gap. Anything else stays a material, so a layer
// without thickness elsewhere is refused by the layer checks.
void GiveAirLayerTypes(std::vector<SWallLayer>& layers)
{
    const bool body = std::any_of(layers.begin(), layers.end(), [](const SWallLayer& l) { return l.Thickness > 0; });
    for (std::size_t k = 0; k < layers.size(); ++k) {
        SWallLayer& layer = layers[k];
        const bool face = k == 0 || k + 1 == layers.size();
        if (body && face && layer.Thickness == 0) {
            layer.ComType = k == 0 ? 1 : 2;
            layer.Density = 0;
            layer.SpecificHeat = 0;
        } else if (layer.Thickness > 0 && layer.Density * layer.SpecificHeat == 0) {
            layer.ComType = 3;
        }
    }
}

// The layer columns of a layered file by caption position (the name at 0 is text).
const char* const kLayerColumns[LibLayerCaptionCount] = {nullptr, "deta", "lamda", "Multiplier", "pho", "cp"};

// A layer value; beyond the layer checks of the wall computation, a finite number outside the
// column's range (a thickness of 1e300 mm) is refused here.
double LayerNumber(const QString& text, int position, const QString& construction)
{
    const QString caption = LibLayerCaption(position);
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        throw Exception(QStringLiteral("构造“%1”的%2“%3”不是数字").arg(construction, caption, text));
    const QString column = QString::fromLatin1(kLayerColumns[position]);
    if (std::isfinite(value) && value > 0 && !CFieldRanges::Accepts(column, value))
        throw Exception(QStringLiteral("构造“%1”的%2“%3”无效，%4").arg(construction, caption, text, CFieldRanges::RangeText(column)));
    return value;
}
} // namespace

QString SLibImportReport::Text(const QString& target) const
{
    QString text = QStringLiteral("已导入%1条记录到%2：新增%3条，覆盖%4条，保留原有%5条。")
                       .arg(Imported())
                       .arg(target)
                       .arg(Added)
                       .arg(Replaced)
                       .arg(Kept);
    if (!KeptUnconfirmed.isEmpty())
        text += QStringLiteral("\n保留原有的记录中，下列记录保留的是在“%1”中修改、尚未确认的值（按“确定”保存；按“取消”则为文件中的值）：\n%2")
                    .arg(KeptWhere.join(QStringLiteral("”“")), KeptUnconfirmed.join(QLatin1Char('\n')));
    if (!Renamed.isEmpty())
        text += QStringLiteral("\n下列记录因库中已有同名的记录，以新的名称新增：\n") + Renamed.join(QLatin1Char('\n'));
    if (!Skipped.isEmpty())
        text += QStringLiteral("\n未导入%1条记录：\n").arg(Skipped.size()) + Skipped.join(QLatin1Char('\n'));
    if (!Duplicates.isEmpty())
        text += QStringLiteral("\n文件中下列名称有多条记录，按文件中的顺序导入，后面的记录覆盖了前面的：\n") +
                Duplicates.join(QLatin1Char('\n'));
    return text;
}

QString CMatInOut::ImportKey(int record) const
{
    return ImportKey(record, GetRecordName(record));
}

QString CMatInOut::ImportKey(int record, const QString& name) const
{
    if (m_libraryIndex == LibIndexWeather)
        return (Value(record, LibColumnCaption(m_libraryIndex, QStringLiteral("Lib_name")).Text) +
                QLatin1Char('\n') + name)
            .toCaseFolded();
    if (m_libraryIndex == LibIndexRoomUse || m_libraryIndex == LibIndexStoreyUse)
        return name.toCaseFolded();
    return (Category(record) + QLatin1Char('\n') + name).toCaseFolded();
}

SLibImportReport CMatInOut::ImportRecords(CDbQuery& query, const QByteArray& flags, const QString& tableName)
{
    SLibImportReport report;
    CProgressScope progress(GetRecordCount() + 1, QStringLiteral("请稍候......"));
    // Read before the import writes anything, so that nothing of its own is written again to read it.
    const CConfirmedRows confirmed(query.ConnectionName());
    CSavepoint transaction(query.ConnectionName());

    // Numbers are bound as numbers only where the table stores numbers, so that a name like
    // "007" stays a text and a real keeps every digit of its text.
    m_columnTypes.clear();
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("pragma table_info(\"%1\")").arg(tableName)));
    for (query.First(); !query.Eof(); query.Next())
        m_columnTypes.insert(query.AsString(QStringLiteral("name")).toCaseFolded(),
                             query.AsString(QStringLiteral("type")).toUpper());
    if (m_columnTypes.isEmpty())
        throw Exception(QStringLiteral("库表%1不存在").arg(tableName));
    CheckNumbers();
    progress.Step();

    const bool hasKs = HasCaption(LibColumnCaption(m_libraryIndex, QStringLiteral("K_S")).Text);
    const bool layered = IsLayered();
    // Records without a name are listed nowhere and never imported; in a layered file those after a
    // construction are its layers.
    for (int r = 0, named = -1; r < GetRecordCount(); ++r) {
        if (!GetRecordName(r).isEmpty())
            named = r;
        else if (!layered || named < 0)
            report.Skipped << QStringLiteral("第%1条记录没有名称").arg(r + 1);
    }
    int ticked = 0;
    // A record stored beside a row of its name takes a name none of the records brought takes, so
    // that a later one of that name (a copy "… [副本1]" exported with its original) finds no row of
    // this import's in its place.
    QSet<QString> brought;
    for (int r = 0, f = 0; r < GetRecordCount(); ++r)
        if (!GetRecordName(r).isEmpty() && f < flags.size() && flags.at(f++)) {
            ++ticked;
            brought.insert(ImportKey(r));
        }
    // One question may answer every record of the name met after it.
    CSameNameRecord asker(GetLibraryKind(), QStringLiteral("系统"));
    QHash<QString, int> stored; // times each key was written under its own name
    QStringList order;          // the keys as first written, with the name they were met under
    QStringList names;
    QStringList withoutCoefficient;
    int flag = 0;
    for (int r = 0; r < GetRecordCount(); ++r) {
        if (GetRecordName(r).isEmpty())
            continue;
        const bool isTicked = flag < flags.size() && flags.at(flag);
        ++flag;
        const int last = layered ? LastLayer(r) : r;
        if (!isTicked) {
            r = last;
            continue;
        }
        --ticked;
        const QString key = ImportKey(r);
        const QString name = GetRecordName(r);
        QString summerK;
        if (hasKs) {
            summerK = Value(r, LibColumnCaption(m_libraryIndex, QStringLiteral("K_S")).Text);
            if (summerK.isEmpty()) {
                report.Skipped << QStringLiteral("“%1”没有传热系数").arg(name);
                progress.Step();
                continue;
            }
        }
        // A row of the name that the table held before the import is the user's; one this import
        // wrote is the file's own, which a later record of the name writes over.
        const int held = stored.contains(key) ? 0 : FindRow(query, r, tableName, name);
        const QString writtenAs =
            held > 0 ? NameBesideHeldRow(query, r, tableName, held, asker, ticked > 0, brought, confirmed)
                     : name;
        if (writtenAs.isEmpty()) {
            ++report.Kept;
            if (const QString edited = UnconfirmedValues(query.ConnectionName(), tableName, held, confirmed); !edited.isEmpty()) {
                report.KeptUnconfirmed << edited;
                report.KeptWhere = confirmed.Where();
            }
        } else {
            ImportRecord(query, r, tableName, writtenAs);
            if (hasKs && CMissingCoefficient::Lacks(
                             summerK, Value(r, LibColumnCaption(m_libraryIndex, QStringLiteral("K_W")).Text)))
                withoutCoefficient << writtenAs;
            if (writtenAs != name)
                report.Renamed << QStringLiteral("%1 → %2").arg(name, writtenAs);
            if (writtenAs != name || (held == 0 && !stored.contains(key)))
                ++report.Added;
            else if (held > 0)
                ++report.Replaced;
            if (writtenAs == name && stored[key]++ == 0) {
                order << key;
                names << name;
            }
        }
        r = last;
        progress.Step();
    }
    transaction.Commit();
    if (!withoutCoefficient.isEmpty())
        CTool::Current().ShowMessage(CMissingCoefficient::Text(QStringLiteral("导入的记录中，"), withoutCoefficient));
    for (int k = 0; k < order.size(); ++k)
        if (const int times = stored.value(order.at(k)); times > 1)
            report.Duplicates << QStringLiteral("“%1”（%2条）").arg(names.at(k)).arg(times);
    return report;
}

QString CMatInOut::NameBesideHeldRow(CDbQuery& query, int record, const QString& table, int held,
                                     CSameNameRecord& asker, bool moreFollow, const QSet<QString>& taken,
                                     const CConfirmedRows& confirmed)
{
    const QString connection = query.ConnectionName();
    const int kind = GetLibraryKind();
    const QString name = GetRecordName(record);
    bool alike = false;
    {
        // Written and taken back: what the record would make of the row as the file holds it is what
        // the question is about. A row the file does not hold under the name is no match.
        CSavepoint trial(connection);
        confirmed.WriteBack();
        const CStoredRecord before = CStoredRecord::Read(connection, table, held, kind);
        if (!before.Row.isEmpty() && FindRow(query, record, table, name) == held) {
            ImportRecord(query, record, table, name);
            alike = CStoredRecord::Read(connection, table, held, kind) == before;
        }
    }
    if (alike)
        return QString();
    switch (asker.Ask(ShownName(record), moreFollow)) {
    case CSameNameRecord::EAnswer::Overwrite:
        return name;
    case CSameNameRecord::EAnswer::AddNew:
        return CSameNameRecord::FreeName(
            name, [&](const QString& candidate) {
                return taken.contains(ImportKey(record, candidate)) || FindRow(query, record, table, candidate) > 0;
            });
    default:
        return QString();
    }
}

bool CMatInOut::IsLayered() const
{
    const bool use = m_libraryIndex == LibIndexRoomUse || m_libraryIndex == LibIndexStoreyUse;
    return m_libraryIndex != LibIndexWeather && !use &&
           !HasCaption(LibColumnCaption(m_libraryIndex, QStringLiteral("K_S")).Text);
}

int CMatInOut::LastLayer(int record) const
{
    int last = record;
    while (last + 1 < GetRecordCount() && GetRecordName(last + 1).isEmpty())
        ++last;
    return last;
}

bool CMatInOut::IsNumericColumn(const QString& key) const
{
    const QString type = m_columnTypes.value(key.toCaseFolded());
    return type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("INT")) ||
           type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB"));
}

void CMatInOut::CheckNumbers()
{
    m_unusual.clear();
    for (int r = 0; r < GetRecordCount(); ++r) {
        const QString record = GetRecordName(r);
        if (record.isEmpty())
            continue; // a layer of the construction before it, or a record the import skips
        for (int p = 0; p < m_captions.size(); ++p) {
            const QString value = m_records[r].Values.value(p);
            if (value.isEmpty())
                continue; // an empty cell is left out of the import
            // Layer values are checked with their construction, as the wall computation takes them.
            const SLibColumn key = LibColumnKey(m_libraryIndex, m_captions.at(p));
            if (key.Position < 0 || !IsNumericColumn(key.Text))
                continue;
            const QString refusal = CFieldRanges::CheckText(key.Text, value, m_captions.at(p));
            if (!refusal.isEmpty())
                throw Exception(QStringLiteral("库文件的记录“%1”中%2，文件没有导入。").arg(record, refusal));
            if (const QString unusual = CFieldRanges::UnusualText(key.Text, value.trimmed().toDouble(), m_captions.at(p));
                !unusual.isEmpty())
                m_unusual << QStringLiteral("库文件的记录“%1”中%2").arg(record, unusual);
        }
        if (const std::optional<CInvalidValue> refusal = RuleRefusal(r))
            throw Exception(QStringLiteral("库文件的记录“%1”中%2，文件没有导入。").arg(record, refusal->Message()));
        if (m_libraryIndex == LibIndexWeather)
            for (const QString& unusual : CValueRules::WeatherUnusual(DesignWeather(r)))
                m_unusual << QStringLiteral("库文件的记录“%1”中%2").arg(record, unusual);
    }
}

double CMatInOut::CellNumber(int record, const char* column) const
{
    // A cell the file does not have, or leaves empty, is no value: no rule refuses it.
    const QString text = Value(record, LibColumnCaption(m_libraryIndex, QString::fromLatin1(column)).Text).trimmed();
    return text.isEmpty() ? std::numeric_limits<double>::quiet_NaN() : text.toDouble();
}

CValueRules::SDesignWeather CMatInOut::DesignWeather(int record) const
{
    return CValueRules::SDesignWeather::FromColumns([&](const char* column) { return CellNumber(record, column); });
}

std::optional<CInvalidValue> CMatInOut::RuleRefusal(int record) const
{
    const auto number = [&](const char* column) { return CellNumber(record, column); };
    // A use's density and supply are read in the units stored with them, or in those of a file
    // written before units travelled (UseUnit).
    if (m_libraryIndex == LibIndexRoomUse) {
        const double diners = number("FoodPeopleDensity");
        if (auto refusal = CValueRules::UseRefusal(UseUnit(record, "PeopleDensityUnit"), number("PeopleDensity"),
                                                   UseUnit(record, "NewWindUnit"), number("OutsideAirSupply"),
                                                   std::isnan(diners) ? 0.0 : diners))
            return refusal;
        // The equipment as a room will hold it, as the use editor holds it.
        return CValueRules::UsePowersRefusal([&](const char* column) -> double {
            if (!QByteArray(column).endsWith("Power"))
                return UseUnit(record, column);
            const double power = number(column);
            return std::isnan(power) ? 0.0 : power;
        });
    }
    if (m_libraryIndex == LibIndexWeather)
        return CValueRules::WeatherRefusal(DesignWeather(record));
    return std::nullopt;
}

namespace {
// A room use's values that are read in a unit stored beside them, and the unit a file that does
// not carry it means: density per m² and supply per person, as storey uses always are; equipment
// per m² of floor, as every use is made and shipped.
struct SUseUnit
{
    const char* Value;
    const char* Unit;
    int Meant;
};
constexpr SUseUnit kUseUnits[] = {{"PeopleDensity", "PeopleDensityUnit", 0},
                                  {"OutsideAirSupply", "NewWindUnit", 0},
                                  {"ElectricEquipmentPower", "ElecPowerUnit", 1},
                                  {"HeatingEquipmentPower", "ElecHeatUnit", 1},
                                  {"ElectronicEquipmentPower", "ElecUnit", 1}};
} // namespace

int CMatInOut::UseUnit(int record, const char* column) const
{
    const QString text = Value(record, LibColumnCaption(m_libraryIndex, QString::fromLatin1(column)).Text).trimmed();
    if (!text.isEmpty())
        return text.toInt();
    for (const SUseUnit& unit : kUseUnits)
        if (qstrcmp(unit.Unit, column) == 0)
            return unit.Meant;
    return 0;
}

QString CMatInOut::Category(int record) const
{
    const QString category =
        Value(record, LibColumnCaption(m_libraryIndex, QStringLiteral("catergory")).Text);
    return category.isEmpty() ? kStandardCategory : category;
}

QString CMatInOut::ShownName(int record) const
{
    if (m_libraryIndex != LibIndexWeather)
        return GetRecordName(record);
    return QStringLiteral("%1（%2）")
        .arg(GetRecordName(record),
             Value(record, LibColumnCaption(m_libraryIndex, QStringLiteral("Lib_name")).Text));
}

int CMatInOut::FindRow(CDbQuery& query, int record, const QString& table, const QString& name) const
{
    if (m_libraryIndex == LibIndexWeather)
        return FirstId(
            query,
            CSQLStatement(
                QStringLiteral("select ID from \"%1\" where Lib_name = ? and City = ?").arg(table),
                {Value(record, LibColumnCaption(m_libraryIndex, QStringLiteral("Lib_name")).Text), name}));
    if (m_libraryIndex == LibIndexRoomUse || m_libraryIndex == LibIndexStoreyUse)
        return FirstId(
            query, CSQLStatement(QStringLiteral("select ID from \"%1\" where Name = ?").arg(table), {name}));
    return FirstId(
        query,
        CSQLStatement(QStringLiteral("select ID from \"%1\" where Name = ? and catergory = ?").arg(table),
                      {name, Category(record)}));
}

bool CMatInOut::Merge(CDbQuery& query, int record, const QString& table, const QString& name)
{
    const bool construction = m_libraryIndex != LibIndexWeather && m_libraryIndex != LibIndexRoomUse &&
                              m_libraryIndex != LibIndexStoreyUse;
    const QString nameColumn =
        m_libraryIndex == LibIndexWeather ? QStringLiteral("City") : QStringLiteral("Name");
    CSQLMaker maker(table);
    for (int p = 0; p < m_captions.size(); ++p) {
        const SLibColumn column = LibColumnKey(m_libraryIndex, m_captions.at(p));
        if (column.Position < 0 || (construction && column.Text == QLatin1String("catergory")))
            continue;
        const QString value = column.Text.compare(nameColumn, Qt::CaseInsensitive) == 0
                                  ? name
                                  : m_records[record].Values.value(p);
        if (value.isEmpty())
            continue; // an empty value never overwrites a stored one
        maker.AddSQLField(column.Text, value, !IsNumericColumn(column.Text));
    }
    if (construction)
        maker.AddSQLField(QStringLiteral("catergory"), Category(record), true);

    const int id = FindRow(query, record, table, name);
    // The row found is updated by its ID: a name shared by rows of other categories stays theirs.
    if (id > 0) {
        ExecQueryGuarded(query, maker.MakeUpdateSQL(QStringLiteral(" where ID = ?"), {id}));
        return false;
    }
    ExecQueryGuarded(query, maker.MakeInsertSQL());
    return true;
}

void CMatInOut::ImportRecord(CDbQuery& query, int record, const QString& table, const QString& name)
{
    if (m_libraryIndex == LibIndexRoomUse || m_libraryIndex == LibIndexStoreyUse)
        ImportUse(query, record, table, name);
    else if (IsLayered())
        ImportLayeredConstruction(query, record, table, name);
    else
        Merge(query, record, table, name);
}

void CMatInOut::ImportUse(CDbQuery& query, int record, const QString& table, const QString& name)
{
    const bool inserted = Merge(query, record, table, name);
    if (m_libraryIndex != LibIndexRoomUse)
        return;
    // A value that comes without its unit, and a new use whose file carries no unit, are stored
    // with the unit the file means: a table default of W would read W/m² as W.
    const auto cell = [&](const char* column) {
        return Value(record, LibColumnCaption(m_libraryIndex, QString::fromLatin1(column)).Text).trimmed();
    };
    for (const SUseUnit& unit : kUseUnits)
        if (cell(unit.Unit).isEmpty() && (inserted || !cell(unit.Value).isEmpty()))
            ExecQueryGuarded(query, CSQLStatement(QStringLiteral("update \"%1\" set %2 = ? where Name = ?")
                                                      .arg(table, QString::fromLatin1(unit.Unit)),
                                                  {UseUnit(record, unit.Unit), name}));
}

void CMatInOut::ImportLayeredConstruction(CDbQuery& query, int record, const QString& table,
                                          const QString& name)
{
    const QString category = Category(record);
    for (int c = 0; c < LibLayerCaptionCount; ++c)
        if (!HasCaption(LibLayerCaption(c)))
            throw Exception(QStringLiteral("库文件缺少材料层的列“%1”").arg(LibLayerCaption(c)));

    // The layers keep the file's values; the thermal values are those every construction of the
    // library gets, from the same layer checks and computation as the layer editor.
    std::vector<SWallLayer> layers;
    for (int r = record; r <= LastLayer(record); ++r) {
        if (layers.size() == static_cast<std::size_t>(MaxLayers))
            throw Exception(QStringLiteral("构造“%1”的材料层多于%2层").arg(name).arg(MaxLayers));
        SWallLayer layer;
        layer.Name = Value(r, LibLayerCaption(0));
        double* const values[] = {&layer.Thickness, &layer.Lambda, &layer.Multiplier, &layer.Density,
                                  &layer.SpecificHeat};
        for (int v = 0; v < 5; ++v)
            *values[v] = LayerNumber(Value(r, LibLayerCaption(v + 1)), v + 1, name);
        layers.push_back(layer);
    }
    GiveAirLayerTypes(layers);
    SWallParameters parameters;
    try {
        parameters = ComputeWallParameters(layers);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("构造“%1”无法导入：%2").arg(name, e.Message()));
    }
    // What the layers give is held to the ranges the run holds the stored values to.
    for (const auto& [column, value] : parameters.Columns())
        if (!CFieldRanges::Accepts(column, value))
            throw Exception(QStringLiteral("构造“%1”由材料层算得的%2“%3”无效，%4，文件没有导入。")
                                .arg(name, CFieldRanges::CaptionOf(column), CFieldRanges::ValueText(value),
                                     CFieldRanges::RangeText(column)));

    int id = FindRow(query, record, table, name);
    const int kind = GetLibraryKind();
    if (id > 0) {
        parameters.WriteRow(query, table, id);
        ExecQueryGuarded(query, CSQLStatement("delete from Material_detail where StructID = ? and Type = ?", {id, kind}));
    } else {
        CSQLMaker maker(table);
        maker.AddSQLField(QStringLiteral("Name"), name, true);
        maker.AddSQLField(QStringLiteral("catergory"), category, true);
        for (const auto& [column, value] : parameters.Columns())
            maker.AddFloatField(column, value);
        ExecQueryGuarded(query, maker.MakeInsertSQL());
        id = FindRow(query, record, table, name);
    }
    for (int k = 0; k < static_cast<int>(layers.size()); ++k) {
        const SWallLayer& layer = layers[static_cast<std::size_t>(k)];
        ExecQueryGuarded(query, CSQLStatement("insert into Material_detail (StructID, Name, MaterialID, deta, lamda, "
                                              "pho, cp, Type, ComType, Multiplier, ItemIndex) "
                                              "values (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)",
                                              {id, layer.Name, layer.Thickness, layer.Lambda, layer.Density,
                                               layer.SpecificHeat, kind, layer.ComType, layer.Multiplier, k}));
    }
}

#include "library/CWallParameters.h"

#include "calclib/dizedozev.h"
#include "library/CHvacData.h"
#include "platform/core/CDbQuery.h"
#include "upgrade/CSQLMaker.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>

namespace {
QString ShortestText(float value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        throw Exception(QStringLiteral("数值无法写成文字"));
    return QString::fromLatin1(buffer, static_cast<int>(end - buffer));
}

void CheckLayer(const SWallLayer& layer, int position)
{
    const QString which = QStringLiteral("第%1层“%2”").arg(position + 1).arg(layer.Name);
    const bool air = layer.ComType >= 1 && layer.ComType <= 3;
    const std::pair<double, QString> values[] = {{layer.Thickness, QStringLiteral("厚度")},
                                                 {layer.Lambda, air ? QStringLiteral("换热系数") : QStringLiteral("导热系数")},
                                                 {layer.Multiplier, QStringLiteral("修正系数")},
                                                 {layer.Density, QStringLiteral("密度")},
                                                 {layer.SpecificHeat, QStringLiteral("比热")}};
    for (const auto& [value, caption] : values)
        if (!std::isfinite(value) || std::fabs(value) > 1e30)
            throw Exception(QStringLiteral("%1的%2不是有效的数值").arg(which, caption));
    // Surface air layers have no thickness; every other layer divides by its own.
    const bool surface = layer.ComType == 1 || layer.ComType == 2;
    if (!surface && layer.Thickness <= 0)
        throw Exception(QStringLiteral("%1的厚度必须大于0").arg(which));
    if (layer.Thickness < 0)
        throw Exception(QStringLiteral("%1的厚度不能为负").arg(which));
    if (layer.Lambda <= 0)
        throw Exception(QStringLiteral("%1的%2必须大于0").arg(which, values[1].second));
    if (layer.Multiplier <= 0)
        throw Exception(QStringLiteral("%1的修正系数必须大于0").arg(which));
    if (layer.Density < 0 || layer.SpecificHeat < 0)
        throw Exception(QStringLiteral("%1的密度和比热不能为负").arg(which));
}
using SNamedValues = std::array<std::pair<const char*, float>, 13>;

SNamedValues NamedValues(const SWallParameters& p)
{
    return {{{"Deta", p.Deta},         {"K_S", p.K},         {"K_W", p.K},         {"Beta", p.Beta},
             {"v_S", p.Nu},            {"v_W", p.Nu},        {"Kesi_S", p.Xi},     {"Kesi_W", p.Xi},
             {"vn_S", p.NuInner},      {"vn_W", p.NuInner},  {"Kesin_S", p.XiInner}, {"Kesin_W", p.XiInner},
             {"D", p.D}}};
}
} // namespace

std::vector<std::pair<QString, double>> SWallParameters::Columns() const
{
    std::vector<std::pair<QString, double>> columns;
    for (const auto& [column, value] : NamedValues(*this))
        columns.emplace_back(QString::fromLatin1(column), StoredReal(value));
    return columns;
}

void SWallParameters::StoreIn(CHvacData& bag) const
{
    for (const auto& [column, value] : NamedValues(*this)) {
        QString text = ShortestText(value);
        bag.ExchangeValue(QString::fromLatin1(column), text, true);
    }
}

void SWallParameters::WriteRow(CDbQuery& query, const QString& table, int id) const
{
    CSQLMaker maker(table);
    for (const auto& [column, value] : Columns())
        maker.AddFloatField(column, value);
    ExecQueryGuarded(query, maker.MakeUpdateSQL(QStringLiteral(" where ID = ?"), {id}));
}

namespace {
// The checked layers as the float arrays of the library's calls.
struct SLayerArrays
{
    std::vector<float> Thickness, Lambda, Multiplier, Density, SpecificHeat;

    explicit SLayerArrays(const std::vector<SWallLayer>& layers)
    {
        if (layers.size() > static_cast<std::size_t>(kMaxWallLayers))
            throw Exception(QStringLiteral("构造有%1层材料，计算最多只能取%2层").arg(layers.size()).arg(kMaxWallLayers));
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const SWallLayer& layer = layers[i];
            CheckLayer(layer, static_cast<int>(i));
            Thickness.push_back(static_cast<float>(layer.Thickness));
            Lambda.push_back(static_cast<float>(layer.Lambda));
            Multiplier.push_back(static_cast<float>(layer.Multiplier));
            Density.push_back(static_cast<float>(layer.Density));
            SpecificHeat.push_back(static_cast<float>(layer.SpecificHeat));
        }
    }
    int32_t Count() const { return static_cast<int32_t>(Thickness.size()); }
};

void RequireFinite(std::initializer_list<float> values)
{
    for (float value : values)
        if (!std::isfinite(value))
            throw Exception(QStringLiteral("材料层的热工参数计算结果无效，请检查各层数值"));
}
} // namespace

SWallParameters ComputeWallParameters(const std::vector<SWallLayer>& layers)
{
    const SLayerArrays a(layers);
    SWallParameters p;
    Get_WallParameters_D_Multiplier(a.Count(), a.Thickness.data(), a.Lambda.data(), a.Multiplier.data(),
                                    a.Density.data(), a.SpecificHeat.data(), &p.Deta, &p.K, &p.Beta, &p.Nu,
                                    &p.Xi, &p.NuInner, &p.XiInner, &p.D);
    RequireFinite({p.Deta, p.K, p.Beta, p.Nu, p.Xi, p.NuInner, p.XiInner, p.D});
    return p;
}

SPeriodicResponse ComputePeriodicResponse(const std::vector<SWallLayer>& layers)
{
    const SLayerArrays a(layers);
    SPeriodicResponse r;
    Get_WallPeriodicResponse(a.Count(), a.Thickness.data(), a.Lambda.data(), a.Multiplier.data(),
                             a.Density.data(), a.SpecificHeat.data(), &r.Decrement, &r.Lag);
    RequireFinite({r.Decrement, r.Lag});
    return r;
}

double StoredReal(float value)
{
    return ShortestText(value).toDouble();
}

#pragma once
#include <QString>
#include <vector>

class CHvacData;
class CDbQuery;

// One layer as the calculation library takes it: thickness in mm, conductivity in W/(m·℃) (a
// heat-exchange coefficient in W/(m²·℃) for the air-layer types 1 to 3), correction coefficient of
// the conductivity, density in kg/m³, specific heat in kJ/(kg·℃).
struct SWallLayer
{
    QString Name;
    int ComType = 0;
    double Thickness = 0;
    double Lambda = 0;
    double Multiplier = 1;
    double Density = 0;
    double SpecificHeat = 0;
};

// The thermal values of a layered construction, as the calculation library gives them (single
// precision): δ (mm), K, β, ν, ξ, νn, ξn and D.
struct SWallParameters
{
    float Deta = 0, K = 0, Beta = 0, Nu = 0, Xi = 0, NuInner = 0, XiInner = 0, D = 0;

    // Column and value pairs of the layered library tables: Deta, K_S, K_W, Beta, v_S, v_W, Kesi_S,
    // Kesi_W, vn_S, vn_W, Kesin_S, Kesin_W, D.
    std::vector<std::pair<QString, double>> Columns() const;
    // Sets the thirteen columns in the bag, each as the shortest text that reads back as the
    // computed value ("0.5", "3").
    void StoreIn(CHvacData& bag) const;
    // Writes the thirteen columns into the row of the table; raises on a failed statement.
    void WriteRow(CDbQuery& query, const QString& table, int id) const;
};

// The calculation library reads at most this many layers.
constexpr int kMaxWallLayers = 149;

// Checks the layers and computes through Get_WallParameters_D_Multiplier. Raises Exception with a
// message naming the layer when a value is not finite, a thickness of a material or air gap or a
// conductivity or correction coefficient is not above 0, a density or specific heat is negative,
// or there are more than kMaxWallLayers layers; and when the library gives a value that is not
// finite. No layers give zeros.
SWallParameters ComputeWallParameters(const std::vector<SWallLayer>& layers);

// The decrement factor and lag (h) of a construction's periodic response to a temperature wave on
// its outside, by the transfer matrices of ISO 13786 (Get_WallPeriodicResponse). The cooling loads
// of opaque outside elements use it; the construction's displayed values stay those of GB 50176.
struct SPeriodicResponse
{
    float Decrement = 0, Lag = 0;
};

// Checks the layers and computes as ComputeWallParameters does, raising the same way.
SPeriodicResponse ComputePeriodicResponse(const std::vector<SWallLayer>& layers);

// The single-precision value as the double its shortest decimal text reads as: what the shipped
// library holds for a computed value.
double StoredReal(float value);

#include "calc/CConductionResponses.h"

#include "library/CConstructionLayers.h"
#include "library/CLibraryRecords.h"
#include "library/CWallParameters.h"
#include "model/TDM_Project.h"
#include "platform/core/Exception.h"

#include <cmath>

namespace {

// A stored value agrees with one computed from the layers when it is the same to within the
// precision of values written with two decimals.
bool Agrees(double stored, float computed)
{
    return std::fabs(stored - computed) <= 0.005 + 0.005 * std::fabs(computed);
}

CConductionResponses::SResponse OwnValues(const CLIB_LayeredConstruction& record)
{
    CConductionResponses::SResponse r;
    r.Beta = static_cast<float>(record.Beta);
    r.Lag[0] = static_cast<float>(record.Kesi_S);
    r.Lag[1] = static_cast<float>(record.Kesi_W);
    return r;
}

CConductionResponses::SResponse Compute(int id, const CLIB_LayeredConstruction& record)
{
    const std::vector<SWallLayer> layers =
        CConstructionLayers::Read(TDM_Project::Current().MaterialParamTable.ConnectionName(), id, record.LibKind());
    if (layers.empty())
        return OwnValues(record);
    SWallParameters gb;
    SPeriodicResponse periodic;
    try {
        gb = ComputeWallParameters(layers);
        periodic = ComputePeriodicResponse(layers);
    } catch (const Exception&) {
        // Layers the editor would refuse cannot have given the record's values.
        return OwnValues(record);
    }
    if (!Agrees(record.K_S, gb.K) || !Agrees(record.Beta, gb.Beta) || !Agrees(record.Kesi_S, gb.Xi))
        return OwnValues(record);
    CConductionResponses::SResponse r;
    r.Beta = periodic.Decrement;
    r.Lag[0] = r.Lag[1] = periodic.Lag;
    return r;
}

} // namespace

CConductionResponses::SResponse CConductionResponses::Of(int id, const CLIB_LayeredConstruction& record)
{
    const QPair<int, int> key(record.LibKind(), id);
    const auto found = m_responses.constFind(key);
    if (found != m_responses.cend())
        return *found;
    const SResponse response = Compute(id, record);
    m_responses.insert(key, response);
    return response;
}

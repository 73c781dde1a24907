#include "calc/CStackCoefficient.h"

#include "calc/CDizedozevLibrary.h"
#include "model/CDefaultValue.h"
#include "model/NameTables.h"
#include "platform/core/Exception.h"

double CStackCoefficient::Of(int partitionType, double custom)
{
    // Only C_r is wanted: the crack and the weather do not enter it.
    float l0 = 0, m = 0, air = 0, alpha = 0, coefficient = 0;
    int32_t grade = 0;
    CDizedozevLibrary::Instance().GetHL_CrackAir_v2012(1, 1, 0, 0.67f, 1, static_cast<float>(custom), 0.7f, 1, 1, 0,
                                                       2, partitionType, 0, 0, &l0, &m, &air, &alpha, &grade,
                                                       &coefficient);
    return coefficient;
}

bool CStackCoefficient::OfProject(int partitionType, double& value)
{
    double custom = 0;
    if (partitionType == CustomPartition) {
        try {
            custom = CDefaultValue::Real(QStringLiteral("DoorWindowHeatPressure"));
        } catch (const Exception&) {
            return false;
        }
    }
    value = Of(partitionType, custom);
    return true;
}

QString CStackCoefficient::Source(int partitionType)
{
    if (partitionType < 0 || partitionType >= PartitionTypeCount)
        return QString();
    const QString name = PartitionTypeName(partitionType);
    return partitionType == CustomPartition ? name + QStringLiteral("：参数初始化的热压系数Cr") : name;
}

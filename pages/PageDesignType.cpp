#include "pages/PageDesignType.h"

#include "model/CProjectData.h"
#include "project/CSystemGlobalData.h"

int PageDesignType()
{
    if (CSystemGlobalData::Exists() && CSystemGlobalData::Current().DesignType >= 0)
        return CSystemGlobalData::Current().DesignType;
    return CProjectData::Exists() ? CProjectData::Current().DesignType : 3;
}

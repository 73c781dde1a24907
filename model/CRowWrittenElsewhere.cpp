#include "model/CRowWrittenElsewhere.h"

#include "model/CEleAttrs.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/CShownRow.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/Exception.h"

#include <QSet>

namespace {
// The data version at which every element then loaded last took what was written elsewhere.
qint64 s_loadedTaken = -1;
} // namespace

qint64 CRowWrittenElsewhere::Version()
{
    if (!TDM_Project::Exists() || !TDM_Project::Current().ProjectCon.IsOpen())
        return -1;
    const CDbConnection& connection = TDM_Project::Current().ProjectCon;
    const qint64 version = CDbConnection::DataVersion(connection.Name());
    if (version < 0)
        return -1;
    // The data version counts within one opening of the file: the opening is part of it.
    s_lastSeen = static_cast<qint64>((connection.OpenSerial() << 40) | (static_cast<quint64>(version) & ((1ULL << 40) - 1)));
    return s_lastSeen;
}

bool CRowWrittenElsewhere::Take(CElementBase& element)
{
    return Take(element, Version());
}

bool CRowWrittenElsewhere::Take(CElementBase& element, qint64 version)
{
    if (version < 0 || element.m_filedVersion == version || element.m_filed.isEmpty())
        return false;
    std::unique_ptr<CElementBase> inFile;
    try {
        inFile = CShownRow::InFile(element);
    } catch (const Exception&) {
        // Unread: the element stays as it is, and is looked at again next time.
        return false;
    }
    element.m_filedVersion = version;
    // A row gone (another copy deleted the element) has nothing to give.
    if (!inFile)
        return false;
    const QStringList names = EleAttrsColumns(element);
    const QList<QVariant> here = EleAttrsReadAll(element);
    const QList<QVariant> there = EleAttrsReadAll(*inFile);
    if (names.size() != element.m_filed.size() || here.size() != names.size() || there.size() != names.size())
        return false;
    // A value with its unit or switch, a room's sizes, is one quantity: changed here as a whole.
    QSet<QString> changedHere;
    for (int i = 0; i < names.size(); ++i)
        if (!CShownRow::Same(here[i], element.m_filed[i]))
            changedHere << CShownRow::QuantityOf(element.Type(), names[i]);
    bool took = false;
    for (int i = 0; i < names.size(); ++i)
        if (!CShownRow::Same(there[i], element.m_filed[i]) &&
            !changedHere.contains(CShownRow::QuantityOf(element.Type(), names[i]))) {
            element.TakeColumnFrom(*inFile, names[i]);
            took = true;
        }
    element.m_filed = there;
    return took;
}

void CRowWrittenElsewhere::Written(CElementBase& element, const QStringList& columns)
{
    const QStringList names = EleAttrsColumns(element);
    const QList<QVariant> here = EleAttrsReadAll(element);
    if (names.size() != element.m_filed.size() || here.size() != names.size())
        return;
    for (const QString& column : columns)
        if (const qsizetype i = names.indexOf(column); i >= 0)
            element.m_filed[i] = here[i];
}

void CRowWrittenElsewhere::CopyFiled(const CElementBase& source, CElementBase& target)
{
    target.m_filed = source.m_filed;
    target.m_filedVersion = source.m_filedVersion;
}

void CRowWrittenElsewhere::TakeLoaded(CNodeData& root)
{
    const qint64 version = Version();
    if (version < 0 || version == s_loadedTaken)
        return;
    QList<CNodeData*> nodes{&root};
    root.CollectDescendants(nodes);
    for (CNodeData* node : std::as_const(nodes))
        if (CElementBase* element = node->Element())
            Take(*element, version);
    s_loadedTaken = version;
}

#include "model/CInvalidValue.h"

#include "model/CFieldRanges.h"

CInvalidValue::CInvalidValue(const QString& subject, const QString& caption, const QString& value)
    : CInvalidValue(subject, CFieldRanges::InvalidText(caption, value))
{
}

CInvalidValue::CInvalidValue(const QString& subject, const QString& caption, const QString& value,
                             const QString& reason)
    : CInvalidValue(subject, CFieldRanges::InvalidText(caption, value) + QStringLiteral("，") + reason)
{
}

CInvalidValue::CInvalidValue(const QString& subject, const QString& message) : Exception(message), m_subject(subject)
{
}

QString CInvalidValue::Text() const
{
    return m_subject.isEmpty() ? Message() : QStringLiteral("%1：%2").arg(m_subject, Message());
}

CInvalidValue CInvalidValue::WithSubject(const QString& subject) const
{
    return CInvalidValue(subject, Message());
}

#pragma once
#include "platform/core/Exception.h"

// A value the calculation reads that is no finite number or lies outside the physical range of
// its field. Message() is "<caption>的值“<value>”无效", followed by "，<reason>" where the value is
// refused by what it is tied to (its unit, another value); Subject() names what holds the value
// (a node path such as "工程~大楼~一层~大堂~外窗1", or "气象参数"), empty when the catcher knows it.
class CInvalidValue : public Exception
{
public:
    CInvalidValue(const QString& subject, const QString& caption, const QString& value);
    CInvalidValue(const QString& subject, const QString& caption, const QString& value, const QString& reason);

    const QString& Subject() const { return m_subject; }
    // "<subject>：<message>", or the message alone without a subject.
    QString Text() const;
    // The same value refused again on behalf of another holder.
    CInvalidValue WithSubject(const QString& subject) const;

private:
    CInvalidValue(const QString& subject, const QString& message);
    QString m_subject;
};

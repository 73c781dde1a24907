#pragma once
#include <QString>
#include <stdexcept>

class QWidget;

// Raised by a page's SaveData when a box holds what cannot be stored. It is raised before the page
// changes its element or any row, so the commit that catches it rolls nothing half-written and the
// typed text stays on screen for the user to mend.
class CPageInputError : public std::runtime_error
{
public:
    CPageInputError(const QString& message, QWidget* field = nullptr)
        : std::runtime_error(message.toStdString()), m_message(message), m_field(field)
    {
    }
    const QString& Message() const { return m_message; }
    // The box to put the focus in; may be null.
    QWidget* Field() const { return m_field; }

private:
    QString m_message;
    QWidget* m_field;
};

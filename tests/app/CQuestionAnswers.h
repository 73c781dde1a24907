#pragma once
#include "tests/climate/forms/CModalSteps.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

// The program's own questions as a hand answers them: each one's text and default button kept, in
// turn, and the button of the caption clicked, or Enter pressed where none is named.
class CQuestionAnswers
{
public:
    void Answer(const QString& button = QString())
    {
        m_boxes.On<QMessageBox>([this, button](QMessageBox& box) {
            Texts << box.text();
            Defaults << (box.defaultButton() ? box.defaultButton()->text() : QString());
            if (button.isEmpty()) {
                QTest::keyClick(&box, Qt::Key_Return);
                return;
            }
            for (QAbstractButton* shown : box.buttons())
                if (shown->text() == button) {
                    QTest::mouseClick(shown, Qt::LeftButton);
                    return;
                }
            ADD_FAILURE() << "no button " << button.toStdString();
            box.reject();
        });
    }
    // Questions expected and not asked.
    int Pending() const { return m_boxes.Pending(); }

    QStringList Texts;
    QStringList Defaults;

private:
    CModalSteps m_boxes;
};

#pragma once
#include <QComboBox>

// The skinned drop-down box: with a skin picture (BKPicName, under the skin folder of CMyImage) it
// takes the outline of the unfocused picture as its shape and draws, over a white face, the
// picture's border strips of CornerWidth, its current text and the drop-down button picture at the
// right end, vertically centred. Without a skin picture, or when its file is missing, it looks like
// a plain drop-down box. Rows of the list are 20 pixels high; the box is 23 pixels high.
class TMyComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TMyComboBox(QWidget* parent = nullptr);

    QString BKPicName() const { return m_bkPicName; }
    void SetBKPicName(const QString& name);
    // The picture while the box has the focus; empty = BKPicName.
    QString BKFocusPicName() const { return m_bkFocusPicName; }
    void SetBKFocusPicName(const QString& name);
    // A missing file shows the program's own button.
    QString BtnPicName() const { return m_btnPicName; }
    void SetBtnPicName(const QString& name);
    int CornerWidth() const { return m_cornerWidth; }
    void SetCornerWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool Skinned() const;
    void SetViewRGN();
    QImage ButtonPicture() const;

    QString m_bkPicName;
    QString m_bkFocusPicName;
    QString m_btnPicName = QStringLiteral("cbbtn.bmp");
    int m_cornerWidth = 1;
};

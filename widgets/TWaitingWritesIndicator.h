#pragma once
#include <QString>
#include <QWidget>

// The main window's status-bar item for confirmed writes that wait for another program (or room on
// the disk): while any wait it shows which files and what waits for each, shortened to its width and
// whole in its tooltip, follows later edits joining them, and hides once they landed. It stays on
// the screen as long as they wait, unlike the question that told of them.
class TWaitingWritesIndicator : public QWidget
{
public:
    explicit TWaitingWritesIndicator(QWidget* parent = nullptr);
    ~TWaitingWritesIndicator() override;
    TWaitingWritesIndicator(const TWaitingWritesIndicator&) = delete;
    TWaitingWritesIndicator& operator=(const TWaitingWritesIndicator&) = delete;

    // The line shown, before it is shortened to the width.
    const QString& Text() const { return m_text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Refresh();

    QString m_text;
    int m_watch = 0;
    bool m_refreshing = false;
};

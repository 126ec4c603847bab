#pragma once

#include <QWidget>

// A small busy indicator for work that blocks the user-interface thread: it cannot animate by
// itself (no event loop runs meanwhile), so the work calls advance() now and then, which turns
// the wheel by one spoke and draws it at once.
class ActivityWheel : public QWidget
{
    Q_OBJECT
public:
    explicit ActivityWheel(QWidget *parent = nullptr);

    void advance();
    int phase() const { return m_phase; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_phase = 0; // the spoke drawn darkest, 0 to 11
};

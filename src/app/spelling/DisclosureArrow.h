#pragma once

#include <QToolButton>

// A disclosure control whose triangle grows with the button: the desktop's style draws tool
// button arrows at a fixed small size, whatever the button's. The triangle points as arrowType
// says (down: open; right: folded), in the button text's colour, over the style's panel and
// focus frame.
class DisclosureArrow : public QToolButton
{
public:
    explicit DisclosureArrow(QWidget *parent);

    // The triangle's longer side over the button's shorter one.
    static constexpr double ArrowShare = 0.6;

protected:
    void paintEvent(QPaintEvent *event) override;
};

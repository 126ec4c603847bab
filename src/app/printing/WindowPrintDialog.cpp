/*
 * Builds the modal dialog that asks for the print size. Its slider runs from 10 to 128 and shows
 * its value live in a large label. Return accepts through the default OK button. The caller reads
 * chosenSize after exec, while the dialog still exists.
 */
#include "WindowPrintDialog.h"

#include "base/DesignFont.h"
#include "base/ProgramScale.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

// No close-button hint is given, only the title, so the size is confirmed with OK or cancelled
// with Escape.
WindowPrintDialog::WindowPrintDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("WindowPrintDialog"));
    setWindowTitle(QStringLiteral("Printing Font Size"));
    setAccessibleName(windowTitle());
    setModal(true);
    setFixedSize(620, 375);

    auto label = [this](const char *name, const QString &text, QRect geometry, int size, bool bold) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(geometry);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(designFont(size, bold));
        return l;
    };
    StaticText1 = label("StaticText1", QStringLiteral("Select Printing Font Size"), {33, 20, 553, 52}, 30, true);
    LabelSelect = label("LabelSelect", QStringLiteral("Move the Slider to Select Printing Font Size"),
                        {33, 84, 546, 26}, 18, false);

    SliderFontSize = new QSlider(Qt::Horizontal, this);
    SliderFontSize->setObjectName(QStringLiteral("SliderFontSize"));
    SliderFontSize->setGeometry(33, 137, 546, 23);
    // The arrow keys move one point at a time and Page Up or Page Down twenty.
    SliderFontSize->setRange(10, 128);
    SliderFontSize->setValue(12);
    SliderFontSize->setSingleStep(1);
    SliderFontSize->setPageStep(20);
    // With tracking, valueChanged fires while dragging, so the number follows the handle.
    SliderFontSize->setTracking(true);
    SliderFontSize->setAccessibleName(StaticText1->text());

    // Set by hand to match setValue(12), because that call ran before valueChanged was connected.
    LabelFontSize = label("LabelFontSize", QStringLiteral("12"), {33, 172, 546, 48}, 30, true);

    PushButtonOK = new QPushButton(QStringLiteral("OK"), this);
    PushButtonOK->setObjectName(QStringLiteral("PushButtonOK"));
    PushButtonOK->setGeometry(232, 299, 156, 42);
    PushButtonOK->setFont(designFont(25, true));
    // As the default button, OK takes Return even while the slider has the focus.
    PushButtonOK->setDefault(true);

    // The slider has the focus first, so the arrow keys choose the size and Return prints.
    setTabOrder(SliderFontSize, PushButtonOK);
    SliderFontSize->setFocus();

    connect(SliderFontSize, &QSlider::valueChanged, this, [this] { SliderFontSize_ValueChanged(); });
    connect(PushButtonOK, &QPushButton::clicked, this, [this] { PushButtonOK_Action(); });
    ProgramScale::follow(this);
}

void WindowPrintDialog::SliderFontSize_ValueChanged()
{
    LabelFontSize->setText(QString::number(SliderFontSize->value()));
}

int WindowPrintDialog::chosenSize() const
{
    // Read from the slider itself, so it is only valid while the dialog object lives.
    return SliderFontSize->value();
}

void WindowPrintDialog::PushButtonOK_Action()
{
    accept();
}

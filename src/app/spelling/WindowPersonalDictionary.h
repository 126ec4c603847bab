#pragma once

#include "ElasticDialog.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace parlavox::spelling {
class Orthex;
}

// The words a person added with Add Word, in the order they were added, each of which can be taken
// out again (Remove, or the Delete key in the list). Acts on the engine it is given, whose
// dictionary must be open: the file is in that dictionary's encoding. Close or Escape closes it.
class WindowPersonalDictionary : public ElasticDialog
{
    Q_OBJECT
public:
    WindowPersonalDictionary(parlavox::spelling::Orthex &engine, QWidget *parent);

    QLabel *LabelWords = nullptr;
    QListWidget *ListWords = nullptr;
    QPushButton *PushButtonRemove = nullptr;
    QPushButton *PushButtonClose = nullptr;

    // Takes the selected word out of the personal dictionary; a message names the file and the
    // reason when it cannot be rewritten, and the list then stays as the file is.
    void PushButtonRemove_Action();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Fills the list from the file, keeping the selection near `row`.
    void showWords(int row);

    parlavox::spelling::Orthex &m_engine;
};

#pragma once

#include <QStringList>

class QComboBox;

// Replaces the drop-down rows of an editable combo box without touching its text, caret
// or change signals. The drop-down and the suggestion list are wide enough for the
// widest row, as far as the screen allows.
void setComboRows(QComboBox* combo, const QStringList& rows);

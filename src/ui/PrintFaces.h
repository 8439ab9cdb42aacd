#pragma once

#include <QFont>

// The faces printed forms and reports are drawn in. The forms are laid out in Times (and
// the listings in Helvetica); the program names faces with the same widths and installs
// them with itself (Debian's fonts-liberation2: Liberation Serif and Liberation Sans), so
// that a line takes the same height and a page holds the same rows on every machine,
// whatever other fonts the machine has or what "Times" stands for there. Without them
// the machine's Times and Helvetica stand in.
enum class PrintFace { Serif, Sans };

QFont printFont(PrintFace face, double points);

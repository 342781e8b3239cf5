#pragma once

#include <QIcon>

// The employee program's icon, drawn at each size as the desktop entry's picture
// (packaging/qmx88-employee.svg): a card with a person and three lines of text.
QIcon hostIcon();

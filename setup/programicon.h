#pragma once

#include <QIcon>

// The installer's own icon (large and small), drawn rather than shipped as a file.
QIcon programIcon();

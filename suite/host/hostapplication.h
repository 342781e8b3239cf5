#pragma once

// The host as the desktop knows it, once its QApplication exists: name, version, the desktop
// entry its windows belong to, Qt's own texts in Japanese, and the program's window icon, which
// the host window and every screen's frame show.
void setUpHostApplication();

#pragma once

// qmxadmin register and qmxadmin list with --csv or --pdf: the lists screen's outputs
// without a display (the pages need the fonts of a GUI application, so these commands run
// in one of their own, offscreen when no platform is named).
namespace ListCommands {

bool Handles(int argc, char **argv);
int Run(int argc, char **argv);

} // namespace ListCommands

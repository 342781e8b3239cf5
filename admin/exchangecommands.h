#pragma once

// qmxadmin export and qmxadmin import: the employee exchange file without a display.
namespace ExchangeCommands {

bool Handles(int argc, char **argv);
int Run(int argc, char **argv);

} // namespace ExchangeCommands

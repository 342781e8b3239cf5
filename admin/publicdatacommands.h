#pragma once

class QCommandLineParser;

// qmxadmin import-banks and import-postal: the public bank and postal masters from their npm
// packages (or unpacked folders of them) into the data area.
namespace PublicDataCommands {

int ImportBanks(const QCommandLineParser &args);
int ImportPostal(const QCommandLineParser &args);

} // namespace PublicDataCommands

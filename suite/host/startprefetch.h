#pragma once

#include <QString>

#include <string>
#include <thread>
#include <vector>

// Work of the host's start that needs neither the application object nor the main thread,
// begun on threads of its own so that it overlaps creating the application and the window:
// reading the font configuration (the first text measured would read it), and mapping and
// relocating the libraries the module links. The module itself is loaded and started on the
// main thread as before; the libraries are only loaded earlier.
class StartPrefetch
{
public:
    // Begins reading the font configuration at once: the longest of the start's work.
    StartPrefetch();
    ~StartPrefetch();
    StartPrefetch(const StartPrefetch &) = delete;
    StartPrefetch &operator=(const StartPrefetch &) = delete;

    // The module file of the host's command line in the host's folder; empty when the command
    // line is not understood (the host reports that itself) or the file is missing.
    static QString ModuleFileFor(int argc, char **argv);
    // Begins loading the libraries the module file links; nothing for an empty file.
    void LoadLibrariesOf(const QString &moduleFile);

    // Qt asks every image plug-in before its own PNG reader, so the first picture read loads them
    // all; read one while the fonts are still being read.
    static void LoadImagePlugins();

    // Before the first text is measured: reading the configuration twice at once costs twice.
    void WaitForFonts();
    void WaitForLibraries();
    // Once the module is loaded: the libraries are then held by the module alone, so that they
    // go when it is unloaded.
    void ReleaseLibraries();

    // The libraries a file names as needed (its DT_NEEDED entries); empty for a file that is no
    // readable 64-bit ELF object.
    static std::vector<std::string> NeededLibraries(const std::string &file);

private:
    std::thread m_fonts;
    std::thread m_libraries;
    std::vector<void *> m_handles;
};

#pragma once

// The installer program: the dialog, or with --yes the same work without one.
class CGengoSetupApp
{
public:
    int exec(int argc, char **argv);
};
